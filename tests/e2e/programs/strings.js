// Strings: every escape kind, quotes, unicode text and escapes in identifiers, line
// separators (also written raw), surrogates, and text that needs care in output (</script>, <!--).
function codes(s) {
  var out = [];
  for (var i = 0; i < s.length; i++) out.push(s.charCodeAt(i).toString(16));
  return s.length + ":" + out.join(" ");
}
console.log(codes("\n\t\r\b\f\v\0"), codes('\'\"\\'), codes("\x41\x7e\xff\x00"), codes("\u0041\u00e9\u4e2d\uFFFF"));
console.log(codes("\u{41}\u{1F600}\u{10FFFF}\u{0000000041}"), codes("😀"), codes("\uD83D\uDE00"), codes("\uD83D"), codes("\uDE00x"));
console.log(codes("\a\c\d\e\g\h\i\j\k\l\m\o\p\q\s\w\y\z\%\ \#"), codes("a\
b"), codes("\
"), codes("x\u2028y\u2029z"), codes("x y z"), codes(' '));
console.log(codes("\101\60\60"), codes("\0a"), codes("\1"), codes("\123\1234"), codes("\400"), codes("\08\09"));
console.log("double \"quotes\" and 'single'", 'single \'quotes\' and "double"', "both ' and \"", 'mixed \' " \' "', "`backtick`", "${dollar}");
console.log("</script>", "<\/script>", "<!-- not a comment -->", "--> neither", "</SCRIPT>".length, "<\x21--".length);
console.log("tab\there", "emoji 😀 and ☃ and ñ and 中文 and עברית", "\u00e9" === "é", "e\u0301" === "é", "e\u0301".normalize() === "é");
console.log("".length, " ".length, "\r\n".length, "\u2028".length, JSON.stringify("\u2028\u2029"), JSON.stringify("\x00\x1f\x7f"));
console.log(String.fromCharCode(72, 105), String.fromCodePoint(0x1f600).length, "😀".codePointAt(0), [..."a😀b"].length, "a😀b".split("").length);
console.log("abc".at(-1), "abcdef".slice(-3, -1), "abc".padStart(6, "12"), "  trim  ".trim() + "|", "a,b,,c".split(","), "Mississippi".replaceAll("ss", "SS"));
console.log("ß".toUpperCase(), "İ".toLowerCase().length, "ǅ".toLowerCase(), "ﬃ".toUpperCase(), "a" < "B", "a".localeCompare("B", "en"));

// Identifiers with unicode letters and escapes refer to the same binding.
var café = "unicode identifier";
var \u0061bc = "escaped identifier";
var 变量 = "chinese identifier";
var ünïcödé = 1, $dollar = 2, _under = 3, ℮ = 4, ǅ = 5;
console.log(caf\u00e9, abc, \u53d8\u91cf, ünïcödé + $dollar + _under + ℮ + ǅ);
var obj = { café: 1, "caf\u00e9": 2, \u0062: 3, "\u0062c": 4 };
console.log(JSON.stringify(obj), obj.b, obj["bc"], obj.caf\u00e9);
function \u{66}un\u{63}() {
  return "escaped function name";
}
console.log(func(), func.name);

// Concatenation of literals and non-literals in every arrangement.
var n = 5;
console.log("a" + "b" + "c", "a" + 1 + 2, 1 + 2 + "a", "a" + (1 + 2), "x" + n + "y", n + n + "z", "z" + n + n, "" + n, n + "", "" + "" + "");
console.log("line1\n" + "line2", 'q"' + "'q", "\\" + "n", "a\
" + "b", ("x" + "y").length, "abc"[1], "abc".length);

// Long strings and repetition.
var long = "0123456789".repeat(20);
console.log(long.length, long.slice(95, 105), long.split("5").length);

// String comparison and conversion of objects.
console.log(String(null), String(undefined), String(true), String([1, [2, 3]]), String({}), String(Symbol("s")), `${[]}`, [] + {}, [1] == 1, "1" == 1);
console.log(JSON.stringify({ s: "quote\" backslash\\ newline\n tab\t unicode\u1234 emoji😀" }));
console.log(escape("ä b"), unescape("%E4%20b"), encodeURIComponent("a b&c=d/é"), decodeURIComponent("%F0%9F%98%80"));
