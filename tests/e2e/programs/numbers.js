// Numbers: every literal form (legacy octal ones live in legacy_octal.js), negative zero,
// large and small exponents, rounding, number-to-string conversions, member access on
// numbers, and unary signs.
console.log(0, 0.0, .0, 0., -0, -0.0e1, 0e5, 1., +1.5, -1000, -0.5, 100, 1000, 1200, 12000, 123000);
console.log(0b1010, 0B11, 0o17, 0O7, 0xff, 0XaBc, 0x1_000, 1_000_000, 1_0.0_1, 1e1_0, 0x1000000, .5e1, 5.e-1);
console.log(0.5 === 0.50 ? "decimal" : "never", 0o10 === 8, 0b0 === -0, 0x0.toString(), 0.0e0, 0.000e-0);
console.log(1e21, 1e20, 123456789012345680000, 1e-6, 1e-7, 0.000001, 0.0000001, 1.5e-10, 123e-20, 5e-324, 1.7976931348623157e308);
console.log(1e309, -1e309, 2e-324, 0.1 + 0.2, 0.1 + 0.2 === 0.3, 0.3 - 0.1, 1 / 3, 2 / 3, 100 / 3, 9007199254740993, 2 ** 53 + 1);
console.log(Object.is(-0, 0), Object.is(-0, -0), 1 / -0, 1 / 0, -0 === 0, String(-0), (-0).toString(), `${-0}`, JSON.stringify(-0), [-0] + "");
console.log(Object.is(0 * -1, -0), Object.is(-0 + 0, 0), Object.is(Math.round(-0.4), -0), Object.is(-(0), -0), Object.is(0 - 0, 0));
var zero = 0;
console.log(Object.is(-zero, -0), 1 / -zero, Math.sign(-zero), Math.min(0, -0) === 0 && 1 / Math.min(0, -0));
console.log(NaN, -NaN, 0 / 0, Infinity - Infinity, NaN === NaN, Object.is(NaN, 0 / 0), isNaN("x"), Number.isNaN("x"));
console.log(Number.MAX_SAFE_INTEGER, Number.MIN_SAFE_INTEGER, Number.EPSILON, Number.MAX_VALUE, Number.MIN_VALUE);

// Conversions to text.
var n = 255;
console.log(n.toString(16), n.toString(2), n.toString(36), (0.5).toString(2), (-255).toString(16), (1e21).toString(36));
console.log((1.005).toFixed(2), (1.45).toFixed(1), (123.456).toFixed(0), (0.000001234).toPrecision(2), (123456).toExponential(2), (1e-7).toFixed(10));
console.log(String(1e21), String(1e-7), String(123e25), String(0.1 * 3), String(4.35 * 100), (25).toString(), 1e3 + "", 1_0 + "");

// Member access on number literals.
console.log(1..toString(), 1 .toString(), (1).toString(), 1.5.toFixed(1), 0x10.toString(), 1e3.toString(), 0..constructor === Number);
console.log(5..toFixed(2), 5.0.toFixed(2), 100..toString().length, 1e21.toString().length, -1..toString());

// Unary operators on literals and variables, where spaces matter.
var a = 3, b = -2;
console.log(- -1, + +1, -(-1), +(+1), - +1, + -1, -(+1), a - -b, a + +b, a - +b, a + -b, -a - -b, +a + +b);
var c = 5, d = 5;
console.log(a - --c, a + ++d, a - -c, c, d, a-- - --b, a++ + ++b, a, b);
console.log(typeof -1, (-1) ** 2, (-2) ** 2, -(2 ** 2), 2 ** -1, 2 ** -(-1), (-8) ** (1 / 3), 4 ** 0.5, 2 ** 3 ** 2, (2 ** 3) ** 2);
var e = 2;
e **= 10;
console.log(e, e ** -e === 0, (+"3") ** 2, (-e) ** 0, (~1) ** 2, (!0) ** 2);

// Arithmetic folding candidates and odd values.
console.log(1 + 2 + "3", "1" + 2 + 3, 1 + (2 + "3"), "3" * "4", "10" / 4, "7" - - "1", +"", +" 12 ", +"0x1f", +"1e3", +"-0", Object.is(+"-0", -0));
console.log(7 % 3, -7 % 3, 7 % -3, 5.5 % 2, 2 ** 0.5, Math.floor(-0.5), Math.round(2.5), Math.round(-2.5), 0.1 * 3, 1 - 0.9);
console.log(1 << 31, 1 << 32, -1 >>> 0, -1 >>> 28, -16 >> 2, ~~3.7, ~-1, 5 & 3, 5 | 3, 5 ^ 3, 2 ** 31 | 0, 0xffffffff | 0);
console.log(parseInt("08"), parseInt("0x10"), parseInt("101", 2), parseFloat("3.14abc"), Number("0b101"), Number("0o17"), Number(""), Number(null), Number(undefined), Number([5]));
console.log((123.456).toLocaleString("en-US"), (1234567.891).toFixed(2), Number((0.1 + 0.2).toFixed(10)));
console.log([1e100, 1.5e300 * 1.5e300, 2 ** 1023 * 2, 123456789 * 987654321, 0.1 ** 20, 1 / 3 * 3].join(" "));
