// `var` declarations spread over one function: in blocks, loop heads, for-in and for-of heads,
// catch bodies and switch cases, with assignments before and after the declaration, beside
// `let` and `const` of the same names in blocks, captured by closures, and in nested functions.
// One declaration per function may keep its keyword; what every name holds must not change.
var log = [];
function show(label, value) {
  log.push(label + ": " + JSON.stringify(value));
}

function scattered(flag) {
  var first = 1;
  if (flag) {
    var inIf = "if";
  } else {
    var inElse = "else";
  }
  {
    var inBlock = first + 1;
    {
      var deeper;
    }
  }
  for (var i = 0; i < 3; i++) var loopBody = i * 2;
  var last;
  return [first, inIf, inElse, inBlock, deeper, i, loopBody, last, typeof never];
  var never = 0;
}
show("scattered true", scattered(true));
show("scattered false", scattered(false));

function heads(obj, list) {
  var keys = [];
  for (var k in obj) keys.push(k);
  var values = [];
  for (var v of list) values.push(v);
  for (var [a, b] of [[1, 2], [3, 4]]) values.push(a + b);
  for (var { x, y = "dy" } of [{ x: "x1" }, { x: "x2", y: "y2" }]) values.push(x + y);
  var n = 0;
  while (n < 2) {
    var inWhile = n;
    n++;
  }
  do {
    var inDo = n--;
  } while (n > 0);
  return [keys, values, k, v, a, b, x, y, n, inWhile, inDo];
}
show("heads", heads({ p: 1, q: 2 }, ["l1", "l2"]));

function catches() {
  var out = [];
  try {
    throw "boom";
  } catch (err) {
    var caught = "caught " + err;
    var err = "param reassigned";
    out.push(err);
  }
  out.push(typeof err, err, caught);
  try {
    throw { code: 7 };
  } catch ({ code }) {
    var fromCatch = code * 2;
  }
  out.push(fromCatch);
  try {
    out.push("no throw");
  } catch (e) {
    var never = "never";
  } finally {
    var fin = "finally";
  }
  out.push(never, fin);
  return out;
}
show("catches", catches());

function cases(which) {
  switch (which) {
    case 1:
      var one = "one";
    case 2:
      var two = "two";
      break;
    default:
      var other = "other";
  }
  return [one, two, other];
}
show("cases 1", cases(1));
show("cases 2", cases(2));
show("cases 3", cases(3));

function beforeAndAfter() {
  early = "assigned before its var";
  var seen = early;
  var early;
  var late;
  late = "assigned after its var";
  var again = 1;
  again = again + 1;
  var again;
  var counted = 0, total;
  counted++, (total = counted * 10);
  return [seen, early, late, again, counted, total];
}
show("before and after", beforeAndAfter());

function destructuring(src) {
  var { a = "da", b: { c = "dc" } = {}, ...rest } = src;
  var [d = "dd", , e = d + "!", ...more] = [undefined, 0, undefined, 9, 8];
  if (a) {
    var { f = a + "f" } = {};
  }
  var g = 1, [h = g] = [];
  var [i = g, j = i] = [];
  return [a, c, rest, d, e, more, f, g, h, i, j];
}
show("destructuring", destructuring({ a: undefined, b: { c: "given" }, z: 26, w: 23 }));
show("destructuring 2", destructuring({ a: "A" }));

function lexicalNeighbours() {
  var name = "outer var";
  var seen = [];
  {
    let name = "block let";
    seen.push(name);
    var other = "var in block with let";
  }
  {
    const name = "block const";
    seen.push(name);
    var third = 3;
  }
  for (let j = 0; j < 1; j++) {
    let name = "loop let";
    var fromLoop = name;
  }
  {
    class name {}
    seen.push(typeof name);
    var fourth = 4;
  }
  seen.push(name, other, third, fromLoop, fourth);
  return seen;
}
show("lexical neighbours", lexicalNeighbours());

function closures() {
  var fns = [];
  for (var i = 0; i < 3; i++) {
    var captured = i;
    fns.push(function () {
      return [i, captured];
    });
  }
  var later = "before";
  var read = () => later;
  later = "after";
  var total = 0;
  function add(n) {
    var step = n * 2;
    total += step;
    return step;
  }
  add(1);
  add(2);
  return [fns.map((f) => f()), read(), total];
}
show("closures", closures());

function nested() {
  var outer = "outer";
  var results = [];
  function inner() {
    var local = outer + " seen from inner";
    if (true) {
      var shadow = "inner shadow";
    }
    return [local, shadow];
  }
  var arrow = () => {
    var inArrow = 1;
    {
      var inArrowBlock = inArrow + 1;
    }
    return inArrow + inArrowBlock;
  };
  var shadow = "outer shadow";
  results.push(inner(), arrow(), shadow);
  var method = {
    m() {
      var a = 1;
      for (var b in { k: 1 }) a += b;
      return a;
    },
  }.m();
  results.push(method);
  return results;
}
show("nested", nested());

// Assignments to a variable of an enclosing function stay assignments to it.
function enclosing() {
  var counter = 0;
  function bump() {
    var before = counter;
    counter = before + 1;
    return counter;
  }
  bump();
  bump();
  return counter;
}
show("enclosing", enclosing());

// A body with `with` keeps its names: hoisting must not let the object's properties meet
// the wrong declaration.
function withBody(o) {
  var a = "var a";
  with (o) {
    var b = "assigned in with";
    var c;
  }
  return [a, b, c, o.b];
}
show("with", withBody({ b: "prop b" }));
show("with 2", withBody({}));

// The target stands in a block with a `let` of its own, which must keep clear of the names
// hoisted into the block.
function targetInBlock(src) {
  var before;
  {
    let own = src * 2;
    var [got] = [own + 1];
    before = own;
  }
  var after = "after";
  return [before, got, after];
}
show("target in block", targetInBlock(5));

// A keyword-less object pattern alone in a statement.
function lonePattern(o) {
  var { a } = o;
  if (a) {
    var {} = o;
    var { b } = o;
  }
  return [a, b];
}
show("lone pattern", lonePattern({ a: 1, b: 2 }));

// The top level is not renamed.
{
  let clash = "block let";
  var longTargetNameHere = clash + "!", anotherLongName = 3;
}
var clash = "top var";
{
  function blockFn() {
    return "block function";
  }
  var longTargetNameToo = blockFn(), anotherLongNameToo = 4;
}
var blockFn;
var async = "async var";
for (var async of ["of"]);
var let = "let var";
for (var let in { in: 1 });
show("top clashes", [longTargetNameHere, anotherLongName, clash, longTargetNameToo, typeof blockFn, async, let]);

var topFirst = 1;
{
  var topInBlock = topFirst + 1;
  let topLet = "block";
  log.push(topLet);
}
for (var topI = 0; topI < 2; topI++) {
  var topLoop = topI;
}
for (var topKey in { only: 1 });
try {
  throw 1;
} catch (topErr) {
  var topErr = "top catch", topCaught = topErr;
}
show("top", [topFirst, topInBlock, topI, topLoop, topKey, typeof topErr, topCaught]);

console.log(log.join("\n"));
