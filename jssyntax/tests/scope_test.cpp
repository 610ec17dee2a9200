#include "jssyntax/scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace jssyntax {
namespace {

// Scopes driven the way the parser drives them: opened below the current one, closed with
// HoistUndeclared.
class ScopeTest : public ::testing::Test {
protected:
  ScopeTest() { global.Open(arena, nullptr, true); }

  Scope *open(Scope *parent, bool isFunc) {
    Scope *s = arena.New<Scope>();
    s->Open(arena, parent, isFunc);
    return s;
  }
  static void close(Scope *s) { s->HoistUndeclared(); }
  static Var *declare(Scope *s, DeclType decl, std::string_view name) {
    auto [v, ok] = s->Declare(decl, name);
    EXPECT_TRUE(ok) << name;
    EXPECT_NE(v, nullptr);
    return v;
  }

  Arena arena;
  Scope global;
};

TEST_F(ScopeTest, UseBeforeVarIsOneVariable) {
  // a; var a;
  Var *use = global.Use("a");
  Var *decl = declare(&global, VariableDecl, "a");
  EXPECT_EQ(use, decl);
  EXPECT_EQ(global.String(), "Scope{Declared: [Var{VariableDecl a 0 2}], Undeclared: []}");
}

TEST_F(ScopeTest, Redeclaration) {
  struct Case {
    DeclType first, second;
    bool ok;
  } cases[] = {
      {VariableDecl, VariableDecl, true},  {VariableDecl, FunctionDecl, true},
      {FunctionDecl, VariableDecl, true},  {FunctionDecl, FunctionDecl, true},
      {ArgumentDecl, VariableDecl, true},  {ArgumentDecl, FunctionDecl, true},
      {ArgumentDecl, ArgumentDecl, false}, // function f(a, a) {}
      {LexicalDecl, LexicalDecl, false},   {VariableDecl, LexicalDecl, false},
      {LexicalDecl, VariableDecl, false},  {CatchDecl, LexicalDecl, false},
      {VariableDecl, ArgumentDecl, false}, {ExprDecl, VariableDecl, true},
      {ExprDecl, LexicalDecl, true},       {ExprDecl, ArgumentDecl, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(String(c.first) + " then " + String(c.second));
    Scope *f = open(&global, true);
    Var *a = declare(f, c.first, "a");
    std::string before = f->String();
    auto [v, ok] = f->Declare(c.second, "a");
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(v, a);
      // An ExprDecl takes the kind of its redeclaration; other kinds stay.
      EXPECT_EQ(a->Decl, c.first == ExprDecl ? c.second : c.first);
      EXPECT_EQ(a->Uses, 2u);
    } else {
      EXPECT_EQ(v, nullptr);
      EXPECT_EQ(f->String(), before); // a failure changes nothing
    }
  }
}

TEST_F(ScopeTest, VarCrossingBlocks) {
  // { let a; { var a } } fails: the var would reach the function scope through the let.
  Scope *outer = open(&global, false);
  declare(outer, LexicalDecl, "a");
  Scope *inner = open(outer, false);
  auto [v, ok] = inner->Declare(VariableDecl, "a");
  EXPECT_FALSE(ok);
  EXPECT_EQ(v, nullptr);
  EXPECT_TRUE(global.Declared.empty());

  // try {} catch (e) { var e } declares a second e in the function scope; the catch scope
  // lists it as used. The parameter stays its own binding but is linked to the function's e,
  // so that both keep one name through renaming (`var e = 1` there assigns the parameter).
  Scope *catchScope = open(&global, false);
  Var *param = declare(catchScope, CatchDecl, "e");
  Var *e = declare(catchScope, VariableDecl, "e");
  EXPECT_NE(param, e);
  EXPECT_EQ(param->Link, e);
  EXPECT_EQ(catchScope->String(),
            "Scope{Declared: [Var{VariableDecl e 1 1}], Undeclared: [Var{VariableDecl e 0 1}]}");
  EXPECT_EQ(global.Declared.size(), 1u);
  EXPECT_EQ(global.Declared[0], e);

  // A var through a block that already lists it stays listed once.
  declare(catchScope, VariableDecl, "e");
  EXPECT_EQ(catchScope->Undeclared.size(), 1u);
  EXPECT_EQ(e->Uses, 2u);
}

TEST_F(ScopeTest, FunctionExpressionNameBecomesVar) {
  // (function g() { var g })
  Scope *f = open(&global, true);
  Var *name = declare(f, ExprDecl, "g");
  f->MarkFuncArgs();
  Var *g = declare(f, VariableDecl, "g");
  EXPECT_EQ(g, name);
  EXPECT_EQ(f->NumFuncArgs, 1u);
  EXPECT_EQ(f->String(), "Scope{Declared: [Var{VariableDecl g 0 2}], Undeclared: []}");
}

TEST_F(ScopeTest, LoopHeadIsShadowedByBody) {
  // for (let i;;) { let i; i }
  Scope *loop = open(&global, false);
  Var *head = declare(loop, LexicalDecl, "i");
  loop->MarkForStmt();
  Var *body = declare(loop, LexicalDecl, "i");
  EXPECT_NE(head, body);
  EXPECT_EQ(loop->Use("i"), body);
  EXPECT_EQ(loop->NumForDecls, 1u);
  EXPECT_EQ(loop->findDeclared("i", true), body);
  // Without the body's own declaration the head's is not seen from the body.
  Scope *loop2 = open(&global, false);
  declare(loop2, LexicalDecl, "j");
  loop2->MarkForStmt();
  EXPECT_EQ(loop2->findDeclared("j", true), nullptr);
  EXPECT_NE(loop2->findDeclared("j", false), nullptr);
}

TEST_F(ScopeTest, DefaultsSeeOuterNames) {
  // function f(a = b) { var b }
  Scope *f = open(&global, true);
  declare(f, ArgumentDecl, "a");
  Var *outerB = f->Use("b");
  f->MarkFuncArgs();
  Var *innerB = declare(f, VariableDecl, "b");
  EXPECT_NE(outerB, innerB);
  close(f);
  EXPECT_EQ(global.String(), "Scope{Declared: [], Undeclared: [Var{NoDecl b 0 1}]}");

  // function g(c = d, d) {}: the default reads the later parameter (before it is set).
  Scope *g = open(&global, true);
  declare(g, ArgumentDecl, "c");
  Var *useD = g->Use("d");
  Var *paramD = declare(g, ArgumentDecl, "d");
  EXPECT_EQ(useD, paramD);

  // (function (o = e) { var get = () => e; var e }): the body's uses, even the ones that a
  // closed child passed up, do not share a record with the defaults' uses, so the body's
  // declaration takes over the body's uses only.
  Scope *h = open(&global, true);
  declare(h, ArgumentDecl, "o");
  Var *defaultE = h->Use("e");
  h->MarkFuncArgs();
  Scope *arrow = open(h, true);
  Var *arrowE = arrow->Use("e");
  close(arrow);
  Var *bodyE = declare(h, VariableDecl, "e");
  EXPECT_EQ(arrowE, bodyE);
  EXPECT_NE(defaultE, bodyE);
  close(h);
  EXPECT_EQ(defaultE->Link, nullptr); // passed up: a global
  EXPECT_EQ(global.findUndeclared("e"), defaultE);
}

TEST_F(ScopeTest, LoopBodyUsesResolveAtClose) {
  // for (let i;;) { f(() => i); let i }: the closure sees the body's i.
  Scope *loop = open(&global, false);
  Var *head = declare(loop, LexicalDecl, "i");
  loop->MarkForStmt();
  Scope *arrow = open(loop, true);
  Var *inner = arrow->Use("i");
  close(arrow);
  Var *body = declare(loop, LexicalDecl, "i");
  EXPECT_EQ(inner, body);
  EXPECT_NE(head, body);
  close(loop);
  EXPECT_EQ(head->Uses, 1u);

  // for (let j;;) { j; () => j }: without a declaration in the body, its uses are the head's
  // variable once the scope closes, and are no longer listed as undeclared.
  Scope *loop2 = open(&global, false);
  Var *j = declare(loop2, LexicalDecl, "j");
  loop2->MarkForStmt();
  Var *use = loop2->Use("j");
  EXPECT_NE(use, j);
  Scope *arrow2 = open(loop2, true);
  arrow2->Use("j");
  close(arrow2);
  close(loop2);
  EXPECT_EQ(use->Link, j);
  EXPECT_EQ(j->Uses, 3u);
  EXPECT_EQ(loop2->String(), "Scope{Declared: [Var{LexicalDecl j 0 3}], Undeclared: []}");
  EXPECT_EQ(arrow2->Undeclared[0]->Final(), j);
}

TEST_F(ScopeTest, CatchParamDefaultsAreApart) {
  // catch ([y = () => x]) { let x }: the default's x is the outer one.
  Scope *c = open(&global, false);
  declare(c, CatchDecl, "y");
  Scope *arrow = open(c, true);
  Var *inner = arrow->Use("x");
  close(arrow);
  c->MarkCatchParam();
  Var *body = declare(c, LexicalDecl, "x");
  EXPECT_NE(inner, body);
  EXPECT_EQ(c->Use("y")->Decl, CatchDecl); // the block still sees the parameter
  close(c);
  EXPECT_EQ(global.findUndeclared("x"), inner);
}

TEST_F(ScopeTest, SloppyEvalFunctionUsesOfUndefinedAreMarked) {
  // function f() { eval(s); { undefined; x } } function g() { "use strict"; eval(s); undefined }
  // undefined
  Scope *f = open(&global, true);
  f->HasEval = true;
  Scope *block = open(f, false);
  Var *inside = block->Use("undefined");
  Var *x = block->Use("x");
  close(block);
  close(f);
  Scope *g = open(&global, true);
  g->HasEval = true;
  g->Strict = true;
  Var *strict = g->Use("undefined");
  close(g);
  Var *after = global.Use("undefined");
  // eval'd code may declare `var undefined` in f, not in strict g nor globally.
  EXPECT_TRUE(inside->UsedBesideEval());
  EXPECT_FALSE(x->UsedBesideEval());
  EXPECT_FALSE(strict->UsedBesideEval());
  EXPECT_FALSE(after->UsedBesideEval());
  EXPECT_EQ(inside->Final(), after->Final());
}

TEST_F(ScopeTest, WithBodyUsesAreMarked) {
  // undefined; with (o) { undefined; x } undefined; x
  Var *before = global.Use("undefined");
  Scope *body = open(&global, false);
  body->WithObject = true;
  Var *inside = body->Use("undefined");
  Var *insideX = body->Use("x");
  close(body);
  Var *after = global.Use("undefined");
  Var *afterX = global.Use("x");
  EXPECT_TRUE(inside->UsedInWith());
  EXPECT_TRUE(insideX->UsedInWith());
  EXPECT_EQ(inside->Final(), before);
  EXPECT_FALSE(before->UsedInWith());
  EXPECT_FALSE(after->UsedInWith());
  // A name first used inside is handed up as a record of its own, which the mark never
  // reaches: later uses outside share that one.
  EXPECT_EQ(insideX->Final(), afterX);
  EXPECT_FALSE(afterX->UsedInWith());
  EXPECT_EQ(afterX->Uses, 2u);
}

TEST_F(ScopeTest, ArgumentsStayInTheirFunction) {
  // var arguments; function f() { arguments }: f's own arguments object.
  Var *outer = declare(&global, VariableDecl, "arguments");
  Scope *f = open(&global, true);
  f->OwnArguments = true;
  Scope *block = open(f, false);
  Var *use = block->Use("arguments");
  close(block);
  close(f);
  EXPECT_EQ(use->Link, nullptr);
  EXPECT_EQ(outer->Uses, 1u);
  EXPECT_EQ(f->String(), "Scope{Declared: [], Undeclared: [Var{NoDecl arguments 0 1}]}");

  // An arrow function has none of its own: its use is the outer function's declared one.
  Scope *g = open(&global, true);
  g->OwnArguments = true;
  Var *declared = declare(g, VariableDecl, "arguments");
  Scope *arrow = open(g, true);
  Var *arrowUse = arrow->Use("arguments");
  close(arrow);
  EXPECT_EQ(arrowUse->Link, declared);
}

TEST_F(ScopeTest, ClosingLinksOrPassesUp) {
  // var x; function f() { x; y } -- x links to the global, y is passed up and later taken
  // over by a var declared after the function.
  Var *x = declare(&global, VariableDecl, "x");
  Scope *f = open(&global, true);
  Var *fx = f->Use("x");
  Var *fy = f->Use("y");
  f->Use("y");
  close(f);
  EXPECT_EQ(fx->Link, x);
  EXPECT_EQ(x->Uses, 2u);
  EXPECT_EQ(f->Undeclared[0], x); // the entry now holds the global record
  EXPECT_EQ(fy->Link, nullptr);
  Var *y = declare(&global, VariableDecl, "y");
  EXPECT_EQ(y, fy);
  EXPECT_EQ(global.String(),
            "Scope{Declared: [Var{VariableDecl x 0 2}, Var{VariableDecl y 0 3}], Undeclared: []}");
}

TEST_F(ScopeTest, NameFollowsLinks) {
  // var x; function f() { x; { x } }: the block's record links to f's, which links to x.
  Var *x = declare(&global, VariableDecl, "x");
  Scope *f = open(&global, true);
  Var *fx = f->Use("x");
  Scope *block = open(f, false);
  Var *bx = block->Use("x");
  close(block);
  close(f);
  EXPECT_EQ(bx->Link, fx);
  EXPECT_EQ(fx->Link, x);
  EXPECT_EQ(x->Uses, 3u);
  x->Data = "e"; // what the renamer does
  EXPECT_EQ(bx->Name(), "e");
  EXPECT_EQ(bx->String(), "e");
  EXPECT_EQ(bx->Data, "x");

  VarArray list;
  list.push_back(arena, bx);
  list.push_back(arena, x);
  EXPECT_EQ(list.String(), "[Var{VariableDecl e 2 3}, Var{VariableDecl e 0 3}]");
  EXPECT_EQ(VarArray().String(), "[]");
}

TEST_F(ScopeTest, LookupsSeeNamesChangedAfterWritableAccess) {
  // The renamer takes writable access to a list and then changes its names; later lookups
  // (a switch case optimized after its function was renamed) must go by the new names, in
  // short lists as in long ones.
  for (int extra : {0, 40}) {
    SCOPED_TRACE(extra);
    Scope *f = open(&global, true);
    Var *x = declare(f, VariableDecl, "x");
    std::vector<std::string> names;
    for (int i = 0; i < extra; i++)
      names.push_back(std::string("n").append(std::to_string(i)));
    for (const std::string &n : names)
      declare(f, VariableDecl, n);
    Var *u = f->Use("y");
    close(f);
    (void)f->Declared.begin();
    (void)f->Undeclared.begin();
    x->Data = "e";
    u->Data = "q";
    EXPECT_EQ(f->findDeclared("e", false), x);
    EXPECT_EQ(f->findDeclared("x", false), nullptr);
    EXPECT_EQ(f->findUndeclared("q"), u);
    EXPECT_EQ(f->findUndeclared("y"), nullptr);
  }
}

TEST(VarArrayTest, GrowsAgainAfterShrinking) {
  // A list that lost entries must still find room when it grows back, whatever length it
  // shrank to, and keep its entries apart from what the arena handed out meanwhile.
  Arena arena;
  std::vector<Var> pool(64);
  VarArray list, other;
  std::vector<Var *> want;
  auto push = [&](size_t k) {
    pool[k].Data = "v";
    list.push_back(arena, &pool[k]);
    want.push_back(&pool[k]);
    other.push_back(arena, &pool[63 - k]); // interleaved arena allocations
  };
  auto same = [&] {
    ASSERT_EQ(list.size(), want.size());
    for (size_t i = 0; i < want.size(); i++)
      ASSERT_EQ(list[i], want[i]) << i;
  };
  for (size_t k = 0; k < 9; k++)
    push(k);
  for (size_t n : {8u, 7u, 4u, 3u}) {
    while (want.size() > n) {
      list.erase(0);
      want.erase(want.begin());
    }
    for (size_t k = 9; k < 26; k++)
      push(k);
    same();
  }
  list.clear();
  want.clear();
  for (size_t k = 0; k < 20; k++)
    push(k);
  same();
}

TEST_F(ScopeTest, UsesTakenBackKeepTheirRoom) {
  // `x => …` over and over: each parameter is first a use of the enclosing scope, then
  // taken back. A list that sits at a full power of two must not move to a new array for
  // each one, or a scope with many arrow functions would fill memory.
  Scope *f = open(&global, true);
  for (const char *n : {"a", "b", "c", "d", "e", "f", "g", "h"})
    f->Use(n);
  Var *const *before = nullptr;
  for (int i = 0; i < 3; i++) {
    f->DropLastUndeclared(f->Use("x"));
    if (i == 0) before = std::as_const(f->Undeclared).begin();
    EXPECT_EQ(std::as_const(f->Undeclared).begin(), before) << i;
  }
  EXPECT_EQ(f->Undeclared.size(), 8u);
}

TEST_F(ScopeTest, UndeclareAndUnscope) {
  // var a; (a, b) -- the tentative parameters become uses of the enclosing scope.
  Var *a = declare(&global, VariableDecl, "a");
  Scope *t = open(&global, true);
  Var *ta = declare(t, ArgumentDecl, "a");
  Var *tb = declare(t, ArgumentDecl, "b");
  close(t);
  t->UndeclareScope();
  EXPECT_EQ(ta->Link, a);
  EXPECT_EQ(a->Uses, 2u);
  EXPECT_EQ(tb->Decl, NoDecl);
  EXPECT_EQ(t->String(), "Scope{Declared: [], Undeclared: []}");
  EXPECT_EQ(global.String(),
            "Scope{Declared: [Var{VariableDecl a 0 2}], Undeclared: [Var{NoDecl b 0 1}]}");

  Scope *block = open(&global, false);
  Var *c = declare(block, LexicalDecl, "c");
  block->Use("a");
  close(block);
  block->Unscope();
  EXPECT_TRUE(block->Declared.empty());
  EXPECT_TRUE(block->Undeclared.empty());
  EXPECT_EQ(global.Declared.back(), c);

  // A block that was never entered dissolves without a parent.
  Scope never;
  never.Unscope();
}

TEST_F(ScopeTest, AddUndeclaredTestsIdentity) {
  Scope *block = open(&global, false);
  Var *a1 = arena.New<Var>();
  a1->Data = "a";
  Var *a2 = arena.New<Var>();
  a2->Data = "a";
  block->AddUndeclared(a1);
  block->AddUndeclared(a1);
  block->AddUndeclared(a2);
  EXPECT_EQ(block->Undeclared.size(), 2u);
}

TEST_F(ScopeTest, DeclTypeTexts) {
  EXPECT_EQ(String(NoDecl), "NoDecl");
  EXPECT_EQ(String(ExprDecl), "ExprDecl");
  EXPECT_EQ(String(static_cast<DeclType>(9)), "Invalid(9)");
}

TEST_F(ScopeTest, CountsPast16Bits) {
  // 65,536 uses of a parameter must not read as unused.
  Scope *f = open(&global, true);
  for (int i = 0; i < 70000; i++)
    declare(f, ArgumentDecl, arena.Copy(std::string("p").append(std::to_string(i))));
  Var *p = f->findDeclared("p0", false);
  f->MarkFuncArgs();
  EXPECT_EQ(f->NumFuncArgs, 70000u);
  for (int i = 0; i < 65535; i++)
    f->Use("p0");
  EXPECT_EQ(p->Uses, 65536u);
}

TEST_F(ScopeTest, UndeclaredIndexShrinksAndGrowsBack) {
  // A function whose uses come before their declarations: the list of undeclared names
  // grows long, loses nearly all of them to declarations (the index is chained again into
  // fewer buckets as holes are closed), then grows long again, first within the room its
  // index has and then past it. Every lookup keeps finding the first record of its name.
  Scope *f = open(&global, true);
  std::vector<std::string> names;
  for (int i = 0; i < 9000; i++)
    names.push_back(std::string(i < 2000 ? "u" : "w").append(std::to_string(i)));
  std::vector<Var *> first;
  for (int i = 0; i < 2000; i++)
    first.push_back(f->Use(names[i]));
  for (int i = 0; i < 1990; i++)
    ASSERT_EQ(declare(f, VariableDecl, names[i]), first[i]) << i;
  EXPECT_EQ(f->Undeclared.size(), 10u);
  for (int i = 2000; i < 9000; i++)
    first.push_back(f->Use(names[i]));
  for (int i = 1990; i < 9000; i++)
    ASSERT_EQ(f->Use(names[i]), first[i]) << i;
  for (int i = 8990; i < 9000; i++)
    ASSERT_EQ(declare(f, LexicalDecl, names[i]), first[i]) << i;
  EXPECT_EQ(f->Undeclared.size(), 7000u);
  for (int i = 0; i < 9000; i++)
    ASSERT_EQ(first[i]->Uses, i < 8990 ? 2u : 3u) << i;
}

TEST_F(ScopeTest, ShorthandNamesReachEnclosingScopes) {
  // function f() { { let a, bc, é; ({a, bc, é}) } let d; ({d}) }  function g() { let a }
  // Only one-character ASCII shorthands count; they mark the scope and every enclosing one
  // as it closes, and no sibling.
  Scope *f = open(&global, true);
  Scope *block = open(f, false);
  for (std::string_view name : {"a", "bc", "\xC3\xA9"})
    block->MarkShorthand(declare(block, LexicalDecl, name));
  close(block);
  f->MarkShorthand(declare(f, LexicalDecl, "d"));
  EXPECT_TRUE(f->HasShorthandName('a'));
  EXPECT_FALSE(f->HasShorthandName('d')); // known once f closes
  close(f);
  Scope *g = open(&global, true);
  declare(g, LexicalDecl, "a");
  close(g);

  struct Case {
    const Scope *scope;
    std::string_view marked;
  };
  for (const Case &c : {Case{block, "a"}, Case{f, "ad"}, Case{&global, "ad"}, Case{g, ""}}) {
    const std::array<uint64_t, 2> mask = c.scope->ShorthandNames();
    for (unsigned ch = 0; ch < 256; ch++) {
      bool want = ch < 128 && c.marked.find(static_cast<char>(ch)) != std::string_view::npos;
      EXPECT_EQ(c.scope->HasShorthandName(static_cast<unsigned char>(ch)), want)
          << c.marked << " " << ch;
      if (ch < 128) {
        EXPECT_EQ((mask[ch >> 6] >> (ch & 63) & 1) != 0, want) << c.marked << " " << ch;
      }
    }
  }
}

TEST_F(ScopeTest, ShorthandMarksOnUsesReachTheDeclaringScope) {
  // Each mark is made in a scope other than the one that ends up declaring the name, and
  // each function has only the one:
  //   function f() { let a; { { ({a}) } } }
  //   function g() { { { ({b}) } } var b }
  //   function h() { ({c}); let c }  where `({c})` was first read as an arrow's parameters
  Scope *f = open(&global, true);
  declare(f, LexicalDecl, "a");
  Scope *g = open(&global, true);
  Scope *h = open(&global, true);
  for (auto [func, name] : {std::pair{f, "a"}, std::pair{g, "b"}}) {
    Scope *outer = open(func, false);
    Scope *inner = open(outer, false);
    inner->MarkShorthand(inner->Use(name));
    close(inner);
    EXPECT_FALSE(inner->HasShorthandName(static_cast<unsigned char>(name[0])));
    close(outer);
  }
  declare(g, VariableDecl, "b");
  Scope *params = open(h, true);
  params->MarkShorthand(declare(params, ArgumentDecl, "c"));
  params->UndeclareScope();
  declare(h, LexicalDecl, "c");
  for (auto [func, name] : {std::pair{f, 'a'}, std::pair{g, 'b'}, std::pair{h, 'c'}}) {
    close(func);
    EXPECT_EQ(func->ShorthandNames(), (std::array<uint64_t, 2>{0, uint64_t{1} << (name - 64)}))
        << name;
  }
}

// A plain-scan model of the scope operations, written from their description, against which
// the indexed implementation is compared.
struct RefVar {
  std::string_view Data;
  RefVar *Link = nullptr;
  uint32_t Uses = 0;
  DeclType Decl = NoDecl;
};

struct RefScope {
  RefScope *Parent = nullptr;
  RefScope *Func = nullptr;
  std::vector<RefVar *> Declared, Undeclared;
  uint32_t NumForDecls = 0, NumFuncArgs = 0, NumArgUses = 0;
  std::deque<RefVar> *pool = nullptr;

  RefVar *newVar(std::string_view name) {
    pool->push_back(RefVar{});
    pool->back().Data = name;
    return &pool->back();
  }
  RefVar *findDeclared(std::string_view name, bool skip) {
    size_t lower = skip ? NumForDecls : 0;
    for (size_t i = Declared.size(); i > lower; i--)
      if (Declared[i - 1]->Data == name) return Declared[i - 1];
    return nullptr;
  }
  RefVar *findUndeclared(std::string_view name) {
    for (size_t i = NumArgUses; i < Undeclared.size(); i++)
      if (Undeclared[i]->Uses > 0 && Undeclared[i]->Data == name) return Undeclared[i];
    return nullptr;
  }
  RefVar *findHeadDeclared(std::string_view name) {
    for (size_t i = std::min<size_t>(NumForDecls, Declared.size()); i > 0; i--)
      if (Declared[i - 1]->Data == name) return Declared[i - 1];
    return nullptr;
  }
  void AddUndeclared(RefVar *v) {
    for (RefVar *u : Undeclared)
      if (u == v) return;
    Undeclared.push_back(v);
  }
  std::pair<RefVar *, bool> Declare(DeclType decl, std::string_view name) {
    RefScope *target = this;
    if (decl == VariableDecl || decl == FunctionDecl) {
      while (target != target->Func) {
        RefVar *v = target->findDeclared(name, false);
        if (v && v->Decl != decl && v->Decl != CatchDecl) return {nullptr, false};
        target = target->Parent;
      }
    }
    if (RefVar *v = target->findDeclared(name, true)) {
      if ((v->Decl > ArgumentDecl || decl > FunctionDecl) && v->Decl != ExprDecl)
        return {nullptr, false};
      if (v->Decl == ExprDecl) v->Decl = decl;
      v->Uses++;
      for (RefScope *s = this; s != target; s = s->Parent)
        s->AddUndeclared(v);
      if (decl == VariableDecl) linkCatchParams(target, name, v);
      return {v, true};
    }
    RefVar *v = nullptr;
    for (size_t i = target->NumArgUses; i < target->Undeclared.size(); i++) {
      RefVar *u = target->Undeclared[i];
      if (u->Uses > 0 && u->Decl == NoDecl && u->Data == name) {
        v = u;
        target->Undeclared.erase(target->Undeclared.begin() + i);
        break;
      }
    }
    if (!v) v = newVar(name);
    v->Decl = decl;
    v->Uses++;
    target->Declared.push_back(v);
    for (RefScope *s = this; s != target; s = s->Parent)
      s->AddUndeclared(v);
    if (decl == VariableDecl) linkCatchParams(target, name, v);
    return {v, true};
  }
  // A var inside `catch (e)` named like the parameter links the parameter to it.
  void linkCatchParams(RefScope *target, std::string_view name, RefVar *v) {
    for (RefScope *s = this; s != target; s = s->Parent) {
      RefVar *c = s->findDeclared(name, false);
      if (c && c != v && c->Decl == CatchDecl && c->Link == nullptr) {
        c->Link = v;
        c->Uses++;
      }
    }
  }
  RefVar *Use(std::string_view name) {
    RefVar *v = findDeclared(name, true);
    if (!v) v = findUndeclared(name);
    if (!v) {
      v = newVar(name);
      Undeclared.push_back(v);
    }
    v->Uses++;
    return v;
  }
  void HoistUndeclared() {
    // The body's uses of a loop head's names are the head's variables.
    for (size_t i = NumArgUses; NumForDecls != 0 && i < Undeclared.size();) {
      RefVar *u = Undeclared[i];
      RefVar *v = u->Uses > 0 && u->Decl == NoDecl ? findHeadDeclared(u->Data) : nullptr;
      if (v == nullptr || v == u) {
        i++;
        continue;
      }
      v->Uses += u->Uses;
      u->Link = v;
      Undeclared.erase(Undeclared.begin() + static_cast<ptrdiff_t>(i));
    }
    for (RefVar *&u : Undeclared) {
      if (u->Uses == 0 || u->Decl != NoDecl) continue;
      RefVar *v = Parent->findDeclared(u->Data, true);
      if (!v) v = Parent->findUndeclared(u->Data);
      if (v == u) continue; // already the parent's record: never link a record to itself
      if (v) {
        v->Uses += u->Uses;
        u->Link = v;
        u = v;
      } else {
        Parent->Undeclared.push_back(u);
      }
    }
  }
  void UndeclareScope() {
    for (RefVar *u : Declared) {
      RefVar *v = Parent->findDeclared(u->Data, true);
      if (!v) v = Parent->findUndeclared(u->Data);
      if (v == u) continue;
      if (v) {
        v->Uses += u->Uses;
        u->Link = v;
      } else {
        u->Decl = NoDecl;
        Parent->Undeclared.push_back(u);
      }
    }
    Declared.clear();
    Undeclared.clear();
  }
  void Unscope() {
    for (RefVar *u : Declared)
      Parent->Declared.push_back(u);
    Declared.clear();
    Undeclared.clear();
  }
};

// Runs the same random operations on both models and checks that every result and, now and
// then, every list agrees. Names come from a small pool so lists get long (past the index
// threshold), names repeat, and declarations keep taking over earlier uses.
class Comparison {
public:
  // With `churn`, one scope first collects many uses and then sees them taken over by
  // declarations, with no reads in between, so removals pile up in a long list.
  Comparison(uint32_t seed, bool churn) : rng_(seed), churn_(churn) {
    for (int i = 0; i < (churn ? 1500 : 400); i++)
      names_.push_back(std::string("n").append(std::to_string(i)));
    real_.push_back(&global_);
    global_.Open(arena_, nullptr, true);
    refGlobal_.pool = &pool_;
    refGlobal_.Func = &refGlobal_;
    ref_.push_back(&refGlobal_);
    all_.emplace_back(&global_, &refGlobal_);
  }

  void run(int steps) {
    for (int i = 0; i < steps && !::testing::Test::HasFailure(); i++) {
      if (!churn_)
        step();
      else if (i < steps / 2)
        churnUse();
      else
        churnStep();
    }
    checkAll();
  }

private:
  std::string_view name() {
    // Skewed: a few hot names, a long tail.
    std::uniform_int_distribution<int> hot(0, 7), all(0, static_cast<int>(names_.size()) - 1);
    return names_[!churn_ && pick(3) == 0 ? hot(rng_) : all(rng_)];
  }

  void churnUse() {
    std::string_view n = name();
    same(global_.Use(n), refGlobal_.Use(n));
  }

  void churnStep() {
    std::string_view n = name();
    if (pick(4) == 0) {
      same(global_.findUndeclared(n), refGlobal_.findUndeclared(n));
      same(global_.findDeclared(n, false), refGlobal_.findDeclared(n, false));
      return;
    }
    DeclType d = pick(2) == 0 ? VariableDecl : FunctionDecl;
    auto [v, ok] = global_.Declare(d, n);
    auto [rv, rok] = refGlobal_.Declare(d, n);
    ASSERT_EQ(ok, rok);
    same(v, rv);
  }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void same(Var *v, RefVar *r) {
    if (v == nullptr || r == nullptr) {
      ASSERT_EQ(v == nullptr, r == nullptr);
      return;
    }
    auto it = toRef_.find(v);
    if (it == toRef_.end()) {
      ASSERT_EQ(fromRef_.count(r), 0u) << "new record on one side only";
      toRef_[v] = r;
      fromRef_[r] = v;
      vars_.push_back(v);
      return;
    }
    ASSERT_EQ(it->second, r);
  }

  void sameList(const VarArray &a, const std::vector<RefVar *> &b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < b.size(); i++)
      same(a[i], b[i]);
  }

  void checkAll() {
    for (auto [s, r] : all_) {
      sameList(s->Declared, r->Declared);
      sameList(s->Undeclared, r->Undeclared);
      ASSERT_EQ(s->NumArgUses, r->NumArgUses);
    }
    for (Var *v : vars_) {
      RefVar *r = toRef_[v];
      ASSERT_EQ(v->Uses, r->Uses);
      ASSERT_EQ(v->Decl, r->Decl);
      ASSERT_EQ(v->Data, r->Data);
      if (v->Link == nullptr)
        ASSERT_EQ(r->Link, nullptr);
      else
        ASSERT_EQ(toRef_[v->Link], r->Link);
    }
  }

  void step() {
    Scope *s = real_.back();
    RefScope *r = ref_.back();
    int op = pick(100);
    if (op < 30) {
      std::string_view n = name();
      Var *v = s->Use(n);
      RefVar *rv = r->Use(n);
      same(v, rv);
      // Now and then a new record is taken back at once, as the parser does when the name
      // turns out to be an arrow function's parameter.
      if (pick(5) == 0 && rv->Uses == 1 && r->Undeclared.back() == rv) {
        s->DropLastUndeclared(v);
        r->Undeclared.pop_back();
      }
    } else if (op < 55) {
      static const DeclType kinds[] = {VariableDecl, VariableDecl, FunctionDecl, ArgumentDecl,
                                       LexicalDecl,  CatchDecl,    ExprDecl};
      DeclType d = kinds[pick(7)];
      std::string_view n = name();
      auto [v, ok] = s->Declare(d, n);
      auto [rv, rok] = r->Declare(d, n);
      ASSERT_EQ(ok, rok);
      same(v, rv);
    } else if (op < 65) {
      // Look-ups from any open scope.
      size_t k = static_cast<size_t>(pick(static_cast<int>(real_.size())));
      std::string_view n = name();
      bool skip = pick(2) == 0;
      same(real_[k]->findDeclared(n, skip), ref_[k]->findDeclared(n, skip));
      same(real_[k]->findUndeclared(n), ref_[k]->findUndeclared(n));
    } else if (op < 70) {
      // Also on closed scopes, as declaration hoisting does after parsing.
      if (!vars_.empty()) {
        Var *v = vars_[static_cast<size_t>(pick(static_cast<int>(vars_.size())))];
        size_t k = static_cast<size_t>(pick(static_cast<int>(all_.size())));
        all_[k].first->AddUndeclared(v);
        all_[k].second->AddUndeclared(toRef_[v]);
      }
    } else if (op < 72) {
      s->MarkForStmt();
      r->NumForDecls = static_cast<uint32_t>(r->Declared.size());
      r->NumArgUses = static_cast<uint32_t>(r->Undeclared.size());
    } else if (op < 74) {
      s->MarkFuncArgs();
      r->NumFuncArgs = static_cast<uint32_t>(r->Declared.size());
      r->NumArgUses = static_cast<uint32_t>(r->Undeclared.size());
    } else if (op < 80) {
      if (real_.size() < 6) openScope(pick(2) == 0);
    } else if (op < 86) {
      if (real_.size() > 1) closeScope();
    } else if (op < 87) {
      if (pick(4) == 0) checkAll(); // reading the lists closes their holes: the index must follow
    } else if (op < 88) {
      // Writable access, as the minifier has: the index must notice and start over.
      if (!s->Undeclared.empty()) (void)s->Undeclared[0];
    }
  }

  void openScope(bool isFunc) {
    Scope *s = arena_.New<Scope>();
    s->Open(arena_, real_.back(), isFunc);
    real_.push_back(s);
    refScopes_.push_back(std::make_unique<RefScope>());
    RefScope *r = refScopes_.back().get();
    r->pool = &pool_;
    r->Parent = ref_.back();
    r->Func = isFunc ? r : r->Parent->Func;
    ref_.push_back(r);
    all_.emplace_back(s, r);
  }

  void closeScope() {
    Scope *s = real_.back();
    RefScope *r = ref_.back();
    s->HoistUndeclared();
    r->HoistUndeclared();
    int how = pick(8);
    if (how == 0 && s->Func == s) {
      s->UndeclareScope();
      r->UndeclareScope();
    } else if (how == 1 && s->Func != s) {
      s->Unscope();
      r->Unscope();
    }
    real_.pop_back();
    ref_.pop_back();
  }

  std::mt19937 rng_;
  bool churn_;
  std::vector<std::string> names_;
  Arena arena_;
  Scope global_;
  std::vector<Scope *> real_;
  std::deque<RefVar> pool_;
  RefScope refGlobal_;
  std::vector<std::unique_ptr<RefScope>> refScopes_;
  std::vector<RefScope *> ref_;
  std::vector<std::pair<Scope *, RefScope *>> all_; // every scope ever opened
  std::unordered_map<Var *, RefVar *> toRef_;
  std::unordered_map<RefVar *, Var *> fromRef_;
  std::vector<Var *> vars_;
};

TEST(ScopeIndexTest, SameResultsAsPlainScans) {
  for (uint32_t seed = 1; seed <= 12; seed++) {
    SCOPED_TRACE(std::string("seed ").append(std::to_string(seed)));
    Comparison(seed, false).run(12000);
    Comparison(seed, true).run(6000);
    if (::testing::Test::HasFailure()) break;
  }
}

} // namespace
} // namespace jssyntax
