#include "jssyntax/parser.h"
#include "tests/corpus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "lexbase/syntax_error.h"

namespace jssyntax {
namespace {

/// A parsed program together with the text its tree points into.
class Program {
public:
  explicit Program(std::string_view src, Options o = {true, false})
      : src_(src), in_(lexbase::NewInputBorrowed(src_)), res_(Parse(in_, o)) {}
  Program(const Program &) = delete;
  Program &operator=(const Program &) = delete;

  bool ok() const { return res_.Err == nullptr && res_.Tree != nullptr; }
  AST &tree() const { return *res_.Tree; }
  const lexbase::Err &err() const { return res_.Err; }
  /// The first line of the error text: message, line and column.
  std::string errLine() const {
    if (!res_.Err) return "no error";
    std::string t = res_.Err->Text();
    return t.substr(0, t.find('\n'));
  }
  /// The top-level statements' renderings joined by spaces, or "ERR " and the error line.
  std::string render() const {
    if (!ok()) return "ERR " + errLine();
    std::string out;
    for (IStmt s : res_.Tree->List) {
      if (!out.empty()) out += ' ';
      out += s.String();
    }
    return out;
  }
  /// The `i`th top-level statement's expression.
  IExpr expr(size_t i = 0) const { return cast<ExprStmt>(tree().List[i])->Value; }

private:
  std::string src_;
  lexbase::Input in_;
  ParseResult res_;
};

struct Case {
  std::string_view src;
  std::string_view want;
};

void expectRenderings(const std::vector<Case> &cases, Options o = {true, false}) {
  for (const Case &c : cases) {
    Program p(c.src, o);
    EXPECT_EQ(p.render(), c.want) << c.src;
  }
}

void expectErrors(const std::vector<Case> &cases, Options o = {true, false}) {
  for (const Case &c : cases) {
    Program p(c.src, o);
    EXPECT_EQ(p.errLine(), c.want) << c.src;
  }
}

std::string repeat(std::string_view s, int n) {
  std::string r;
  for (int i = 0; i < n; i++)
    r += s;
  return r;
}

TEST(ParserTest, Expressions) {
  expectRenderings({
      {"a = b + 1;", "Stmt(a=(b+1))"},
      {"a, b, c", "Stmt(a,b,c)"},
      // A "}" resumes the template whose substitution it closes, and only that one.
      {"`a${ {b}.b }c${ `d${e}` }f`", "Stmt(`a${({b}.b)}c${`d${e}`}f`)"},
      {"(a, b)", "Stmt((a,b))"},
      {"a = b = c", "Stmt(a=(b=c))"},
      {"a ? b : c ? d : e", "Stmt(a ? b : (c ? d : e))"},
      {"a ** b ** c", "Stmt(a**(b**c))"},
      {"(-a) ** b", "Stmt(((-a))**b)"},
      {"a ** -b", "Stmt(a**(-b))"},
      // An update expression may be raised to a power; a unary one may not (see Errors).
      {"--a ** 2", "Stmt((--a)**2)"},
      {"++a ** b ** c", "Stmt((++a)**(b**c))"},
      {"a-- ** 2", "Stmt((a--)**2)"},
      {"a ?? (b || c)", "Stmt(a?\?((b||c)))"},
      {"(a ?? b) || c", "Stmt(((a??b))||c)"},
      {"a / b / c", "Stmt((a/b)/c)"},
      {"x = /b/g", "Stmt(x=/b/g)"},
      {"x = /=a/", "Stmt(x=/=a/)"},
      {"x = a\n/b/g", "Stmt(x=((a/b)/g))"},
      {"typeof a, void 0, delete a.b, !a, ~a, +a, -a, ++a, --a, a++, a--",
       "Stmt((typeof a),(void 0),(delete (a.b)),(!a),(~a),(+a),(-a),(++a),(--a),(a++),(a--))"},
      {"a[b][c](d)", "Stmt(((a[b])[c])(d))"},
      {"f(a, ...b,)", "Stmt(f(a, ...b))"},
      {"[a,,b]", "Stmt([a, , b])"},
      {"[a,,]", "Stmt([a, ,])"},
      {"[...a, ...b]", "Stmt([...a, ...b])"},
      // Nodes of two bytes, which need not sit at an address divisible by 8, as spread items.
      {"[...new.target, a, ...new.target]; f(new.target, ...new.target)",
       "Stmt([...(new.target), a, ...(new.target)]) Stmt(f((new.target), ...(new.target)))"},
      // A run of numbers and strings, with an operator, holes and a trailing comma among them.
      {"[0, 1, 'a', 2 + 3, 4, , 5, \"b\".c, 6,]", "Stmt([0, 1, 'a', (2+3), 4, , 5, (\"b\".c), 6])"},
      {"[0,1,,'a',2+3,4 ,5,/*c*/6,\n7,]", "Stmt([0, 1, , 'a', (2+3), 4, 5, 6, 7])"},
      {"new a.b()", "Stmt(new (a.b))"},
      {"new C", "Stmt(new C)"},
      {"new C(x)", "Stmt(new C(x))"},
      {"new new C()()", "Stmt(new (new C))"},
      {"new.target", "Stmt(new.target)"},
      {"super.x; super[0]; super()", "Stmt(super.x) Stmt(super[0]) Stmt(super())"},
      {"#x in obj", "Stmt(#x in obj)"},
      // Optional chains and templates.
      {"a?.b.c", "Stmt((a?.b).c)"},
      {"a?.[0]?.(1)", "Stmt((a?.[0])?.(1))"},
      {"a?.`x`", "Stmt(a?.`x`)"},
      {"`a${b}c${d}e`", "Stmt(`a${b}c${d}e`)"},
      {"tag`x${y}`", "Stmt(tag`x${y}`)"},
      {"a.b`t`", "Stmt((a.b)`t`)"},
      {"`${`${a}`}`", "Stmt(`${`${a}`}`)"},
      // Object literals: modifier words as keys, key normalization, the cover form.
      {"({get, set: 1, async, get a() {}, async *b() {}})",
       "Stmt({get, set: 1, async, Method(get a Params() Stmt({ })), Method(async * b Params() "
       "Stmt({ }))})"},
      {"({if})", "Stmt({if})"},
      {"({'a': 1, \"1\": 2, 'a-b': 3, '1.50': 4, 0x10: 5, [k]: 6, ...s})",
       "Stmt({a: 1, 1: 2, 'a-b': 3, '1.50': 4, 0x10: 5, [k]: 6, ...s})"},
      {"({a = 1} = b)", "Stmt(({a = 1}=b))"},
      {"o = { async *[s]() {}, set 'b'(v) {}, async: 1, get: 2, set() {} }",
       "Stmt(o={Method(async * [s] Params() Stmt({ })), Method(set b Params(Binding(v)) "
       "Stmt({ })), async: 1, get: 2, Method(set Params() Stmt({ }))})"},
      // Function and class expressions.
      {"(function g() {})", "Stmt(Decl(function g Params() Stmt({ })))"},
      {"a = function* () {}", "Stmt(a=Decl(function* Params() Stmt({ })))"},
      {"x = async function () {}", "Stmt(x=Decl(async function Params() Stmt({ })))"},
      {"(class A {})", "Stmt(Decl(class A))"},
  });
}

TEST(ParserTest, ArrowFunctions) {
  expectRenderings({
      {"x => x", "Stmt(Params(Binding(x)) => Stmt({ Stmt(return x) }))"},
      {"(a, b) => a", "Stmt(Params(Binding(a), Binding(b)) => Stmt({ Stmt(return a) }))"},
      {"(a = 1, {b, c: [d]}, ...e) => 0",
       "Stmt(Params(Binding(a = 1), Binding({ Binding(b), c: Binding([ Binding(d) ]) }), "
       "...Binding(e)) => Stmt({ Stmt(return 0) }))"},
      {"({a, b: [c]} = {}) => 0",
       "Stmt(Params(Binding({ Binding(a), b: Binding([ Binding(c) ]) } = {})) => Stmt({ "
       "Stmt(return 0) }))"},
      // A pattern's default is an ordinary expression, literals included.
      {"(({a} = {a: 1}) => {})", "Stmt((Params(Binding({ Binding(a) } = {a: 1})) => Stmt({ })))"},
      {"([a] = [1]) => a",
       "Stmt(Params(Binding([ Binding(a) ] = [1])) => Stmt({ Stmt(return a) }))"},
      {"({a = 1}) => a", "Stmt(Params(Binding({ Binding(a = 1) })) => Stmt({ Stmt(return a) }))"},
      {"([a = [1]]) => a",
       "Stmt(Params(Binding([ Binding(a = [1]) ])) => Stmt({ Stmt(return a) }))"},
      {"({a: [b] = []}) => b",
       "Stmt(Params(Binding({ a: Binding([ Binding(b) ] = []) })) => Stmt({ Stmt(return b) }))"},
      {"async ({a} = {}) => a",
       "Stmt(async Params(Binding({ Binding(a) } = {})) => Stmt({ Stmt(return a) }))"},
      {"(a, {b} = {c: [d]}) => 0",
       "Stmt(Params(Binding(a), Binding({ Binding(b) } = {c: [d]})) => Stmt({ Stmt(return 0) "
       "}))"},
      {"([a] = [b].c) => a",
       "Stmt(Params(Binding([ Binding(a) ] = ([b].c))) => Stmt({ Stmt(return a) }))"},
      // A computed key is an ordinary expression; the list stays a parameter list.
      {"(a, {[a + \"y\"]: b} = {zy: 3}) => b",
       "Stmt(Params(Binding(a), Binding({ [a+\"y\"]: Binding(b) } = {zy: 3})) => Stmt({ "
       "Stmt(return b) }))"},
      {"([a, , b]) => 0",
       "Stmt(Params(Binding([ Binding(a), Binding(), Binding(b) ])) => Stmt({ Stmt(return 0) "
       "}))"},
      {"(a) => (b) => c",
       "Stmt(Params(Binding(a)) => Stmt({ Stmt(return (Params(Binding(b)) => Stmt({ "
       "Stmt(return c) }))) }))"},
      {"a => { return a }", "Stmt(Params(Binding(a)) => Stmt({ Stmt(return a) }))"},
      {"() => {}", "Stmt(Params() => Stmt({ }))"},
      // async: arrow function, call, or plain name.
      {"async (a) => a", "Stmt(async Params(Binding(a)) => Stmt({ Stmt(return a) }))"},
      {"async (a)", "Stmt(async(a))"},
      {"async\n(a)", "Stmt(async(a))"},
      {"async (...a, b)", "Stmt(async(...a, b))"},
      {"async x => x", "Stmt(async Params(Binding(x)) => Stmt({ Stmt(return x) }))"},
      {"async => async", "Stmt(Params(Binding(async)) => Stmt({ Stmt(return async) }))"},
      {"(async) => 1", "Stmt(Params(Binding(async)) => Stmt({ Stmt(return 1) }))"},
      {"async + 1", "Stmt(async+1)"},
      {"async () => await x", "Stmt(async Params() => Stmt({ Stmt(return (await x)) }))"},
      // Outside async code `await` and `yield` are names; arrows switch `await` off.
      {"() => await", "Stmt(Params() => Stmt({ Stmt(return await) }))"},
      {"yield => 1", "Stmt(Params(Binding(yield)) => Stmt({ Stmt(return 1) }))"},
  });
}

TEST(ParserTest, Statements) {
  expectRenderings({
      {";", "Stmt()"},
      {"", ""},
      {"/* a */ // b\n", ""},
      {"for(;;);", "Stmt(for ; ; Stmt({ }))"},
      {"for (a in b);", "Stmt(for a in b Stmt({ }))"},
      {"for (x of y) z;", "Stmt(for x of y Stmt({ Stmt(z) }))"},
      {"for await (x of y);", "Stmt(for await x of y Stmt({ }))"},
      {"for (const x of y) {}", "Stmt(for Decl(const Binding(x)) of y Stmt({ }))"},
      {"for (let [a, b] of c) {}",
       "Stmt(for Decl(let Binding([ Binding(a), Binding(b) ])) of c Stmt({ }))"},
      // `in` is an operator again inside brackets and function bodies in a loop head.
      {"for ((a in b);;);", "Stmt(for ((a in b)) ; ; Stmt({ }))"},
      {"for (a ? b in c : d;;);", "Stmt(for (a ? (b in c) : d) ; ; Stmt({ }))"},
      {"for (x = () => { a in b };;);",
       "Stmt(for (x=(Params() => Stmt({ Stmt(a in b) }))) ; ; Stmt({ }))"},
      {"for (var i = 0, n = a.length; i < n; i++) f(i)",
       "Stmt(for Decl(var Binding(i = 0) Binding(n = (a.length))) ; (i<n) ; (i++) Stmt({ "
       "Stmt(f(i)) }))"},
      {"while (a) b;", "Stmt(for ; a ; Stmt({ Stmt(b) }))"},
      {"while (a) { b }", "Stmt(for ; a ; Stmt({ Stmt(b) }))"},
      {"do a; while (b) c", "Stmt(do Stmt(a) while b) Stmt(c)"},
      {"if (a) b(); else c();", "Stmt(if a Stmt(b()) else Stmt(c()))"},
      {"switch (a) { case 1: b; case 2: default: c }",
       "Stmt(switch a Clause(case 1 Stmt(b)) Clause(case 2) Clause(default Stmt(c)))"},
      {"try {} catch {} finally {}", "Stmt(try Stmt({ }) catch Stmt({ }) finally Stmt({ }))"},
      {"try {} finally {}", "Stmt(try Stmt({ }) finally Stmt({ }))"},
      {"try {} catch ({message}) {}",
       "Stmt(try Stmt({ }) catch Binding({ Binding(message) }) Stmt({ }))"},
      {"l: for (;;) { break l; continue l }",
       "Stmt(l : Stmt(for ; ; Stmt({ Stmt(break l) Stmt(continue l) })))"},
      {"a: function f() {}", "Stmt(a : Decl(function f Params() Stmt({ })))"},
      {"debugger; with (a) b; throw a", "Stmt(debugger) Stmt(with a Stmt(b)) Stmt(throw a)"},
      // Declarations and patterns.
      {"let [a] = b, {c} = d", "Decl(let Binding([ Binding(a) ] = b) Binding({ Binding(c) } = d))"},
      {"let {a, b: c = 1, ...d} = e",
       "Decl(let Binding({ Binding(a), b: Binding(c = 1), ...Binding(d) } = e))"},
      // A final hole steps the iterator once more: it stays.
      {"let [a, , b, , ] = c",
       "Decl(let Binding([ Binding(a), Binding(), Binding(b), Binding(), ] = c))"},
      {"let [, ] = c", "Decl(let Binding([ Binding(), ] = c))"},
      {"var [a,,] = it", "Decl(var Binding([ Binding(a), Binding(), ] = it))"},
      {"function f([a,,]) {}",
       "Decl(function f Params(Binding([ Binding(a), Binding(), ])) Stmt({ }))"},
      {"[a,,] = it", "Stmt([a, ,]=it)"},
      {"let [, a] = c", "Decl(let Binding([ Binding(), Binding(a) ] = c))"},
      {"let [a = 1, [b], ...c] = d",
       "Decl(let Binding([ Binding(a = 1), Binding([ Binding(b) ]), ...Binding(c) ] = d))"},
      {"var {if: x, 'a-b': y} = z", "Decl(var Binding({ if: Binding(x), 'a-b': Binding(y) } = z))"},
      {"function f(a = 1, {b}, [c], ...d) {}",
       "Decl(function f Params(Binding(a = 1), Binding({ Binding(b) }), Binding([ Binding(c) ]), "
       "...Binding(d)) Stmt({ }))"},
      {"function f(a,) {}", "Decl(function f Params(Binding(a)) Stmt({ }))"},
      {"function f(await) {}", "Decl(function f Params(Binding(await)) Stmt({ }))"},
      {"async function f() { await x; }",
       "Decl(async function f Params() Stmt({ Stmt(await x) }))"},
      {"function f() { var await; yield; }",
       "Decl(function f Params() Stmt({ Decl(var Binding(await)) Stmt(yield) }))"},
      // `yield` alone before the `}` that ends a template substitution.
      {"function* g() { `${yield}`; `a${ yield }b${yield 1}c` }",
       "Decl(function* g Params() Stmt({ Stmt(`${(yield)}`) Stmt(`a${(yield)}b${(yield 1)}c`) }))"},
      {"function* g() { yield; yield a; yield* b; yield\na; }",
       "Decl(function* g Params() Stmt({ Stmt(yield) Stmt(yield a) Stmt(yield* b) Stmt(yield) "
       "Stmt(a) }))"},
      // `let` as a name and as a declaration.
      {"let = 1; let\nx = 2", "Stmt(let=1) Decl(let Binding(x = 2))"},
      {"if (a) let = 1", "Stmt(if a Stmt(let=1))"},
      {"let let = 1", "Decl(let Binding(let = 1))"},
      {"let", "Stmt(let)"},
      // Contextual words as labels, `await` too outside functions (it may be a script).
      {"async: for (;;) break async", "Stmt(async : Stmt(for ; ; Stmt({ Stmt(break async) })))"},
      {"let: { break let }", "Stmt(let : Stmt({ Stmt(break let) }))"},
      {"await: { break await } await x", "Stmt(await : Stmt({ Stmt(break await) })) Stmt(await x)"},
      {"function f() { await: { break await } }",
       "Decl(function f Params() Stmt({ Stmt(await : Stmt({ Stmt(break await) })) }))"},
      // A labelled statement is no declaration: a `let` ended by a line break is a name.
      {"L: let // c\nx = 1", "Stmt(L : Stmt(let)) Stmt(x=1)"},
      {"a: b: function f() {}", "Stmt(a : Stmt(b : Decl(function f Params() Stmt({ }))))"},
      // Names written with escapes are the names they spell; keywords keep their escapes.
      {"var \\u0063 = 1; c; a.\\u{62}; ({\\u0061: 1, \\u0069f: 2}); \\u0061\\u0062:;",
       "Decl(var Binding(c = 1)) Stmt(c) Stmt(a.b) Stmt({a: 1, \\u0069f: 2}) Stmt(ab : Stmt())"},
      {"class A { #\\u0078 = 1; m() { this.#x } }",
       "Decl(class A Field(#x = 1) Method(m Params() Stmt({ Stmt(this.#x) })))"},
  });
}

TEST(ParserTest, AutomaticSemicolons) {
  expectRenderings({
      {"a\nb", "Stmt(a) Stmt(b)"},
      {"a = 1\nb = 2", "Stmt(a=1) Stmt(b=2)"},
      {"var a = 1\nvar b", "Decl(var Binding(a = 1)) Decl(var Binding(b))"},
      // Restricted productions: no postfix operator, return value or label across a line.
      {"a\n++b", "Stmt(a) Stmt(++b)"},
      {"a++\nb", "Stmt(a++) Stmt(b)"},
      {"function f() { return\na }", "Decl(function f Params() Stmt({ Stmt(return) Stmt(a) }))"},
      {"function f() { return a\nb }",
       "Decl(function f Params() Stmt({ Stmt(return a) Stmt(b) }))"},
      {"for (;;) { break\nl }", "Stmt(for ; ; Stmt({ Stmt(break) Stmt(l) }))"},
      {"{ a } b", "Stmt({ Stmt(a) }) Stmt(b)"},
      // An operator that cannot continue what stands before the line break starts the next
      // statement (an arrow function is never called or indexed directly).
      {"x = () => {}\n(y)", "Stmt(x=(Params() => Stmt({ }))) Stmt(y)"},
      {"x = async () => {}\n[a]", "Stmt(x=(async Params() => Stmt({ }))) Stmt([a])"},
      {"x = () => {}\n`t`", "Stmt(x=(Params() => Stmt({ }))) Stmt(`t`)"},
      {"a++\n(b)", "Stmt(a++) Stmt(b)"},
      {"function* g() { yield\n(x) }", "Decl(function* g Params() Stmt({ Stmt(yield) Stmt(x) }))"},
      {"async x => x\n(y)", "Stmt(async Params(Binding(x)) => Stmt({ Stmt(return (x(y))) }))"},
      {"do ; while (a) b", "Stmt(do Stmt() while a) Stmt(b)"},
      // A ";" on the next line still ends a statement that may end with one.
      {"if (a) b\n;else c", "Stmt(if a Stmt(b) else Stmt(c))"},
      {"do a()\n;while(1)", "Stmt(do Stmt(a()) while 1)"},
      {"a\n;\nvar b\n;", "Stmt(a) Decl(var Binding(b))"},
      {"{}\n;", "Stmt({ }) Stmt()"},
  });
  // The indentation after a line break is skipped several bytes a step; the line break
  // before it still counts, whatever the indentation's length and however near the end.
  for (size_t n = 0; n <= 40; n++) {
    for (char c : {' ', '\t'}) {
      const std::string indent(n, c);
      expectRenderings({{"a\n" + indent + "++b", "Stmt(a) Stmt(++b)"},
                        {"a\n" + indent + "\n" + indent + "b" + indent, "Stmt(a) Stmt(b)"},
                        {"a\n" + indent, "Stmt(a)"}});
    }
  }
}

TEST(ParserTest, Classes) {
  expectRenderings({
      {"class A extends B { constructor() { super(); } static #p = 1; get x() {} set x(v) {} "
       "static async *m() {} 'k'() {} 1() {} [c]() {} }",
       "Decl(class A extends B Method(constructor Params() Stmt({ Stmt(super()) })) Field(static "
       "#p = 1) Method(get x Params() Stmt({ })) Method(set x Params(Binding(v)) Stmt({ })) "
       "Method(static async * m Params() Stmt({ })) Method(k Params() Stmt({ })) Method(1 "
       "Params() Stmt({ })) Method([c] Params() Stmt({ })))"},
      {"class A { static {} static(){} static = 1; get; set = 2; #x = 1; #m() {} async *g() {} }",
       "Decl(class A Static(Stmt({ })) Method(static Params() Stmt({ })) Field(static = 1) "
       "Field(get) Field(set = 2) Field(#x = 1) Method(#m Params() Stmt({ })) Method(async * g "
       "Params() Stmt({ })))"},
      {"class A { static async(){} get(){} static *g(){} x y }",
       "Decl(class A Method(static async Params() Stmt({ })) Method(get Params() Stmt({ })) "
       "Method(static * g Params() Stmt({ })) Field(x) Field(y))"},
      // `async` followed by a line break is a field of that name; `get` is still a modifier.
      {"class A { async\nm() {} }", "Decl(class A Field(async) Method(m Params() Stmt({ })))"},
      {"class A { static async\nm() {} }",
       "Decl(class A Field(static async) Method(m Params() Stmt({ })))"},
      {"class A { async\n() {} static async\n() {} }",
       "Decl(class A Method(async Params() Stmt({ })) Method(static async Params() Stmt({ })))"},
      {"class A { get\nx() {} }", "Decl(class A Method(get x Params() Stmt({ })))"},
      // No accessor is a generator: before a line-broken "*" the word is a field.
      {"class A { get\n*g() {} static set\n*h() {} static\n*k() {} }",
       "Decl(class A Field(get) Method(* g Params() Stmt({ })) Field(static set) Method(* h "
       "Params() Stmt({ })) Method(static * k Params() Stmt({ })))"},
      {"class A { m() { #x in this } }",
       "Decl(class A Method(m Params() Stmt({ Stmt(#x in this) })))"},
  });
}

TEST(ParserTest, ModuleDeclarations) {
  expectRenderings({
      {"import {} from \"m\"", "Stmt(import { } from \"m\")"},
      {"import \"m\"", "Stmt(import \"m\")"},
      {"import d, * as ns from \"m\";", "Stmt(import d , * as ns from \"m\")"},
      {"import d, {a as b, c,} from 'm'", "Stmt(import d , { a as b , c , } from 'm')"},
      {"import {\"s\" as t, default as u} from \"m\"",
       "Stmt(import { \"s\" as t , default as u } from \"m\")"},
      {"export {a as default, b}", "Stmt(export { a as default , b })"},
      {"export {}", "Stmt(export)"},
      {"export * from \"m\"", "Stmt(export * from \"m\")"},
      {"export * as ns from \"m\"", "Stmt(export * as ns from \"m\")"},
      {"export {a} from \"m\"", "Stmt(export { a } from \"m\")"},
      // Import attributes.
      {"import a from \"./d.json\" with { type: \"json\" };",
       "Stmt(import a from \"./d.json\" with { type: \"json\" })"},
      {"import \"m\" with { 'type': 'json', if: \"x\", }",
       "Stmt(import \"m\" with { 'type': 'json' , if: \"x\" })"},
      {"import {a} from \"m\" with {}", "Stmt(import { a } from \"m\")"},
      {"export * from \"m\" with { type: \"json\" }",
       "Stmt(export * from \"m\" with { type: \"json\" })"},
      {"export { a } from \"m\" with { type: \"json\" }",
       "Stmt(export { a } from \"m\" with { type: \"json\" })"},
      {"import(\"m\", { with: { type: \"json\" } })",
       "Stmt(import(\"m\", {with: {type: \"json\"}}))"},
      {"export default function () {}", "Stmt(export default Decl(function Params() Stmt({ })))"},
      {"export default class {}", "Stmt(export default Decl(class))"},
      {"export default async function() {}",
       "Stmt(export default Decl(async function Params() Stmt({ })))"},
      {"export default async () => 1",
       "Stmt(export default (async Params() => Stmt({ Stmt(return 1) })))"},
      {"export async function f() {}", "Stmt(export Decl(async function f Params() Stmt({ })))"},
      {"export const a = 1, b = 2", "Stmt(export Decl(const Binding(a = 1) Binding(b = 2)))"},
      // Dynamic import and import.meta are expressions, at the top level too.
      {"import(\"m\").then(f)", "Stmt(((import(\"m\")).then)(f))"},
      {"import.meta", "Stmt(import.meta)"},
      {"import.meta.url", "Stmt((import.meta).url)"},
      {"new URL(\"x\", import.meta.url)\nimport.meta.x = 1",
       "Stmt(new URL(\"x\", ((import.meta).url))) Stmt(((import.meta).x)=1)"},
      {"{ import.meta.url; import(\"x\") }",
       "Stmt({ Stmt((import.meta).url) Stmt(import(\"x\")) })"},
  });
}

TEST(ParserTest, DirectivesAndComments) {
  struct KindCase {
    std::string_view src;
    std::vector<NodeKind> kinds;
  } cases[] = {
      // Any string statement continues the prologue: a "use strict" after one still counts.
      {"\"use strict\"; 'use strict'; \"x\"; \"use strict\"; a; \"use strict\"",
       {NodeKind::DirectivePrologueStmt, NodeKind::DirectivePrologueStmt, NodeKind::ExprStmt,
        NodeKind::DirectivePrologueStmt, NodeKind::ExprStmt, NodeKind::ExprStmt}},
      {"a; \"use strict\"", {NodeKind::ExprStmt, NodeKind::ExprStmt}},
      {"; \"use strict\"", {NodeKind::EmptyStmt, NodeKind::ExprStmt}},
      {"(\"use strict\"); \"use strict\"", {NodeKind::ExprStmt, NodeKind::ExprStmt}},
      {"'use\\x20strict'; \"use strict\"", {NodeKind::ExprStmt, NodeKind::DirectivePrologueStmt}},
      {"\"use strict\".x", {NodeKind::ExprStmt}},
      {"\"use  strict\"", {NodeKind::ExprStmt}},
      // After a module declaration no directive can follow.
      {"import \"m\"; \"use strict\"", {NodeKind::ImportStmt, NodeKind::ExprStmt}},
      {"export {}; \"use strict\"", {NodeKind::ExportStmt, NodeKind::ExprStmt}},
      {"/*! keep */ a; /* drop */ b; //! line\n",
       {NodeKind::Comment, NodeKind::Comment, NodeKind::ExprStmt, NodeKind::ExprStmt}},
      {"/*!*/", {NodeKind::Comment}},
      {"/**/ /*-!*/ //", {}},
  };
  for (const KindCase &c : cases) {
    Program p(c.src);
    ASSERT_TRUE(p.ok()) << c.src << ": " << p.errLine();
    std::vector<NodeKind> kinds;
    for (IStmt s : p.tree().List)
      kinds.push_back(s.kind());
    EXPECT_EQ(kinds, c.kinds) << c.src;
  }

  expectRenderings({
      {"function f() { \"use strict\"; \"x\" }",
       "Decl(function f Params() Stmt({ Stmt(\"use strict\") Stmt(\"x\") }))"},
      // Comments go in front of the statements of the list whose braces enclose them; one
      // right after the closing brace is read with it and goes there too.
      {"{ a; /*! c */ }", "Stmt({ Stmt(/*! c */) Stmt(a) })"},
      {"a; { b } /*! after */ c", "Stmt(a) Stmt({ Stmt(/*! after */) Stmt(b) }) Stmt(c)"},
      {"function f() { a /*! in */ } b /*! out */",
       "Stmt(/*! out */) Decl(function f Params() Stmt({ Stmt(/*! in */) Stmt(a) })) Stmt(b)"},
      // HTML-like comments: "<!--" anywhere, "-->" only at the start of a line.
      {"a <!-- c\nb", "Stmt(a) Stmt(b)"},
      {"a\n  --> c\nb", "Stmt(a) Stmt(b)"},
      {"a --> b", "Stmt((a--)>b)"},
      // A block comment that holds a line break counts as one before "-->"; one without does
      // not. Comments in a row are all read before the next token.
      {"a /* x\n */ --> c\nb", "Stmt(a) Stmt(b)"},
      {"a /* x */ --> c\nb", "Stmt((a--)>c) Stmt(b)"},
      {"a /* x */ /* y\n */ --> c\nb", "Stmt(a) Stmt(b)"},
      // The start of the input counts as the end of a line.
      {"--> c\nb", "Stmt(b)"},
      {"  --> c\nb", "Stmt(b)"},
      {"// one\n// two\n/*! keep */ /* x */ a", "Stmt(/*! keep */) Stmt(a)"},
      {"a\n--b", "Stmt(a) Stmt(--b)"},
      {"a < !b", "Stmt(a<(!b))"},
      {"#!/usr/bin/env node\na", "Stmt(#!/usr/bin/env node) Stmt(a)"},
      {"#!/usr/bin/env node\r\n/*! c */", "Stmt(#!/usr/bin/env node) Stmt(/*! c */)"},
  });
}

TEST(ParserTest, InlineMode) {
  Options inlineMode{true, true};
  expectRenderings({{"return 1", "Stmt(return 1)"},
                    {"\"use strict\"; return", "Stmt(\"use strict\") Stmt(return)"}},
                   inlineMode);
  expectErrors({{"import \"m\"", "expected ( instead of \"m\" in import expression on line 1 "
                                 "and column 8"},
                {"export {}", "unexpected export in expression on line 1 and column 1"}},
               inlineMode);
  Program p("\"use strict\"; a", inlineMode);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.tree().List[0].kind(), NodeKind::DirectivePrologueStmt);
}

TEST(ParserTest, Errors) {
  expectErrors({
      // Statement ends and single-statement contexts.
      {"a = 1 b = 2", "unexpected b in expression on line 1 and column 7"},
      {"var a = 1 var b", "unexpected var in var statement on line 1 and column 11"},
      {"let a = 1 let b", "unexpected let in let declaration on line 1 and column 11"},
      {"const a = 1 x", "unexpected x in const declaration on line 1 and column 13"},
      {"if (a) let [b] = c",
       "unexpected let [ in single-statement context on line 1 and column 12"},
      {"if (a) function f(){}", "unexpected function in statement on line 1 and column 8"},
      {"if (a) class A {}", "unexpected class in statement on line 1 and column 8"},
      {"if (a) const b = 1", "unexpected const in statement on line 1 and column 8"},
      {"while (a) async function f(){}",
       "unexpected function in statement on line 1 and column 17"},
      {"throw\n1", "unexpected newline in throw statement on line 2 and column 1"},
      {"return 1", "unexpected return in expression on line 1 and column 1"},
      {"{", "unexpected EOF on line 1 and column 2"},
      {"a\n/* abc", "unexpected EOF in comment on line 2 and column 7"},
      {"/**/--> c", "unexpected > in expression on line 1 and column 7"},
      {"{ a;\n", "unexpected EOF on line 2 and column 1"},
      {"try {}",
       "expected catch or finally instead of EOF in try statement on line 1 and column 7"},
      {"switch (a) { foo }",
       "expected case or default instead of foo in switch statement on line 1 and column 14"},
      {"switch (a) { case 1: ", "unexpected EOF in switch statement on line 1 and column 22"},
      {"if x", "expected ( instead of x in if statement on line 1 and column 4"},
      {"do a; while b", "expected ( instead of b in do-while statement on line 1 and column 13"},
      // for heads.
      {"for (const x;;){}", "expected = instead of ; in const statement on line 1 and column 13"},
      {"for (let [a];;){}", "unexpected ; in for statement on line 1 and column 13"},
      {"for (let a, b of c){}", "unexpected of in for statement on line 1 and column 15"},
      {"for (var a = 1 in b);", "unexpected in in for statement on line 1 and column 16"},
      {"for await (x in y){}",
       "expected of instead of in in for statement on line 1 and column 14"},
      {"for await (x;;){}", "expected of instead of ; in for statement on line 1 and column 13"},
      {"for (a b)", "expected in, of, or ; instead of b in for statement on line 1 and column 8"},
      {"for (a + b in c);", "expected ; instead of in in for statement on line 1 and column 12"},
      {"var [a]", "expected = instead of EOF in var statement on line 1 and column 8"},
      {"var {a} = 1, [b];", "expected = instead of ; in var statement on line 1 and column 17"},
      {"let x = 1, ;", "unexpected ; in binding on line 1 and column 12"},
      // Operators whose left operand is too weak.
      {"-a ** b", "unexpected ** in expression on line 1 and column 4"},
      {"typeof a ** 2", "unexpected ** in expression on line 1 and column 10"},
      {"- --a ** 2", "unexpected ** in expression on line 1 and column 7"},
      {"async function f() { await a ** 2 }",
       "unexpected ** in expression on line 1 and column 30"},
      {"if (a) {}\n;else c", "unexpected else in expression on line 2 and column 2"},
      {"a ?? b || c", "unexpected || in expression on line 1 and column 8"},
      {"a || b ?? c", "unexpected ?? in expression on line 1 and column 8"},
      {"a + b = c", "unexpected = in expression on line 1 and column 7"},
      {"a\n=> b", "unexpected => in expression on line 2 and column 1"},
      {"x = () => {} (y)", "unexpected ( in expression on line 1 and column 14"},
      {"f(() => {}\n(y))", "expected , or ) instead of ( in arguments on line 2 and column 1"},
      {"#x + 1", "expected in instead of + in relational expression on line 1 and column 4"},
      {"a.1", "unexpected .1 in expression on line 1 and column 2"},
      // Arrow functions that are not.
      {"(...a)", "expected => instead of EOF in arrow function on line 1 and column 7"},
      {"()", "expected => instead of EOF in arrow function on line 1 and column 3"},
      {"(a, ...b, c) => 1", "expected ) instead of c in arrow function on line 1 and column 11"},
      {"(...a.b)", "unexpected EOF in expression on line 1 and column 9"},
      {"(a.b) => 1", "unexpected => in expression on line 1 and column 7"},
      {"([a].b) => 0", "invalid parameters in arrow function on line 1 and column 9"},
      {"({a: 1}) => 0", "unexpected => in expression on line 1 and column 10"},
      {"([a] += 1) => 0", "unexpected => in expression on line 1 and column 12"},
      {"(([a]) = 1) => 0", "unexpected => in expression on line 1 and column 13"},
      {"(a, a) => 1", "unexpected => in expression on line 1 and column 8"},
      {"a => {", "unexpected EOF on line 1 and column 7"},
      {"function* g() { async yield => 1 }",
       "unexpected yield in arrow function on line 1 and column 23"},
      // Keywords out of place.
      {"super", "expected [, (, or . instead of EOF in super expression on line 1 and column 6"},
      {"new super", "expected [ or . instead of EOF in super expression on line 1 and column 10"},
      {"import.foo",
       "expected meta instead of foo in import.meta expression on line 1 and column 8"},
      {"x = import", "expected ( instead of EOF in import expression on line 1 and column 11"},
      {"new.foo", "expected target instead of foo in new.target expression on line 1 and column 5"},
      {"`a${b", "expected Template instead of EOF in template literal on line 1 and column 6"},
      {"x = /b", "unexpected EOF or newline in regular expression on line 1 and column 7"},
      // Literals.
      {"({a b})", "unexpected b in object literal on line 1 and column 5"},
      {"({1})", "expected : or ( instead of } in object literal on line 1 and column 4"},
      {"({,})",
       "expected Identifier, String, Numeric, or [ instead of , in object literal on line 1 "
       "and column 3"},
      {"({a", "unexpected EOF in object literal on line 1 and column 4"},
      {"({a:", "unexpected EOF in expression on line 1 and column 5"},
      {"[a", "unexpected EOF in expression on line 1 and column 3"},
      {"f(a b)", "expected , or ) instead of b in arguments on line 1 and column 5"},
      {"a ? b", "expected : instead of EOF in conditional expression on line 1 and column 6"},
      // Declarations.
      {"function f(a, a) {}", "identifier a has already been declared on line 1 and column 15"},
      {"let {a, a} = b", "identifier a has already been declared on line 1 and column 10"},
      {"let a; let a;", "identifier a has already been declared on line 1 and column 12"},
      {"{ let a; { var a } }", "identifier a has already been declared on line 1 and column 16"},
      {"class A {} class A {}", "identifier A has already been declared on line 1 and column 18"},
      // An import binds its names in the module like `const`.
      {"import a from \"m\"; let a", "identifier a has already been declared on line 1 and "
                                     "column 24"},
      {"var b; import {a as b} from \"m\"",
       "identifier b has already been declared on line 1 and column 21"},
      {"import {a} from \"m\"; import * as a from \"n\"",
       "identifier a has already been declared on line 1 and column 34"},
      {"import {b as a, a} from \"m\"", "identifier a has already been declared on line 1 "
                                        "and column 18"}, // after the name, as in `let {a, a}`
      {"import a, {a} from \"m\"", "identifier a has already been declared on line 1 and "
                                   "column 13"},
      {"function f(...a, b) {}",
       "expected ) instead of , in function declaration on line 1 and column 16"},
      {"function f(a b) {}", "unexpected b in function declaration on line 1 and column 14"},
      {"async function f(await) {}", "unexpected await in binding on line 1 and column 18"},
      {"function* g(yield) {}", "unexpected yield in binding on line 1 and column 13"},
      {"class {}", "expected Identifier instead of { in class declaration on line 1 and column 7"},
      {"function () {}",
       "expected Identifier instead of ( in function declaration on line 1 and column 10"},
      {"let [...a, b] = c",
       "expected ] instead of , in array binding pattern on line 1 and column 10"},
      {"let {...a, b} = c",
       "expected } instead of , in object binding pattern on line 1 and column 10"},
      {"let {...[a]} = c",
       "expected Identifier instead of [ in object binding pattern on line 1 and column 9"},
      // Module declarations.
      {"export foo", "expected *, {, var, let, const, function, async, class, or default instead "
                     "of foo in export statement on line 1 and column 8"},
      {"export async x",
       "expected function instead of x in export statement on line 1 and column 14"},
      {"export *", "expected from instead of EOF in export statement on line 1 and column 9"},
      {"export { a } from x",
       "expected String instead of x in export statement on line 1 and column 19"},
      {"export default a = 1, b", "unexpected , in expression on line 1 and column 21"},
      {"import a b from \"m\"",
       "expected from instead of b in import statement on line 1 and column 10"},
      {"import * from \"m\"",
       "expected as instead of from in import statement on line 1 and column 10"},
      {"import {a as 1} from \"m\"",
       "expected Identifier instead of 1 in import statement on line 1 and column 14"},
      {"import {\"s\"} from \"m\"",
       "expected Identifier or String instead of } in import statement on line 1 and column 12"},
      {"import x from y",
       "expected String instead of y in import statement on line 1 and column 15"},
      {"import ;",
       "expected String, Identifier, *, or { instead of ; in import statement on line 1 "
       "and column 8"},
      {"import a from \"m\" with { type: 1 }",
       "expected String instead of 1 in import statement on line 1 and column 32"},
      {"import a from \"m\" with { type }",
       "expected : instead of } in import statement on line 1 and column 31"},
      {"import a from \"m\" with type",
       "expected { instead of type in import statement on line 1 and column 24"},
      {"export * from \"m\" with { a: \"b\" c: \"d\" }",
       "expected , or } instead of c in export statement on line 1 and column 33"},
      // Labels.
      {"L: let x = 1", "unexpected x in expression on line 1 and column 8"},
      {"L: let\n[a] = b", "unexpected let [ in single-statement context on line 2 and column 1"},
      {"L: const x = 1", "unexpected const in statement on line 1 and column 4"},
      {"L: class A {}", "unexpected class in statement on line 1 and column 4"},
      {"async function f() { await: x }", "unexpected : in expression on line 1 and column 27"},
      {"class A { get *g() {} }",
       "expected Identifier, String, Numeric, or [ instead of * in method or field definition "
       "on line 1 and column 15"},
      // A name written with escapes is quoted and pointed at as written.
      {"\\u0061 \\u{62}", "unexpected \\u{62} in expression on line 1 and column 8"},
      // Lexical errors: with the parser's context word where the parser asked for the token,
      // unchanged where the token ended a statement list.
      {"a = \"x", "unterminated string literal in expression on line 1 and column 5"},
      {"a = 1e", "invalid number in expression on line 1 and column 5"},
      {"a;\n\"x", "unterminated string literal on line 2 and column 3"},
      {"@", "unexpected @ on line 1 and column 1"},
  });
}

TEST(ParserTest, ErrorTextShowsSource) {
  Program p("a = \"x");
  ASSERT_FALSE(p.ok());
  EXPECT_EQ(p.err()->Text(), "unterminated string literal in expression on line 1 and column 5\n"
                             "    1: a = \"x\n"
                             "           ^");
}

TEST(ParserTest, NodeFields) {
  {
    // Member levels: calls and optional chains make what follows a call-level access.
    Program p("new C().d; f().d; a?.b.c; a.b; a[0]`t`; f()`t`");
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(cast<DotExpr>(p.expr(0))->Prec, OpMember);
    EXPECT_EQ(cast<NewExpr>(cast<DotExpr>(p.expr(0))->X)->Args, nullptr);
    EXPECT_EQ(cast<DotExpr>(p.expr(1))->Prec, OpCall);
    DotExpr *outer = cast<DotExpr>(p.expr(2));
    DotExpr *inner = cast<DotExpr>(outer->X);
    EXPECT_EQ(outer->Prec, OpCall);
    EXPECT_FALSE(outer->Optional);
    EXPECT_EQ(inner->Prec, OpCall);
    EXPECT_TRUE(inner->Optional);
    EXPECT_EQ(cast<DotExpr>(p.expr(3))->Prec, OpMember);
    EXPECT_EQ(cast<TemplateExpr>(p.expr(4))->Prec, OpMember);
    EXPECT_EQ(cast<TemplateExpr>(p.expr(5))->Prec, OpCall);
  }
  {
    // Absent and empty alias lists differ for imports; `export {}` has none.
    Program p("import {} from \"m\"; import \"m\"; import d from \"m\"; import {a,} from \"m\"; "
              "export {}; export * from \"m\"");
    ASSERT_TRUE(p.ok());
    ArenaVec<Alias> *empty = cast<ImportStmt>(p.tree().List[0])->List;
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_EQ(cast<ImportStmt>(p.tree().List[1])->List, nullptr);
    EXPECT_EQ(cast<ImportStmt>(p.tree().List[2])->List, nullptr);
    EXPECT_EQ(cast<ImportStmt>(p.tree().List[2])->Default, "d");
    ArenaVec<Alias> *trailing = cast<ImportStmt>(p.tree().List[3])->List;
    ASSERT_EQ(trailing->size(), 2u);
    EXPECT_EQ((*trailing)[1].Name, "");
    EXPECT_EQ((*trailing)[1].Binding, "");
    EXPECT_EQ(cast<ExportStmt>(p.tree().List[4])->List, nullptr);
    ArenaVec<Alias> *star = cast<ExportStmt>(p.tree().List[5])->List;
    ASSERT_EQ(star->size(), 1u);
    EXPECT_EQ((*star)[0].Name, "");
    EXPECT_EQ((*star)[0].Binding, "*");
  }
  {
    // Property keys: identifier-like and canonical numeric strings lose their quotes.
    Program p("({'a': 1, '1': 2, 'a-b': 3, '1.50': 4, 1.50: 5, if: 6, [k]: 7})");
    ASSERT_TRUE(p.ok());
    ObjectExpr *o = cast<ObjectExpr>(cast<GroupExpr>(p.expr())->X);
    struct Key {
      TokenType tt;
      std::string_view data;
    } want[] = {{IdentifierToken, "a"},  {DecimalToken, "1"},    {StringToken, "'a-b'"},
                {StringToken, "'1.50'"}, {DecimalToken, "1.50"}, {IdentifierToken, "if"},
                {ErrorToken, ""}};
    ASSERT_EQ(o->List.size(), std::size(want));
    for (size_t i = 0; i < o->List.size(); i++) {
      EXPECT_EQ(o->List[i].Name->Literal.TokenType, want[i].tt) << i;
      EXPECT_EQ(o->List[i].Name->Literal.Data, want[i].data) << i;
    }
    EXPECT_TRUE(o->List[6].Name->IsComputed());
  }
  {
    // Shorthands: the key owns a copy of the name, so renaming the variable leaves it.
    Program p("({a} = b); let {c} = d");
    ASSERT_TRUE(p.ok());
    ObjectExpr *o = cast<ObjectExpr>(cast<BinaryExpr>(cast<GroupExpr>(p.expr())->X)->X);
    Var *a = cast<Var>(o->List[0].Value);
    EXPECT_EQ(o->List[0].Name->Literal.Data, "a");
    EXPECT_NE(o->List[0].Name->Literal.Data.data(), a->Data.data());
    BindingObject *pattern = cast<BindingObject>(cast<VarDecl>(p.tree().List[1])->List[0].Binding);
    Var *c = cast<Var>(pattern->List[0].Value.Binding);
    EXPECT_EQ(pattern->List[0].Key->Literal.Data, "c");
    EXPECT_NE(pattern->List[0].Key->Literal.Data.data(), c->Data.data());
  }
  {
    // Loops: the supplied empty `var` initializers are listed for hoisting.
    Program p("for (;;); while (a); for (var i in o); for (let x of y); var z");
    ASSERT_TRUE(p.ok());
    ForStmt *f = cast<ForStmt>(p.tree().List[0]);
    VarDecl *init = cast<VarDecl>(f->Init);
    EXPECT_EQ(init->TokenType, VarToken);
    EXPECT_TRUE(init->InFor);
    EXPECT_TRUE(init->List.empty());
    EXPECT_EQ(init->Scope, &f->Body->Scope);
    EXPECT_FALSE(f->Cond);
    EXPECT_FALSE(f->Post);
    ForStmt *w = cast<ForStmt>(p.tree().List[1]);
    EXPECT_TRUE(cast<VarDecl>(w->Init)->InFor);
    EXPECT_EQ(cast<VarDecl>(w->Init)->Scope, &p.tree().Scope);
    EXPECT_TRUE(cast<VarDecl>(cast<ForInStmt>(p.tree().List[2])->Init)->InForInOf);
    EXPECT_TRUE(cast<VarDecl>(cast<ForOfStmt>(p.tree().List[3])->Init)->InForInOf);
    // The `let` of the for-of loop is not hoistable; the others are, in source order.
    const ArenaVec<VarDecl *> &decls = p.tree().Scope.VarDecls();
    ASSERT_EQ(decls.size(), 4u);
    EXPECT_EQ(decls[0], init);
    EXPECT_EQ(decls[1], w->Init.get());
    EXPECT_EQ(decls[2], cast<ForInStmt>(p.tree().List[2])->Init.get());
    EXPECT_EQ(decls[3], p.tree().List[4].get());
  }
  {
    // Without the rewrite `while` stays itself; a lone `var` after `export` is not hoistable.
    Program p("while (a) b; export var c", Options{false, false});
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.tree().List[0].kind(), NodeKind::WhileStmt);
    EXPECT_TRUE(p.tree().Scope.VarDecls().empty());
  }
  {
    // Parameters counted in the function scope; a function expression's own name first.
    Program p("function f(a, ...b) { var c } (function g(a) { with (a) ; })");
    ASSERT_TRUE(p.ok());
    FuncDecl *f = cast<FuncDecl>(p.tree().List[0]);
    EXPECT_EQ(f->Body.Scope.NumFuncArgs, 2u);
    EXPECT_EQ(f->Body.Scope.Declared.size(), 3u);
    EXPECT_FALSE(f->Body.Scope.HasWith);
    FuncDecl *g = cast<FuncDecl>(cast<GroupExpr>(p.expr(1))->X);
    EXPECT_EQ(g->Body.Scope.String(),
              "Scope{Declared: [Var{ExprDecl g 0 1}, Var{ArgumentDecl a 0 2}], Undeclared: []}");
    EXPECT_EQ(g->Body.Scope.NumFuncArgs, 2u);
    EXPECT_TRUE(g->Body.Scope.HasWith);
    EXPECT_FALSE(p.tree().Scope.HasWith);
  }
  {
    // A class expression's name belongs to the class's own scope, where the methods find it;
    // the enclosing scopes only list the name as taken, with no uses.
    Program p("x = class C { m() { C } }");
    ASSERT_TRUE(p.ok());
    ClassDecl *c = cast<ClassDecl>(cast<BinaryExpr>(p.expr())->Y);
    EXPECT_EQ(c->Name->Decl, ExprDecl);
    EXPECT_EQ(c->Scope.String(), "Scope{Declared: [Var{ExprDecl C 0 2}], Undeclared: []}");
    EXPECT_EQ(p.tree().Scope.String(),
              "Scope{Declared: [], Undeclared: [Var{NoDecl x 0 1}, Var{ExprDecl C 0 0}]}");
  }
}

// Scopes after parsing: the global scope, then the scope of the first function, arrow
// function, catch clause or loop met at the top level.
TEST(ParserTest, Scopes) {
  struct ScopeCase {
    std::string_view src;
    std::string_view global;
    std::string_view inner;
  } cases[] = {
      {"a; var a;", "Scope{Declared: [Var{VariableDecl a 0 2}], Undeclared: []}", ""},
      {"var a; var a;", "Scope{Declared: [Var{VariableDecl a 0 2}], Undeclared: []}", ""},
      // An arrow parameter takes over the record of its own use, unless the name was known.
      {"x => x", "Scope{Declared: [], Undeclared: []}",
       "Scope{Declared: [Var{ArgumentDecl x 0 2}], Undeclared: []}"},
      {"x; x => x", "Scope{Declared: [], Undeclared: [Var{NoDecl x 0 1}]}",
       "Scope{Declared: [Var{ArgumentDecl x 0 2}], Undeclared: []}"},
      // A list that is no parameter list gives its names back to the enclosing scope.
      {"(a, b) => a", "Scope{Declared: [], Undeclared: []}",
       "Scope{Declared: [Var{ArgumentDecl a 0 2}, Var{ArgumentDecl b 0 1}], Undeclared: []}"},
      {"(a, b)", "Scope{Declared: [], Undeclared: [Var{NoDecl a 0 1}, Var{NoDecl b 0 1}]}", ""},
      {"({a, b} = c)",
       "Scope{Declared: [], Undeclared: [Var{NoDecl c 0 1}, Var{NoDecl a 0 1}, Var{NoDecl b 0 "
       "1}]}",
       ""},
      {"({a, b: c}) => a + c", "Scope{Declared: [], Undeclared: []}",
       "Scope{Declared: [Var{ArgumentDecl a 0 2}, Var{ArgumentDecl c 0 2}], Undeclared: []}"},
      // The names in a pattern's default are uses, in the arrow scope.
      {"(a, {b} = {c: [d]}) => 0", "Scope{Declared: [], Undeclared: [Var{NoDecl d 0 1}]}",
       "Scope{Declared: [Var{ArgumentDecl a 0 1}, Var{ArgumentDecl b 0 1}], Undeclared: "
       "[Var{NoDecl d 0 1}]}"},
      {"([a] = [b])", "Scope{Declared: [], Undeclared: [Var{NoDecl b 0 1}, Var{NoDecl a 0 1}]}",
       ""},
      {"async (a, b)",
       "Scope{Declared: [], Undeclared: [Var{NoDecl a 0 1}, Var{NoDecl b 0 1}, "
       "Var{NoDecl async 0 1}]}",
       ""},
      // A parameter default never takes over a later declaration of the body.
      {"function f(a = b) { var b }",
       "Scope{Declared: [Var{FunctionDecl f 0 1}], Undeclared: [Var{NoDecl b 0 1}]}",
       "Scope{Declared: [Var{ArgumentDecl a 0 1}, Var{VariableDecl b 0 1}], Undeclared: "
       "[Var{NoDecl b 0 1}]}"},
      {"(function g() { var g })", "Scope{Declared: [], Undeclared: []}",
       "Scope{Declared: [Var{VariableDecl g 0 2}], Undeclared: []}"},
      {"try {} catch (e) { var e }", "Scope{Declared: [Var{VariableDecl e 0 1}], Undeclared: []}",
       "Scope{Declared: [Var{VariableDecl e 1 1}], Undeclared: [Var{VariableDecl e 0 1}]}"},
      {"try {} catch ({message}) {}", "Scope{Declared: [], Undeclared: []}",
       "Scope{Declared: [Var{CatchDecl message 0 1}], Undeclared: []}"},
      {"for (let i;;) { let i; i }", "Scope{Declared: [], Undeclared: []}",
       "Scope{Declared: [Var{LexicalDecl i 0 1}, Var{LexicalDecl i 0 2}], Undeclared: []}"},
      // Uses inside a function are linked when it closes, or taken over by a later `var`.
      {"var a = 1; function f() { return a + a }",
       "Scope{Declared: [Var{VariableDecl a 0 3}, Var{FunctionDecl f 0 1}], Undeclared: []}",
       "Scope{Declared: [], Undeclared: [Var{VariableDecl a 0 3}]}"},
      {"function f() { x } var x;",
       "Scope{Declared: [Var{FunctionDecl f 0 1}, Var{VariableDecl x 0 2}], Undeclared: []}",
       "Scope{Declared: [], Undeclared: [Var{VariableDecl x 0 2}]}"},
      // A parameter's default reads the later parameters (before they are set); the body's
      // uses are apart from the defaults'.
      {"function f(a = b, b) {}", "Scope{Declared: [Var{FunctionDecl f 0 1}], Undeclared: []}",
       "Scope{Declared: [Var{ArgumentDecl a 0 1}, Var{ArgumentDecl b 0 2}], Undeclared: []}"},
      {"function f({[g(a)]: a}) {}",
       "Scope{Declared: [Var{FunctionDecl f 0 1}], Undeclared: [Var{NoDecl g 0 1}]}",
       "Scope{Declared: [Var{ArgumentDecl a 0 2}], Undeclared: [Var{NoDecl g 0 1}]}"},
      {"function f(o = e) { () => e; var e }",
       "Scope{Declared: [Var{FunctionDecl f 0 1}], Undeclared: [Var{NoDecl e 0 1}]}",
       "Scope{Declared: [Var{ArgumentDecl o 0 1}, Var{VariableDecl e 0 2}], Undeclared: "
       "[Var{NoDecl e 0 1}]}"},
      // A loop body's uses before its own declaration are that declaration.
      {"for (let i;;) { () => i; let i }", "Scope{Declared: [], Undeclared: []}",
       "Scope{Declared: [Var{LexicalDecl i 0 1}, Var{LexicalDecl i 0 2}], Undeclared: []}"},
      {"for (let i;;) { i; () => i }", "Scope{Declared: [], Undeclared: []}",
       "Scope{Declared: [Var{LexicalDecl i 0 3}], Undeclared: []}"},
      // A catch parameter's default does not see the block's declarations.
      {"try {} catch ([y = () => x]) { let x }",
       "Scope{Declared: [], Undeclared: [Var{NoDecl x 0 1}]}",
       "Scope{Declared: [Var{CatchDecl y 0 1}, Var{LexicalDecl x 0 1}], Undeclared: [Var{NoDecl "
       "x 0 1}]}"},
      // `arguments` in a function that does not declare it is its own arguments object.
      {"function t() { var arguments; (function () { arguments }) }",
       "Scope{Declared: [Var{FunctionDecl t 0 1}], Undeclared: []}",
       "Scope{Declared: [Var{VariableDecl arguments 0 1}], Undeclared: []}"},
      {"(function arguments() { arguments })", "Scope{Declared: [], Undeclared: []}",
       "Scope{Declared: [], Undeclared: [Var{NoDecl arguments 0 1}]}"},
      {"function f() { () => arguments; var arguments }",
       "Scope{Declared: [Var{FunctionDecl f 0 1}], Undeclared: []}",
       "Scope{Declared: [Var{VariableDecl arguments 0 2}], Undeclared: []}"},
      // A class expression's name is its own; a static block's `var` stays in the block.
      {"function f() { var Foo = class Foo { static i = new Foo() } }",
       "Scope{Declared: [Var{FunctionDecl f 0 1}], Undeclared: [Var{ExprDecl Foo 0 0}]}",
       "Scope{Declared: [Var{VariableDecl Foo 0 1}], Undeclared: [Var{ExprDecl Foo 0 0}]}"},
      {"function f() { class A { static { var x } } return x }",
       "Scope{Declared: [Var{FunctionDecl f 0 1}], Undeclared: [Var{NoDecl x 0 1}]}",
       "Scope{Declared: [Var{LexicalDecl A 0 1}], Undeclared: [Var{NoDecl x 0 1}]}"},
      // A name written with escapes is the same variable as the plain one.
      {"function f() { var \\u0063; c }",
       "Scope{Declared: [Var{FunctionDecl f 0 1}], Undeclared: []}",
       "Scope{Declared: [Var{VariableDecl c 0 2}], Undeclared: []}"},
      // A function declared in a block belongs to the function in sloppy code, to the block
      // in strict code: a class, a "use strict" body, a module (before its first `import` or
      // `export` too).
      {"function f() { { function g() {} } g }",
       "Scope{Declared: [Var{FunctionDecl f 0 1}], Undeclared: []}",
       "Scope{Declared: [Var{FunctionDecl g 0 2}], Undeclared: []}"},
      {"function f() { \"use strict\"; { function g() {} } g }",
       "Scope{Declared: [Var{FunctionDecl f 0 1}], Undeclared: [Var{NoDecl g 0 1}]}",
       "Scope{Declared: [], Undeclared: [Var{NoDecl g 0 1}]}"},
      {"class A { m() { { function g() {} } g } }",
       "Scope{Declared: [Var{LexicalDecl A 0 1}], Undeclared: [Var{NoDecl g 0 1}]}", ""},
      {"function f() { { function g() {} } g } export {f}",
       "Scope{Declared: [Var{FunctionDecl f 0 2}], Undeclared: [Var{NoDecl g 0 1}]}",
       "Scope{Declared: [], Undeclared: [Var{NoDecl g 0 1}]}"},
      // An import declares its local names like `const`, uses before it included; an export
      // list without `from` uses its local names, one with `from` names another module's.
      {"import {a as b} from \"m\"; b; export let c = b",
       "Scope{Declared: [Var{LexicalDecl b 0 3}, Var{LexicalDecl c 0 1}], Undeclared: []}", ""},
      {"f(d, ns); import d, * as ns from \"m\"",
       "Scope{Declared: [Var{LexicalDecl d 0 2}, Var{LexicalDecl ns 0 2}], Undeclared: "
       "[Var{NoDecl f 0 1}]}",
       ""},
      {"function g() { return x } import {x} from \"m\"",
       "Scope{Declared: [Var{FunctionDecl g 0 1}, Var{LexicalDecl x 0 2}], Undeclared: []}",
       "Scope{Declared: [], Undeclared: [Var{LexicalDecl x 0 2}]}"},
      {"export {x as y, z}; var x; export {x} from \"m\"",
       "Scope{Declared: [Var{VariableDecl x 0 2}], Undeclared: [Var{NoDecl z 0 1}]}", ""},
  };
  for (const ScopeCase &c : cases) {
    Program p(c.src);
    ASSERT_TRUE(p.ok()) << c.src << ": " << p.errLine();
    EXPECT_EQ(p.tree().Scope.String(), c.global) << c.src;
    if (c.inner.empty()) continue;
    const Scope *inner = nullptr;
    for (IStmt s : p.tree().List) {
      IExpr e = isa<ExprStmt>(s) ? cast<ExprStmt>(s)->Value : nullptr;
      if (GroupExpr *g = dyn_cast<GroupExpr>(e)) e = g->X;
      if (FuncDecl *f = dyn_cast<FuncDecl>(s)) inner = &f->Body.Scope;
      if (FuncDecl *f = dyn_cast<FuncDecl>(e)) inner = &f->Body.Scope;
      if (ArrowFunc *f = dyn_cast<ArrowFunc>(e)) inner = &f->Body.Scope;
      if (TryStmt *t = dyn_cast<TryStmt>(s)) inner = &t->Catch->Scope;
      if (ForStmt *f = dyn_cast<ForStmt>(s)) inner = &f->Body->Scope;
      if (inner != nullptr) break;
    }
    ASSERT_NE(inner, nullptr) << c.src;
    EXPECT_EQ(inner->String(), c.inner) << c.src;
  }
}

TEST(ParserTest, NestingLimits) {
  const std::string stmts = "too many nested statements";
  const std::string exprs = "too many nested expressions";
  auto message = [](const std::string &src) {
    Program p(src);
    if (p.ok()) return std::string("ok");
    const auto *e = static_cast<const lexbase::Error *>(p.err().get());
    return e->Message;
  };
  // 1000 levels of each kind are accepted, 1001 are not.
  EXPECT_EQ(message(repeat("{", 1000) + repeat("}", 1000)), "ok");
  EXPECT_EQ(message(repeat("{", 1001) + repeat("}", 1001)), stmts);
  EXPECT_EQ(message(repeat("if (a) ", 999) + ";"), "ok");
  EXPECT_EQ(message(repeat("if (a) ", 1000) + ";"), stmts);
  EXPECT_EQ(message(repeat("[", 1000) + repeat("]", 1000)), "ok");
  EXPECT_EQ(message(repeat("[", 1001) + repeat("]", 1001)), exprs);
  EXPECT_EQ(message(repeat("(", 1000) + "a" + repeat(")", 1000)), "ok");
  EXPECT_EQ(message(repeat("(", 1001) + "a" + repeat(")", 1001)), exprs);
  // A name or literal item of a list sits one level below the list, as any operand does.
  EXPECT_EQ(message(repeat("[", 999) + "1" + repeat("]", 999)), "ok");
  EXPECT_EQ(message(repeat("[", 1000) + "1" + repeat("]", 1000)), exprs);
  EXPECT_EQ(message(repeat("[", 999) + "0, 1, 'a'" + repeat("]", 999)), "ok");
  EXPECT_EQ(message(repeat("[", 998) + "0, 1, 2 + 3" + repeat("]", 998)), "ok");
  EXPECT_EQ(message(repeat("[", 999) + "0, 1, 2 + 3" + repeat("]", 999)), exprs);
  EXPECT_EQ(message(repeat("f(", 1000) + "a" + repeat(")", 1000)), "ok");
  EXPECT_EQ(message(repeat("f(", 1001) + "a" + repeat(")", 1001)), exprs);
  // A chain is no nesting, however long: binary operators down their left operand, member
  // accesses, calls and tagged templates down their object, `else if` down the `else`. Nor is
  // a comma sequence.
  const int chain = 100000;
  for (const char *link : {"+a", "||a", "??a", "*a-a", ".b", "[0]", "?.b", ".b()", "()", "`x`"})
    EXPECT_EQ(message("x = a" + repeat(link, chain)), "ok") << link;
  EXPECT_EQ(message(repeat("if (a) b; else ", chain) + "c;"), "ok");
  EXPECT_EQ(message("a" + repeat(",a", chain)), "ok");
  // Inside the deepest accepted nesting a chain still fits; its operands nest one level more.
  EXPECT_EQ(message(repeat("(", 1000) + "a" + repeat(".b()", chain) + repeat(")", 1000)), "ok");
  EXPECT_EQ(message(repeat("(", 999) + "a" + repeat("+a", chain) + repeat(")", 999)), "ok");
  EXPECT_EQ(message(repeat("(", 1000) + "a+a" + repeat(")", 1000)), exprs);
  EXPECT_EQ(message(repeat("if (a) ", 998) + repeat("if (a) b; else ", chain) + "c;"), "ok");
  EXPECT_EQ(message(repeat("if (a) ", 999) + repeat("if (a) b; else ", chain) + "c;"), stmts);
  // What nests keeps its limits: right-associative operators, conditionals, unary operators.
  EXPECT_EQ(message("x = " + repeat("a = ", 1000) + "a"), exprs);
  EXPECT_EQ(message("x = " + repeat("a ** ", 1000) + "a"), exprs);
  EXPECT_EQ(message("x = " + repeat("a ? a : ", 1000) + "a"), exprs);
  EXPECT_EQ(message("x = " + repeat("!", 1000) + "a"), exprs);
  // Statements and expressions together are bounded as well, as function bodies start the
  // expression count again.
  EXPECT_EQ(
      message(repeat("{", 999) + repeat("(", 400) + "a" + repeat(")", 400) + repeat("}", 999)),
      "ok");
  EXPECT_EQ(
      message(repeat("{", 999) + repeat("(", 600) + "a" + repeat(")", 600) + repeat("}", 999)),
      exprs);

  // Inputs far deeper than any limit end in the nesting error, not in a stack overflow.
  const int n = 100000;
  EXPECT_EQ(message(repeat("(", n) + "a" + repeat(")", n)), exprs);
  EXPECT_EQ(message(repeat("[", n) + repeat("]", n)), exprs);
  EXPECT_EQ(message("x = " + repeat("{a:", n) + "1" + repeat("}", n)), exprs);
  EXPECT_EQ(message(repeat("{", n) + repeat("}", n)), stmts);
  EXPECT_EQ(message(repeat("if (a) ", n) + ";"), stmts);
  EXPECT_EQ(message(repeat("a => ", n) + "a"), exprs);
  EXPECT_EQ(message(repeat("() => {", n) + repeat("}", n)), stmts);
  EXPECT_EQ(message("let " + repeat("[", n) + "a" + repeat("]", n) + " = b"), exprs);
  EXPECT_EQ(message(repeat("({m(){", n) + repeat("}})", n)), stmts);
  std::string mixed = "a";
  for (int i = 0; i < 500; i++)
    mixed = repeat("(", 300) + "function(){" + mixed + "}" + repeat(")", 300);
  EXPECT_EQ(message(mixed), exprs);
}

// A chain is built as a spine down the left operand or the `else`, one node per link.
// Lists are built on a stack shared by all lists of their element type: a list read inside
// another of the same type must not disturb it, and a huge one must stay whole when it moves
// to the arena with inner lists still being read on top of it.
TEST(ParserTest, ListsInsideListsOfTheSameKind) {
  expectRenderings({
      {"f(a, g(b, h(c), d), e)", "Stmt(f(a, (g(b, (h(c)), d)), e))"},
      {"switch (x) { case 1: switch (y) { case 2: a; b } c; default: d }",
       "Stmt(switch x Clause(case 1 Stmt(switch y Clause(case 2 Stmt(a) Stmt(b))) Stmt(c)) "
       "Clause(default Stmt(d)))"},
      {"function f(a, [b, c] = [d], {e, f: [g]}) { var h = 1, [i] = j; { k; l } m }",
       "Decl(function f Params(Binding(a), Binding([ Binding(b), Binding(c) ] = [d]), "
       "Binding({ Binding(e), f: Binding([ Binding(g) ]) })) Stmt({ Decl(var Binding(h = 1) "
       "Binding([ Binding(i) ] = j)) Stmt({ Stmt(k) Stmt(l) }) Stmt(m) }))"},
      {"o = {a: {b: 1, c: {d}}, e: 2, ...f}", "Stmt(o={a: {b: 1, c: {d}}, e: 2, ...f})"},
      {"a, (b, (c, d), e), f = (g, h)", "Stmt(a,((b,((c,d)),e)),(f=((g,h))))"},
  });
  // Enough arguments to pass the size at which a list moves to the arena, each holding a
  // list of its own.
  const int n = 40000;
  std::string src = "f(";
  for (int i = 0; i < n; i++)
    src += "g(x" + std::to_string(i) + ", y),";
  src += "z)";
  Program p(src);
  ASSERT_TRUE(p.ok());
  const ArenaVec<Arg> &args = cast<CallExpr>(p.expr())->Args.List;
  ASSERT_EQ(args.size(), uint32_t(n + 1));
  for (int i = 0; i < n; i++) {
    const ArenaVec<Arg> &inner = cast<CallExpr>(args[i].Value())->Args.List;
    ASSERT_EQ(inner.size(), 2u) << i;
    ASSERT_EQ(cast<Var>(inner[0].Value())->Data, std::string("x").append(std::to_string(i))) << i;
  }
  EXPECT_EQ(args[n].Value().String(), "z");
  // A short list takes no more room than its elements.
  EXPECT_EQ(cast<CallExpr>(args[0].Value())->Args.List.capacity(), 2u);

  // The same for a comma sequence, whose elements are sequences of their own.
  std::string seq;
  for (int i = 0; i < n; i++)
    seq += "(x" + std::to_string(i) + ", y), ";
  seq += "z";
  Program q(seq);
  ASSERT_TRUE(q.ok());
  const ArenaVec<IExpr> &items = cast<CommaExpr>(q.expr())->List;
  ASSERT_EQ(items.size(), uint32_t(n + 1));
  for (int i = 0; i < n; i++) {
    const ArenaVec<IExpr> &inner = cast<CommaExpr>(cast<GroupExpr>(items[i])->X)->List;
    ASSERT_EQ(inner.size(), 2u) << i;
    ASSERT_EQ(cast<Var>(inner[0])->Data, "x" + std::to_string(i)) << i;
  }
  EXPECT_EQ(items[n].String(), "z");
  EXPECT_EQ(cast<CommaExpr>(cast<GroupExpr>(items[0])->X)->List.capacity(), 2u);
}

TEST(ParserTest, ChainShapes) {
  const int n = 100000;
  Program binary("x = a" + repeat("+a", n));
  ASSERT_TRUE(binary.ok()) << binary.errLine();
  IExpr e = cast<BinaryExpr>(cast<ExprStmt>(binary.tree().List[0])->Value)->Y;
  int links = 0;
  for (; isa<BinaryExpr>(e); e = cast<BinaryExpr>(e)->X)
    links++;
  EXPECT_EQ(links, n);
  // Rendered without recursion along the spine: one "(" and one "+a)" per link.
  EXPECT_EQ(binary.render().size(), Program("x = a+a").render().size() + 4 * (n - 1));

  Program members("a" + repeat(".b()", n));
  ASSERT_TRUE(members.ok()) << members.errLine();
  e = cast<ExprStmt>(members.tree().List[0])->Value;
  for (links = 0; isa<CallExpr>(e); e = cast<DotExpr>(cast<CallExpr>(e)->X)->X)
    links++;
  EXPECT_EQ(links, n);

  Program elseIfs(repeat("if (a) b; else ", n) + "c;");
  ASSERT_TRUE(elseIfs.ok()) << elseIfs.errLine();
  ASSERT_EQ(elseIfs.tree().List.size(), 1u);
  IStmt s = elseIfs.tree().List[0];
  for (links = 0; isa<IfStmt>(s); s = cast<IfStmt>(s)->Else)
    links++;
  EXPECT_EQ(links, n);
  EXPECT_EQ(Program("if (a) b; else if (c) d; else e;").render(),
            "Stmt(if a Stmt(b) else Stmt(if c Stmt(d) else Stmt(e)))");
  // As after any statement, a ";" on the same line belongs to each statement that ends there:
  // `d`, the inner `if` and the outer one.
  EXPECT_EQ(Program("if (a) b; else if (c) d;;;;").render(),
            "Stmt(if a Stmt(b) else Stmt(if c Stmt(d))) Stmt()");
}

TEST(ParserTest, CanonicalNumbers) {
  for (std::string_view b : {"0", "1", "10", "1.5", "123456789", "12.000001",
                             "100000000000000000000" /* 1e20 is still written out */})
    EXPECT_TRUE(IsCanonicalNumber(b)) << b;
  for (std::string_view b : {"1.50", ".5", "1.", "01", "00", "1.0", "0.5", "1e3", "-1", "", "a",
                             "9007199254740993" /* the nearest double is ...992 */,
                             "1000000000000000000000" /* 1e21 is written with an exponent */})
    EXPECT_FALSE(IsCanonicalNumber(b)) << b;
}

TEST(ParserTest, Corpus) {
  const char *files[] = {
      "node_modules/typescript/lib/typescript.js",
      "node_modules/three/build/three.core.js",
      "node_modules/three/build/three.module.js",
  };
  int found = 0;
  for (const char *rel : files) {
    std::string src;
    if (!corpus::ReadFile(corpus::Dir() + "/" + rel, &src)) continue;
    found++;
    Program p(src);
    EXPECT_TRUE(p.ok()) << rel << ": " << p.errLine();
  }
  if (found == 0)
    GTEST_SKIP() << "no corpus in " << corpus::Dir() << "; run scripts/fetch-corpus.sh";
}

} // namespace
} // namespace jssyntax
