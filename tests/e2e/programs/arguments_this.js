// `arguments` (mapped in sloppy functions with simple parameters, unmapped otherwise),
// function length, `this` in sloppy and strict functions, directives, call/apply/bind.
function mapped(a, b) {
  arguments[0] = "changed through arguments";
  b = "changed through parameter";
  return [a, arguments[1], arguments.length, arguments[2]].join(" | ");
}
console.log(mapped(1, 2, 3));
console.log(mapped(1));

function unmappedStrict(a) {
  "use strict";
  arguments[0] = "arguments only";
  return a + " / " + arguments[0];
}
function unmappedDefaults(a, b = 2) {
  arguments[0] = "arguments only";
  a = "param only";
  return a + " / " + arguments[0] + " / " + b;
}
function unmappedRest(a, ...rest) {
  a = "param only";
  return arguments[0] + " / " + rest.length;
}
console.log(unmappedStrict("orig"), "#", unmappedDefaults("orig"), "#", unmappedRest("orig", 1, 2));

function countArgs() {
  return arguments.length + ":" + Array.prototype.join.call(arguments, ",");
}
console.log(countArgs(), countArgs(undefined), countArgs(1, 2, 3), countArgs(...[4, 5], ...new Set([6])));
function noParams() {
  return "x";
}
console.log(noParams.length, ((a, b = 1, c) => a + b + c).length, (function (...r) {}).length, ((a, [b], { c }) => 0).length);
console.log(mapped.length, unmappedDefaults.length, unmappedRest.length, countArgs.length);
console.log(mapped.name, unmappedStrict.name, countArgs.name);

// arguments inside arrows is the enclosing function's.
function outerArgs() {
  var arrow = () => arguments[0] + arguments.length;
  return arrow("ignored");
}
console.log(outerArgs("outer", 2, 3));

// Parameters can be reassigned, and the local var of the same name is the parameter.
function paramVar(x) {
  var x;
  var before = x;
  var x = "reassigned";
  return before + "->" + x + "->" + arguments[0];
}
console.log(paramVar("arg"));

// `this` in sloppy functions is the global object; in strict ones it is undefined.
function sloppyThis() {
  return this === globalThis;
}
function strictThis() {
  "use strict";
  return this;
}
var boxed = function () {
  return typeof this;
}.call(5);
var unboxed = function () {
  "use strict";
  return typeof this;
}.call(5);
console.log(sloppyThis(), strictThis(), boxed, unboxed, strictThis.call("s"));

// Directives: only a prologue string counts, not a parenthesized one or one after code.
function notDirective1() {
  ("use strict");
  return this === undefined;
}
function notDirective2() {
  var a = 1;
  "use strict";
  return this === undefined;
}
function escapedDirective() {
  "use\x20strict";
  return this === undefined;
}
function afterOtherDirective() {
  "other directive";
  "use strict";
  return this === undefined;
}
console.log(notDirective1(), notDirective2(), escapedDirective(), afterOtherDirective());

// call, apply and bind; bound functions' names and lengths.
var person = {
  name: "Ada",
  greet: function (greeting, punct) {
    return greeting + ", " + this.name + punct;
  },
};
var other = { name: "Grace" };
var bound = person.greet.bind(other, "Hi");
console.log(person.greet.call(other, "Hello", "!"), person.greet.apply(other, ["Hey", "?"]), bound("."));
console.log(bound.name, bound.length, person.greet.bind(null).length, new (function Point(x) { this.x = x; }.bind(null, 7))().x);

// Methods lose `this` when detached; arrows keep the enclosing one.
var holder = {
  value: "holder",
  regular() {
    return this && this.value;
  },
  arrowMaker() {
    return () => this.value;
  },
};
var detached = holder.regular;
globalThis.value = "global value";
console.log(holder.regular(), detached(), holder.arrowMaker()(), holder.arrowMaker().call({ value: "ignored" }));
console.log((0, holder.regular)(), (holder.regular)(), (holder["regular"])());

// A function called with new gets a new object; new.target tells how it was called.
function Tracked(v) {
  if (!new.target) return "called without new: " + v;
  this.v = v;
  this.isTracked = new.target === Tracked;
}
console.log(Tracked("plain"), JSON.stringify(new Tracked("constructed")));
function ReturnsObject() {
  this.ignored = true;
  return { replaced: true };
}
function ReturnsPrimitive() {
  this.kept = true;
  return 42;
}
console.log(JSON.stringify(new ReturnsObject()), JSON.stringify(new ReturnsPrimitive()));

// arguments.callee in sloppy functions and the arguments object type.
var recursive = function (n) {
  return n <= 0 ? 0 : n + arguments.callee(n - 1);
};
console.log(recursive(10), Object.prototype.toString.call((function () { return arguments; })()));
