// `if(!!!a)A;else B`: the branches were swapped for one `!` at a time, so each pass took one
// off and swapped again, and the braces the swapped body needed made the second output longer.
function f(a) {
  if (!!!a) { if (a > 1) L: { print("L"); } } else print("A");
}
function g() {
  if (!!!0) { if (0) L: {} } else var { p: v = 0 } = 0;
  return v;
}
f(0);
f(2);
print(g());
