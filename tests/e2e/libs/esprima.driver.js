// Parses and tokenizes JavaScript with esprima and prints the trees (small inputs) or their
// digests (the e2e programs), for the end-to-end library check. esprima knows ES2017, so
// newer programs give its error messages, which are part of the transcript too.
// Usage: node esprima.driver.js path/to/esprima.js
"use strict";
const fs = require("fs");
const path = require("path");
const esprima = require(process.argv[2]);

function digest(text) {
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) h = Math.imul(h ^ text.charCodeAt(i), 16777619) >>> 0;
  return h.toString(16) + ":" + text.length;
}
function json(value) {
  return JSON.stringify(value, (k, v) => (v instanceof RegExp ? String(v) : v));
}

console.log("version", esprima.version);
const small = [
  "var answer = 6 * 7; // comment",
  "function f(a, b = 1, ...c) { 'not a directive'; return a ? b : c; }",
  "const {x, y: [z = 2]} = obj; let t = `a${b}c`;",
  "class A extends B { constructor() { super(); } static get x() { return 1; } *gen() { yield 1; } }",
  "async function g() { await h(); } for (const k of list) { if (k) break; else continue; }",
  "label: while (true) { switch (x) { case 1: y++; default: z-- } }",
  "a = /re[/]g/gi; b = 0x1F + 1e3 + .5; c = '\\u0041\\n'; d = x => ({ x });",
  "try { throw new Error('x') } catch (e) { } finally { }",
  "with (obj) { delete a.b, void 0, typeof c, !d }",
  "o = { get a() { return 1 }, set a(v) {}, [k]: 1, 'q': 2, 3: 4, m() {} }",
];
for (const src of small) {
  const ast = esprima.parseScript(src, { range: true, loc: true, comment: true, tokens: true });
  console.log(json(ast.body));
  console.log(" tokens", ast.tokens.map((t) => t.type + ":" + t.value).join(" "), "comments", json(ast.comments));
}
console.log(json(esprima.parseModule("import a, { b as c } from 'm'; export default function () {} export * from 'n'; export const d = 1;").body.map((s) => s.type)));
console.log(json(esprima.tokenize("a = b / c; d = /e/g; `f${g}h`", { range: true })));

const seen = [];
esprima.parseScript("a + b * c", {}, (node, meta) => seen.push(node.type + "@" + meta.start.offset + "-" + meta.end.offset));
console.log("delegate", seen.join(" "));

const tolerant = esprima.parseScript("'use strict'; delete x; var eval; 010; function g(a, a) {}", { tolerant: true }).errors || [];
console.log("tolerant", tolerant.map((e) => e.index + " " + e.description).join("; "));
for (const bad of ["var 1a;", "function () {}", "a => {} ()", "'unterminated", "({a:1} = 1)", "if (x) function f(){}", "for (let x of y, z);", "x = 08", "return 1", "class A { constructor() {} constructor() {} }"]) {
  try {
    esprima.parseScript(bad);
    console.log("accepted:", JSON.stringify(bad));
  } catch (e) {
    console.log("rejected:", JSON.stringify(bad), e.index, e.lineNumber, e.column, e.description);
  }
}

const programs = path.join(__dirname, "..", "programs");
for (const file of fs.readdirSync(programs).filter((f) => f.endsWith(".js")).sort()) {
  const source = fs.readFileSync(path.join(programs, file), "utf8");
  try {
    const ast = esprima.parseScript(source, { range: true, comment: true });
    console.log(file, "ast", digest(json(ast)));
  } catch (e) {
    console.log(file, "error", e.lineNumber, e.column, e.description);
  }
  try {
    console.log("  tokens", digest(json(esprima.tokenize(source, { comment: true }))));
  } catch (e) {
    console.log("  tokenize error", e.description);
  }
}
