// `{__proto__}` makes an own property while `{__proto__: v}` sets the prototype; renaming
// the variable must not turn one form into the other.
function f() {
  var __proto__ = { tag: "proto" };
  var a = { __proto__ };
  var b = { __proto__: __proto__ };
  var c = { "__proto__": __proto__ };
  var d = { ["__proto__"]: __proto__ };
  console.log(Object.keys(a), Object.getPrototypeOf(a) === __proto__, a.__proto__ === __proto__);
  console.log(Object.keys(b), Object.getPrototypeOf(b) === __proto__);
  console.log(Object.keys(c), Object.getPrototypeOf(c) === __proto__);
  console.log(Object.keys(d), Object.getPrototypeOf(d) === __proto__);
}
f();
var __proto__ = { top: 1 };
var g = { __proto__ }, h = { __proto__: __proto__ };
console.log(Object.keys(g), Object.keys(h), Object.getPrototypeOf(h) === __proto__);
