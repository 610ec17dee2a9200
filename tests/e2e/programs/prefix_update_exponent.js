// A prefix increment or decrement is an UpdateExpression and may stand left of `**`
// without parentheses, unlike the other unary operators.
var a = 3;
var b = ++a ** 2;
var c = --a ** 2;
console.log(a, b, c, (--a) ** 3, a, (++a) ** 2, a);
