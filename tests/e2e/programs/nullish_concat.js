// Tests against undefined and null written in every shape that a minifier folds into `==null`,
// `??` or an optional chain, run on every nullish and non-nullish kind of value; and string
// concatenations that mix numbers, strings, BigInts and objects with valueOf/toString, whose
// adjacent string literals a minifier merges.
var trace = [];
function show(v) {
  if (typeof v === "number" && v === 0 && 1 / v < 0) return "-0";
  if (typeof v === "string") return JSON.stringify(v);
  if (typeof v === "bigint") return v + "n";
  if (typeof v === "function") return "fn";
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
var deep = { label: "deep", b: { c: "c", d() { return this === deep.b ? "d on b" : "d elsewhere"; } }, 0: { e: "e0" }, f() { return "called f"; } };
var values = [undefined, null, void 0, 0, -0, NaN, "", false, 0n, {}, [], deep, function () { return "fn result"; }, document_all_stand_in()];
function document_all_stand_in() {
  return { label: "plain", b: null };
}

function undefinedOrNull(a) {
  return [
    a === undefined || a === null,
    a === null || a === void 0,
    null === a || undefined === a,
    a == null || a === undefined,
    a !== undefined && a !== null,
    a !== void 0 && null !== a,
    a == undefined,
    a != undefined,
    a === undefined || a === undefined,
    a === null || a === null,
    a === undefined,
    a !== null,
  ].map(Number).join("");
}

function nullish(a, b) {
  return [
    a != null ? a : b,
    a == null ? b : a,
    a === undefined || a === null ? b : a,
    a !== undefined && a !== null ? a : b,
    a !== void 0 && a !== null ? a : b || "or",
    a != null ? a : b ? "then" : "else",
    a != undefined ? a : t("default", b),
    a !== undefined ? a : "strict undefined only",
    a !== null ? a : "strict null only",
  ].map(show).join(" ");
}

function chains(a) {
  var r = [];
  function attempt(f) {
    try {
      r.push(show(f()));
    } catch (e) {
      r.push(e.constructor.name);
    }
  }
  attempt(() => (a != null ? a.b : void 0));
  attempt(() => (a != null ? a.b.c : undefined));
  attempt(() => (a == null ? undefined : a.b));
  attempt(() => (a != null ? a[0].e : void 0));
  attempt(() => (a !== null && a !== undefined ? a.f() : void 0));
  attempt(() => (a == null ? void 0 : a()));
  attempt(() => (a != null ? a.b.d() : void 0));
  attempt(() => (a != null ? a.b : "not undefined"));
  attempt(() => (a != null ? deep.b : void 0));
  attempt(() => (a != null ? a.b : void t("side effect", 0)));
  attempt(() => (a != null ? a.b : void 0).c);
  attempt(() => (a != null ? a.f : void 0)());
  attempt(() => `${a != null ? a.b : void 0}`);
  return r.join(" ");
}

for (var i = 0; i < values.length; i++) {
  var v = values[i];
  console.log(show(v), undefinedOrNull(v), "|", nullish(v, "B"), "|", chains(v), flush());
}

// A getter is read as often as the source reads it.
var reads = 0;
var holder = {
  get v() {
    reads++;
    return this.value;
  },
  value: null,
};
function readCounts(value) {
  holder.value = value;
  reads = 0;
  var r = [
    holder.v != null ? holder.v : "d",
    holder.v === undefined || holder.v === null,
    holder.v != null ? holder.v.b : void 0,
  ];
  return show(r) + " reads=" + reads;
}
console.log(readCounts(null), "|", readCounts(undefined), "|", readCounts(deep), "|", readCounts(0));

// Locals named undefined are not the undefined value.
function localUndefined(a, undefined) {
  return [a === undefined || a === null, a != null ? a.b : undefined, a == null ? undefined : a].map(show).join(" ");
}
console.log(localUndefined(null, "u"), "|", localUndefined(undefined, 7), "|", localUndefined(deep, null));

// Tagged templates inside what would become an optional chain.
function tag(strings) {
  return "tag:" + strings[0] + ":" + (this === undefined ? "no this" : "this");
}
var withTag = { tag, b: { tag } };
function taggedChains(a) {
  try {
    return show([a != null ? a.tag`x` : void 0, a != null ? a.b.tag`y` : void 0]);
  } catch (e) {
    return e.constructor.name;
  }
}
console.log(taggedChains(withTag), taggedChains(null), taggedChains(undefined));

// Concatenations of adjacent literals, numbers, strings, BigInts and objects.
var vo = { valueOf() { trace.push("valueOf"); return 7; }, toString() { return "vo"; } };
var ts = { toString() { trace.push("toString"); return "ts"; } };
function concat(x) {
  var fs = [
    () => "a" + "b" + "c",
    () => x + "a" + "b",
    () => "a" + "b" + x,
    () => "a" + x + "b",
    () => 1 + 2 + "c" + "d",
    () => "c" + "d" + 1 + 2,
    () => 1 + "b" + "c",
    () => x + 1 + "s" + "t",
    () => (x - "1") + "2",
    () => x + ("a" + "b"),
    () => ("a" + "b").length,
    () => 'q"' + "r'" + `s`,
    () => "\0" + "1",
    () => "\0" + "a",
    () => "\\0" + "1",
    () => "\x41" + "1",
    () => "<" + "/script>",
    () => "line\
" + "continued",
    () => "" + "" + x,
    () => "é" + "\u00e9" + "😀",
  ];
  return fs
    .map(function (f) {
      try {
        return show(f());
      } catch (e) {
        return e.constructor.name;
      }
    })
    .join(" ");
}
[0, -0, 1.5, NaN, "", "s", null, undefined, true, 10n, vo, ts, [1, 2], {}].forEach(function (x) {
  console.log(show(x), concat(x), flush());
});

// A long chain: more literals than a single merge takes.
var long = "p0" + "p1" + "p2" + "p3" + "p4" + "p5" + "p6" + "p7" + "p8" + "p9" + "q0" + "q1" + "q2" + "q3" + "q4" + "q5" + "q6" + "q7" + "q8" + "q9" + "r0" + "r1" + "r2" + "r3" + "r4" + "r5" + "r6" + "r7" + "r8" + "r9" + "s0" + "s1" + "s2" + "s3" + "s4" + "s5" + "s6" + "s7" + "s8" + "s9" + "t0" + "t1" + "t2" + "t3" + "t4" + "t5" + "t6" + "t7" + "t8" + "t9" + "u0" + "u1" + "u2" + "u3" + "u4" + "u5" + "u6" + "u7" + "u8" + "u9";
console.log(long.length, long.slice(95));

// A statement of strings is a directive only where the source has one.
function notStrict1() {
  "use " + "strict";
  return this === undefined ? "strict" : "sloppy";
}
function notStrict2() {
  0 ? 0 : "use strict";
  return this === undefined ? "strict" : "sloppy";
}
function notStrict3() {
  "a" + "b";
  "use strict";
  return this === undefined ? "strict" : "sloppy";
}
console.log(notStrict1(), notStrict2(), notStrict3());
