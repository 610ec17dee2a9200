// Generators: yield and yield*, values sent in, return and throw, iterator protocol,
// infinite sequences, generator methods and spreading.
function* range(start, end, step) {
  step = step || 1;
  for (let i = start; i < end; i += step) {
    yield i;
  }
  return "done:" + end;
}
console.log([...range(0, 5)].join(","), Array.from(range(1, 10, 3)).join(","));
var it = range(0, 2);
console.log(JSON.stringify([it.next(), it.next(), it.next(), it.next()]));

function* conversation() {
  var name = yield "name?";
  var age = yield "age of " + name + "?";
  try {
    yield name + " is " + age;
  } finally {
    console.log("cleanup ran");
  }
  return "unreachable after return()";
}
var conv = conversation();
console.log(conv.next("ignored").value);
console.log(conv.next("Ada").value);
console.log(conv.next(36).value);
console.log(JSON.stringify(conv.return("early")));
console.log(JSON.stringify(conv.next()));

function* catcher() {
  var caught = [];
  while (true) {
    try {
      var v = yield caught.length;
      caught.push("value " + v);
    } catch (e) {
      caught.push("caught " + e);
      if (e === "stop") return caught.join("; ");
    }
  }
}
var c = catcher();
c.next();
c.next(1);
c.throw("oops");
c.next(2);
console.log(c.throw("stop").value);

function* inner() {
  var x = yield "inner 1";
  yield "inner got " + x;
  return "inner result";
}
function* outer() {
  yield "outer start";
  var r = yield* inner();
  yield "outer got " + r;
  yield* [10, 20];
  yield* "ab";
}
var o = outer();
var seen = [];
for (var step = o.next(); !step.done; step = o.next("sent" + seen.length)) {
  seen.push(step.value);
}
console.log(seen.join(" | "));

function* fib() {
  let [a, b] = [0, 1];
  for (;;) {
    yield a;
    [a, b] = [b, a + b];
  }
}
function take(n, iter) {
  var out = [];
  for (var v of iter) {
    if (out.length >= n) break;
    out.push(v);
  }
  return out;
}
console.log(take(15, fib()).join(" "));

// Breaking out of for-of calls return(), which runs finally blocks.
function* guarded() {
  try {
    yield 1;
    yield 2;
    yield 3;
  } finally {
    console.log("guarded finally");
  }
}
for (var g of guarded()) {
  console.log("got", g);
  if (g === 2) break;
}

// Generator methods, computed generator methods, and a custom iterable class.
var tree = {
  value: 1,
  children: [
    { value: 2, children: [{ value: 4, children: [] }] },
    { value: 3, children: [] },
  ],
  *walk(node) {
    node = node || this;
    yield node.value;
    for (var child of node.children) yield* this.walk(child);
  },
  *[Symbol.iterator]() {
    yield* this.walk();
  },
};
console.log([...tree].join(","), Math.max(...tree));

class Matrix {
  constructor(rows) {
    this.rows = rows;
  }
  *[Symbol.iterator]() {
    for (const row of this.rows) for (const cell of row) yield cell;
  }
  static *identity(n) {
    for (let i = 0; i < n; i++) yield Array.from({ length: n }, (_, j) => (i === j ? 1 : 0));
  }
}
console.log([...new Matrix([[1, 2], [3, 4]])].join(""), JSON.stringify([...Matrix.identity(3)]));

// yield precedence: yield inside expressions, yield without operand, yield as argument.
function* precedence() {
  var a = yield;
  var b = (yield a) + 1;
  var c = [yield, yield b];
  console.log("inside:", a, b, JSON.stringify(c));
  yield yield yield "nested";
}
var p = precedence();
var out = [];
out.push(p.next().value, p.next("A").value, p.next(41).value, p.next("c0").value);
out.push(p.next("c1").value, p.next("x").value, p.next("y").value, p.next("z").done);
console.log(JSON.stringify(out));
console.log(typeof range, range.length, Object.prototype.toString.call(range(0, 1)));
