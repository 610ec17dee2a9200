// Regular expressions: flags, classes, escapes, named groups, lookbehind and lookahead,
// sticky and global state, unicode, and slashes that are divisions.
function show(re, s) {
  var m = re.exec(s);
  return m ? JSON.stringify(Array.from(m)) + "@" + m.index : "null";
}
console.log(show(/a+b*/, "xaaabbb"), show(/A/i, "a"), show(/^b$/m, "a\nb\nc"), show(/a.c/s, "a\nc"), show(/a.c/, "a\nc"));
console.log(/[a-z]+/g.flags, /x/gimsuy.flags, /x/d.hasIndices, /x/.source, /[/]/.source, /\//.source, RegExp("/").source);
console.log(show(/[^\s\d]+/, " 12abc "), show(/[\w-]+/, "!!foo-bar??"), show(/[\]\\^-]+/, "x]\\^-y"), show(/[.*+?^${}()|[\]\\]/, "a$b"));
console.log(show(/\bword\b/, "a word here"), show(/\Bor\B/, "word"), show(/\x41\u0042\103/, "ABC"), show(/\cJ/, "\n"), show(/[\b]/, "\b"));
console.log(show(/\u{1F600}/u, "x😀"), show(/^.$/u, "😀"), show(/^.$/, "😀"), show(/\p{Lu}+/u, "abcDEFghi"), show(/[😀-😂]/u, "😁"));

// Named groups, backreferences and replacement patterns.
var date = /(?<year>\d{4})-(?<month>\d{2})-(?<day>\d{2})/;
var m = date.exec("on 2024-02-29 leap");
console.log(m.groups.year, m.groups.month, m.groups.day, JSON.stringify(m.groups));
console.log("2024-02-29".replace(date, "$<day>/$<month>/$<year>"), "2024-02-29".replace(date, "$3.$2.$1 [$&] [$`] [$'] $$"));
console.log(show(/(?<q>['"]).*?\k<q>/, `say "hi" 'there'`), show(/(a)(b)?\2\1/, "aa"), show(/(\w)\1/, "hello"));
console.log("a-b_c d".replace(/[-_ ](\w)/g, function (all, ch, offset) {
  return ch.toUpperCase() + offset;
}));

// Lookahead and lookbehind.
console.log(show(/\d+(?=%)/, "50% of 100"), show(/\d+(?!%)/, "50% of 100"), show(/(?<=\$)\d+/, "cost $42"), show(/(?<!\$)\b\d+/, "$42 or 17"));
console.log("1234567.891".replace(/\B(?<!\.\d*)(?=(\d{3})+(?!\d))/g, ","));

// Sticky and global: lastIndex is state on the object.
var sticky = /foo/y;
sticky.lastIndex = 3;
console.log(sticky.test("barfoo"), sticky.lastIndex, sticky.test("barfoo"), sticky.lastIndex);
var g = /o/g;
var found = [];
while (g.exec("foo boo")) found.push(g.lastIndex);
console.log(found.join(","), JSON.stringify("a1b22c333".match(/\d+/g)), JSON.stringify([..."a1b22".matchAll(/(\d)/g)].map((x) => x.index)));
var tokens = [];
var lexer = /\s*(?:(\d+)|(\w+)|(.))/y;
var src = "let x1 = 42 + y;";
var t;
while (lexer.lastIndex < src.length && (t = lexer.exec(src))) tokens.push(t[1] ? "num:" + t[1] : t[2] ? "id:" + t[2] : "p:" + t[3]);
console.log(tokens.join(" "));

// hasIndices.
var withIndices = /(?<w>b+)/d.exec("aabbbcc");
console.log(JSON.stringify(withIndices.indices), JSON.stringify(withIndices.indices.groups));

// A regular expression literal is a new object each time it is evaluated.
function makeRe() {
  return /x/g;
}
console.log(makeRe() === makeRe(), makeRe().lastIndex);

// Division versus regular expression after different tokens.
var a = 10, b = 2, gg = 5;
var div1 = a / b / gg;
var div2 = (a) / b / gg;
var arr = [a];
var div3 = arr[0] / b /gg;
var div4 = a++ / 2 / 1;
var div5 = 1 / /2/.source.length;
console.log(div1, div2, div3, div4, div5, a);
var re1 = [/ab/g, /=/, /=+/.source];
var re2 = typeof /x/;
var re3 = !/y/.test("x");
var re4 = 1 + /z/.lastIndex;
var re5 = "x".split(/(?:)/u);
console.log(String(re1[0]), String(re1[1]), re1[2], re2, re3, re4, re5.length);
var o = { v: 8 };
var afterBrace = o.v / 2 / 2;
console.log(afterBrace, "aXbXc".split(/x/i).join("|"), /[/]]/.test("/]"));

// Regular expressions with escaped slashes and flags in strings, and RegExp objects.
var built = new RegExp("a/b\\d", "gi");
console.log(built.source, built.flags, String(built), built.test("A/B1"), new RegExp(/xy/g, "i").flags);
console.log(String(/[\u0000-\u001f\u2028\u2029]/), /[\u2028]/.test("\u2028"), /\//.test("/"), /</.test("</script>"), /<\/script>/.test("</script>"));
