// BigInt: literals in every base, arithmetic, comparisons with numbers, conversions,
// typeof, and the TypeErrors of mixing with numbers.
var big = 123456789012345678901234567890n;
console.log(big, big * big, big / 7n, big % 7n, -big, big ** 3n, 0n, -0n, 1_000n, 0xFFn, 0o777n, 0b1011n, 0XABCDEF0123456789n);
console.log(typeof 1n, typeof Object(1n), 1n === 1n, 1n == 1, 1n === 1, 2n > 1, 1n < 1.5, 0n == false, 0n ? "truthy" : "falsy", !0n, !!1n);
console.log(7n / 2n, -7n / 2n, 7n % -2n, -7n % 2n, 5n << 3n, -5n >> 1n, 5n & 3n, 5n | 3n, 5n ^ 3n, ~5n, 2n ** 64n - 1n);
console.log(BigInt(2 ** 53) + 1n, BigInt("0x1f"), BigInt("  42  "), BigInt.asIntN(8, 255n), BigInt.asUintN(8, -1n), BigInt.asUintN(64, -1n));
console.log(String(10n), 10n.toString(2), (255n).toString(16), `${-42n}`, 10n + "", Number(2n ** 60n), parseInt("12n"), JSON.stringify({ s: String(1n) }));
var a = 10n;
a += 5n;
a *= 2n;
a -= 1n;
a **= 2n;
a /= 3n;
a %= 1000n;
a <<= 2n;
a >>= 1n;
console.log(a, a++, a, ++a, a--, --a, -a);
try {
  1n + 1;
} catch (e) {
  console.log("mixing:", e instanceof TypeError);
}
try {
  +1n;
} catch (e) {
  console.log("unary plus:", e instanceof TypeError);
}
try {
  1n >>> 0n;
} catch (e) {
  console.log("unsigned shift:", e instanceof TypeError);
}
try {
  BigInt(1.5);
} catch (e) {
  console.log("non-integer:", e instanceof RangeError);
}
try {
  1n / 0n;
} catch (e) {
  console.log("division by zero:", e instanceof RangeError);
}
console.log([3n, 1n, 2n, 10n].sort().join(","), [3n, 1n, 10n, 2n].sort((x, y) => (x < y ? -1 : x > y ? 1 : 0)).join(","));
console.log(Object.is(0n, -0n), new Map([[1n, "one"]]).get(1n), new Set([1n, 1n, 2n]).size, 1n in { 1: 1 }, { [2n]: "key" }[2]);
function factorial(n) {
  return n <= 1n ? 1n : n * factorial(n - 1n);
}
console.log(factorial(30n), factorial(25n) / factorial(23n));
