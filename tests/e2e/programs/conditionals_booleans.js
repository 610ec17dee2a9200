// Conditionals, negations and boolean tests over values of every kind: NaN, -0, "", 0n, null,
// undefined, objects with valueOf/toString, getters that count their reads. Every shape below
// is one a minifier folds (negated comparisons, De Morgan, a condition reused as a branch,
// equal branches, same callee, boolean branches, nested conditionals, literal conditions),
// and each result is printed with how many reads and calls it made.
"use strict";
var trace = [];
function show(v) {
  if (typeof v === "number" && v === 0 && 1 / v < 0) return "-0";
  if (typeof v === "string") return JSON.stringify(v);
  if (typeof v === "bigint") return v + "n";
  if (typeof v === "function") return "fn";
  if (typeof v === "symbol") return "sym";
  if (Array.isArray(v)) return "[" + v.map(show).join(",") + "]";
  if (v !== null && typeof v === "object") return v.label || "obj";
  return String(v);
}
function t(name, v) {
  trace.push(name);
  return v;
}
function flush() {
  var s = trace.join(">");
  trace = [];
  return s;
}
var vo = { label: "vo", valueOf() { trace.push("valueOf"); return 0; } };
var ts = { label: "ts", toString() { trace.push("toString"); return ""; } };
var values = [NaN, -0, 0, 1, -1, "", "0", "a", 0n, 1n, null, undefined, true, false, {}, [], [0], vo, ts, Infinity];

// Getters that count how often they are read.
var reads = 0;
function counted(v) {
  return {
    get p() {
      reads++;
      return v;
    },
  };
}

function negations(a, b) {
  return [
    !(a == b), !(a != b), !(a === b), !(a !== b),
    !!(a < b), !(a < b), !(a >= b), !!(a in { 0: 1 }),
    !!a, !!!a, !!!!a,
    !(a && b), !(a || b), !(!a && b), !(a == b && a != b), !((a || b) && b),
    !(a && b) && !b, !(a + "" || b),
  ].map(show).join(" ");
}
for (var i = 0; i < values.length; i++) console.log("not", show(values[i]), "|", negations(values[i], values[(i + 3) % values.length]), flush());

// Negated &&/|| chains holding comparisons, in conditions and as values.
function chains(a, b, c) {
  var r = [];
  if (!(a < b && b < c)) r.push("notAsc");
  if (!(a === b || b === c)) r.push("noneEq");
  if (!(a == null || b == null)) r.push("bothSet");
  if (!(a !== b && !(b !== c))) r.push("mixed");
  r.push(!(a > b || !(b > c)) ? "x" : "y");
  r.push(!(typeof a === "number" && a === a) ? "notNum" : "num");
  return r.join(",");
}
console.log(chains(1, 2, 3), "|", chains(NaN, NaN, NaN), "|", chains(null, 0, undefined), "|", chains("b", "a", "a"), "|", chains(0n, -0, 0));

function conds(a, b, c) {
  var x;
  return [
    !a ? "no" : "yes",
    !!(a < b) ? "lt" : "nlt",
    a ? a : b,
    a ? b : a,
    a ? (b, c) : a,
    (x = a) ? x : c,
    (t("first", 0), a) ? a : c,
    b ? c : c,
    a ? (b ? c : "inner") : "inner",
    a ? true : false,
    a ? false : true,
    a < b ? !0 : !1,
    a ? !0 : c,
    a ? c : !0,
    a ? !1 : c,
    a ? c : !1,
    a ? !"" : !"x",
    a == b ? !1 : !0,
    a ? 1 : 0,
  ].map(show).join(" ");
}
for (var j = 0; j < values.length; j++) console.log("cond", show(values[j]), "|", conds(values[j], values[(j + 5) % values.length], values[(j + 7) % values.length]), flush());

// Literal conditions of every falsy and truthy kind.
var lits = [
  0 ? "t" : "f", -0 ? "t" : "f", 0.0 ? "t" : "f", 0e5 ? "t" : "f", 0x0 ? "t" : "f", 0b0 ? "t" : "f", 0o0 ? "t" : "f",
  0n ? "t" : "f", 0x0n ? "t" : "f", 1e-400 ? "t" : "f", 1e-5 ? "t" : "f", 0xe ? "t" : "f", 1_000 ? "t" : "f",
  "" ? "t" : "f", "\
" ? "t" : "f", "0" ? "t" : "f", " " ? "t" : "f", null ? "t" : "f", undefined ? "t" : "f",
  void 0 ? "t" : "f", NaN ? "t" : "f", !NaN ? "t" : "f", true ? "t" : "f", !1 ? "t" : "f", /x/ ? "t" : "f",
  !"" ? "t" : "f", !"\
", !1e-400, !0n, !0.0, !5, !"a", !/x/,
];
console.log(lits.join(" "));

// Locals named undefined and NaN hold whatever they are given.
function shadows(undefined, NaN) {
  return [undefined ? "t" : "f", NaN ? "t" : "f", !undefined, undefined === void 0, NaN != null ? NaN : "dflt"].map(show).join(" ");
}
console.log(shadows(1, 2), "|", shadows("", 0), "|", shadows(null, undefined));

// Same callee: the condition runs before the call in the source; the function called must be
// the one the source calls.
function sameCallee(c) {
  var log = [];
  var f = function (v) { log.push("f" + v); return v; };
  var g = function (v) { log.push("g" + v); return -v; };
  var o = { get k() { log.push("k"); return c; } };
  var r = [c ? f(1) : f(2), o.k ? f(3) : f(4), (f = g) ? f(5) : f(6)];
  var h = f;
  var swap = function () { h = f === g ? function (v) { log.push("h" + v); return v * 10; } : g; return c; };
  r.push(swap() ? h(7) : h(8));
  r.push(c ? h(...[9]) : h(10));
  return show(r) + " " + log.join(",");
}
console.log(sameCallee(true), "|", sameCallee(0), "|", sameCallee(NaN));

// Conditionals whose value is called, deleted or asked its type stay values.
var obj = {
  name: "obj",
  f() { return this === undefined ? "no this" : this.name; },
  p: 1,
  q: 2,
};
function whoIsThis() { return this === undefined ? "no this" : "this"; }
var held = { label: "held", m() { return this === held ? "held" : "other"; } };
var n1 = held;
console.log(
  (1 ? obj.f : whoIsThis)(),
  ((0 ? whoIsThis : obj.f))(),
  (n1 != null ? n1.m : void 0)(),
  delete (1 ? obj.p : 0), obj.p,
);
try {
  console.log(typeof (1 ? undeclaredVariable : 0));
} catch (e) {
  console.log("typeof", e.name);
}
try {
  console.log((0 ? 1 : undeclaredVariable));
} catch (e) {
  console.log(e.name);
}
var tagged = (1 ? obj.f : whoIsThis)`x`;
console.log(tagged);

// Getters are read exactly as often as the source reads them.
function getterReads(v) {
  reads = 0;
  var o = counted(v);
  var r = [o.p ? o.p : "d", o.p ? "x" : o.p, o.p != null ? o.p : "dflt", !(o.p && o.p), o.p ? o.p : o.p];
  return show(r) + " reads=" + reads;
}
for (var k = 0; k < values.length; k++) console.log("getter", show(values[k]), getterReads(values[k]), flush());

// Comma and assignment conditions.
var s1, s2;
(t("c1", 1), t("c2", 0)) ? (s1 = "then") : (s2 = "else");
console.log(s1, s2, flush());
var cls = (class { static { trace.push("static block"); } }, 0) ? "t" : "f";
if ((class { static { trace.push("static block 2"); } }, 0)) console.log("never");
console.log(cls, flush());
