// Parses JavaScript with acorn and prints digests of the trees, token streams and error
// messages, for the end-to-end library check. The inputs are the e2e programs beside this
// folder plus a few fixed snippets.
// Usage: node acorn.driver.js path/to/acorn.js
"use strict";
const fs = require("fs");
const path = require("path");
const acorn = require(process.argv[2]);

function digest(text) {
  let h1 = 0x811c9dc5;
  let h2 = 0;
  for (let i = 0; i < text.length; i++) {
    h1 = Math.imul(h1 ^ text.charCodeAt(i), 16777619) >>> 0;
    h2 = (h2 * 31 + text.charCodeAt(i)) | 0;
  }
  return h1.toString(16) + ":" + (h2 >>> 0).toString(16) + ":" + text.length;
}

// Trees hold BigInt and RegExp values, which JSON cannot show as they are.
function json(value) {
  return JSON.stringify(value, (k, v) => (typeof v === "bigint" ? v.toString() + "n" : v instanceof RegExp ? String(v) : v));
}

function countTypes(ast) {
  const counts = {};
  (function visit(node) {
    if (Array.isArray(node)) return node.forEach(visit);
    if (!node || typeof node !== "object") return;
    if (typeof node.type === "string") counts[node.type] = (counts[node.type] || 0) + 1;
    for (const key of Object.keys(node)) if (key !== "loc") visit(node[key]);
  })(ast);
  return Object.keys(counts).sort().map((k) => k + "=" + counts[k]).join(" ");
}

console.log("version", acorn.version);
const programs = path.join(__dirname, "..", "programs");
for (const file of fs.readdirSync(programs).filter((f) => f.endsWith(".js")).sort()) {
  const source = fs.readFileSync(path.join(programs, file), "utf8");
  const comments = [];
  try {
    const ast = acorn.parse(source, { ecmaVersion: "latest", sourceType: "script", locations: true, ranges: true, allowHashBang: true, onComment: comments });
    console.log(file, "ast", digest(json(ast)), "comments", comments.length, digest(json(comments)));
    console.log("  ", countTypes(ast));
  } catch (e) {
    console.log(file, "error", e.message, e.pos);
  }
  const tokens = [];
  try {
    for (const token of acorn.tokenizer(source, { ecmaVersion: "latest", allowHashBang: true })) {
      tokens.push(token.type.label + (token.value === undefined ? "" : "=" + String(token.value)));
    }
    console.log("  tokens", tokens.length, digest(tokens.join("\n")));
  } catch (e) {
    console.log("  tokenizer error", e.message);
  }
}

const snippets = [
  "let {a = 1, ...b} = c, [d, , e = f] = g;",
  "class A extends B { static #p = 1; #m() { return #p in this } static { this.x = 1 } get [k]() {} }",
  "async function* f() { for await (const x of y) yield* x?.[0] ?? z; }",
  "label: for (;;) { if (a) continue label; else break label }",
  "x = a ? b : c ? d : e, y = (1, 2), z = a ** -b ** c;",
  "tag`a${b}c\\u{41}` + `x${`y${z}`}`",
  "/(?<year>\\d{4})-(?<=a)b/dgimsuy.exec(s)",
  "0b101 + 0o17 + 0xFFn + 1_000_000 + .5e-10",
  "import.meta; export default async () => { await import('x') }",
  "var \\u0061b\\u{63} = '\\x41\\u2028'; with (o) {}",
];
for (const src of snippets) {
  for (const sourceType of ["script", "module"]) {
    try {
      const ast = acorn.parse(src, { ecmaVersion: "latest", sourceType });
      console.log(sourceType, JSON.stringify(ast.body.map((s) => s.type)), digest(json(ast)));
    } catch (e) {
      console.log(sourceType, "error:", e.message, e.pos, e.loc && e.loc.line + ":" + e.loc.column, e.raisedAt);
    }
  }
}
console.log(json(acorn.parse("a = {b: [1, 'two', /3/g, 4n, null, true], ...c}", { ecmaVersion: 2022 })));

const bad = ["let let = 1", "a => {} ()", "({a:1} = 1)", "class { }", "x = 09.5n", "'\\u{110000}'", "for (let x of y, z);", "async () => await", "new.target", "return 1", "`${`", "/[/", "a\n++\nb\n++"];
for (const src of bad) {
  try {
    acorn.parse(src, { ecmaVersion: "latest" });
    console.log("accepted:", JSON.stringify(src));
  } catch (e) {
    console.log("rejected:", JSON.stringify(src), e.message);
  }
}
const loose = acorn.parse("return 1; await x", { ecmaVersion: "latest", allowReturnOutsideFunction: true, allowAwaitOutsideFunction: true });
console.log("options", JSON.stringify(loose.body.map((s) => s.type)), acorn.isIdentifierStart(0x61), acorn.isIdentifierChar(0x30), acorn.isIdentifierStart(0x1f600));
