// An `if` with an `else` whose body is a loop: whether the text of the body ends in an `if`
// without `else`, which the `else` would then attach to, was judged before the loop body was
// optimized. A body that kept its braces got needless ones around the loop, so that
// minifying the output again made it longer; a body whose `continue`, empty block or `var`
// went away lost them, and the `else` went to the `if` inside the loop.
e: if (0) for (const e of 0) { break; if (0) break e } else try {} finally {}
function f(c, a) {
  var out = "";
  if (c) for (var i = 0; i < 2; i++) { if (a) break; continue } else out += "e1";
  if (c) for (var j = 0; j < 2; j++) { if (a) break; {} } else out += "e2";
  if (c) for (var k = 0; k < 2; k++) { if (a) break; var q } else out += "e3";
  if (c) l: { if (a) break l; {} } else out += "e4";
  if (c) if (a) out += "f"; else if (out) throw out; else; else out += "e5";
  return out;
}
print(f(0, 0), f(0, 1), f(1, 0), f(1, 1));
