// Syntax that node accepts and that must come out the same: yield before the end of a template
// substitution, computed keys with defaults in arrow parameters, labels and class fields named
// by contextual keywords, a labelled `let` that is an identifier, and import attributes in a
// dynamic import.
function* g() {
  var got = [];
  got.push(`1${yield}3`);
  got.push(`a${ yield }b${yield 5}`);
  return got.join("|");
}
var it = g();
console.log(it.next().value, it.next("x").value, it.next("y").value, it.next("z").value);
var pick = (a, { [a + "y"]: b } = { zy: 3 }) => b;
console.log(pick("z"), pick("q", { qy: 7 }));
var out = [];
async: for (var i = 0; i < 3; i++) {
  if (i == 1) break async;
  out.push(i);
}
let: for (;;) {
  out.push("let");
  break let;
}
await: {
  out.push("await");
  break await;
}
console.log(out.join());
class A {
  get
  *g() { yield 1; }
  set
  *h() { yield 2; }
  static
  *k() { yield 3; }
  async
  *m() { yield 4; }
}
var a = new A();
console.log(Object.keys(a).sort().join(), [...a.g()].join(), [...a.h()].join(), [...A.k()].join(), [...a.m()].join());
var let = 5, L2 = [];
L: let // a comment
x = 1;
L2.push(let);
console.log(L2.join(), typeof x);
import("data:application/json,{\"n\":42}", { with: { type: "json" } }).then(
  (m) => console.log("json", m.default.n),
  (e) => console.log("import failed", e.code)
);
