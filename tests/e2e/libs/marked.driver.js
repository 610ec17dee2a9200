// Prints what marked renders from a few Markdown documents, its lexer's tokens and the output
// of its extension hooks, for the end-to-end library check.
// Usage: node marked.driver.js path/to/marked.cjs
"use strict";
const { marked, Lexer, Parser, Renderer } = require(process.argv[2]);

const docs = {
  basics: [
    "# Heading one",
    "Setext heading",
    "==============",
    "",
    "A paragraph with *emphasis*, __strong__, `code`, ~~strike~~ and a [link](https://example.com \"title\").",
    "Line with two trailing spaces  ",
    "continues after a hard break. Autolink: <https://example.org> and www.example.net.",
    "",
    "> A quote",
    "> > nested quote with **bold**",
    "",
    "* item one",
    "* item two",
    "  1. nested ordered",
    "  2. second",
    "- [ ] task open",
    "- [x] task done",
    "",
    "3. starts at three",
    "4. four",
    "",
    "---",
    "",
    "![image alt](/img.png \"img title\") &amp; &copy; &#169; &#x1F600; <b>inline html</b>",
  ].join("\n"),
  code: [
    "```js",
    "const x = 1 < 2 && \"quotes\";",
    "```",
    "",
    "    indented code block",
    "    with <tags>",
    "",
    "~~~",
    "tildes fence",
    "~~~",
    "",
    "Inline ``code with ` backtick`` and \\*escaped\\* stars.",
  ].join("\n"),
  tables: [
    "| Left | Center | Right |",
    "|:-----|:------:|------:|",
    "| a    | b      | c     |",
    "| `d`  | **e**  | f \\| g |",
    "",
    "<div class=\"raw\">",
    "raw *html* block",
    "</div>",
    "",
    "Term with footnote-like text[^1] and reference [link][ref].",
    "",
    "[ref]: https://example.com/ref \"Ref Title\"",
    "",
    "Trailing paragraph with unicode: 日本語, émoji 😀, and a\ttab.",
  ].join("\n"),
  tricky: [
    "*not closed and **nested *emphasis* here**",
    "",
    "1) paren list",
    "2) second",
    "",
    "+ plus list",
    "",
    "    + code not list",
    "",
    "Some text  ",
    "<!-- an html comment -->",
    "",
    "***bold italic*** _under_score_ snake_case_word",
    "",
    "Setext two",
    "----------",
    "",
    "[empty]() [angle](<url with spaces> 'single') <mail@example.com>",
  ].join("\n"),
};

marked.setOptions({ gfm: true, breaks: false, mangle: false, headerIds: false });
for (const [name, doc] of Object.entries(docs)) {
  console.log("== " + name);
  console.log(marked.parse(doc));
}

console.log("== breaks and headerIds");
console.log(marked.parse("line one\nline two\n\n## Header ID here", { breaks: true, headerIds: true, headerPrefix: "p-", mangle: false }));
console.log("== inline");
console.log(marked.parseInline("**bold** and _em_ and `code` <span>x</span>"));
console.log("== pedantic");
console.log(marked.parse("#No space heading\n\n*  list", { pedantic: true, mangle: false, headerIds: false }));

console.log("== tokens");
const tokens = Lexer.lex("# T\n\n- a\n- b\n\n| x |\n|---|\n| 1 |\n\n[r]: /u", { gfm: true });
console.log(JSON.stringify(tokens, (k, v) => (k === "raw" ? undefined : v)));
console.log(JSON.stringify(Object.keys(tokens.links)));
console.log(Parser.parse(tokens, { headerIds: false, mangle: false }));

console.log("== renderer and walkTokens");
const renderer = new Renderer();
renderer.heading = function (text, level) {
  return "<h" + level + " class=\"custom\">" + text.toUpperCase() + "</h" + level + ">\n";
};
renderer.link = function (href, title, text) {
  return "[" + text + " -> " + href + (title ? " (" + title + ")" : "") + "]";
};
const seen = [];
console.log(marked.parse("# Custom\n\nSee [here](/x \"t\") and [there](/y).", {
  renderer,
  headerIds: false,
  mangle: false,
  walkTokens(token) {
    seen.push(token.type);
  },
}));
console.log(seen.join(","));

console.log("== extension");
marked.use({
  extensions: [
    {
      name: "shout",
      level: "inline",
      start(src) {
        return src.indexOf("!!");
      },
      tokenizer(src) {
        const match = /^!!([^!]+)!!/.exec(src);
        if (match) return { type: "shout", raw: match[0], text: match[1] };
      },
      renderer(token) {
        return "<strong class=\"shout\">" + token.text.toUpperCase() + "</strong>";
      },
    },
  ],
});
console.log(marked.parse("Say !!hello there!! loudly and !!twice!!.", { headerIds: false, mangle: false }));

console.log("== large");
let big = "";
for (let i = 0; i < 200; i++) {
  big += "## Section " + i + "\n\n" + "Paragraph " + i + " with *em* and `code` and [link" + i + "](/l/" + i + ").\n\n";
  if (i % 10 === 0) big += "- a\n- b\n  - c\n\n```\ncode " + i + "\n```\n\n";
}
const html = marked.parse(big, { headerIds: false, mangle: false });
let hash = 0;
for (let i = 0; i < html.length; i++) hash = (hash * 31 + html.charCodeAt(i)) | 0;
console.log(html.length, hash);
