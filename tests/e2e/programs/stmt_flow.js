// Control flow shaped like the rewrites of a statement-list optimizer: if chains ending in
// return or throw, else after statements that leave, loops whose body ends in continue,
// labelled continue and break, functions that end in `return void 0` or `return a(), undefined`,
// blocks that declare names, and strings that must not turn into directives.
var log = [];
function t(name, v) {
  log.push(name);
  return v;
}

// Chains of if statements that all return; with statements between them that run in order.
function grade(n) {
  if (n < 0) return "negative";
  if (n === 0) return "zero";
  t("between", 0);
  if (n < 10) return "small";
  else if (n < 100) return "medium";
  if (t("big?", n < 1000)) return "big";
  return "huge";
}
log = [];
console.log([-1, 0, 5, 50, 500, 5000].map(grade).join(","), log.join(" "));

function firstThrow(n) {
  try {
    if (n === 1) throw new Error("one");
    if (n === 2) throw new RangeError("two");
    throw new TypeError("other " + n);
  } catch (e) {
    return e.name + ":" + e.message;
  }
}
console.log([1, 2, 3].map(firstThrow).join(" | "));

// A branch that returns nothing before a return without value; one with a value after.
function sideReturn(a) {
  log = [];
  if (t("cond", a)) return;
  t("after", 0);
  return;
}
console.log(sideReturn(true), log.join(","), sideReturn(false), log.join(","));
function mixed(a, b) {
  if (a) return;
  if (b) return "b";
  return "none";
}
console.log(mixed(1, 0), mixed(0, 1), mixed(0, 0));

// else after return, throw, break and continue: the else part runs only when the if did not.
function afterReturn(x) {
  var r = [];
  if (x > 2) {
    r.push("big");
    return r.join();
  } else {
    r.push("small");
  }
  if (!x) {
    r.push("falsy");
  } else {
    return r.concat("truthy").join();
  }
  return r.join();
}
console.log(afterReturn(0), afterReturn(1), afterReturn(5));
function loopElse(list) {
  var out = [];
  outer: for (var i = 0; i < list.length; i++) {
    var v = list[i];
    if (v === "skip") continue;
    else if (v === "stop") break;
    else if (v === "next") {
      for (var j = 0; j < 3; j++) {
        if (j === 1) continue outer;
        else out.push("inner" + j);
      }
    } else out.push(v);
  }
  return out.join(",");
}
console.log(loopElse(["a", "skip", "b", "next", "c", "stop", "d"]));
function switchElse(k) {
  var s = "";
  switch (k) {
    case 1:
      if (s) break;
      else s += "one";
      s += "!";
    case 2:
      s += "two";
      break;
    default:
      s = "default";
  }
  return s;
}
console.log(switchElse(1), switchElse(2), switchElse(3));
block: {
  if (log.length > 100) break block;
  else console.log("block continues");
  console.log("block end");
}

// Loop bodies that end in continue, with and without a label.
var seen = [];
for (var i = 0; i < 4; i++) {
  seen.push(i);
  continue;
}
var k = 0;
do {
  k++;
  if (k > 10) break;
  continue;
} while (k < 3);
rows: for (var r = 0; r < 3; r++) {
  for (var c = 0; c < 3; c++) {
    if (c > r) continue rows;
    seen.push(r + "" + c);
    continue;
  }
}
for (var key in { x: 1, y: 2 }) {
  seen.push(key);
  continue;
}
console.log(seen.join(" "), k);

// Functions whose last statement returns undefined in one way or another.
function voidZero() {
  t("voidZero", 0);
  return void 0;
}
function commaUndefined() {
  return t("a", 1), t("b", 2), undefined;
}
function localUndefined(undefined) {
  return t("c", 3), undefined;
}
function shadowedUndefined() {
  var undefined = "shadowed";
  return undefined;
}
log = [];
console.log(voidZero(), commaUndefined(), localUndefined("given"), shadowedUndefined(), log.join(""));
var arrow = () => void t("arrow", 0);
var arrow2 = (x) => {
  t("arrow2", x);
  return;
};
console.log(arrow(), arrow2(1), log.join(","));

// if statements that fold into && || and ?: with effects in every part.
function folds(a, b) {
  log = [];
  if (t("a", a)) t("then", 1);
  if (!t("b", b)) t("not b", 1);
  if (t("a2", a)) t("x", 1);
  else t("y", 2);
  if (!t("b2", b)) t("p", 1);
  else t("q", 2);
  if (t("a3", a)) {
    if (t("b3", b)) t("both", 1);
  }
  if (t("a4", a)) {
  } else t("not a4", 1);
  if (t("empty", a)) {
  }
  return log.join(" ");
}
console.log(folds(true, false));
console.log(folds(false, true));

// Blocks that declare names: dropped only when nothing can notice.
var effects = [];
{
  let unused = effects.push("let initializer ran");
}
{
  class Quiet {}
}
{
  class Loud {
    static x = effects.push("static field ran");
  }
}
{
  const [first] = ["destructured"];
  effects.push(first);
}
function strictBlocks() {
  "use strict";
  function f() {
    return "outer f";
  }
  {
    function f() {
      return "block f";
    }
  }
  return f();
}
console.log(effects.join(", "), strictBlocks());
function deadElseDecl(a) {
  if (a) return "early";
  else {
    let x = "block x";
    var y = x + "!";
  }
  let x = "outer x";
  return x + " " + y;
}
console.log(deadElseDecl(true), deadElseDecl(false));
function deadElseFunc(a) {
  if (a) return "early";
  else {
    function inner() {
      return "inner";
    }
    return inner();
  }
}
console.log(deadElseFunc(true), deadElseFunc(false));

// Strings that are not directives must stay so, wherever the optimizer moves them.
function notStrict1() {
  "use strict" + "";
  return this === undefined ? "strict" : "sloppy";
}
function notStrict2() {
  ("use strict");
  var self = this;
  return self === undefined ? "strict" : "sloppy";
}
function notStrict3() {
  if (false) log.push("never");
  "use strict";
  var self = this;
  return self === undefined ? "strict" : "sloppy";
}
function notStrict4() {
  {
    ("use strict");
  }
  var self = this;
  return self === undefined ? "strict" : "sloppy";
}
function strict1() {
  "a";
  "use strict";
  return this === undefined ? "strict" : "sloppy";
}
console.log(notStrict1(), notStrict2(), notStrict3(), notStrict4(), strict1());

// At the top level names stay as written: an else block's own names must keep their block.
if (log.length > 1000) throw new Error("never");
else {
  let topName = "else block";
  console.log(topName);
}
let topName = "top level";
console.log(topName);
