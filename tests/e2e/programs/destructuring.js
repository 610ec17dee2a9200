// Destructuring with defaults: arrays, objects, nested patterns, rest elements, holes,
// defaults that run only when needed, parameters, loop heads and catch clauses.
var calls = [];
function dflt(name, value) {
  calls.push(name);
  return value;
}

var [a, b = dflt("b", 2), , d = dflt("d", 4), ...rest] = [1, undefined, "hole", null, 5, 6, 7];
console.log(a, b, d, JSON.stringify(rest), calls.join(","));

var { x, y: why = dflt("y", "Y"), z: { deep = dflt("deep", "D"), deeper: [first = 0, second] = [] } = {}, ...others } = {
  x: "X",
  z: { deeper: [undefined, "S"] },
  p: 1,
  q: 2,
};
console.log(x, why, deep, first, second, JSON.stringify(others), calls.join(","));

// Defaults see earlier bindings; a default is skipped for null but used for undefined.
var [m = 1, n = m + 1, o = m + n] = [];
var { p = 10, q = p * 2 } = { p: null };
console.log(m, n, o, p, q);

// Swaps and rotations through array patterns.
var s1 = 1, s2 = 2, s3 = 3;
[s1, s2] = [s2, s1];
[s1, s2, s3] = [s3, s1, s2];
console.log(s1, s2, s3);

// Assignment patterns with member targets and computed keys.
var target = {};
var arr = [];
var key = "dyn";
({ a: target.first, b: target["second"], [key + "amic"]: arr[0], ...target.rest } = { a: 1, b: 2, dynamic: 3, e: 4, f: 5 });
[arr[1], ...arr[2]] = "xyz";
console.log(JSON.stringify(target), JSON.stringify(arr));

// Parameters: patterns, defaults, rest, and the function's length.
function params({ name, tags: [firstTag = "none", ...moreTags] = [] } = {}, [u, v] = [1, 2], ...extra) {
  return name + "/" + firstTag + "/" + moreTags.length + "/" + (u + v) + "/" + extra.length;
}
console.log(params(), params({ name: "n", tags: ["t1", "t2", "t3"] }, [5, 5], 0, 0), params.length);
var arrowParams = ({ a: aa = 1 } = {}, [bb] = [2], cc = aa + bb) => [aa, bb, cc].join("+");
console.log(arrowParams(), arrowParams({ a: 10 }, [20]), arrowParams.length);

// Loop heads.
var pairs = { one: 1, two: 2, three: 3 };
var out = [];
for (var [k, val] of Object.entries(pairs)) out.push(k + "=" + val);
for (const { length, 0: initial } of ["alpha", "be"]) out.push(initial + length);
for (let [i, [j = "J"] = []] = [0, []]; i < 2; i++) out.push(i + j);
console.log(out.join(" "));

// Catch parameter patterns.
try {
  throw { code: 42, detail: { msg: "boom" } };
} catch ({ code, detail: { msg }, missing = "default" }) {
  console.log(code, msg, missing);
}
try {
  throw [1, 2];
} catch ([e1, e2]) {
  console.log(e1 + e2);
}

// Iterators are consumed only as far as the pattern needs, and closed afterwards.
var pulled = [];
var iterable = {
  [Symbol.iterator]() {
    var i = 0;
    return {
      next() {
        pulled.push(i);
        return { value: i++, done: false };
      },
      return() {
        pulled.push("closed");
        return {};
      },
    };
  },
};
var [i0, i1] = iterable;
console.log(i0, i1, pulled.join(","));

// Destructuring strings and holes, and nested defaults with side effects in order.
var [c0, , c2, ...cs] = "héllo";
console.log(c0, c2, cs.join(""));
calls = [];
var { aa = dflt("aa", 1), bb: { cc = dflt("cc", 2) } = dflt("bb", {}) } = {};
console.log(aa, cc, calls.join(","));

// Errors: destructuring null throws TypeError.
try {
  var { nope } = null;
} catch (e) {
  console.log("null destructure:", e instanceof TypeError);
}
try {
  var [nope2] = {};
} catch (e) {
  console.log("non-iterable:", e instanceof TypeError);
}
