// Corners where a name or a directive means something else than it seems: strings that are not
// directives, globals that are shadowed or have properties of their own, the arguments object,
// a class's own name, a static block's `var`, catch parameters, identifiers written with
// escapes, and uses that come before their declaration.
function notStrict() { ; 'use strict'; return this === undefined; }
function notStrict2() { 0; "use strict"; return typeof this; }
function strict() { 'use strict'; return this === undefined; }
console.log(notStrict(), notStrict2(), strict());

console.log(delete undefined, delete NaN, delete Infinity, typeof undefined);
var withResult = [];
with ({ Infinity: 1, NaN: 2, undefined: 3 }) {
  withResult.push(Infinity, NaN, undefined);
}
console.log(withResult.join());

function argsShadow() {
  var arguments;
  return (function () { return arguments.length; })(1, 2, 3);
}
function argsTypeof() { return typeof arguments; var arguments = 1; }
function argsVar() { var arguments = 7; return arguments; }
console.log(argsShadow(), argsTypeof(), argsVar(), (function arguments(a) { return arguments[0]; })(5));

function classNames() {
  var Foo = class Foo { static inst = new Foo(); static name2 = Foo.name; };
  var A = class A { static { this.self = A; } };
  var threw;
  try { var x = class x extends x {}; } catch (e) { threw = e.constructor.name; }
  return [Foo.inst instanceof Foo, Foo.name2, A.self === A, threw].join();
}
console.log(classNames());

var blockVar = "global";
function staticBlockVar() {
  class A { static { var blockVar = "block"; A.seen = blockVar; } }
  return [blockVar, A.seen].join();
}
console.log(staticBlockVar());

function catchScope() {
  let x = 1;
  try { throw []; } catch ([y = () => x]) { let x = 2; return [y(), x].join(); }
}
console.log(catchScope());

function escapes() {
  var \u0063 = "c";
  var o = { \u0061: 1 };
  class \u0042 { static k = "B"; }
  return c + o.a + B.k + typeof \u0042;
}
console.log(escapes());

function tdz() {
  var fns = [];
  for (let i = 0; i < 2; i++) { fns.push(() => i); let i = "body"; }
  return fns.map((f) => f()).join();
}
var e = "outer";
var r = (function (o = e) { var get = () => e; var e = "body"; return [o, get()].join(); })();
function paramTdz({ [String(typeof a)]: a }) { return a; }
var tdzResult;
try { tdzResult = paramTdz({ undefined: 1, number: 2 }); } catch (err) { tdzResult = err.constructor.name; }
console.log(tdz(), r, tdzResult);
