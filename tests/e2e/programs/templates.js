// Template literals and tagged templates: substitutions, nesting, String.raw, the cooked
// and raw strings, identity of the strings array per call site, and escapes.
var name = "world";
var n = 3;
console.log(`hello ${name}!`, `${n} + ${n} = ${n + n}`, `${`nested ${`deeply ${n}`}`}`);
console.log(`multi
line	with tab
and trailing spaces   
end`);
console.log(`$ {not} \${escaped} $${n} {${n}} \` backtick`);
console.log(`${"a"}${"b"}${"c"}`, `${1}${2}`, `x${""}y`, `${{}}`, `${[1, 2]}`, `${null} ${undefined}`);
console.log(`\x41\u0042\u{43}\n\t\\|\0|\'\"|\
continued`);
console.log(`line\u2028sep`.length, `emoji 😀 ${"é"}`.length);

function tag(strings, ...values) {
  return JSON.stringify({ cooked: strings, raw: strings.raw, values: values });
}
console.log(tag`a${1}b${2}c`);
console.log(tag`\n\t${"x"}\x41\u{1F600}`);
console.log(tag``);
console.log(tag`${1}${2}`);
// An invalid escape is allowed in a tagged template: the cooked string is undefined.
console.log(tag`\unicode and \xzz ${0} \u{110000}`);

console.log(String.raw`C:\new\table${1 + 1}\x`, String.raw`\``, String.raw({ raw: ["a", "b", "c"] }, 1, 2, 3));

// The strings array is frozen and the same object for every evaluation of one call site.
function ident(strings) {
  return strings;
}
function callSite() {
  return ident`same site ${1}`;
}
var s1 = callSite();
var s2 = callSite();
var s3 = ident`same site ${1}`;
console.log(s1 === s2, s1 === s3, Object.isFrozen(s1), Object.isFrozen(s1.raw), Array.isArray(s1));
var sites = [];
for (var i = 0; i < 3; i++) sites.push(ident`loop ${i}`);
console.log(sites[0] === sites[1], sites[1] === sites[2]);

// Tags that are member expressions and calls, and templates after optional chains.
var obj = {
  prefix: ">",
  tag(strings, ...vals) {
    return this.prefix + strings.join("_") + vals.join("_");
  },
  make() {
    var self = this;
    return function (strings) {
      return self.prefix + "made:" + strings[0];
    };
  },
};
console.log(obj.tag`a${1}b`, obj["tag"]`x${2}y`, obj.make()`from call`);
var maybe = { f: (s) => s.raw[0] };
console.log((maybe?.f)`tag after optional chain`);

// new with a tagged template, and templates as property keys and computed names.
// `new tag`x`` constructs what the tag returns.
function classTag(strings) {
  return function () {
    this.text = strings[0];
  };
}
console.log((new classTag`constructed`).text, new classTag`with args`(1).text);
var key = `k${1}`;
var o = { [`computed ${key}`]: 1, [key]: 2 };
console.log(Object.keys(o).join("|"));

// Templates keep expression order and call toString / valueOf correctly.
var order = [];
var spy = {
  toString() {
    order.push("toString");
    return "S";
  },
  valueOf() {
    order.push("valueOf");
    return "V";
  },
};
console.log(`${spy}`, "" + spy, String(spy), order.join(","));

// Dollar signs and braces in plain strings next to templates.
console.log("${not a template}", '${x}', `$`, `$$`, `{}`, `}`);
