#include "jsminifier/rename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "jssyntax/token.h"

namespace jsminifier {
namespace {

using jssyntax::Scope;
using jssyntax::Var;

TEST(GetName, BothAlphabets) {
  jssyntax::Arena arena;
  renamer freq(arena, true, true);
  renamer alpha(arena, true, false);
  struct Case {
    size_t index;
    const char *freq, *alpha;
  } cases[] = {
      {0, "e", "a"},      {1, "t", "b"},        {2, "n", "c"},        {53, "J", "$"},
      {54, "ee", "aa"},   {55, "te", "ba"},     {107, "Je", "$a"},    {108, "et", "ab"},
      {3509, "JJ", "$9"}, {3510, "eee", "aaa"}, {3511, "tee", "baa"}, {3510 + 54, "ete", "aba"},
      {224693, "JJJ", "$99"}, {224694, "eeee", "aaaa"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(freq.getName(c.index), c.freq) << c.index;
    EXPECT_EQ(alpha.getName(c.index), c.alpha) << c.index;
  }
  EXPECT_EQ(freq.identOrder['e'], 0);
  EXPECT_EQ(freq.identOrder['J'], 53);
  EXPECT_EQ(alpha.identOrder['c'], 2);
}

// Scopes built the way the parser builds them: a function below the global scope, closed
// with HoistUndeclared so that its outside uses are linked.
class RenameTest : public ::testing::Test {
protected:
  RenameTest() : r(arena, true, true) { global.Open(arena, nullptr, true); }

  Scope *open(Scope *parent) {
    Scope *s = arena.New<Scope>();
    s->Open(arena, parent, true);
    return s;
  }
  Var *declare(Scope *s, jssyntax::DeclType decl, std::string_view name, int uses = 1) {
    auto [v, ok] = s->Declare(decl, name);
    EXPECT_TRUE(ok) << name;
    for (int i = 1; i < uses; i++)
      s->Use(name);
    return v;
  }

  jssyntax::Arena arena;
  Scope global;
  renamer r;
};

TEST_F(RenameTest, ParametersFirstThenByUses) {
  // function(p, q) { var rare, often, mid; ... }
  Scope *f = open(&global);
  Var *p = declare(f, jssyntax::ArgumentDecl, "p", 1);
  Var *q = declare(f, jssyntax::ArgumentDecl, "q", 9);
  f->MarkFuncArgs();
  Var *rare = declare(f, jssyntax::VariableDecl, "rare", 1);
  Var *often = declare(f, jssyntax::VariableDecl, "often", 5);
  Var *mid = declare(f, jssyntax::VariableDecl, "mid", 3);
  Var *mid2 = declare(f, jssyntax::VariableDecl, "mid2", 3);
  f->HoistUndeclared();

  r.renameScope(*f);
  EXPECT_EQ(p->Data, "e");
  EXPECT_EQ(q->Data, "t");
  EXPECT_EQ(often->Data, "n");
  EXPECT_EQ(mid->Data, "s"); // equal uses keep declaration order
  EXPECT_EQ(mid2->Data, "o");
  EXPECT_EQ(rare->Data, "i");
}

TEST_F(RenameTest, LongListsSortStablyByUses) {
  // Past the few dozen variables sorted in place the list is sorted by keys: the order must
  // still be decreasing use with ties in declaration order, after the parameters.
  for (int count : {33, 40, 200}) {
    SCOPED_TRACE(count);
    Scope *f = open(&global);
    Var *param = declare(f, jssyntax::ArgumentDecl, "param", 1);
    f->MarkFuncArgs();
    std::vector<std::string> names;
    for (int i = 0; i < count; i++)
      names.push_back(std::string("v").append(std::to_string(i)));
    std::vector<Var *> vars;
    for (int i = 0; i < count; i++)
      vars.push_back(declare(f, jssyntax::VariableDecl, names[i], 1 + i * 7 % 5));
    f->HoistUndeclared();
    std::vector<Var *> expected = vars;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Var *a, const Var *b) { return a->Uses > b->Uses; });
    r.renameScope(*f);
    EXPECT_EQ(param->Data, r.getName(0));
    // The generated names in order, past the two-character keywords ("in", "do", ...).
    size_t idx = 1;
    for (const Var *v : expected) {
      while (jssyntax::LookupKeyword(r.getName(idx)) != jssyntax::IdentifierToken)
        idx++;
      EXPECT_EQ(v->Data, r.getName(idx++));
    }
  }
}

TEST_F(RenameTest, NeverShadowsWhatTheScopeUses) {
  // function outer() { var x; function inner() { var y; x; t; } }  with a global `t`
  Scope *outer = open(&global);
  Var *x = declare(outer, jssyntax::VariableDecl, "x");
  Scope *inner = open(outer);
  Var *y = declare(inner, jssyntax::VariableDecl, "y");
  inner->Use("x");
  inner->Use("t");
  inner->HoistUndeclared();
  outer->HoistUndeclared();

  // A sibling that refers to nothing outside.
  Scope *sibling = open(outer);
  Var *z = declare(sibling, jssyntax::VariableDecl, "z");
  sibling->HoistUndeclared();

  r.renameScope(*outer);
  EXPECT_EQ(x->Data, "e");
  r.renameScope(*inner);
  EXPECT_EQ(y->Data, "n"); // "e" is the outer x, "t" the global
  r.renameScope(*sibling);
  EXPECT_EQ(z->Data, "e"); // names repeat where nothing is shadowed
}

TEST_F(RenameTest, SkipsKeywords) {
  Scope *f = open(&global);
  std::vector<std::string> names;
  for (int i = 0; i < 300; i++)
    names.push_back(std::string("v").append(std::to_string(i)));
  std::vector<Var *> vars;
  for (const std::string &n : names)
    vars.push_back(declare(f, jssyntax::VariableDecl, n));
  f->HoistUndeclared();
  r.renameScope(*f);

  std::set<std::string_view> seen;
  for (Var *v : vars) {
    EXPECT_EQ(jssyntax::LookupKeyword(v->Data), jssyntax::IdentifierToken) << v->Data;
    EXPECT_TRUE(seen.insert(v->Data).second) << v->Data;
  }
  // "in" is the 168th name, so the 168th variable takes the next one and the counter moves on.
  EXPECT_EQ(r.getName(167), "in");
  EXPECT_EQ(vars[166]->Data, r.getName(166));
  EXPECT_EQ(vars[167]->Data, r.getName(168));
  EXPECT_EQ(vars[299]->Data, r.getName(302)); // "in", "as" and "do" were skipped
}

TEST_F(RenameTest, ManyOutsideNames) {
  // With few and with many globals in view, a local takes the first name none of them holds
  // (3600 reaches past the two-character names).
  for (size_t n : {3, 16, 17, 120, 3600}) {
    SCOPED_TRACE(n);
    Scope *f = open(&global);
    for (size_t i = n; i-- > 0;)
      f->Use(r.getName(i));
    Var *local = declare(f, jssyntax::VariableDecl, "local");
    f->HoistUndeclared();
    r.renameScope(*f);
    EXPECT_EQ(local->Data, r.getName(n));
    EXPECT_TRUE(r.isReserved(r.getName(n - 1), f->Undeclared));
    EXPECT_FALSE(r.isReserved(r.getName(n), f->Undeclared));
  }
}

TEST_F(RenameTest, KeptNamesAreTaken) {
  // A module's top level where `t` and `longName` are exports that keep their names: the
  // others never take those names, however many there are.
  std::vector<std::string> names;
  for (int i = 0; i < 60; i++)
    names.push_back(std::string("v").append(std::to_string(i)));
  std::vector<Var *> vars;
  for (int i = 0; i < 60; i++)
    vars.push_back(declare(&global, jssyntax::LexicalDecl, names[i], 100 - i));
  Var *t = declare(&global, jssyntax::LexicalDecl, "t", 200);
  Var *kept = declare(&global, jssyntax::LexicalDecl, "longName", 300);
  t->KeepName = kept->KeepName = true;
  r.renameScope(global);
  EXPECT_EQ(t->Data, "t");
  EXPECT_EQ(kept->Data, "longName");
  EXPECT_EQ(vars[0]->Data, "e");
  EXPECT_EQ(vars[1]->Data, "n"); // not "t"
  for (Var *v : vars)
    EXPECT_NE(v->Data, "t");
}

TEST_F(RenameTest, Disabled) {
  // KeepVarNames, or a body with `with`: names stay as written.
  renamer off(arena, false, true);
  Scope *f = open(&global);
  Var *a = declare(f, jssyntax::ArgumentDecl, "first");
  f->MarkFuncArgs();
  Var *b = declare(f, jssyntax::VariableDecl, "second");
  f->HoistUndeclared();
  off.renameScope(*f);
  EXPECT_EQ(a->Data, "first");
  EXPECT_EQ(b->Data, "second");
}

} // namespace
} // namespace jsminifier
