// Automatic semicolon insertion and line-break-sensitive code. Written without
// semicolons where it matters; the comments say what each line break does.
var log = []
function record(v) {
  log.push(v)
  return v
}

// return followed by a line break returns undefined.
function returnsNothing() {
  return
  "never returned"
}
function returnsValue() {
  return (
    "returned"
  )
}
console.log(returnsNothing(), returnsValue())

// A line starting with ( or [ continues the previous expression.
var f = function (x) {
  return "called with " + x
}
var callResult = f
("argument")
console.log(callResult)
var arr = [[10, 20, 30]]
var indexed = arr
[0]
console.log(indexed)
var ops = 1
+2
-1
console.log(ops)
var tpl = String.raw
`raw\n`
console.log(tpl)

// ++ and -- after a line break belong to the next line.
var a = 1, b = 5
a
++b
console.log(a, b)
a
--b
console.log(a, b)
var c = a++
+b
console.log(a, b, c)

// Division or regular expression after ) and }.
var g = 2, i = 1
var q = (8) / g / i
console.log(q)
var r = 12
/ 3 /
2
console.log(r)
if (true) {
}
/foo/.test("foo") && console.log("regex statement after block")
var obj = {}
/ 2 / 1
console.log(obj)
var fnExpr = function () {
  return 9
}
/ 3
console.log(fnExpr)

// Statements that cannot take a line break: throw, postfix, break/continue labels, arrows.
var outer = "outer as a variable"
var inner = 0
outer: for (var k = 0; k < 3; k++) {
  for (; inner < 5; inner++) {
    continue
    outer
  }
}
console.log("after labelled loop", k, inner)
outer2: for (var k2 = 0; k2 < 3; k2++) {
  do {
    break
    outer2
  } while (false)
}
console.log("break without label", k2)
try {
  throw (
    "thrown value on next line inside parens"
  )
} catch (e) {
  console.log(e)
}
var counter = 0
counter
++
counter
console.log(counter)

// No semicolon before else, before } or at the end of do-while.
if (a) record("if")
else record("else")
do record("do") 
while (false) record("after do-while")
var noSemi = function () { return "no semicolon before brace" }
console.log(noSemi(), log.join(","))

// let, yield, await, async and get as plain names with line breaks after them.
var let = [7]
let
.push(8)
let = let
.concat(9)
console.log(let)
var async = function (x) { return "async fn " + x }
var afterAsync = async
(1)
console.log(afterAsync)
var arrowAsync = async (y) => "arrow " + y
console.log(typeof arrowAsync(1))
var get = 3
var objGet = { get
: get }
console.log(objGet.get)

// An expression statement beginning with a template, a unary, a string.
var s = "first"
;`template ${s}`.length
;+s
;-"1"
;["array", "literal"].forEach(function (x) { record(x) })
;("paren expr")
console.log(log.slice(-2).join(","))

// Comments in the middle of ASI-sensitive places.
function commentReturn() {
  return /* no line break in comment */ "kept"
}
function commentLineReturn() {
  return /* a line
  break in a comment counts */ "dropped"
}
console.log(commentReturn(), commentLineReturn())
var x = 1 /* multi-line
comment */ + 1
console.log(x)
var y = 5
y /* c */ --
console.log(y)

// HTML-like comments in scripts.
var z = 3 <!-- this is a comment
--> this line is a comment too
console.log(z)
var w = 4
var cmp = w < !--z
console.log(cmp, z)
var post = w-- > 3
console.log(post, w)
