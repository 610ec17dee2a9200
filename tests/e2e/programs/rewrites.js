// Code shaped like the rewrites a minifier makes: if/else to conditionals and logical
// operators, merged returns, dangling else, dead code that still declares variables,
// undefined and null tests, negated conditions, and empty statements and blocks.
var log = [];
function t(name, v) {
  log.push(name);
  return v;
}

// Dangling else: braces decide which if an else belongs to.
function dangling(a, b) {
  var r = [];
  if (a) {
    if (b) r.push("a and b");
  } else r.push("not a");
  if (a)
    if (b) r.push("inner if");
    else r.push("inner else");
  if (a) {
    for (var i = 0; i < 1; i++) if (b) r.push("loop if");
  } else r.push("loop else");
  if (a) {
    while (false) if (b) r.push("never");
  } else r.push("while else");
  if (a) {
    label: if (b) r.push("labelled if");
  } else r.push("labelled else");
  if (a) {
    with ({}) if (b) r.push("with if");
  } else r.push("with else");
  return r.join(", ") || "nothing";
}
console.log([dangling(true, true), dangling(true, false), dangling(false, true)].join(" | "));

// if/else chains with returns, the shapes that become conditionals and && / ||.
function chain(v) {
  if (v < 0) {
    return "negative";
  } else if (v === 0) {
    return "zero";
  } else {
    if (v > 100) return "huge";
  }
  if (v > 10) return "big";
  return "small";
}
console.log([-5, 0, 5, 50, 500].map(chain).join(","));
function sideEffects(flag) {
  log = [];
  if (flag) t("then", 1);
  else t("else", 2);
  if (!flag) t("not flag", 3);
  if (flag) {
    t("block a", 1);
    t("block b", 2);
  }
  if (t("cond", flag)) {
  } else {
    t("only else", 0);
  }
  if (t("empty both", flag)) {
  } else {
  }
  return log.join(",");
}
console.log(sideEffects(true), "|", sideEffects(false));
function returnsUndefined(x) {
  if (x) return;
  return undefined;
}
function returnsVoidCall(x) {
  return void t("void call", x);
}
console.log(returnsUndefined(1), returnsUndefined(0), returnsVoidCall(1), log[log.length - 1]);
function assignIf(x) {
  var r;
  if (x) r = "yes";
  else r = "no";
  var s = "init";
  if (x) s = "changed";
  return r + "/" + s;
}
console.log(assignIf(1), assignIf(0));

// Dead code after return and throw still declares its vars and functions.
function deadCode() {
  return typeof hoistedVar + "/" + typeof hoistedFn + "/" + hoistedFn();
  var hoistedVar = 1;
  function hoistedFn() {
    return "dead but hoisted";
  }
  console.log("never printed");
}
console.log(deadCode());
function deadAfterThrow() {
  try {
    throw 0;
    var v = "never assigned";
  } catch (e) {
    return typeof v + ":" + v;
  }
}
console.log(deadAfterThrow());
function deadBranch() {
  if (false) {
    var fromDead = 1;
  }
  while (0) {
    var fromLoop = 2;
  }
  return [fromDead, fromLoop, "fromDead" in {}].join(",");
}
console.log(deadBranch());

// Undefined and null tests of many shapes.
function nullish(v) {
  return [
    v === undefined || v === null,
    v === null || v === undefined,
    v == null,
    v != null,
    v !== undefined && v !== null,
    typeof v === "undefined",
    typeof v !== "undefined",
    typeof v == "undefined",
    v === undefined ? "dflt" : v,
    v == null ? "dflt2" : v,
    v === void 0,
  ].join(",");
}
console.log(nullish(undefined), "|", nullish(null), "|", nullish(0), "|", nullish(""), "|", nullish(false));
function shadowsUndefined() {
  var undefined = "not really undefined";
  var v;
  return [v === undefined, typeof undefined, undefined].join(",");
}
console.log(shadowsUndefined());

// Negations and comparisons with NaN and objects.
function compare(a, b) {
  return [!(a < b), !(a <= b), !(a > b), !(a >= b), !(a == b), !(a != b), !(a === b), !(a !== b)].map(Number).join("");
}
console.log(compare(1, 2), compare(2, 1), compare(1, 1), compare(NaN, 1), compare(1, NaN), compare("a", "b"), compare(undefined, 0), compare(null, 0));
function boolResults(x) {
  return [x ? true : false, x ? false : true, !!x, !x, x ? 1 : 0, x ? x : "other", x ? "same" : "same", x && true, x || false].join(",");
}
console.log(boolResults(0), "|", boolResults("s"), "|", boolResults(NaN));

// Nested conditionals with shared branches, and conditionals as statements.
function nestedCond(a, b) {
  var r1 = a ? (b ? "c" : "d") : "d";
  var r2 = a ? "x" : b ? "x" : "y";
  var r3 = a ? b : false;
  var r4 = a ? true : b;
  log = [];
  a ? t("stmt then", 1) : t("stmt else", 2);
  return [r1, r2, r3, r4, log.join("")].join(",");
}
console.log(nestedCond(true, true), "|", nestedCond(true, false), "|", nestedCond(false, true), "|", nestedCond(false, false));

// Empty statements, empty blocks and blocks that hold only declarations.
;;;
{}
{
  ;
}
if (true);
else;
for (var e = 0; e < 2; e++);
{
  let blockOnly = "block scoped";
  var escapes = blockOnly + " var escapes";
}
console.log(escapes, typeof blockOnly);

// Var declarations spread across a function, redeclared and used before assignment.
function vars() {
  var a = 1;
  log = [a];
  var b;
  log.push(b);
  var a = 2, c = a + 1;
  for (var d = 0; d < 2; d++) var e = d;
  log.push(a, c, d, e);
  if (a) var f = "in if";
  log.push(f);
  return log.join(",");
}
console.log(vars());

// Expression statements that have side effects through getters must stay.
var hits = 0;
var watched = {
  get prop() {
    hits++;
    return 1;
  },
};
watched.prop;
watched["prop"];
watched.prop + 1;
!watched.prop;
(watched.prop, watched.prop);
void watched.prop;
typeof watched.prop;
console.log("getter hits", hits);

// Sequence and assignment merging candidates.
var s1, s2, s3;
s1 = 1;
s2 = s1 + 1;
s3 = s2 * 2;
s1 = s3;
console.log(s1, s2, s3);
function earlyReturns(x) {
  if (!x) return "falsy";
  if (typeof x === "string") return "string";
  if (Array.isArray(x)) {
    if (x.length) return "array";
    return "empty array";
  }
  return "other";
}
console.log([0, "s", [1], [], {}].map(earlyReturns).join(","));
function loopReturn(list) {
  for (var i = 0; i < list.length; i++) {
    if (list[i] < 0) return i;
    else continue;
  }
  return -1;
}
console.log(loopReturn([1, 2, -3]), loopReturn([]));
