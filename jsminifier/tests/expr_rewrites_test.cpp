#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "jsminifier/expr_rewrites.h"
#include "jsminifier/minifier.h"
#include "jssyntax/parser.h"
#include "lexbase/input.h"
#include "lexbase/io.h"
#include "registry/registry.h"

namespace jsminifier {
namespace {

struct Case {
  const char *in;
  const char *want;
};

// Minifies `src` whole with the options `o`; a failure is reported and gives "".
std::string minify(std::string_view src, const Minifier &o = Minifier{}) {
  lexbase::Reader r(src);
  lexbase::Buffer out;
  registry::M m = registry::New();
  if (lexbase::Err err = o.Minify(m, out, r, nullptr)) {
    ADD_FAILURE() << src << "\n" << err->Text();
    return "";
  }
  return out.Bytes();
}

void expectAll(std::initializer_list<Case> cases, const Minifier &o = Minifier{}) {
  for (const Case &c : cases)
    EXPECT_EQ(minify(c.in, o), c.want) << c.in;
}

// ---------------------------------------------------------------------------------------------
// Negations

TEST(ExprRewrites, Negations) {
  expectAll({
      {"x = !(a == b)", "x=a!=b"},
      {"x = !(a !== b)", "x=a===b"},
      {"x = !!!(a === b)", "x=a!==b"},
      {"x = !!(a < b)", "x=a<b"},
      {"x = !!(a in b)", "x=a in b"},
      {"x = !!(!a && b < c)", "x=!a&&b<c"},
      {"x = !!a", "x=!!a"},
      {"x = !!(a ?? b)", "x=!!(a?\?b)"},
      // `<` is not the negation of `>=`: NaN compares false both ways.
      {"x = !(a < b)", "x=!(a<b)"},
      // De Morgan, only where it pays.
      {"!(a && b)", "!a||!b"},
      {"!(a || b)", "!a&&!b"},
      {"!(a && b) && c", "!(a&&b)&&c"},
      {"!(a + b || c)", "!(a+b||c)"},
      {"!(a == b && c == d)", "a!=b||c!=d"},
      {"!(!a && b)", "!!a||!b"},
      {"x = !((a || b) && c)", "x=!a&&!b||!c"},
      // The inner `!(!a||b+c)` would keep its parentheses: the outer rewrite gains nothing.
      {"x = !((!a || b + c) && d >= e)", "x=!((!a||b+c)&&d>=e)"},
      {"x = !((a == b || c) && d)", "x=a!=b&&!c||!d"},
      {"x = !(a && b) + 1", "x=!(a&&b)+1"},
      {"if (!(a && b)) c()", "a&&b||c()"},
  });
}

// ---------------------------------------------------------------------------------------------
// Conditionals

TEST(ExprRewrites, KnownConditions) {
  expectAll({
      {"!a ? b : c", "a?c:b"},
      {"!!(a < b) ? c : d", "a<b?c:d"},
      {"0 ? a : b", "b"},
      {"'x' ? a : b", "a"},
      {"'' ? a : b", "b"},
      {"void 0 ? a : b", "b"},
      {"undefined ? a : b", "b"},
      {"NaN ? a : b", "b"},
      {"null ? a : b", "b"},
      {"!1 ? a : b", "b"},
      {"0x0 ? a : b", "b"},
      {"0xe ? a : b", "a"},
      {"0b0 ? a : b", "b"},
      {"0n ? a : b", "b"},
      {"1e5 ? a : b", "a"},
      {"0e5 ? a : b", "b"},
      {"0.000 ? a : b", "b"},
      {"1_000 ? a : b", "a"},
      // Too small for a double: the value is zero.
      {"1e-400 ? a : b", "b"},
      {"1e-5 ? a : b", "a"},
      // A string of nothing but a line continuation is empty.
      {"'\\\n' ? a : b", "b"},
      {"'\\n' ? a : b", "a"},
      // Only the globals have known values: a parameter called undefined or NaN holds anything.
      {"function f(undefined, NaN) { return [undefined ? a : b, NaN ? a : b] }",
       "function f(e,t){return[e?a:b,t?a:b]}"},
      {"let undefined = 1; x = undefined ? a : b", "let undefined=1;x=undefined?a:b"},
      // `void` of something that may have effects is not a known undefined.
      {"void f() ? a : b", "void f()?a:b"},
      {"/re/ ? a : b", "/re/?a:b"},
      // A string alone at the start of a statement would be a directive. (A declaration
      // after it keeps the statement apart.)
      {"function f() { 0 ? a : 'use strict'; var x = this; return x }",
       "function f(){0?a:\"use strict\";var e=this;return e}"},
      {"function f() { (1 ? 'use strict' : a); var x = this; return x }",
       "function f(){1?\"use strict\":a;var e=this;return e}"},
      {"x = 0 ? a : 'use strict'", "x=\"use strict\""},
  });
}

TEST(ExprRewrites, ConditionReused) {
  expectAll({
      {"x = a ? a : b", "x=a||b"},
      {"x = a ? b : a", "x=a&&b"},
      {"x = a ? (b, c) : a", "x=a&&(b,c)"},
      {"x = (a = f()) ? a : b", "x=(a=f())||b"},
      {"x = (f(), a) ? a : b", "x=(f(),a)||b"},
      // An assignment as the other branch would need parentheses: left as it is.
      {"x = a ? a : b = c", "x=a?a:b=c"},
      {"x = a ? b = c : a", "x=a?b=c:a"},
      {"x = a ? a : b ? c : d", "x=a?a:b?c:d"},
      {"x = a.b ? a.b : c", "x=a.b?a.b:c"},
      // Equal branches: the condition is still evaluated.
      {"x = c ? y : y", "x=(c,y)"},
      {"c ? y : y", "c,y"},
      {"x = (a, b) ? y : y", "x=(a,b,y)"},
      {"x = a ? b ? c : d : d", "x=a&&b?c:d"},
      {"x = a || b ? c ? d : e : e", "x=(a||b)&&c?d:e"},
      {"(a, b) ? c : d", "a,b?c:d"},
      {"x = (a, b) ? c : d", "x=(a,b)?c:d"},
  });
}

TEST(ExprRewrites, BooleanBranches) {
  expectAll({
      {"x = c ? true : false", "x=!!c"},
      {"x = (a < b) ? !0 : !1", "x=a<b"},
      {"x = c ? false : true", "x=!c"},
      {"x = a == b ? false : true", "x=a!=b"},
      {"x = c ? !0 : d", "x=!!c||d"},
      {"x = c ? d : !0", "x=!c||d"},
      {"x = c ? !1 : d", "x=!c&&d"},
      {"x = c ? d : !1", "x=!!c&&d"},
      {"x = a < b ? !0 : d = e", "x=a<b||(d=e)"},
      {"x = (a, b) ? !0 : d", "x=!!(a,b)||d"},
      // Where the condition or the other branch would need parentheses it had no need of
      // before, the rewrite is longer and the conditional stays.
      {"x = c ? !0 : d = e", "x=c?!0:d=e"},
      {"x = a || b ? !0 : d", "x=a||b?!0:d"},
      {"x = a + b ? d : !1", "x=a+b?d:!1"},
      {"x = a + b ? !1 : d", "x=a+b?!1:d"},
      {"x = a.b ? !1 : d", "x=!a.b&&d"},
      {"x = a && b ? !1 : !0", "x=!a||!b"},
      // `!""` is true and `!"a"` false, as values of their own.
      {"x = c ? !'' : !'a'", "x=!!c"},
      // A truthy number is not `true`.
      {"x = c ? 1 : 0", "x=c?1:0"},
  });
}

TEST(ExprRewrites, NullishAndOptionalChains) {
  expectAll({
      {"x = a != null ? a : b", "x=a??b"},
      {"x = a == null ? b : a", "x=a??b"},
      {"x = a === undefined || a === null ? b : a", "x=a??b"},
      {"x = a !== null && a !== void 0 ? a : b || c", "x=a?\?(b||c)"},
      {"x = a != null ? a : b ? c : d", "x=a?\?(b?c:d)"},
      {"x = a != null ? a.b : void 0", "x=a?.b"},
      {"x = a != null ? a.b.c : undefined", "x=a?.b.c"},
      {"x = a == null ? undefined : a()", "x=a?.()"},
      {"x = a != null ? a[0].b() : void 0", "x=a?.[0].b()"},
      {"x = a != null ? a.b : c", "x=a!=null?a.b:c"},
      {"x = a != null ? b.c : void 0", "x=a!=null?b.c:void 0"},
      {"x = a != null ? a.b : void f()", "x=a!=null?a.b:void f()"},
      // An optional chain cannot hold a tagged template.
      {"x = a != null ? a.b`t` : void 0", "x=a!=null?a.b`t`:void 0"},
      {"x = a != null ? a`t` : void 0", "x=a!=null?a`t`:void 0"},
      // A local undefined may hold anything.
      {"function f(undefined) { return a != null ? a.b : undefined }",
       "function f(e){return a!=null?a.b:e}"},
  });
  Minifier es2019;
  es2019.Version = 2019;
  expectAll(
      {
          {"x = a != null ? a : b", "x=a!=null?a:b"},
          {"x = a != null ? a.b : void 0", "x=a!=null?a.b:void 0"},
      },
      es2019);
}

TEST(ExprRewrites, UndefinedOrNullTests) {
  expectAll({
      {"x = a === undefined || a === null", "x=a==null"},
      {"x = null === a || void 0 === a", "x=a==null"},
      {"x = a == null || a === void 0", "x=a==null"},
      {"x = a !== void 0 && a !== null", "x=a!=null"},
      {"x = a == undefined", "x=a==null"},
      {"x = a != undefined", "x=a!=null"},
      {"x = a === null || a === null", "x=a===null||a===null"},
      {"x = a === undefined || b === null", "x=a===void 0||b===null"},
      {"x = a === undefined && a === null", "x=a===void 0&&a===null"},
      {"x = a === undefined", "x=a===void 0"},
      {"function f(undefined) { return a === undefined || a === null }",
       "function f(e){return a===e||a===null}"},
  });
}

TEST(ExprRewrites, SameCallee) {
  expectAll({
      {"x = c ? f(a) : f(b)", "x=f(c?a:b)"},
      {"x = a.b < 1 ? f(a) : f(b)", "x=f(a.b<1?a:b)"},
      {"x = c ? f(!0) : f(!1)", "x=f(!!c)"},
      {"x = c ? f(a) : g(b)", "x=c?f(a):g(b)"},
      {"x = c ? f(a, b) : f(c)", "x=c?f(a,b):f(c)"},
      {"x = c ? f(...a) : f(b)", "x=c?f(...a):f(b)"},
      {"x = c ? o.f(a) : o.f(b)", "x=c?o.f(a):o.f(b)"},
      {"x = c ? f?.(a) : f?.(b)", "x=c?f?.(a):f?.(b)"},
      // The callee is read before the condition runs: only a condition that merely reads may
      // stand there.
      {"x = (f = g) ? f(1) : f(2)", "x=(f=g)?f(1):f(2)"},
      {"x = (f.h = g) ? f(1) : f(2)", "x=(f.h=g)?f(1):f(2)"},
      {"x = h() ? f(1) : f(2)", "x=h()?f(1):f(2)"},
      {"x = new H ? f(1) : f(2)", "x=new H?f(1):f(2)"},
      {"x = i++ ? f(1) : f(2)", "x=i++?f(1):f(2)"},
      {"x = t`s` ? f(1) : f(2)", "x=t`s`?f(1):f(2)"},
      {"x = delete o.p ? f(1) : f(2)", "x=delete o.p?f(1):f(2)"},
      {"async function g() { return await p ? f(1) : f(2) }",
       "async function g(){return await p?f(1):f(2)}"},
  });
}

// A conditional in parentheses whose value is called, tagged, deleted, asked its type or used
// as an object keeps being a value: a bare member access there would be a reference.
TEST(ExprRewrites, ParenthesizedValues) {
  expectAll({
      {"x = (1 ? o.f : g)()", "x=(1?o.f:g)()"},
      {"x = ((1 ? o.f : g))()", "x=(1?o.f:g)()"},
      {"x = (0 ? g : o.f)`t`", "x=(0?g:o.f)`t`"},
      {"x = delete (1 ? o.f : g)", "x=delete(1?o.f:g)"},
      {"x = typeof (1 ? q : g)", "x=typeof(1?q:g)"},
      {"x = (a != null ? a.b : void 0).c", "x=(a!=null?a.b:void 0).c"},
      {"x = (a != null ? a.b : void 0)()", "x=(a!=null?a.b:void 0)()"},
      {"x = new (a != null ? a.b : void 0)", "x=new(a!=null?a.b:void 0)"},
      // Where only the value counts the rewrites go on.
      {"x = (1 ? o.f : g) + 1", "x=o.f+1"},
      {"x = (a != null ? a.b : void 0) + 1", "x=a?.b+1"},
      {"x = (1 ? f() : g)()", "x=(1?f():g)()"},
      {"x = (1 ? 'a' : g).length", "x=\"a\".length"},
      {"x = (a != null ? a : b).c", "x=(a?\?b).c"},
      {"x = (c ? !0 : !1).x", "x=(!!c).x"},
      {"x = (c ? y : y)()", "x=(c,y)()"},
      {"x = ((a, b) ? c : d)", "x=(a,b?c:d)"},
  });
}

// ---------------------------------------------------------------------------------------------
// Concatenation

TEST(ExprRewrites, MergedStrings) {
  expectAll({
      {"x = 'a' + 'b' + 'c'", "x=\"abc\""},
      {"x = y + 'a' + \"b\"", "x=y+\"ab\""},
      {"x = 'a' + y + 'b'", "x=\"a\"+y+\"b\""},
      {"x = (y - '1') + '2'", "x=y-\"1\"+\"2\""},
      {"x = 'a' + 1 + 'b'", "x=\"a\"+1+\"b\""},
      {"x = 1 + 2 + 'c'", "x=1+2+\"c\""},
      {"x = 1 + 'b' + 'c'", "x=1+\"bc\""},
      {"x = 'a' + 'b' + y + 'c' + 'd'", "x=\"ab\"+y+\"cd\""},
      {"x = 'a' + ('b' + 'c')", "x=\"a\"+\"bc\""},
      // Quotes of the other kind meet: the writer picks the quote and escapes.
      {"x = 'a\"' + \"b'\"", "x=`a\"b'`"},
      {"x = 'it' + \"'s\"", "x=\"it's\""},
      // A digit may not join an escape that ends the left piece.
      {"x = '\\0' + '1'", "x=\"\\0\"+\"1\""},
      {"x = '\\0' + 'a'", "x=\"\\0a\""},
      {"x = '\\\\0' + '1'", "x=\"\\\\01\""},
      {"x = '<' + '/script>'", "x=\"<\\/script>\""},
      {"x = ('a' + 'b').length", "x=\"ab\".length"},
      // A statement that became one string would be a directive. (A declaration after it
      // keeps the statement apart.)
      {"function f() { 'use ' + 'strict'; var x = this; return x }",
       "function f(){\"use \"+\"strict\";var e=this;return e}"},
      {"function f() { ('use ' + 'strict'); var x = this; return x }",
       "function f(){\"use \"+\"strict\";var e=this;return e}"},
      // Joined with the statement after it, it is no string statement any more.
      {"function f() { 'a' + 'b'; 'use strict'; return this }",
       "function f(){return\"ab\",\"use strict\",this}"},
  });
  // A run of more than 50 literals is merged only as far as the bound reaches from the left.
  std::string chain = "x = 'p'";
  for (int i = 0; i < 59; i++)
    chain += " + 'p'";
  std::string want = "x=\"" + std::string(51, 'p') + "\"";
  for (int i = 0; i < 9; i++)
    want += "+\"p\"";
  EXPECT_EQ(minify(chain), want);
}

// ---------------------------------------------------------------------------------------------
// Analyses

// The first expression statement of `src`.
struct parsedExpr {
  lexbase::Input input;
  jssyntax::ParseResult parsed;
  jssyntax::IExpr expr;

  explicit parsedExpr(std::string_view src)
      : input(lexbase::NewInputBytes(src)), parsed(jssyntax::Parse(input, jssyntax::Options{})) {
    if (parsed.Err) {
      ADD_FAILURE() << src << "\n" << parsed.Err->Text();
      return;
    }
    if (parsed.Tree->List.empty()) return;
    if (auto *s = jssyntax::dyn_cast<jssyntax::ExprStmt>(parsed.Tree->List[0])) expr = s->Value;
  }
};

TEST(ExprRewrites, SideEffects) {
  struct Row {
    const char *src;
    bool effects;
  };
  for (const Row &r : std::initializer_list<Row>{
           {"(f() + 1)", true},
           {"(a + 1)", true},
           {"(a = 1)", true},
           {"(a++)", true},
           {"(delete a.b)", true},
           {"(t`x`)", true},
           {"([1, , 2])", true},
           {"(new A)", true},
           {"(1 + 2)", false},
           {"(1, 2)", false},
           {"(!0)", false},
           {"(void 0)", false},
           {"({a: 1})", false},
           {"({[1]: 2})", false},
           {"({[k]: 2})", true},
           {"([1, 2])", false},
           {"([...'ab'])", false},
           {"([...[1]])", true},
           {"(function () {})", false},
           {"(() => {})", false},
           {"(`a${1}b${'c'}`)", false},
           {"(`a${b}`)", true},
           {"(1 ? 2 : 3)", false},
           // Converting an object may run its own valueOf or toString.
           {"({valueOf: () => 1}) + 1", true},
           {"(-[1])", true},
           {"(`${{}}`)", true},
           {"({} === 1)", false},
           // BigInt arithmetic throws when mixed with numbers, unary plus always.
           {"(1n + 1)", true},
           {"(+1n)", true},
           {"(-1n)", false},
           {"(1n < 1)", false},
           // `in` and `instanceof` throw unless the right side is a fitting object.
           {"('a' in {})", true},
           // A class runs code when defined if it has a heritage, a computed member name, a
           // static field initializer or a static block.
           {"(class {})", false},
           {"(class { m() { f() } x = f(); static y })", false},
           {"(class extends B {})", true},
           {"(class { [k]() {} })", true},
           {"(class { [k] = 1 })", true},
           {"(class { static x = 1 })", true},
           {"(class { static { f() } })", true},
       }) {
    parsedExpr p(r.src);
    ASSERT_TRUE(p.expr) << r.src;
    EXPECT_EQ(hasSideEffects(p.expr), r.effects) << r.src;
  }
}

TEST(ExprRewrites, Truthiness) {
  struct Row {
    const char *src;
    bool ok;
    bool falsy;
  };
  for (const Row &r : std::initializer_list<Row>{
           {"0", true, true},
           {"-0", false, false}, // not peeled: a negation is not judged
           {"!0", true, false},
           {"!!''", true, true},
           {"((0))", true, true},
           {"'0'", true, false},
           {"0.0e10", true, true},
           {"0o0", true, true},
           {"0x0n", true, true},
           {"1n", true, false},
           {"null", true, true},
           {"undefined", true, true},
           {"void 0", true, true},
           {"NaN", true, true},
           {"Infinity", false, false},
           {"this", false, false},
           {"a", false, false},
           {"[]", false, false},
       }) {
    parsedExpr p(r.src);
    ASSERT_TRUE(p.expr) << r.src;
    truthiness t = isFalsy(p.expr);
    EXPECT_EQ(t.ok, r.ok) << r.src;
    EXPECT_EQ(t.falsy, r.falsy) << r.src;
  }
}

} // namespace
} // namespace jsminifier
