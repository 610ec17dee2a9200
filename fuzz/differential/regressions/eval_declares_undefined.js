// A direct eval in a sloppy function can declare `var undefined` (or `NaN`, `Infinity`) there;
// the uses in the function were still written `void 0`, `1/0` or folded as known values.
function f(s) {
  eval(s);
  return [undefined, Infinity, typeof undefined, NaN ? "t" : "f", function () { return undefined }()];
}
print(String(f("var undefined = 1, NaN = 2, Infinity = 3")));
function g(s) { "use strict"; eval(s); return [undefined, NaN ? 1 : 0]; }
print(String(g("var undefined = 1, NaN = 2")));
print(undefined, NaN, Infinity);
