// Loops: for, for-in order, for-of over many iterables, while and do-while (also the
// ones rewritten as for loops), empty bodies, continue in do-while, and var hoisting.
var out = [];
for (var i = 0, j = 10; i < j; i += 3, j -= 2) out.push(i + ":" + j);
for (;;) {
  out.push("infinite loop broken");
  break;
}
var w = 0;
while (w < 3) w++;
out.push("w=" + w);
var dw = 0;
do dw++;
while (dw < 0);
out.push("dw=" + dw);
var n = 10;
while (n--) if (n % 4 === 0) out.push("n" + n);
console.log(out.join(" "));

// for-in order: integer keys ascending, then strings in insertion order; inherited
// enumerable keys after own ones; deleted keys are skipped.
var proto = { inherited: 1 };
var obj = Object.create(proto);
obj.b = 1;
obj[2] = 1;
obj.a = 1;
obj[1] = 1;
obj["-1"] = 1;
obj.deleted = 1;
var keys = [];
for (var key in obj) {
  if (key === "b") delete obj.deleted;
  keys.push(key);
}
console.log(keys.join(","));
var arrKeys = [];
var arr = [5, 6];
arr.extra = true;
for (var ak in arr) arrKeys.push(ak + ":" + typeof ak);
for (var sk in "hi") arrKeys.push(sk);
for (var nk in null) arrKeys.push("never");
for (var uk in undefined) arrKeys.push("never");
console.log(arrKeys.join(","));

// for-of over arrays, strings, maps, sets, arguments, generators and typed arrays.
var seen = [];
for (var v of [1, 2]) seen.push(v);
for (var ch of "a😀") seen.push(ch.length);
for (var [mk, mv] of new Map([["k", "v"], ["k2", "v2"]])) seen.push(mk + mv);
for (var sv of new Set([3, 3, 4])) seen.push(sv);
(function () {
  for (var a of arguments) seen.push("arg" + a);
})(7, 8);
for (var tv of new Uint8Array([255, 256])) seen.push(tv);
for (var entry of Object.entries({ x: 1 })) seen.push(entry.join("="));
for (var [idx, val] of ["p", "q"].entries()) seen.push(idx + val);
console.log(seen.join(" "));

// Mutating the array while iterating it.
var grow = [1, 2, 3];
var visited = [];
for (var g of grow) {
  visited.push(g);
  if (g === 2) grow.push(99);
}
console.log(visited.join(","));

// while loops with complex conditions and bodies; break and continue in them.
var list = [3, 8, 1, 9, 4, 7];
var idx2 = 0, firstBig = -1;
while (idx2 < list.length && firstBig < 0) {
  if (list[idx2] > 7) firstBig = idx2;
  idx2++;
}
var evens = [];
var m = 0;
while (true) {
  m++;
  if (m > 10) break;
  if (m % 2) continue;
  evens.push(m);
}
console.log(firstBig, idx2, evens.join(","));

// do-while with continue: continue jumps to the condition check.
var dwLog = [];
var c = 0;
do {
  c++;
  if (c === 2) continue;
  dwLog.push(c);
} while (c < 4);
console.log(dwLog.join(","));

// Empty loop bodies, loops whose work is in the head, and a nested loop search.
var s;
for (s = 0; s < 5; s++);
var sum = 0;
for (var q = 1; q <= 100; sum += q, q++) {}
var k = 0;
while (k++ < 5) {}
do {} while (false);
var pair = null;
search: for (var x = 1; x < 10; x++) {
  for (var y = x; y < 10; y++) {
    if (x * y === 24 && x + y === 10) {
      pair = [x, y];
      break search;
    }
  }
}
console.log(s, sum, k, pair, x, y);

// Vars declared in loop bodies are function-scoped; their values persist across iterations.
function loopVars() {
  var log = [];
  for (var i = 0; i < 3; i++) {
    var persisted;
    if (i === 0) persisted = "set once";
    log.push(persisted);
    var counter = (counter || 0) + 1;
  }
  return log.join("/") + " " + counter + " " + typeof persisted;
}
console.log(loopVars());

// Loop conditions with side effects and loops over objects built in the head.
var calls = 0;
function check(limit) {
  calls++;
  return calls <= limit;
}
while (check(3)) {}
console.log("condition calls", calls);
for (var o = { n: 0 }; o.n < 3; o = { n: o.n + 1 }) {}
console.log(o.n);
for (const [a, b] of [[1, 2]]) console.log(a + b);
for (let z in { only: 1 }) console.log(z);
var it = [10, 20, 30][Symbol.iterator]();
for (var step = it.next(); !step.done; step = it.next()) console.log("manual", step.value);
