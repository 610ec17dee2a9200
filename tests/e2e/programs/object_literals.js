// Object literals: getters and setters (also named like keywords), shorthand methods,
// computed, numeric and string keys, __proto__ in its four spellings, key order.
var log = [];
var obj = {
  _v: 1,
  get value() {
    log.push("get");
    return this._v;
  },
  set value(v) {
    log.push("set " + v);
    this._v = v;
  },
  get if() {
    return "getter named if";
  },
  get default() {
    return "getter named default";
  },
  set class(v) {
    log.push("class=" + v);
  },
  get get() {
    return "getter named get";
  },
  set: "plain property named set",
  static: "plain property named static",
  async: "plain property named async",
  await: "plain property named await",
  of: 1,
  method() {
    return "shorthand " + this._v;
  },
  *gen() {
    yield "gen";
  },
  async am() {
    return "async method";
  },
  "string key": "s",
  "valid_ident": "quoted identifier",
  "1": "one",
  2: "two",
  0x10: "hex sixteen",
  1e3: "thousand",
  0.5: "half",
  1.0: "one point oh",
  "1.0": "string 1.0",
  "01": "string 01",
  "-1": "minus one",
  "": "empty key",
  [1 + 2]: "computed three",
  ["comp" + "uted"]: "computed string",
  [Symbol.for("sym")]: "symbol value",
  1_000_000: "million",
};
obj.value = 5;
console.log(obj.value, obj.value + 1, log.join(","));
obj.class = "x";
console.log(obj.if, obj.default, obj.get, obj.set, obj.static, obj.async, obj.await, obj.of, log.join(","));
console.log(obj.method(), obj.gen().next().value);
obj.am().then(function (v) {
  console.log("later:", v);
});
console.log(obj["string key"], obj.valid_ident, obj[1], obj["2"], obj[16], obj[1000], obj["0.5"], obj["1.0"], obj["01"], obj[-1], obj[""]);
console.log(obj[3], obj.computed, obj[Symbol.for("sym")], obj[1e6]);
console.log(Object.keys(obj).join("|"));
var desc = Object.getOwnPropertyDescriptor(obj, "value");
console.log(typeof desc.get, typeof desc.set, desc.enumerable, desc.configurable);
console.log(Object.getOwnPropertyDescriptor(obj, "if").get.name, Object.getOwnPropertyDescriptor(obj, "class").set.name);
console.log(obj.method.name, obj.gen.name, obj.am.name);

// __proto__: the plain and quoted forms set the prototype, the computed and shorthand
// forms make an own property.
var proto = { inherited: "from proto" };
var p1 = { __proto__: proto };
var p2 = { "__proto__": proto };
var p3 = { ["__proto__"]: proto };
var __proto__ = proto;
var p4 = { __proto__ };
var p5 = { __proto__: null, x: 1 };
var p6 = { '__proto__': proto, __proto2__: 1 };
console.log(p1.inherited, p2.inherited, p3.inherited, p4.inherited, p6.inherited);
console.log(Object.getPrototypeOf(p1) === proto, Object.getPrototypeOf(p2) === proto, Object.getPrototypeOf(p3) === Object.prototype);
console.log(Object.keys(p1).length, Object.keys(p3).join(), Object.keys(p4).join(), Object.getPrototypeOf(p5), "toString" in p5);
console.log(Object.prototype.hasOwnProperty.call(p3, "__proto__"), Object.keys(p6).join());

// Member access with string subscripts that look like identifiers or numbers.
var m = { a: 1, "b-c": 2, 10: "ten", "1e3": "string 1e3", 1e3: "number 1e3", "0x10": "hex string" };
console.log(m["a"], m["b-c"], m["10"], m[10], m["1e3"], m[1e3], m["1000"], m["0x10"], m[0x10]);
console.log(m["constructor"] === Object, typeof m["toString"]);

// Duplicate keys: the last one wins, and a later data key replaces an accessor.
var dup = {
  a: 1,
  get b() {
    return "getter";
  },
  a: 2,
  b: "data",
};
console.log(dup.a, dup.b, Object.keys(dup).join());

// Spread and property order.
var merged = { z: 1, ...{ b: 2, a: 3 }, z: 4, 2: "two", 1: "one" };
console.log(JSON.stringify(merged));

// Shorthand properties of renamed locals keep their key names.
function makePoint(xCoordinate, yCoordinate) {
  var label = "P";
  return { xCoordinate, yCoordinate, label, toString() { return label + "(" + xCoordinate + "," + yCoordinate + ")"; } };
}
var pt = makePoint(3, 4);
console.log(JSON.stringify(pt), String(pt));

// Object.defineProperty with getters and setters, and a setter-only property.
var counter = 0;
var acc = {};
Object.defineProperty(acc, "tick", {
  get: function () {
    return ++counter;
  },
  enumerable: false,
});
console.log(acc.tick, acc.tick, acc.tick, Object.keys(acc).length);
var setterOnly = {
  set only(v) {
    this.stored = v * 2;
  },
};
setterOnly.only = 21;
console.log(setterOnly.only, setterOnly.stored);
