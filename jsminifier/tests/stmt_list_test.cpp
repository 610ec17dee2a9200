// The statement-list optimizer, through whole minifications: source in, exact output out. Every
// output must parse again. Names at the top level stay as written; inside functions they are
// renamed, which the expected outputs show.

#include <gtest/gtest.h>

#include <algorithm>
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

// Minifies `src` whole with default options; a failure is reported and gives "". The output
// must parse again.
std::string minify(std::string_view src) {
  lexbase::Reader r(src);
  lexbase::Buffer out;
  registry::M m = registry::New();
  if (lexbase::Err err = Minifier{}.Minify(m, out, r, nullptr)) {
    ADD_FAILURE() << src << "\n" << err->Text();
    return "";
  }
  EXPECT_TRUE(Reparses(out.Bytes())) << src;
  return out.Bytes();
}

void expectAll(std::initializer_list<Case> cases) {
  for (const Case &c : cases)
    EXPECT_EQ(minify(c.in), c.want) << c.in;
}

TEST(StmtList, IfFolding) {
  expectAll({
      {"if (a) b()", "a&&b()"},
      {"if (!a) b()", "a||b()"},
      {"if (a); else b()", "a||b()"},
      {"if (a) {} else b()", "a||b()"},
      {"if (!a) b(); else c()", "a?c():b()"},
      {"if (a) b = 1", "a&&(b=1)"},
      {"if (!a) b = 1; else c = 2", "a?c=2:b=1"},
      {"if (a, b) c()", "a,b&&c()"},
      {"if (a) if (b) c(); else d(); else e()", "a?b?c():d():e()"},
      {"if (a) b(); else if (c) d()", "a?b():c&&d()"},
      // Nested conditions join when the inner `if` stays one.
      {"if (a) if (b) for (;;);", "if(a&&b)for(;;);"},
      // Nothing left: the condition alone when reading it may do something.
      {"if (a) {}", "a"},
      {"if (f()) {} else {}", "f()"},
      {"if (1) {}", ""},
      {"if (a) {} else if (b) {}", "a||b"},
      // Both branches return or throw.
      {"function f() { if (a) return b; else return c }", "function f(){return a?b:c}"},
      {"function f() { if (a) throw b; else throw c }", "function f(){throw a?b:c}"},
      {"function f() { if (b) g(); else if (a) return; else return; h() }",
       "function f(){if(b)g();else return a,void 0;h()}"},
      {"function f() { if (a) return b; else return }", "function f(){if(a)return b}"},
      {"function f() { if (a) debugger; else return }", "function f(){if(a)debugger;else return}"},
      // The branches of an `if` that keeps an `else` are written as the rules for dangling
      // `else` need.
      {"if (a) { if (b) for (;;); } else c()", "if(a){if(b)for(;;);}else c()"},
      {"if (a) { if (b) c() } else d()", "a?b&&c():d()"},
      {"function g() { if (a) { if (b) { c(); return } else {} } else e() }",
       "function g(){if(a){if(b){c();return}}else e()}"},
  });
}

TEST(StmtList, JoinedStatements) {
  expectAll({
      {"a(); b(); c()", "a(),b(),c()"},
      {"function f() { a(); return b }", "function f(){return a(),b}"},
      {"function f() { a(); throw b }", "function f(){throw a(),b}"},
      {"x(); if (y) for (;;);", "if(x(),y)for(;;);"},
      {"x(); switch (y) {}", "switch(x(),y){}"},
      {"x(); with (o) y()", "with(x(),o)y()"},
      {"x = 0; for (; x < 5; x++) f()", "for(x=0;x<5;x++)f()"},
      {"a = 1; while (a < 5) a++", "for(a=1;a<5;)a++"},
      {"a(); for (i = 0;;);", "for(a(),i=0;;);"},
      // A `let` head makes its variable afresh for every turn: nothing goes into it.
      {"a(); for (let i;;);", "a();for(let e;;);"},
      {"let i = 0; for (; i < 3; i++) g(() => i)", "let i=0;for(;i<3;i++)g(()=>i)"},
      // What would begin a declaration or a block only at the start of a statement.
      {"a(); (function () {})()", "a(),function(){}()"},
      {"a(); ({}).x = 1", "a(),{}.x=1"},
      {"a(); (class {})", "a(),class{}"},
      {"a(); (let)[0] = 1", "a(),let[0]=1"},
      // Nothing joins a labelled statement, a declaration or a `do` loop.
      {"a(); b: c()", "a();e:c()"},
      {"a(); class B {}", "a();class B{}"},
      {"a(); function g() {} b()", "a();function g(){}b()"},
      {"x(); do; while (y)", "x();do;while(y)"},
  });
}

TEST(StmtList, Declarations) {
  expectAll({
      {"let a = 1; let b = 2; const c = 3; const d = 4", "let a=1,b=2;const c=3,d=4"},
      {"var a = 1; let b = 2", "var a=1;let b=2"},
      {"function f() { var a; a = 5; return a }", "function f(){var e=5;return e}"},
      {"function f() { a = 1; var a; return a }", "function f(){var e=1;return e}"},
      {"function f() { var a, b; a = 1; b = 2; c(); return a + b }",
       "function f(){var e=1,t=2;return c(),e+t}"},
      // Only variables of this function are drawn into its declaration.
      {"function f() { var b; a = 1; return b }", "function f(){var e;return a=1,e}"},
      // A `var` goes into a `for` head without a declaration or with a `var` one...
      {"function f() { var a = 1; for (;;); }", "function f(){for(var e=1;;);}"},
      {"var i = 0; for (; i < 3; i++) g(() => i)", "for(var i=0;i<3;i++)g(()=>i)"},
      {"function f() { var a = 1; for (var i = 0;;); return a + i }",
       "function f(){for(var e=1,t=0;;);return e+t}"},
      // ...never into a `let` head nor a `for`-`in` or `for`-`of` one.
      {"function f() { var a = 1; for (let i;;); }", "function f(){var e=1;for(let e;;);}"},
      {"function f() { var a = 1; for (var i in o); }", "function f(){var t,e=1;for(t in o);}"},
      {"function f() { var a = 1; for (var i of o); }", "function f(){var t,e=1;for(t of o);}"},
      // Declarations that hoisting left without keyword.
      {"function f() { var a = 1; if (x) { var b = 2 } return a + b }",
       "function f(){var e,t=1;return x&&(e=2),t+e}"},
      {"function f() { var a = 1; { var b } return a + b }", "function f(){var t,e=1;return e+t}"},
  });
}

TEST(StmtList, ReturnAndThrowChains) {
  expectAll({
      {"function f() { if (a) return 1; if (b) return 2; return 3 }",
       "function f(){return a?1:b?2:3}"},
      {"function f() { if (a) return 1; else if (b) return 2; else return 3 }",
       "function f(){return a?1:b?2:3}"},
      {"function f() { if (a); else return 1; return 2 }", "function f(){return a?2:1}"},
      {"function f() { if (a) throw 1; if (b) throw 2; throw 3 }", "function f(){throw a?1:b?2:3}"},
      {"function f() { x(); if (a) return 1; y(); if (b) return 2; return 3 }",
       "function f(){return x(),a?1:(y(),b?2:3)}"},
      {"function f() { if (a) return; return }", "function f(){a}"},
      {"function f() { if (a) return; else return; g() }", "function f(){a;return;g()}"},
      {"function f() { if (a) return; g(); return }", "function f(){if(a)return;g()}"},
      // A branch of another kind ends the chain.
      {"function f() { if (a) throw 1; if (b) return 2; return 3 }",
       "function f(){if(a)throw 1;return b?2:3}"},
      {"function f() { if (a) return; if (b) return 2; return 3 }",
       "function f(){if(a)return;return b?2:3}"},
  });
}

TEST(StmtList, DeadElse) {
  expectAll({
      {"function f() { if (a) return 1; else { b(); c() } }",
       "function f(){if(a)return 1;b(),c()}"},
      {"function f() { if (!a) { b() } else return }", "function f(){if(a)return;b()}"},
      {"switch (x) { case 1: if (a) break; else b(); c() }",
       "switch(x){case 1:if(a)break;b(),c()}"},
      {"a: { if (x) break a; else y() }", "e:{if(x)break e;y()}"},
      {"for (;;) { if (a) continue; else { b() } c() }", "for(;;){if(a)continue;b(),c()}"},
      // A block that declares its own names stays one.
      {"if (a) throw 0; else { let x = f(); g(x) } let x = 2",
       "if(a)throw 0;{let e=f();g(e)}let x=2"},
      {"function f() { if (a) return; else { function g() {} g() } }",
       "function f(){if(a)return;{function e(){}e()}}"},
  });
}

TEST(StmtList, EndOfList) {
  expectAll({
      {"function f() { a(); return }", "function f(){a()}"},
      {"function f() { return void 0 }", "function f(){}"},
      {"function f() { return undefined }", "function f(){}"},
      {"function f() { return a(), undefined }", "function f(){a()}"},
      {"function f() { return a(), b(), void 0 }", "function f(){a(),b()}"},
      {"function f() { return (a(), void 0) }", "function f(){a()}"},
      {"f = () => void 0", "f=()=>{}"},
      // Only the global `undefined` is known to be undefined.
      {"function f(undefined) { return undefined }", "function f(e){return e}"},
      {"function f(undefined) { return a(), undefined }", "function f(e){return a(),e}"},
      {"function f() { return void g() }", "function f(){return void g()}"},
      // Anywhere else a return of undefined is written as a bare one; a conditional may still
      // take it in.
      {"function f(e) { if (e) return void 0; g() }", "function f(e){if(e)return;g()}"},
      {"function f() { if (a) return undefined; return b }", "function f(){return a?void 0:b}"},
      {"function f(o) { with (o) { if (a) return undefined; g() } }",
       "function f(o){with(o){if(a)return undefined;g()}}"},
      {"for (;;) { a(); continue }", "for(;;)a()"},
      {"do { a(); continue } while (b)", "do a();while(b)"},
      {"for (a in b) { c(); continue }", "for(a in b)c()"},
      {"x: for (;;) { a(); continue x }", "e:for(;;){a();continue e}"},
      {"switch (a) { case 1: b(); continue }", "switch(a){case 1:b();continue}"},
  });
}

TEST(StmtList, Blocks) {
  expectAll({
      {"{ f() }", "f()"},
      {"{}", ""},
      {"{ { } ; }", ""},
      {"{ let a = f() }", "f()"},
      {"{ let a = f(), b = 1, c = g() }", "f(),g()"},
      {"{ const a = 1 }", ""},
      {"{ let a }", ""},
      // The names of a pattern are read from the value, which may run code or throw.
      {"{ let { a } = f() }", "{let{a}=f()}"},
      // An initializer that refers to the name needs it.
      {"{ let a = () => a }", "{let e=()=>e}"},
      // A class whose definition runs no code goes; one that runs some stays in its block.
      {"{ class A {} }", ""},
      {"{ class A { m() {} static x } }", ""},
      {"{ class A extends B {} }", "{class e extends B{}}"},
      {"{ class A { [k]() {} } }", "{class e{[k](){}}}"},
      {"{ class A { static x = f() } }", "{class e{static x=f()}}"},
      {"{ class A { static { f() } } }", "{class e{static{f()}}}"},
      // A function declared in a block belongs to it in strict code: the braces stay, and
      // its name is the block's to give.
      {"'use strict'; function f() { return 1 } { function f() { return 2 } } f()",
       "\"use strict\";function f(){return 1}{function e(){return 2}}f()"},
      {"if (a) { function g() {} }", "if(a){function g(){}}"},
      {"if (a) { let x = f() }", "a&&f()"},
      {"if (a) { class A {} }", "a"},
  });
}

TEST(StmtList, DirectivePrologue) {
  expectAll({
      {"'use strict'; a(); b()", "\"use strict\";a(),b()"},
      {"'use client'; a(); b()", "\"use client\";a(),b()"},
      // The strings that open a body stay as they are: joined, "use strict" would be none.
      {"function f() { 'a'; 'use strict'; return this }",
       "function f(){\"a\";\"use strict\";return this}"},
      // A string that moves up to the start must not become a directive.
      {"function f() { ; 'use strict'; var x = this; return x }",
       "function f(){(\"use strict\");var e=this;return e}"},
      {"function f() { 'a'; ; 'use strict'; var x = this; return x }",
       "function f(){\"a\";(\"use strict\");var e=this;return e}"},
      {"function f() { { 'use strict' } var x = this; return x }",
       "function f(){(\"use strict\");var e=this;return e}"},
      {"function f() { return 'use strict', void 0 }", "function f(){(\"use strict\")}"},
      // A directive is not even allowed here, after parameters with a default.
      {"f = (a = 1) => { ; 'use strict'; var b = a; g(b) }",
       "f=(e=1)=>{(\"use strict\");var t=e;g(t)}"},
  });
}

// A chain of `return` statements after `if` statements nests one conditional per `if`, and so
// does an `else if` chain of expression statements, returns or throws; it stops growing at a
// bound, so that the output parses again.
TEST(StmtList, ChainDepthIsBounded) {
  struct Chain {
    const char *branch, *last;
  } chains[] = {
      {"if(a)return b;", "return c}"},      {"if(x(),a)return b;", "return c}"},
      {"if(a)throw b;", "throw c}"},        {"if(a)b();else ", "c()}"},
      {"if(a)return b;else ", "return c}"}, {"if(a)throw b;else ", "throw c}"},
  };
  const size_t n = 10000;
  for (const Chain &c : chains) {
    std::string src = "function f(){";
    for (size_t k = 0; k < n; k++)
      src += c.branch;
    src += c.last;
    std::string out = minify(src);
    const char *branch = c.branch;
    ASSERT_FALSE(out.empty()) << branch;
    // Some `if` statements were taken in, not all.
    size_t ifs = 0;
    for (size_t p = out.find("if("); p != std::string::npos; p = out.find("if(", p + 1))
      ifs++;
    EXPECT_GT(ifs, n / 2) << branch;
    EXPECT_LT(ifs, n) << branch;
    // Minified again, it stays as it is.
    EXPECT_EQ(minify(out), out) << branch;
  }
}

// Where the chain stops is exact: its value nests as deep as the bound lets it, counting the
// parentheses a branch or the first value needs (a comma expression is grouped), and a comma
// condition, whose last item the conditional takes the place of, nesting in front of it.
TEST(StmtList, ChainStopsAtTheBound) {
  struct Case {
    const char *branch, *last;
    size_t conditionals;
  } cases[] = {
      {"if(a)return b;", "return c}", 497},     {"if(a)return b;", "return c,d}", 495},
      {"if(a)return b,c;", "return d}", 495},   {"if(a)throw b;", "throw c,d}", 495},
      {"if(x(),a)return b;", "return c}", 166},
  };
  for (const Case &c : cases) {
    std::string src = "function f(){";
    for (size_t k = 0; k < 1000; k++)
      src += c.branch;
    src += c.last;
    std::string out = minify(src);
    EXPECT_EQ(static_cast<size_t>(std::count(out.begin(), out.end(), '?')), c.conditionals)
        << c.branch << c.last;
  }
}

} // namespace
} // namespace jsminifier
