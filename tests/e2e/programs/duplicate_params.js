// Sloppy functions with simple parameter lists may repeat a parameter name; the last wins.
function dupParams(p, p) {
  return p;
}
function dupThree(a, b, a) {
  return a + b + arguments[0];
}
console.log(dupParams(1, 2), dupParams(1), dupThree(1, 2, 3), dupParams.length);
