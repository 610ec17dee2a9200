// `!((x||y)&&z)` became `!(x||y)||!z` on the bet that the inner `!(x||y)` loses its parentheses
// in turn; for `!(!a||b+c)` it does not, so a second pass, which met the inner `||` only now,
// made the output longer.
let p3 = 1, p4 = 2;
print(!((p3 ? (p4 + p4) : (!!" ")) && (0 >= 0)), 0);
print(!((!p3 || p4 + p4) && p4 >= 0), !((p3 == 1 || p4) && p4));
