#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "jsminifier/minifier.h"
#include "jsminifier/tests/reparse.h"
#include "lexbase/io.h"
#include "registry/registry.h"

namespace jsminifier {
namespace {

struct Case {
  const char *in;
  const char *want;
};

// Minifies `src` whole with the options `o`; a failure is reported and gives "". The output
// must parse again.
std::string minify(std::string_view src, const Minifier &o = Minifier{},
                   const lexbase::Params *params = nullptr) {
  lexbase::Reader r(src);
  lexbase::Buffer out;
  registry::M m = registry::New();
  if (lexbase::Err err = o.Minify(m, out, r, params)) {
    ADD_FAILURE() << src << "\n" << err->Text();
    return "";
  }
  bool inlineMode = false;
  if (params != nullptr) {
    auto it = params->find("inline");
    inlineMode = it != params->end() && it->second == "1";
  }
  EXPECT_TRUE(Reparses(out.Bytes(), inlineMode)) << src;
  return out.Bytes();
}

void expectAll(std::initializer_list<Case> cases, const Minifier &o = Minifier{}) {
  for (const Case &c : cases)
    EXPECT_EQ(minify(c.in, o), c.want) << c.in;
}

// ---------------------------------------------------------------------------------------------
// Statements

TEST(EmitStmt, Statements) {
  expectAll({
      {"function add(first, second) { var total = first + second; return total; }",
       "function add(e,t){var n=e+t;return n}"},
      {"a(); debugger;", "a();debugger"},
      {"function f() { return x }", "function f(){return x}"},
      {"function f() { return 'str'; return [1] }", "function f(){return\"str\";return[1]}"},
      {"debugger; throw a", "debugger;throw a"},
      {"x: for (;;) { if (a) break x; else continue x }", "e:for(;;){if(a)break e;continue e}"},
      {"with (a) { b() }", "with(a)b()"},
      {"a: ;", "e:;"},
      {"{ let x = 1; f(x) }", "{let e=1;f(e)}"},
      // A top-level name stays, the same code in a function body is renamed.
      {"var value = 1; value++", "var value=1;value++"},
      {"function f() { var value = 1; value++ }", "function f(){var e=1;e++}"},
      {"'use strict'; a()", "\"use strict\";a()"},
      // Not a directive in the source (escaped, or in parentheses), so not one after.
      {"function f() { 'use\\x20strict'; ('use strict'); return this }",
       "function f(){'use\\x20strict';return\"use strict\",this}"},
      // Nor when what stood before it writes nothing; any string continues a prologue.
      {"function f() { ; 'use strict'; var x = this; return x }",
       "function f(){(\"use strict\");var e=this;return e}"},
      {"function f() { 'x'; 'use strict'; return this }",
       "function f(){\"x\";\"use strict\";return this}"},
      // A labelled `let` ended by a line break is a name, and the next line a statement.
      {"var let; L: let // c\nx = 1", "var let;e:let;x=1"},
      {"L: let\nx = 1", "e:let;x=1"},
      // Names written with escapes are written decoded; a keyword keeps its escapes.
      {"function f() { var \\u0063 = 1; return c } a.\\u{62}; x = {\\u0061, \\u0069f: 1}",
       "function f(){var e=1;return e}a.b,x={a,\\u0069f:1}"},
      // A contextual word or `await` (in a script) may be a label.
      {"async: for (;;) break async; await: { break await }", "e:for(;;)break e;e:break e"},
      {"/*! keep */ a()", "/*! keep */a()"},
      {"//! keep\na()", "//! keep\na()"},
      {"#!/usr/bin/env node\na()", "#!/usr/bin/env node\na()"},
  });
}

TEST(EmitStmt, If) {
  // Branches of `debugger`, which no rewrite folds into an expression, show how an `if` is
  // written; the folds themselves are the statement-list optimizer's.
  expectAll({
      {"if (a) debugger; else c()", "if(a)debugger;else c()"},
      {"if (a); else debugger", "if(a);else debugger"},
      {"if (a) {} else {}", "a"}, // the condition may throw; a literal one is dropped
      {"if (1) {} else {}", ""},
      {"if (f()) {}", "f()"},
      {"function f() { if (a) { if (b) return } else e() }",
       "function f(){if(a){if(b)return}else e()}"},
      {"if (a) if (b) debugger; else d(); else e()", "if(a)if(b)debugger;else d();else e()"},
      {"if (a) for (;;) if (b) debugger; else d(); else e()",
       "if(a)for(;;)if(b)debugger;else d();else e()"},
      // An `if` without `else` where an `else` follows goes in braces. Whether a body ends in
      // one is known once the body is optimized, as it is written.
      {"if (a) for (;;) { if (b) debugger } else e()", "if(a)for(;;){if(b)debugger}else e()"},
      {"if (a) for (;;) { if (b) debugger; continue } else e()",
       "if(a)for(;;){if(b)debugger}else e()"},
      {"if (a) for (;;) { if (b) debugger; {} } else e()", "if(a)for(;;){if(b)debugger}else e()"},
      {"if (a) for (;;) { if (b) debugger; var q } else e()",
       "if(a)for(var q;;){if(b)debugger}else e()"},
      {"if (a) with (o) { if (b) debugger; {} } else e()", "if(a)with(o){if(b)debugger}else e()"},
      {"if (a) if (b) debugger; else if (c) debugger; else; else e()",
       "if(a)if(b)debugger;else{if(c)debugger}else e()"},
      // A body that keeps its braces needs none around it.
      {"e: if (0) for (const e of 0) { break; if (0) break e } else f()",
       "e:if(0)for(const e of 0){break;if(0)break e}else f()"},
      // The `if` at the end of the loop body becomes an expression: no braces needed.
      {"if (a) for (;;) { if (b) c() } else e()", "if(a)for(;;)b&&c();else e()"},
      {"if (a) l: if (b) debugger; else d()", "if(a)e:if(b)debugger;else d()"},
      {"if (a) x: if (b) debugger; else {} else d()", "if(a)e:{if(b)debugger}else d()"},
      {"if (a) debugger; else if (c) debugger", "if(a)debugger;else if(c)debugger"},
  });
}

TEST(EmitStmt, Loops) {
  expectAll({
      {"do x(); while (a)", "do x();while(a)"},
      {"do { x() } while (a); b()", "do x();while(a)b()"},
      {"do ; while (a)", "do;while(a)"},
      {"for (;;) {}", "for(;;);"},
      {"for (;;) { ; }", "for(;;);"},
      {"for (;;) { a(); b() }", "for(;;)a(),b()"},
      {"for (;;) { let a = 1 }", "for(;;){let e=1}"},
      {"for (;;) { class A {} }", "for(;;){class e{}}"},
      {"for (;;) { function f() {} }", "for(;;){function f(){}}"},
      {"for (;;) { /*! c */ }", "for(;;){/*! c */}"},
      {"for (let i = 0; i < 3; i++) { f(i) }", "for(let e=0;e<3;e++)f(e)"},
      {"for (var a in b);", "for(var a in b);"},
      {"for (a[0] in b);", "for(a[0]in b);"},
      {"for (a in b) c()", "for(a in b)c()"},
      {"for (/x/.y in b);", "for(/x/.y in b);"},
      {"for (const [k, v] of m) f(k, v)", "for(const[e,t]of m)f(e,t)"},
      {"for (a of (b, c));", "for(a of(b,c));"},
      {"async function f() { for await (x of y); }", "async function f(){for await(x of y);}"},
      {"for ((async) of x);", "for((async)of x);"},
      {"for ((let)[0] in x);", "for((let[0])in x);"},
      {"while (a) b()", "for(;a;)b()"},
      {"for (;;) if (a) b(); else c()", "for(;;)a?b():c()"},
  });
}

TEST(EmitStmt, SwitchAndTry) {
  expectAll({
      {"switch (x) { case 1: a(); case 2: b() }", "switch(x){case 1:a();case 2:b()}"},
      {"switch (a) { case 1: b(); break; default: c() }",
       "switch(a){case 1:b();break;default:c()}"},
      {"switch (a) { case 'x': let y = 1; f(y) }", "switch(a){case\"x\":let e=1;f(e)}"},
      {"try {} catch (e) {}", "try{}catch{}"},
      {"try { a() } catch (err) { b(err) } finally { c() }", "try{a()}catch(e){b(e)}finally{c()}"},
      {"try { a() } catch ({ message }) { b(message) }", "try{a()}catch({message:e}){b(e)}"},
  });
  Minifier o;
  o.Version = 2018;
  expectAll({{"try {} catch (err) {}", "try{}catch(e){}"}}, o);
}

TEST(EmitStmt, Modules) {
  expectAll({
      {"import {} from 'm'", "import\"m\""}, // the module still runs
      {"import 'm'", "import\"m\""},
      // The local names of a module are renamed (see ModuleNames).
      {"import d from 'm'", "import e from\"m\""},
      {"import d, { a as b, c } from 'm'", "import e,{a as t,c}from\"m\""},
      {"import * as ns from 'm'", "import*as e from\"m\""},
      {"import d, * as ns from 'm'", "import e,*as t from\"m\""},
      {"import { a, } from 'm'", "import{a}from\"m\""},
      {"import { 'x y' as z } from 'm'", "import{\"x y\" as e}from\"m\""},
      {"export {}", "export{}"},
      {"export {} from 'm'", "export{}from\"m\""},
      {"var a, c; export { a as b, c }", "var e,c;export{e as b,c}"},
      {"export * from 'm'", "export*from\"m\""},
      {"export * as ns from 'm'", "export*as ns from\"m\""},
      {"export { default } from 'm'", "export{default}from\"m\""},
      {"export default a + b", "export default a+b"},
      {"export default function () {} a()", "export default function(){}a()"},
      {"export default class {} a()", "export default class{}a()"},
      {"export default 1; a()", "export default 1;a()"},
      {"export default (function () {})()", "export default(function(){}())"},
      {"export default (class {}).name", "export default(class{}.name)"},
      {"export default { a: 1 }", "export default{a:1}"},
      {"export const a = 1, b = 2", "export const a=1,b=2"},
      {"export function f() {} export class A {}", "function f(){}class A{}export{f,A}"},
      // Import attributes, written minimally; an empty clause says nothing.
      {"import a from './d.json' with { type: 'json' }",
       "import e from\"./d.json\"with{type:\"json\"}"},
      {"import 'm' with { 'type': 'json', 'a-b': \"x\", if: 'y', }",
       "import\"m\"with{type:\"json\",\"a-b\":\"x\",if:\"y\"}"},
      {"import { a } from 'm' with {}", "import{a}from\"m\""},
      {"export * from 'm' with { type: 'json' }", "export*from\"m\"with{type:\"json\"}"},
      {"export { a } from 'm' with { type: 'json' }", "export{a}from\"m\"with{type:\"json\"}"},
      {"import('m', { with: { type: 'json' } })", "import(\"m\",{with:{type:\"json\"}})"},
  });
}

// A module's top level is renamed; an imported or exported variable keeps its name where that
// is shorter than writing the new one beside it.
TEST(EmitStmt, ModuleNames) {
  expectAll({
      // Used often, a long exported name is worth `e as longName` in a list, which the
      // declaration joins without its `export`; used once, it is not.
      {"export const longName = 1; f(longName, longName, longName)",
       "const e=1;f(e,e,e);export{e as longName}"},
      {"export const longName = 1", "export const longName=1"},
      {"export function longName() {} longName(); longName()",
       "function e(){}e(),e();export{e as longName}"},
      // Each name of a declaration is decided on its own; the short one is listed as it is.
      {"export let a = 1, longName = 2; f(longName, longName, longName)",
       "let a=1,e=2;f(e,e,e);export{a,e as longName}"},
      // A shorthand in a pattern grows when renamed (`{alpha:e}`).
      {"export const { alpha, beta } = obj; f(alpha, alpha, alpha, beta, beta, beta)",
       "export const{alpha,beta}=obj;f(alpha,alpha,alpha,beta,beta,beta)"},
      {"export const { alphabet: [alpha] } = obj; f(alpha, alpha, alpha, alpha)",
       "const{alphabet:[e]}=obj;f(e,e,e,e);export{e as alpha}"},
      // A list already there takes the declarations that drop their `export`, short names too.
      {"export const a = 1; export { b }; var b", "const a=1;export{b,a};var b"},
      {"var longName; f(longName, longName); export { longName }",
       "var e;f(e,e);export{e as longName}"},
      {"var value; export { value as other }", "var e;export{e as other}"},
      {"var longName; f(longName, longName); export { longName as 'a b' }",
       "var e;f(e,e);export{e as \"a b\"}"},
      // A declaration that keeps its name and `export` keeps the name from the others.
      {"export function e() {} const longName = 1; f(longName, longName)",
       "export function e(){}const t=1;f(t,t)"},
      // Imports likewise: `name as e` pays once the name is used enough.
      {"import { longName } from 'm'; f(longName, longName)",
       "import{longName as e}from\"m\";f(e,e)"},
      {"import { a } from 'm'; f(a, a)", "import{a}from\"m\";f(a,a)"},
      {"import { a as b } from 'm'; export { b as c }", "import{a as e}from\"m\";export{e as c}"},
      {"import { value } from 'm'; export { value }; f(value)",
       "import{value}from\"m\";export{value};f(value)"},
      // Used before the import, in a function too: the same variable.
      {"function g() { return longName + longName } import { longName } from 'm'; g()",
       "function t(){return e+e}import{longName as e}from\"m\";t()"},
      // A name kept is taken: no renamed variable of the module gets it, and a function
      // that uses it does not hide it.
      {"import { e } from 'm'; const value = e + 1; f(value, value)",
       "import{e}from\"m\";const t=e+1;f(t,t)"},
      {"import { e } from 'm'; const x = 1; export function g(y) { return e + x + y }",
       "import{e}from\"m\";const t=1;export function g(n){return e+t+n}"},
      // A named default export binds its name here too; an anonymous one stays anonymous,
      // so that its name stays "default".
      {"export default function named() { return named }", "export default function e(){return e}"},
      {"export default class Named { m() { return Named } }",
       "export default class e{m(){return e}}"},
      {"export default function () {} const longName = 1; f(longName)",
       "export default function(){}const e=1;f(e)"},
      {"export default class {} const longName = 1; f(longName)",
       "export default class{}const e=1;f(e)"},
      // Re-exports name another module's bindings, which stay as written.
      {"export { longName as other } from 'm'; const longName = 1; f(longName)",
       "export{longName as other}from\"m\";const e=1;f(e)"},
      {"export * as longName from 'm'; const longName = 1; f(longName)",
       "export*as longName from\"m\";const e=1;f(e)"},
      // Any import or export makes a module, an empty list too; `import.meta`, a dynamic
      // import or a top-level `await` alone do not.
      {"export {}; const longName = 1; f(longName)", "export{};const e=1;f(e)"},
      {"const longName = import.meta.url; f(longName)",
       "const longName=import.meta.url;f(longName)"},
      {"const longName = await import('m'); f(longName)",
       "const longName=await import(\"m\");f(longName)"},
  });
}

// Labels take the shortest names that no label around them in the same function has; they
// never meet variables.
TEST(EmitStmt, Labels) {
  expectAll({
      {"outer: for (;;) { inner: for (;;) { if (a) break outer; continue inner } }",
       "e:for(;;)t:for(;;){if(a)break e;continue t}"},
      {"first: { break first } second: { break second }", "e:break e;e:break e"},
      {"outer: { function f() { inner: for (;;) break inner } break outer }",
       "e:{function f(){e:for(;;)break e}break e}"},
      {"L: for (;;) { (() => { L: for (;;) break L })(); break L }",
       "e:for(;;){(()=>{e:for(;;)break e})();break e}"},
      {"function f() { var x = 1; x: for (;;) break x; return x }",
       "function f(){var e=1;e:for(;;)break e;return e}"},
      {"a: b: c: for (;;) { break b; continue c }", "e:t:n:for(;;){break t;continue n}"},
  });
  // Deep enough for two-letter names, some of which are keywords: `in` would be the 168th.
  std::string src, want;
  for (int i = 0; i < 200; i++)
    src.append("l").append(std::to_string(i)).append(": ");
  src += "for (;;) break l167";
  std::string out = minify(src);
  EXPECT_EQ(out.find("in:"), std::string::npos) << out;
  EXPECT_EQ(out.find("do:"), std::string::npos) << out;
  // The `break` names the label that stands 168th.
  size_t colon = 0;
  for (int i = 0; i < 168; i++)
    colon = out.find(':', colon + 1);
  size_t start = out.rfind(':', colon - 1) + 1;
  EXPECT_EQ(out.substr(out.rfind(' ') + 1), out.substr(start, colon - start)) << out;
}

// ---------------------------------------------------------------------------------------------
// Functions, classes and bindings

TEST(EmitDecl, Functions) {
  expectAll({
      // A function expression whose name is never used loses it; a declaration keeps it.
      {"(function f() {})", "!function(){}"},
      {"(function f() { f() })", "!function e(){e()}"},
      {"x = function* g() { yield g }", "x=function*e(){yield e}"},
      {"x = async function () {}", "x=async function(){}"},
      // Unused trailing parameters go where `length` does not count them (from the first
      // default on); a rest parameter keeps all; a default that may do something keeps its
      // parameter.
      {"function f(a, b) { return a }", "function f(e,t){return e}"},
      {"function f(a, b = 1, c) { return a }", "function f(e){return e}"},
      {"f = (a, b = 1) => a", "f=e=>e"},
      {"function f(a, ...b) { return a }", "function f(e,...t){return e}"},
      {"function f(a, b = g()) { return a }", "function f(e,t=g()){return e}"},
      {"function f(a, [b]) { return a }", "function f(e,[t]){return e}"},
      {"function f(a, [b] = 1) { return a }", "function f(e,[t]=1){return e}"},
      {"x = { set v(a) {} }", "x={set v(e){}}"},
      // A function that reads its arguments object keeps a default or pattern, so that the
      // list stays one whose arguments object is not tied to the parameters; an arrow
      // function has none of its own.
      {"function f(a, b = 1) { arguments[0] = 2; return a }",
       "function f(e,t=1){return arguments[0]=2,e}"},
      {"function f(a, b = 1) { return () => arguments }", "function f(e,t=1){return()=>arguments}"},
      {"function f([a], b = 1) { return arguments }", "function f([e]){return arguments}"},
      {"function f(a, b = 1) { 'use strict'; return arguments }",
       "function f(e){\"use strict\";return arguments}"},
      {"f = (a, b = 1) => arguments", "f=e=>arguments"},
      {"f(a, ...b)", "f(a,...b)"},
      // A variable named `arguments` keeps its name; an undeclared one is the function's own.
      {"function f() { return typeof arguments; var arguments = 1 }",
       "function f(){return typeof arguments;var arguments=1}"},
      {"function f(a) { var arguments; return function () { return arguments[0] + a } }",
       "function f(e){var arguments;return function(){return arguments[0]+e}}"},
      {"(function arguments() { return arguments[0] })", "!function(){return arguments[0]}"},
      // A body with `with` keeps its names; the bodies around and inside it do not.
      {"function f(a) { with (a) { var b = 1; return function (c) { return c + b } } }",
       "function f(a){with(a){var b=1;return function(e){return e+b}}}"},
  });
}

// Code that reads a variable by its name, which renaming would break: a direct eval reads any
// variable in reach of the call, code inside `with` may read a property of the object instead.
TEST(EmitDecl, NamesReadByName) {
  expectAll({
      // The scope of a direct eval and every scope around it keep their names, their
      // parameters and a function expression's name; other scopes are renamed.
      {"function f(a, b) { var c = 1; return eval(s) }", "function f(a,b){var c=1;return eval(s)}"},
      {"function f(a) { var c = 1; return function (d) { { let l; eval(s) } } }",
       "function f(a){var c=1;return function(d){{let l;eval(s)}}}"},
      {"function f(a) { var c = 1; return [function (d) { return (eval)(s) }, function (d) {}] }",
       "function f(a){var c=1;return[function(d){return eval(s)},function(e){}]}"},
      {"x = function g() { return eval(s) }", "x=function g(){return eval(s)}"},
      {"try {} catch (e) { eval(s) }", "try{}catch(e){eval(s)}"},
      {"x = (a, b) => eval(s)", "x=(a,b)=>eval(s)"},
      // Calls that are no direct eval rename as usual.
      {"function f(a) { var c = a; return (0, eval)(s) + o.eval(c) + eval?.(s) }",
       "function f(e){var t=e;return(0,eval)(s)+o.eval(t)+eval?.(s)}"},
      // A variable read inside `with` keeps its name, wherever it is declared.
      {"function f() { var long = 1; return function () { with (o) return long } }",
       "function f(){var long=1;return function(){with(o)return long}}"},
      // A function with `with` keeps its names, which the variables it reads from outside
      // are then not renamed to, even through blocks and functions inside it.
      {"function f() { var long = 1; function g() { var e = 2; with (o); return long } }",
       "function f(){var t=1;function n(){var e=2;with(o);return t}}"},
      {"function f() { var long = 1; function g() { with (o); { let e = 2; h(e, long) } } }",
       "function f(){var t=1;function n(){with(o);{let e=2;h(e,t)}}}"},
      {"function f() { var long = 1; function g() { var e; with (o); return () => long } }",
       "function f(){var t=1;function n(){var e;with(o);return()=>t}}"},
  });
}

// A variable written as a shorthand keeps a one-character name, so that minifying the output
// again finds the same shorthands; any other name is renamed as usual.
TEST(EmitDecl, ShorthandNamesStay) {
  expectAll({
      {"function f(o) { var { a } = o; return a }", "function f(e){var{a}=e;return a}"},
      {"function f(o) { var a = o.x; return { a } }", "function f(e){var a=e.x;return{a}}"},
      {"function f(o) { var { a: b } = o; return b }", "function f(e){var{a:t}=e;return t}"},
      {"function f(o) { var { long } = o; return long }", "function f(e){var{long:t}=e;return t}"},
      // An outer variable that the function reads is not renamed to it.
      {"function f(long) { return function (o) { var { e } = o; return e + long } }",
       "function f(t){return function(n){var{e}=n;return e+t}}"},
      // Not when an outer variable keeps that name.
      {"function f(e) { eval(''); return function (o) { var { e: x } = o; return x + e } }",
       R"(function f(e){return eval(""),function(t){var{e:n}=t;return n+e}})"},
  });
}

TEST(EmitDecl, Arrows) {
  expectAll({
      {"f = x => { return x }", "f=e=>e"},
      {"f = async x => x", "f=async e=>e"},
      {"f = async (x, y) => x + y", "f=async(e,t)=>e+t"},
      {"f = ({ a }) => a", "f=({a})=>a"},
      {"f = (a = 1) => a", "f=(e=1)=>e"},
      {"f = (...a) => a", "f=(...e)=>e"},
      {"f = (a) => { g(a); return a + 1 }", "f=e=>(g(e),e+1)"},
      {"f = () => { return }", "f=()=>{}"},
      {"f = () => { a(); return }", "f=()=>{a()}"},
      {"f = () => ({})", "f=()=>({})"},
      {"f = () => ({}).x", "f=()=>({}.x)"},
      {"f = () => (a, b)", "f=()=>(a,b)"},
      {"f = () => () => 1", "f=()=>()=>1"},
      {"f = (() => 1)()", "f=(()=>1)()"},
  });
}

TEST(EmitDecl, VarDecls) {
  expectAll({
      // Declarations without initializer move first, in the renamer's alphabet order.
      {"var a = 1, b, c", "var c,b,a=1"},
      {"function f() { var a = 1, b, c; return [a, b, c] }",
       "function f(){var t,n,e=1;return[e,t,n]}"},
      {"var [a] = x, b", "var[a]=x,b"},
      {"var a = 1, [b] = x, c", "var c,a=1,[b]=x"},
      {"let a = 1, b", "let a=1,b"},
      {"const { a, b: [c = 1], ...d } = x", "const{a,b:[c=1],...d}=x"},
      {"var [a, , b] = x", "var[a,,b]=x"},
      {"var [, a] = x", "var[,a]=x"},
      {"var [a, ...b] = x", "var[a,...b]=x"},
  });
}

TEST(EmitDecl, VarOrder) {
  // At the top level names stay as written. Single letters go by the frequency alphabet
  // ("etnsoiarcldu..."); a longer name stays where it stands among them.
  expectAll({
      {"var c, bb, a", "var c,bb,a"},
      {"var c, a, bb, e, d", "var a,c,bb,e,d"},
      {"var a = 1, bb, c, b", "var bb,c,b,a=1"},
      {"var [x] = y, c, a = 1, b", "var[x]=y,c,b,a=1"},
      {"var c = 1, [x] = y, b, a", "var a,b,c=1,[x]=y"},
      {"var {x} = y, [z] = w, b", "var{x}=y,b,[z]=w"},
      {"function f() { var a = 1, b, c, d = 2, e; return [a, b, c, d, e] }",
       "function f(){var t,n,o,e=1,s=2;return[e,t,n,s,o]}"},
      // Longer lists than one insertion-sorted run.
      {"var z, y, x, w, v, u, t, s, r, q, p, o, n, m, l, k, j, i, h, g, f, e, d, c, b, a",
       "var e,t,n,s,o,i,a,r,c,l,d,u,h,m,f,p,g,v,b,j,y,w,x,k,z,q"},
      {"var z, y, x, w, v, u, t, s, r, q, p, o, n, m, l, k, j, i, h, g, f, e, d, c, b, a, "
       "A = 1, B, C = 2, D",
       "var e,t,n,s,o,i,a,r,c,l,d,u,h,m,f,p,g,v,b,j,y,w,x,k,z,D,B,q,A=1,C=2"},
  });
}

TEST(EmitDecl, Classes) {
  expectAll({
      {"class A extends B { static x = 1; y; m() {} static {} }",
       "class A extends B{static x=1;y;m(){}static{}}"},
      {"x = class { static 1 = 2 }", "x=class{static 1=2}"},
      {"class A { get a() {} set a(v) {} static async *m() {} async n() {} *o() {} }",
       "class A{get a(){}set a(e){}static async*m(){}async n(){}*o(){}}"},
      {"class A { #p = 1; static #q; get #r() {} has(o) { return #p in o } }",
       "class A{#p=1;static#q;get#r(){}has(e){return#p in e}}"},
      {"class A { 'a b' = 1; [k] = 2; 3() {} }", "class A{\"a b\"=1;[k]=2;3(){}}"},
      {"class A { static; get; set() {} }", "class A{static;get;set(){}}"},
      {"class A extends (a, b) {}", "class A extends(a,b){}"},
      // A class expression's name is the class inside it, and keeps its text.
      {"function f() { var C = class C { static i = new C(); m() { return C } }; return C }",
       "function f(){var e=class C{static i=new C;m(){return C}};return e}"},
      // No enclosing variable the class refers to is renamed to its name.
      {"function f() { var n = class e { m() { return t } }; var t = 1; t; t; return n }",
       "function f(){var n=class e{m(){return t}},t=1;return t,t,n}"},
      // A static block is a function body of its own: its `var` is its own.
      {"function f() { class A { static { var x = 1; g(x) } } return x }",
       "function f(){class e{static{var e=1;g(e)}}return x}"},
  });
}

TEST(EmitDecl, Properties) {
  expectAll({
      {"x = { a, b: 1, 'c d': 2, 'e': 3, 4: 5, [f]: 6, ...g, h() {} }",
       "x={a,b:1,\"c d\":2,e:3,4:5,[f]:6,...g,h(){}}"},
      // A renamed shorthand is written in long form.
      {"function f(long) { return { long } }", "function f(e){return{long:e}}"},
      {"function f(a) { return { a: a } }", "function f(e){return{a:e}}"},
      {"x = { a: a }", "x={a}"},
      {"x = { undefined }", "x={undefined}"},
      {"x = { get a() { return 1 }, set a(v) {}, async *b() {} }",
       "x={get a(){return 1},set a(e){},async*b(){}}"},
      {"({ a, b = 1 } = x)", "({a,b=1}=x)"},
      {"function f(x) { var { a, b: c } = x; return [a, c] }",
       "function f(e){var{a,b:t}=e;return[a,t]}"},
      {"function f({ a = 1 }) { return a }", "function f({a=1}){return a}"},
  });
}

// ---------------------------------------------------------------------------------------------
// Expressions

TEST(EmitExpr, SpacesAndGuards) {
  expectAll({
      {"a - -b; a + +b; a - --b; a + ++b; a / /x/", "a- -b,a+ +b,a- --b,a+ ++b,a/ /x/"},
      {"a - b; a + b - c", "a-b,a+b-c"},
      {"a++ + b; a-- - b", "a+++b,a---b"},
      {"a-- > b; a-- >= b; a-- >> b", "a-- >b,a-- >=b,a-- >>b"},
      {"a < !--b; a << !--b; a < !b", "a<! --b,a<<! --b,a<!b"},
      {"a < /script>/; a < /SCRIPT>/i; a < /x/", "a< /script>/,a< /SCRIPT>/i,a</x/"},
      // The escape dropped from the literal would make "</script" too.
      {"a < /scr\\ipt>/", "a< /script>/"},
      {"/re/ in y; /re/g instanceof y; a in b", "/re/ in y,/re/g instanceof y,a in b"},
      {"typeof a; void a; delete a.b; typeof (a)", "typeof a,void a,delete a.b,typeof a"},
      {"async function f() { await a; await (a, b) }", "async function f(){await a,await(a,b)}"},
      {"typeof a === 'string'; 'string' !== typeof a; a === 'b'",
       "typeof a==\"string\",\"string\"!=typeof a,a===\"b\""},
  });
}

TEST(EmitExpr, Parentheses) {
  expectAll({
      {"a && (b && c); (a && b) && c", "a&&b&&c,a&&b&&c"},
      {"a - (b - c); (a - b) - c", "a-(b-c),a-b-c"},
      {"(-a) ** b; a ** -b; (a ** b) ** c; a ** (b ** c)", "(-a)**b,a**-b,(a**b)**c,a**b**c"},
      {"(a, b) && c; (a, b) + c", "a,b&&c,a,b+c"},
      // The last item stays an operand: rewritten, it may need its parentheses.
      {"(a, !(b && c)) && d", "a,!(b&&c)&&d"},
      {"(a, !(b && c)) || d", "a,!b||!c||d"},
      {"(a, b && c) + d; (a, b || c) && d", "(a,b&&c)+d,(a,b||c)&&d"},
      // Written as `void 0`, `!0` and `1/0`, these bind less tightly than a name.
      {"(a, undefined) ** 2; (a, true) ** 2; (a, Infinity) ** 2; (a, undefined) + 1",
       "(a,void 0)**2,(a,!0)**2,(a,1/0)**2,a,void 0+1"},
      {"x = (a, b) && c", "x=(a,b)&&c"},
      {"a &&= (b, c); a = (b, c)", "a&&=(b,c),a=(b,c)"},
      {"a ?? (b ?? c); (a ?? b) ?? c", "a??b??c,a??b??c"},
      {"(a ?? b) | c; (a || b) ?? c; (a && b) ?? c; a ?? (b || c)",
       "(a??b)|c,(a||b)??c,(a&&b)??c,a?\?(b||c)"},
      {"(a ? b : c) ? d : e; a ? (b, c) : d", "(a?b:c)?d:e,a?(b,c):d"},
      {"(a = b) ? c : d; a = b ? c : d", "(a=b)?c:d,a=b?c:d"},
      {"f((a, b)); (a, b)[0]", "f((a,b)),(a,b)[0]"},
      // What may not begin a statement: alone, and first or later in a joined one.
      {"(function () {})()", "(function(){})()"},
      {"(function () {})", "!function(){}"},
      {"(function () {}).call(a)", "(function(){}).call(a)"},
      {"(function () {})(); (function () {}); (function () {}).call(a)",
       "(function(){})(),function(){},function(){}.call(a)"},
      {"(class {})", "!class{}"},
      {"(class {}).x = 1", "(class{}).x=1"},
      {"(class {}); (class {}).x = 1; (class {}).y", "!class{},class{}.x=1,class{}.y"},
      {"({ a: 1 })", "({a:1})"},
      {"({}).toString()", "({}.toString())"},
      {"({} = x)", "({}=x)"},
      {"({ a: 1 }); ({}).toString(); ({} = x)", "({a:1},{}.toString(),{}=x)"},
      {"(let)[0]", "!let[0]"},
      {"(let)[0].a(b).c", "(let)[0].a(b).c"},
      {"x = (1).a.b(c)[d]`t`", "x=1..a.b(c)[d]`t`"},
      {"(let)[0] = 1", "(let)[0]=1"},
      {"(let)[0]; (let)[0] = 1", "!let[0],let[0]=1"},
      {"a(); (let)[0] = 1", "a(),let[0]=1"},
      {"(a?.b).c; (a?.b)(); (a?.b)[0]; a?.b.c; (a.b).c",
       "(a?.b).c,(a?.b)(),(a?.b)[0],a?.b.c,a.b.c"},
      {"a?.(); a?.[0]; a?.b", "a?.(),a?.[0],a?.b"},
      {"(async () => {})(); (a => a)(1)", "(async()=>{})(),(e=>e)(1)"},
      {"(import.meta).url", "(import.meta.url)"},
      {"(import.meta).url; import.meta.url", "(import.meta.url,import.meta.url)"},
      {"new.target", "new.target"},
  });
}

TEST(EmitExpr, ForHeadIn) {
  expectAll({
      {"for (var i = (a in b); ;);", "for(var i=(a in b);;);"},
      {"for (var i = [a in b]; ;);", "for(var i=[a in b];;);"},
      {"for (var i = f(a in b); ;);", "for(var i=f(a in b);;);"},
      {"for (var i = {a: a in b}; ;);", "for(var i={a:a in b};;);"},
      {"for ((a in b); ;);", "for((a in b);;);"},
      {"for (var i = () => { a in b }, j = (a in b); ;);", "for(var i=()=>{a in b},j=(a in b);;);"},
      {"for (var i = function () { return a in b }; ;);",
       "for(var i=function(){return a in b};;);"},
      {"for (;a in b;);", "for(;a in b;);"},
      // Statements drawn into the head: an `in` the writer encloses, alone, down a chain of
      // operators and beside a comma.
      {"x = a in b; for (;;) f()", "for(x=(a in b);;)f()"},
      {"x = a + b in c in d; for (;;) f()", "for(x=(a+b in c in d);;)f()"},
      {"x = (a, b in c) && d in e; for (;;) f()", "for(x=(a,b in c)&&(d in e);;)f()"},
  });
}

TEST(EmitExpr, Literals) {
  expectAll({
      {"true; false; (!0).x; true.x; x = [true]", "!0,!1,(!0).x,(!0).x,x=[!0]"},
      {"undefined; undefined.x; typeof undefined", "void 0,(void 0).x,typeof void 0"},
      {"Infinity; a ** Infinity; a * Infinity; Infinity * a; -Infinity; NaN",
       "1/0,a**(1/0),a*(1/0),1/0*a,-(1/0),NaN"},
      // Only the global names stand for their values.
      {"function f(undefined) { with (x) return undefined }",
       "function f(undefined){with(x)return undefined}"},
      {"undefined = 1; undefined++", "undefined=1,undefined++"},
      // Deleting the global `undefined` is false, deleting `void 0` true.
      {"delete undefined; delete Infinity; delete (undefined); delete NaN",
       "delete undefined,delete Infinity,delete undefined,delete NaN"},
      // Inside a `with` body the object may have properties of those names; after it, not.
      {"with (o) { a = [undefined, Infinity, !NaN]; f(() => undefined) } b = undefined",
       "with(o)a=[undefined,Infinity,!NaN],f(()=>undefined);b=void 0"},
      {"with (o) if (undefined) a(); else b()", "with(o)undefined?a():b()"},
      {"function* g() { with (o) yield undefined; yield undefined }",
       "function*g(){with(o)yield undefined;yield}"},
      {"!''; !'a'; !/x/; !0; !5; !0n; !0.0; !.0; !0e5; !1e-9; !null",
       "!0,!1,!1,!0,!1,!0,!0,!0,!0,!1,!null"},
      {"'a'; \"b\"; x = 'It\\'s'", "\"a\";\"b\";x=\"It's\""},
      {"0x10; 0b11; 0o17; 1000; 1.50; 1_000", "16,3,15,1e3,1.5,1e3"},
      {"null; this; x = super.x", "null,this,x=super.x"},
      {"x = /a\\/b/g", "x=/a\\/b/g"},
      {"[a, , ]; [a, b]; [, a]; [...a]; []", "[a,,],[a,b],[,a],[...a],[]"},
      {"x = { }", "x={}"},
  });
}

TEST(EmitExpr, Members) {
  expectAll({
      {"a['b']; a?.['b']; a['b c']; a['1b']; a['']; a['\xc3\xa9']",
       "a.b,a?.b,a[\"b c\"],a[\"1b\"],a[\"\"],a[\"\xc3\xa9\"]"},
      {"a['1']; a['1000']; a['1.50']; a['0.5']; a['01']; a['12345678901234567890']",
       "a[1],a[1e3],a[\"1.50\"],a[\"0.5\"],a[\"01\"],a[\"12345678901234567890\"]"},
      {"(1).f(); 1.5.f(); (1.0).f(); (1n).f(); (1e3).f(); (0x10).f()",
       "1..f(),1.5.f(),1..f(),1n.f(),1e3.f(),16..f()"},
      {"1['toString']; 1 .x; 1..x", "1..toString,1..x,1..x"},
      {"a.b.c; a[b][c]; a.b(); a[0](); a?.b?.()", "a.b.c,a[b][c],a.b(),a[0](),a?.b?.()"},
      {"new A; (new A).b; (new A)(); new new A; new A(); new A(x); new A.b(x)",
       "new A,(new A).b,(new A)(),new new A,new A,new A(x),new A.b(x)"},
      {"new (a())(); new (a().b)(); new (a.b)(); new (a())",
       "new(a()),new(a().b),new a.b,new(a())"},
      {"new (a, b)", "new(a,b)"},
  });
}

TEST(EmitExpr, TemplatesAndYield) {
  expectAll({
      {"a`\\x41${b}`; `\\x41${b}`; `a${b}c${d}e`", "a`\\x41${b}`,`A${b}`,`a${b}c${d}e`"},
      {"a.b`x`; (a?.b)`x`; new A`x`", "a.b`x`,(a?.b)`x`,new A`x`"},
      {"function* g() { yield undefined; yield* x; yield; yield a, b; yield (a, b) }",
       "function*g(){yield,yield*x,yield,yield a,b,yield(a,b)}"},
      {"x = { *g() { yield [1]; yield /x/ } }", "x={*g(){yield[1],yield/x/}}"},
  });
}

// A chain may be as long as the input: binary operators down their left operand, member
// accesses, calls and tagged templates down their object. Each link is written as it would be
// alone, without running out of stack (also in sanitizer builds) and in linear time.
TEST(EmitExpr, LongChains) {
  auto repeat = [](std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; i++)
      out += s;
    return out;
  };
  const int n = 100000;
  const Case links[] = {
      {" + a", "+a"},
      {" || a", "||a"},
      {" ?? a", "??a"},
      {" ?? (b ?? c)", "??b??c"},
      {" * b - c / d", "*b-c/d"},
      {" in b", " in b"},
      {" === 'a'", "===\"a\""},
      {".b", ".b"},
      {"['b']", ".b"},
      {"[c + d]", "[c+d]"},
      {"?.b", "?.b"},
      {".b()", ".b()"},
      {"(c)", "(c)"},
      {"`x${c}`", "`x${c}`"},
  };
  for (const Case &c : links)
    EXPECT_EQ(minify("x = a" + repeat(c.in, n)), "x=a" + repeat(c.want, n)) << c.in;
  // What a link writes before going down the chain: in a `for` head (where joining the
  // statements put it) a parenthesis for `in`, one for the whole chain.
  EXPECT_EQ(minify("x = a" + repeat(" in b", n) + "; for (;;);"),
            "for(x=(a" + repeat(" in b", n) + ");;);");
  // The end of the chain, as it would be written alone.
  EXPECT_EQ(minify("(1)" + repeat(".a", n)), "1." + repeat(".a", n));
  EXPECT_EQ(minify("(a?.b)" + repeat(".c", n)), "(a?.b)" + repeat(".c", n));
  EXPECT_EQ(minify("(let)[0]" + repeat("[0]", n) + " = 1"), "(let)[0]" + repeat("[0]", n) + "=1");
  // String literals are joined at the end of the chain only, 50 at most.
  EXPECT_EQ(minify("x = a" + repeat(" + 'b'", n)),
            "x=a+\"" + repeat("b", 50) + "\"" + repeat("+\"b\"", n - 50));
}

// ---------------------------------------------------------------------------------------------
// The whole pass

TEST(EmitMinify, ReparseCheckRejectsBrokenText) {
  EXPECT_FALSE(Reparses("a("));
  EXPECT_FALSE(Reparses("return 1"));
  EXPECT_TRUE(Reparses("return 1", true));
}

TEST(EmitMinify, EmptyInputWritesNothing) {
  EXPECT_EQ(minify(""), "");
  EXPECT_EQ(minify("  \n;;"), "");
}

TEST(EmitMinify, KeepVarNames) {
  Minifier o;
  o.KeepVarNames = true;
  expectAll({{"function f(first, second) { var total = first + second; return { total } }",
              "function f(first,second){var total=first+second;return{total}}"},
             {"import { longName } from 'm'; f(longName, longName); export const other = 1",
              "import{longName}from\"m\";f(longName,longName);export const other=1"},
             {"outer: for (;;) break outer", "outer:for(;;)break outer"}},
            o);
}

TEST(EmitMinify, InlineParameter) {
  // Only "1" parses the input as an inline script, where `return` may stand at the top.
  for (const char *value : {"1", "true", "11", ""}) {
    lexbase::Params params{{"inline", value}};
    lexbase::Reader r("return 1");
    lexbase::Buffer out;
    registry::M m = registry::New();
    lexbase::Err err = Minifier{}.Minify(m, out, r, &params);
    if (std::string_view(value) == "1") {
      EXPECT_FALSE(err) << err->Text();
      EXPECT_EQ(out.Bytes(), "return 1");
    } else {
      ASSERT_TRUE(err) << value;
      EXPECT_NE(err->Text().find("unexpected return"), std::string::npos) << err->Text();
    }
  }
}

// A sink that fails every write after the first `okWrites`, and keeps failing.
class failingWriter final : public lexbase::ByteWriter {
public:
  explicit failingWriter(int okWrites) : ok_(okWrites) {}
  lexbase::Err Write(std::string_view b) override {
    calls++;
    if (ok_ > 0) {
      ok_--;
      return nullptr;
    }
    (void)b;
    return err;
  }
  lexbase::Err err = lexbase::NewTextError("disk full");
  int calls = 0;

private:
  int ok_;
};

TEST(EmitMinify, FailingSinkReportsOnFinalWrite) {
  failingWriter w(2);
  lexbase::Reader r("a(); b()");
  registry::M m = registry::New();
  lexbase::Err err = Minify(m, w, r, nullptr);
  ASSERT_TRUE(err);
  EXPECT_EQ(err, w.err); // the very error the sink gave
  EXPECT_GT(w.calls, 3);
}

TEST(EmitMinify, SyntaxErrorWritesNothing) {
  lexbase::Reader r("a(;");
  lexbase::Buffer out;
  registry::M m = registry::New();
  EXPECT_TRUE(Minify(m, out, r, nullptr));
  EXPECT_EQ(out.Bytes(), "");
}

// The deepest trees the parser accepts are written without running out of stack, also in
// sanitizer builds, where frames are several times larger.
TEST(EmitMinify, DeepestTrees) {
  auto repeat = [](std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; i++)
      out += s;
    return out;
  };
  struct Deep {
    std::string open, middle, close;
    size_t perLevel;       // bytes written at least per level
    std::string tail = ""; // after the innermost level and its closing texts
  } shapes[] = {
      {"x=", "(", ")", 0},
      {"", "{", "}", 0},            // the optimizer drops the braces: "a"
      {"", "{let b;", "}", 7},      // each block declares a name, and keeps its braces
      {"", "if(a)", "", 3},         // "a&&a&&...&&a"
      {"", "if(a)for(;;)", "", 12}, // the loop body is optimized only when written
      {"", "function f(){", "}", 14},
      {"x=", "(function(){return ", "})", 19},
      {"x=", "()=>{", "}", 5},
      {"x=", "a=>", "", 3},
      {"x=", "[", "]", 2},
      {"x=", "f(", ")", 3},
      {"x=", "`${", "}`", 5},
      {"x=", "class{m(){return ", "}}", 18},
      {"var ", "[", "]", 2, "=x"},
      {"", "try{", "}finally{}", 14},
      {"x=", "(function(){if(a){for(;;){return [{a:f(`${", "}`)}]}}})", 40},
  };
  for (const Deep &d : shapes) {
    auto make = [&](int n) {
      return d.open + repeat(d.middle, n) + "a" + repeat(d.close, n) + d.tail;
    };
    auto accepted = [&](int n, std::string *out) {
      std::string src = make(n);
      lexbase::Reader r(src);
      lexbase::Buffer buf;
      registry::M m = registry::New();
      bool ok = !Minify(m, buf, r, nullptr);
      if (out != nullptr) *out = buf.Bytes();
      return ok;
    };
    // The deepest accepted nesting, found by bisection: the limits are the parser's.
    int lo = 1, hi = 10000;
    ASSERT_TRUE(accepted(lo, nullptr)) << make(1);
    while (lo < hi) {
      int mid = lo + (hi - lo + 1) / 2;
      if (accepted(mid, nullptr))
        lo = mid;
      else
        hi = mid - 1;
    }
    std::string out;
    ASSERT_TRUE(accepted(lo, &out));
    EXPECT_GE(lo, 100) << d.middle;
    EXPECT_GE(out.size(), lo * d.perLevel) << d.middle;
  }
}

} // namespace
} // namespace jsminifier
