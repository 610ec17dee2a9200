// Code that reads variables by their names: a direct eval reads any variable in reach of the
// call, and inside `with` a name may be a property of the object. Renaming must keep all of
// these reading what they read.
function direct() {
  var counter = 1;
  return eval("counter + 1");
}
function outer(first, second) {
  var total = 10;
  return (function inner(unused) {
    var local = 5;
    return (eval)("first + second + total + local + typeof inner");
  })();
}
function indirect() {
  var hidden = 1;
  return (0, eval)("typeof hidden") + hidden;
}
function declares() {
  eval("var made = 3");
  return made;
}
function caught() {
  try {
    throw 7;
  } catch (problem) {
    return eval("problem");
  }
}
var arrow = (amount, unused) => eval("amount * 2");
console.log(direct(), outer(1, 2), indirect(), declares(), caught(), arrow(4));

// A variable of an enclosing function read inside `with`: renamed, it would be read from
// the object, which has a property of every short name.
var everything = new Proxy({}, { has: (t, k) => typeof k === "string" && k.length < 3, get: () => "object" });
function enclosing() {
  var local = "variable";
  return (function () {
    with (everything) return local;
  })();
}
// A function with `with` keeps its own names; a variable it reads from outside must not be
// renamed to one of them.
function capture() {
  var longname = 1;
  function inside() {
    var e = 2, t = 3, n = 4;
    with ({}) {
    }
    { let s = 5; if (s + e + t + n < 0) return s; }
    return longname + (() => longname)();
  }
  return inside();
}
console.log(enclosing(), capture());
