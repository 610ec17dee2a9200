// Functions: observable names and lengths of kept names, default parameters and their
// scope, hoisting, IIFE forms, arrows returning objects, recursion and higher order use.
function topLevel(a, b) {
  return a + b;
}
async function topAsync() {}
function* topGen(x) {
  yield x;
}
async function* topAsyncGen() {}
var assignedAnon = function () {};
var assignedArrow = () => {};
let letArrow = (x, y) => x + y;
const constClass = class {};
class Named {
  method() {}
  static staticMethod(a) {
    return a;
  }
  get accessor() {
    return 1;
  }
  set accessor(v) {}
  [Symbol.iterator]() {}
  ["computed" + "Name"]() {}
  #priv() {}
  static privName(o) {
    return o.#priv.name;
  }
}
console.log(topLevel.name, topLevel.length, topAsync.name, topGen.name, topGen.length, topAsyncGen.name);
console.log(assignedAnon.name, assignedArrow.name, letArrow.name, letArrow.length, constClass.name, Named.name);
var desc = Object.getOwnPropertyDescriptor(Named.prototype, "accessor");
console.log(Named.prototype.method.name, Named.staticMethod.name, Named.staticMethod.length, desc.get.name, desc.set.name, desc.set.length);
console.log(Named.prototype[Symbol.iterator].name, Named.prototype.computedName.name, Named.privName(new Named()));
var objMethods = { plain: function () {}, arrow: () => {}, short() {}, "quoted key": function () {}, 5: function () {}, [Symbol("desc")]: function () {} };
console.log(Object.keys(objMethods).map((k) => objMethods[k].name).join("|"), Object.getOwnPropertySymbols(objMethods).map((s) => objMethods[s].name).join());
console.log(topLevel.bind(null).name, (function () {}).name === "", (() => {}).name === "");

// Default parameters: evaluated at call time, left to right, in their own scope.
var defaultsEvaluated = 0;
function defaults(a, b = a * 2, c = b + 1, d = ++defaultsEvaluated) {
  return [a, b, c, d].join(",");
}
console.log(defaults(1), defaults(1, 5), defaults(1, undefined, null), defaults(1, 0, 0, 0), defaultsEvaluated);
var scopeName = "outer";
function paramScope(read = () => scopeName, scopeName2 = scopeName) {
  var scopeName = "body";
  return read() + "/" + scopeName2 + "/" + scopeName;
}
console.log(paramScope());
function defaultSeesEarlierParam(x, y = () => x) {
  x = "changed";
  return y();
}
console.log(defaultSeesEarlierParam("orig"));
function defaultObject({ a = 1, b = 2 } = {}, [c = 3] = []) {
  return a + b + c;
}
console.log(defaultObject(), defaultObject({ a: 10 }), defaultObject(undefined, [30]));

// Hoisting of function declarations, and later declarations replacing earlier ones.
console.log(hoisted(), replaced());
function hoisted() {
  return "hoisted works";
}
function replaced() {
  return "first";
}
function replaced() {
  return "second";
}
console.log(typeof notYet, typeof notYetFn);
var notYet = 1;
var notYetFn = function () {};

// IIFE forms and unary-prefixed function expressions.
var results = [];
(function () {
  results.push("paren call outside");
})();
(function () {
  results.push("paren call inside");
}());
!function () {
  results.push("bang");
}();
void function () {
  results.push("void");
}();
+function () {
  results.push("plus");
}();
(() => {
  results.push("arrow iife");
})();
(async () => results.push("async arrow iife"))();
var iifeValue = function () {
  return "assigned iife";
}();
results.push(iifeValue);
console.log(results.join(", "));

// Arrow functions: object literal bodies, sequence bodies, nested arrows, rest and this.
var makeObj = () => ({ a: 1 });
var makeBlock = () => {
  a: 1;
};
var seq = (x) => (x++, x * 2);
var nested = (a) => (b) => (c) => a + b + c;
var rest = (...xs) => xs.length;
var noParen = x => x + 1;
var cond = (x) => (x ? { yes: x } : { no: x });
console.log(JSON.stringify(makeObj()), makeBlock(), seq(1), nested(1)(2)(3), rest(1, 2, 3), noParen(1), JSON.stringify([cond(1), cond(0)]));
var arrowInCond = true ? () => "arrow in conditional" : null;
var arrowInOr = null || (() => "arrow after or");
var arrowCall = ((x) => x * 3)(4);
console.log(arrowInCond(), arrowInOr(), arrowCall, typeof (() => {}), (() => {}) instanceof Function);

// Recursion, mutual recursion, and function properties.
function isEven(n) {
  return n === 0 ? true : isOdd(n - 1);
}
function isOdd(n) {
  return n === 0 ? false : isEven(n - 1);
}
function ackermann(m, n) {
  if (m === 0) return n + 1;
  if (n === 0) return ackermann(m - 1, 1);
  return ackermann(m - 1, ackermann(m, n - 1));
}
function withProps() {
  withProps.calls = (withProps.calls || 0) + 1;
  return withProps.calls;
}
withProps();
withProps();
console.log(isEven(10), isOdd(7), ackermann(2, 3), withProps(), withProps.calls);

// Higher-order functions and callbacks that return early in different ways.
function firstMatch(list, pred) {
  for (var idx = 0; idx < list.length; idx++) {
    if (pred(list[idx], idx)) return list[idx];
  }
}
function compose() {
  var fns = arguments;
  return function (v) {
    for (var k = fns.length - 1; k >= 0; k--) v = fns[k](v);
    return v;
  };
}
console.log(firstMatch([1, 4, 9, 16], (v) => v > 5), firstMatch([], () => true), compose((x) => x + 1, (x) => x * 2)(5));
console.log([3, 1, 2].sort(function (p, q) { return p - q; }).join(), [1, 2, 3].reduce((acc, v) => acc + v, 0), [[1, 2], [3]].flatMap((v) => v).join());
