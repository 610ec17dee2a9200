// Operator precedence and grouping: comma and conditional, `in` inside for heads,
// typeof/void/delete, exponentiation with unary operators, new with and without
// arguments, logical operators, comparisons with NaN, and compound assignments.
var log = [];
function t(name, v) {
  log.push(name);
  return v;
}
var a = (1, 2, 3);
var b = (t("x", 1), t("y", 2));
var c = true ? 1 : 2, d = false ? 1 : true ? 2 : 3;
var e = (0 ? "a" : "b") + "c", f = 0 ? "a" : "b" + "c", g = (1 ? 2 : 3) ? 4 : 5;
console.log(a, b, c, d, e, f, g, log.join(","));
var h = [1, 2, (3, 4)], k = { p: (5, 6) };
console.log(h, k.p, ((a, b) => a + b)((1, 2), 3), [, , 1].length, [1, , 2][1]);
var cond = 1 ? (2, 3) : 4;
var assignInCond = (cond ? (a = "assigned") : (a = "other"));
console.log(cond, assignInCond, a, (a = 1) + (a += 2), a);
var x = 5;
var nestedCond = x > 3 ? (x > 4 ? "big" : "mid") : x > 1 ? "small" : "tiny";
var condChain = x < 3 ? "lt3" : x < 6 ? "lt6" : "ge6";
console.log(nestedCond, condChain, x > 3 ? x < 10 ? "in" : "hi" : "lo");

// `in` in for heads must keep its parentheses.
var o = { p: 1 };
var found = [];
for (var i = ("p" in o) ? 1 : 0; i < 3; i++) found.push(i);
for (var j = (function () { return "p" in o; })() ? 5 : 0; j < 6; j++) found.push(j);
for (var m = [("q" in o)]; m.length < 2; m.push("x" in o)) found.push(String(m));
for (let n = () => ("p" in o); found.length < 7; ) found.push(n());
for (let n2 = () => { return "p" in o; }; found.length < 8; ) found.push(n2());
for (var key in ("p" in o) ? { a: 1 } : { b: 2 }) found.push(key);
for (var w = 0, z = ("p" in o); w < 1; w++) found.push(z);
console.log(found.join(","));

// typeof, void and delete.
var undef;
console.log(typeof undef, typeof null, typeof [], typeof function () {}, typeof class {}, typeof Symbol(), typeof 1n, typeof undeclaredName, typeof typeof 1);
console.log(void 0, void "x", void t("void arg", 1), log[log.length - 1], typeof void 0, void 0 === undefined);
var del = { a: 1, b: { c: 2 } };
console.log(delete del.a, delete del["b"].c, delete del.missing, JSON.stringify(del), delete del.b && "deleted");
console.log(!typeof undef, !void 0, -void 0, +void 0, ~void 0, typeof !1, !"", !"0", !!NaN, !!{}, !![]);

// Exponentiation: right associative, unary operators need parentheses on the left.
console.log(2 ** 3 ** 2, (2 ** 3) ** 2, (-2) ** 2, -(2 ** 2), 2 ** -2, (+2) ** 2, (~2) ** 2, (!2) ** 2, (typeof 2).length ** 2, 2 ** (-2) ** 2);
var pw = 3;
console.log(pw ** 2 * 2, 2 * pw ** 2, -(pw ** 0), (pw++) ** 2, pw, pw++ ** 2, pw, (pw--) ** 2, pw);

// new with and without arguments, member access and calls on new expressions.
function Box(v) {
  this.v = v === undefined ? "no args" : v;
  this.get = function () {
    return this.v;
  };
}
Box.Inner = function (v) {
  this.inner = v;
};
function factory() {
  return Box;
}
var ns = { Box: Box, make: factory };
console.log(new Box().v, new Box().get(), new Box(1).v, new Box("x").get(), new Box.Inner(2).inner, new ns.Box(3).v, new ns.Box().v);
console.log(new (factory())(4).v, new (ns.make())().v, new (factory())().get(), typeof new Box, new Box instanceof Box, (new new Box(Box).v).v, new new Box(Box).v("twice").v);
console.log(new Date(0).getTime(), new Array(3).length, new Array(3, 4).length, new Object(1) instanceof Number, String(new RegExp("a", "g")));
var Ctors = [Box];
console.log(new Ctors[0]("indexed").v, new (Ctors[0])().v, new ns["Box"]("computed").v);

// new.target in functions, arrows inside them, and classes.
function Target() {
  var arrow = () => new.target;
  return { direct: new.target === Target, viaArrow: arrow() === Target };
}
console.log(JSON.stringify(new Target()), JSON.stringify(Target()));
class Parent {
  constructor() {
    this.made = new.target.name;
  }
}
class Child extends Parent {}
console.log(new Parent().made, new Child().made);

// Logical operators: short-circuit evaluation and values.
log = [];
var r1 = t("a", 0) || t("b", "") || t("c", "last");
var r2 = t("d", 1) && t("e", 2) && t("f", 0) && t("g", 3);
var r3 = (t("h", 0) || t("i", 1)) && t("j", "and");
var r4 = t("k", 1) || (t("l", 0) && t("m", 1));
console.log(r1, r2, r3, r4, log.join(""));
console.log(!(1 && 0), !(0 || 1), !1 || !0, !(!1 && !0), 1 && 2 || 3, 0 || 2 && 3, (0 || 2) && 3);

// Comparisons with NaN: negating a comparison is not the opposite comparison.
var nan = NaN, one = 1;
console.log(!(nan < one), nan >= one, !(nan > one), nan <= one, !(nan == nan), nan != nan, !(one < nan), !(nan >= one));
console.log(!(one === 1), one !== 1, !(one != 1), !(one == "1"), !("b" < "a"), "10" < "9", 10 < 9, "10" < 9, null >= 0, null > 0, null == 0, undefined == null, undefined === null);
var ua, un = null;
console.log(ua === undefined || ua === null, un === undefined || un === null, ua == null, typeof ua === "undefined", typeof ua == "undefined", "undefined" === typeof ua);

// Bitwise, shifts, and assignments of every kind with member targets.
var v = { n: 10 };
v.n += 5;
v.n -= 3;
v.n *= 2;
v.n /= 4;
v.n %= 4;
v.n **= 3;
v.n <<= 2;
v.n >>= 1;
v.n >>>= 1;
v.n |= 16;
v.n &= 0x1c;
v.n ^= 0xff;
console.log(v.n, 1 + 2 * 3, (1 + 2) * 3, 1 - (2 - 3), 1 - 2 - 3, 2 * (3 / 4), 2 / (3 * 4), 2 / 3 * 4, 12 % 5 * 2, 12 % (5 * 2));
console.log(1 << 2 + 1, (1 << 2) + 1, 5 & 3 | 8, 5 & (3 | 8), 1 | 2 ^ 3 & 4, ((1 | 2) ^ 3) & 4, -8 >> 1 >>> 28, 1 + +"2", "3" - -"4", 1 - -1);
var s1 = 1, s2 = 2;
var s3 = (s1 = s2 = 5);
console.log(s1, s2, s3, (s1 += s2 -= 3), s1, s2);

// Increments and decrements on members and in expressions, and spacing-sensitive pairs.
var cnt = { i: 0 }, arr = [0, 0];
var pre = ++cnt.i, post = cnt.i++, idx = 0;
arr[idx++]++;
++arr[idx];
console.log(pre, post, cnt.i, JSON.stringify(arr), idx);
var p = 3, q = 4;
console.log(p - -q, p + +q, p - --q, p + ++q, p++ + q, p-- - q, p+ +q, p- -q, -p, - -p, +-p, -+p);
console.log(p < !--q, q, p > --q, q, "x" + +"1", 1 + -+-+1);

// instanceof and in with negation and grouping.
var arrObj = [];
console.log(!(arrObj instanceof Array), !("length" in arrObj), !("x" in { x: 1 }) ? "no" : "yes", "0" in [1], 0 in [, 1], 1 in [, 1]);
