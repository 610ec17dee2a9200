// Declarations in the places a minifier gathers and merges them: var scattered over blocks,
// loop heads, for-in and for-of heads, catch bodies and switch cases; assignments before and
// after their var; destructuring with defaults; let and const in blocks beside outer names of
// the same spelling; and loop heads where let and var make closures see different values.
function scattered(flag, list) {
  var out = [];
eturn [early, late, both, x, y].join(",");
}
console.log(assignBeforeAndAfter());

function destructure(o, arr) {
  var { a = "default a", b: { c = "default c" } = {} } = o;
  va<!-- = "default d", , e = "default e", ...rest] = arr;
  var f = 1;
  var { g = f + 1 } = {};
  let { h = g * 2, ...others } = o;
  const [k = h] = [];
  return [a, c, d, e, rest.length, f, g, h, Object.keys(others).join("+"), k].join(",");
}
console.log(destructure({ a: "A", b: { c: "C" }, z: 1 }, [undefined, 2, 3, 4, 5]));
console.log(destructure({}, []));

// let and const in blocks beside outer names spelt the same.
let shadow = "outer";
const fixed = "outer const";
{
  let shadow = "inner";
  const fixed = "inner const";
  console.log(shadow, fixed);
}
if (shadow) {
  let shadow = "if block";
  console.log(shadow);
} else {
  let shadow = "else block";
  console.log(shadow);
}
function shadowing(v) {
  var name = "function var";
  {
    let name = "block let " + v;
    if (v) {
      const name = "nested const";
      console.log(name);
    }
    console.log(name);
  }
  return name;
}
console.log(shadowing(1), shadowing(0), shadow, fixed);

// A let head makes one binding per turn, a var head one for the whole function.
function closures() {
  var fromVar = [],
    fromLet = [],
    fromOuterLet = [];
  var i = 0;
  for (; i < 3; i++) fromVar.push(() => i);
  for (let j = 0; j < 3; j++) fromLet.push(() => j);
  let m = 0;
  for (; m < 3; m++) fromOuterLet.push(() => m);
  return [fromVar, fromLet, fromOuterLet].map((fs) => fs.map((f) => f()).join("")).join(" ");
}
console.log(closures());

// Loop heads with var, joined with the statements before them.
function heads(o) {
  var total = 1;
  var count = 0;
  for (var k in o) total += o[k];
  var start = 10;
  for (var p = start; p < 13; p++) count++;
  var sum = 0;
  for (var v of [1, 2, 3]) sum += v;
  var w = 3;
  while (w--) count++;
  return [total, count, k, p, sum, v, w].join(",");
}
console.log(heads({ x: 1, y: 2 }));

// Top-level declarations keep their names; repeated var statements merge.
var topA = 1;
var topB = topA + 1;
var topC;
topC = topA + topB;
console.log(topA, topB, topC, typeof globalThis.topA);
