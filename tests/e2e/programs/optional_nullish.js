// Optional chaining, nullish coalescing and the logical assignments, with side effects
// counted so that short-circuiting is visible.
var calls = [];
function t(name, v) {
  calls.push(name);
  return v;
}
var obj = {
  a: { b: { c: "deep" }, arr: [10, 20], fn: function () { return "fn:" + (this === obj.a); } },
  nul: null,
  zero: 0,
  empty: "",
  no: false,
  method() {
    return this === obj;
  },
};
console.log(obj?.a?.b?.c, obj.x?.y.z.w, obj.nul?.b, obj.a?.["b"]?.c, obj.a.arr?.[1], obj.a.missing?.[0]);
console.log(obj.a.fn?.(), obj.a.nofn?.(), obj.method?.(), obj?.method(), (obj?.a).fn(), obj.a?.fn());
console.log(obj.x?.y(t("never", 1)), calls.length, obj?.a.b?.["c"]?.length);
var undef;
console.log(undef?.a, undef?.[t("skipped", "k")], undef?.(t("skipped2")), calls.length);
console.log(typeof undef?.a, delete undef?.a, delete obj?.zzz, (null)?.x);

// ?? only replaces null and undefined.
console.log(obj.nul ?? "d1", obj.zero ?? "d2", obj.empty ?? "d3", obj.no ?? "d4", obj.missing ?? "d5", NaN ?? "d6");
console.log(obj.zero || "or", obj.zero && "and", (obj.nul ?? obj.zero) || "grouped", obj.nul ?? (obj.zero || "right"));
console.log(null ?? undefined ?? 0 ?? 1, (t("l", null) ?? t("r", 2)) && t("and", 3), calls.join(","));

// Logical assignments assign only when needed; the getter/setter log shows it.
var log = [];
var target = {
  _v: null,
  get v() {
    log.push("get");
    return this._v;
  },
  set v(x) {
    log.push("set " + x);
    this._v = x;
  },
};
target.v ??= "first";
target.v ??= "second";
target.v ||= "third";
target.v &&= "fourth";
target.v = 0;
target.v ||= "fifth";
target.v = "";
target.v &&= "sixth";
console.log(target._v === "", log.join(","));

var x = null, y = 0, z = "keep";
x ??= 1;
y ||= 2;
z &&= z + "!";
var w;
w ||= (calls.length = 0, t("rhs", "w"));
w ||= t("not evaluated", "nope");
console.log(x, y, z, w, calls.join(","));

var arr = [null, 0, 1];
var idx = 0;
arr[idx++] ??= "filled";
arr[idx++] ||= "falsy";
arr[idx++] &&= "truthy";
console.log(JSON.stringify(arr), idx);

// Optional calls keep `this`; parenthesised chains end the short-circuit.
var counter = {
  n: 0,
  inc() {
    return ++this.n;
  },
};
console.log(counter.inc?.(), counter?.inc(), counter["inc"]?.(), counter.n);
try {
  (undef?.a).b;
} catch (e) {
  console.log("parens end the chain:", e instanceof TypeError);
}
console.log(undef?.a.b.c.d, obj.a?.b.c.toUpperCase());

// Chains with templates inside and calls returning functions.
function maker(v) {
  return v === undefined ? undefined : function () {
    return `made ${v}`;
  };
}
console.log(maker(1)?.(), maker()?.(), maker?.(2)?.());

// Mixing ?? with || and && requires parentheses; all groupings here are explicit.
var p = null, q = false, r = "r";
console.log((p ?? q) || r, p ?? (q || r), (p || q) ?? r, p || (q ?? r), (p && q) ?? r, p ?? (q && r));
