#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "jsminifier/minifier.h"
#include "jsminifier/state.h"
#include "jssyntax/parser.h"
#include "lexbase/input.h"
#include "lexbase/io.h"
#include "registry/registry.h"

namespace jsminifier {
namespace {

using namespace jssyntax;

struct Case {
  const char *in;
  const char *want;
};

// Minifies `src` whole with default options; a failure is reported and gives "".
std::string minify(std::string_view src) {
  lexbase::Reader r(src);
  lexbase::Buffer out;
  registry::M m = registry::New();
  if (lexbase::Err err = Minifier{}.Minify(m, out, r, nullptr)) {
    ADD_FAILURE() << src << "\n" << err->Text();
    return "";
  }
  return out.Bytes();
}

void expectAll(std::initializer_list<Case> cases) {
  for (const Case &c : cases)
    EXPECT_EQ(minify(c.in), c.want) << c.in;
}

// ---------------------------------------------------------------------------------------------
// Whole programs

TEST(Hoist, FunctionBodies) {
  expectAll({
      // The cheapest keyword to keep is kept; the loop head and `var b` lose theirs.
      {"function f(){var a=1;g();for(var i=0;i<9;i++);var b;return b}",
       "function f(){var e,t,n=1;g();for(e=0;e<9;e++);return t}"},
      {"function f(){var a=1,b=2,c=3;f();var d;return d}",
       "function f(){var e,t=1,n=2,s=3;return f(),e}"},
      {"function f(){var a=1;return a}", "function f(){var e=1;return e}"},
      {"function f(o){var x=0;for(var k in o);return x+k}",
       "function f(e){var n,t=0;for(n in e);return t+n}"},
      {"function f(o){var x=0;for(var k of o);return x+k}",
       "function f(e){var n,t=0;for(n of e);return t+n}"},
      // "[n,s]" would cost more in the target than "var" costs here.
      {"function f(o){var x=0;for(var [a,b] of o);return a+b+x}",
       "function f(e){var t=0;for(var[n,s]of e);return n+s+t}"},
      {"function f(o){var {a,b}=o;g();var c;return a+b+c}",
       "function f(e){var{a,b}=e,t;return g(),a+b+t}"},
      {"function f(){if(x){var a=1}else{var b=2}return a+b}",
       "function f(){if(x)var e,t=1;else e=2;return t+e}"},
      // The catch parameter and the `var` of its name keep one name; `var e=1` still assigns
      // the parameter.
      {"function f(){try{g()}catch(e){var e=1,t=2}var u=3;return e+t+u}",
       "function f(){try{g()}catch(t){var e,t=1,n=2}return e=3,t+n+e}"},
      {"function f(){switch(x){case 1:var a=1;break;default:var b=2}return a+b}",
       "function f(){switch(x){case 1:var e,t=1;break;default:e=2}return t+e}"},
      {"function f(){var a=1;{let b=2;g(b)}var b=3;return a+b}",
       "function f(){var e,t=1;{let e=2;g(e)}return e=3,t+e}"},
      // The target stands in a block: the block's `let` must not take the hoisted name.
      {"function f(){var d;{let x=g();var [a]=x;h(x,a)}return d}",
       "function f(){{let n=g();var[t]=n,e;h(n,t)}return e}"},
      {"function f(){for(var i=0,n=a.length;i<n;i++);var s=1;return s}",
       "function f(){for(var t,e=0,n=a.length;e<n;e++);return t=1,t}"},
      {"function f(){var a=g();{function b(){}var c=1}var b;return b}",
       "function f(){var e,t,n=g();{function e(){}t=1}return e}"},
      // Without initializer a `var` inside `with` touches no property.
      {"function f(){with(o){var a=1}var b=2;return b}",
       "function f(){with(o)var b,a=1;return b=2,b}"},
      {"function f(){var a=1;g();var b={};h();var c;return a+b+c}",
       "function f(){var e,n,t=1;return g(),e={},h(),t+e+n}"},
  });
}

TEST(Hoist, Patterns) {
  expectAll({
      // A keyword-less object pattern at the start of a statement is put in parentheses.
      {"function f(){var {a}=p;if(y){var {}=o}return a}",
       "function f(){var{a}=p;return y&&({}=o),a}"},
      {"function f(){var x=1;var {a}=o,b;g();var {}=p,c;return a+b+c+x}",
       "function f(){var t,n,e=1,{a}=o;return g(),{}=p,a+t+n+e}"},
      // A pattern moves to the front, where "var" needs no space, only past names without
      // initializer: `a=1` must still run before `[b]=x`.
      {"function f(){g();var a,[b]=x;var c=1;return a+b+c}",
       "function f(){g();var[t]=x,e,n=1;return e+t+n}"},
      {"function f(){var a=1,[b]=x;var c=2;return a+b+c}",
       "function f(){var e=1,[t]=x,n=2;return e+t+n}"},
      {"function f(){var a=f(),{b}=x;var c=2;return a+b+c}",
       "function f(){var e=f(),{b}=x,t=2;return e+b+t}"},
  });
}

TEST(Hoist, TopLevel) {
  // Names stay at the top level, so their real lengths decide.
  expectAll({
      {"var a=1;var b;var c=f();", "var b,a=1,c=f()"},
      {"var a=1;{let b=2;var c=3}var b=4;", "var c,b,a=1;{let e=2;c=3}b=4"},
      {"var x,y;for(var i=0;;);", "for(var y,x,i=0;;);"},
      {"var a = {}; var longName = 2;", "var a={},longName=2"},
      {"var only = 1; only++", "var only=1;only++"},
      // The parser turns the `while` loop into a `for` loop with an empty `var` head.
      {"var a; while (a) a--; var b = 1", "for(;a;)a--;var a,b=1"},
  });
}

// Where dropping a keyword would change what a name refers to, or make the text invalid, the
// declaration keeps it.
TEST(Hoist, KeepsKeyword) {
  expectAll({
      // `var b` in the target's block would meet the block's `let b`.
      {"{let b=1;var longTargetName=2,another=3}var b=4;",
       "{let e=1;var longTargetName=2,another=3}var b=4"},
      {"function f(){for(var i=0;;){let k=1;g(k)}var k;return k}",
       "function f(){for(var t=0;;){let e=1;g(e)}var e;return e}"},
      // A function declared in that block.
      {"{function b(){}var c=1,d=2}var b=3", "{function b(){}var c=1,d=2}var b=3"},
      // A destructured catch parameter may not be redeclared by `var`.
      {"try{}catch({e}){var longer=1,evenlonger=2}var e=3",
       "try{}catch({e}){var longer=1,evenlonger=2}var e=3"},
      // `for(async of` and `for(let in` would read differently.
      {"var async=1;for(var async of x);g();var q=1", "var q,async=1;for(var async of x);g(),q=1"},
      {"var a=1;for(var let in x);", "var a=1;for(var let in x);"},
      // A for-in head is never the target.
      {"for(var k in o);for(var j in p);", "for(var k in o);for(var j in p);"},
  });
}

// ---------------------------------------------------------------------------------------------
// The helpers, called directly

// A parsed program and a minifier state over it. Names are kept (`KeepVarNames`), so the
// output shows the names of the source.
class Program {
public:
  explicit Program(std::string_view src)
      : input_(lexbase::NewInputBorrowed(src)), parsed_(Parse(input_, Options{true, false})) {
    if (parsed_.Err) {
      ADD_FAILURE() << src << "\n" << parsed_.Err->Text();
      return;
    }
    o_.KeepVarNames = true;
    rn_ = std::make_unique<renamer>(*parsed_.Arena, false, true);
    m_ = std::make_unique<jsMinifier>(o_, out_, *rn_, *parsed_.Arena);
  }

  bool ok() const { return m_ != nullptr; }
  jsMinifier &m() { return *m_; }
  AST &tree() { return *parsed_.Tree; }
  /// Statement `i` of the top level.
  template <class T> T *stmt(uint32_t i) { return cast<T>(tree().List[i]); }

  /// Writes the top-level statements as they are now.
  std::string write() {
    for (IStmt s : tree().List) {
      m_->writeSemicolon();
      m_->minifyStmt(s);
    }
    EXPECT_FALSE(m_->finish());
    return out_.Bytes();
  }

private:
  lexbase::Input input_;
  ParseResult parsed_;
  Minifier o_;
  lexbase::Buffer out_;
  std::unique_ptr<renamer> rn_;
  std::unique_ptr<jsMinifier> m_;
};

std::vector<std::string> names(const std::vector<Var *> &vars) {
  std::vector<std::string> s;
  for (const Var *v : vars)
    s.emplace_back(v->Name());
  return s;
}

TEST(Hoist, BindingVars) {
  Program p("var a, [b, , c = 1, ...d] = x, {e, f: {g}, [h]: i = 2, ...j} = y;");
  ASSERT_TRUE(p.ok());
  std::vector<Var *> vars;
  for (const BindingElement &el : p.stmt<VarDecl>(0)->List)
    jsMinifier::bindingVars(el.Binding, vars);
  EXPECT_EQ(names(vars), (std::vector<std::string>{"a", "b", "c", "d", "e", "g", "i", "j"}));
  vars.clear();
  jsMinifier::bindingVars(nullptr, vars);
  EXPECT_TRUE(vars.empty());
}

TEST(Hoist, UsesAndUndeclared) {
  // `b` is declared in the target now and assigned where it stood: one more occurrence.
  // `c` only moves. The target's block sees both as names from outside it.
  Program p("function f(){ {var a=1} g(); var b=2; var c; }");
  ASSERT_TRUE(p.ok());
  FuncDecl *f = p.stmt<FuncDecl>(0);
  auto *block = cast<BlockStmt>(f->Body.List[0]);
  Var *a = cast<Var>(cast<VarDecl>(block->List[0])->List[0].Binding);
  Var *b = cast<Var>(cast<VarDecl>(f->Body.List[2])->List[0].Binding);
  Var *c = cast<Var>(cast<VarDecl>(f->Body.List[3])->List[0].Binding);
  ASSERT_EQ(b->Uses, 1u);
  p.m().hoistVars(&f->Body);
  EXPECT_EQ(a->Uses, 1u);
  EXPECT_EQ(b->Uses, 2u);
  EXPECT_EQ(c->Uses, 1u);
  std::vector<std::string> undeclared;
  for (const Var *v : std::as_const(block->Scope.Undeclared))
    undeclared.emplace_back(v->Name());
  EXPECT_EQ(undeclared, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(cast<VarDecl>(f->Body.List[2])->TokenType, ErrorToken);
}

TEST(Hoist, MergeExprStmt) {
  struct MergeCase {
    const char *in; // a declaration and an expression statement, in either order
    bool absorbed;
    const char *want;
  };
  const MergeCase cases[] = {
      {"var a;a=1", true, "var a=1"},
      {"var a;a=1,f()", false, "var a=1;f()"},
      {"var a,b;a=1,b=2", true, "var a=1,b=2"},
      {"var a;b=1", false, "var a;b=1"}, // `b` is no `var`
      {"var a;f(),a=1", false, "var a;f(),a=1"},
      {"var a;a+=1", false, "var a;a+=1"},
      {"var a=g();a=a+1", true, "var a=g(),a=a+1"},
      // Before the declaration: drawn in at its front, in order.
      {"a=1;var a", true, "var a=1"},
      {"f(),a=1,b=2;var a,b,c=3", false, "f();var a=1,b=2,c=3"},
      {"a=1,f();var a", false, "a=1,f();var a"},
  };
  for (const MergeCase &c : cases) {
    Program p(c.in);
    ASSERT_TRUE(p.ok());
    ArenaVec<IStmt> &list = p.tree().List;
    bool forward = isa<ExprStmt>(list[0]);
    auto *decl = cast<VarDecl>(list[forward ? 1 : 0]);
    auto *expr = cast<ExprStmt>(list[forward ? 0 : 1]);
    bool absorbed = p.m().mergeVarDeclExprStmt(decl, expr, forward);
    EXPECT_EQ(absorbed, c.absorbed) << c.in;
    if (absorbed) list.erase(forward ? 0 : 1);
    EXPECT_EQ(p.write(), c.want) << c.in;
  }
}

TEST(Hoist, MergeLeavesOuterVariables) {
  // `a` belongs to the enclosing function: declaring it in `g` would make a new local.
  Program p("function f(){var a;function g(){var b;a=1}}");
  ASSERT_TRUE(p.ok());
  FuncDecl *g = cast<FuncDecl>(p.stmt<FuncDecl>(0)->Body.List[1]);
  EXPECT_FALSE(p.m().mergeVarDeclExprStmt(cast<VarDecl>(g->Body.List[0]),
                                          cast<ExprStmt>(g->Body.List[1]), false));
  EXPECT_EQ(p.write(), "function f(){var a;function g(){var b;a=1}}");
}

TEST(Hoist, MergeAfterRenaming) {
  // A switch case is optimized when it is written, after its function was renamed, so the
  // variable is looked up by its new name: also in a function with enough declarations to be
  // indexed and too few besides its parameters to be reordered.
  for (int params : {2, 25, 30}) {
    std::string list;
    for (int i = 0; i < params; i++)
      list += (i == 0 ? "p" : ",p") + std::to_string(i);
    std::string out =
        minify("function f(" + list + "){switch(g()){case 0:var x;x=1;h(x," + list + ")}}");
    EXPECT_NE(out.find("=1;h("), std::string::npos) << params << " parameters: " << out;
  }
}

TEST(Hoist, MergeDropsBareDeclarations) {
  // Hoisting leaves `var a,b,c=1` as the target and `b=2,c` without keyword. Merging that into
  // the target moves the definition of `b` and drops `c`, which the target declares already.
  Program p("var a=1;f();var b=2,c;g()");
  ASSERT_TRUE(p.ok());
  p.m().hoistVars(&p.tree());
  auto *target = p.stmt<VarDecl>(0);
  auto *rest = p.stmt<VarDecl>(2);
  ASSERT_EQ(rest->TokenType, ErrorToken);
  EXPECT_TRUE(jsMinifier::hasDefines(rest));
  p.m().mergeVarDecls(target, rest, false);
  EXPECT_TRUE(rest->List.empty());
  EXPECT_FALSE(jsMinifier::hasDefines(rest));
  EXPECT_EQ(p.write(), "var c,a=1,b=2;f();g()");
}

TEST(Hoist, AddDefinitionTakesOverBareDeclaration) {
  // Defining `a` in the second declaration removes the bare `a` of the first, which then
  // writes nothing.
  Program p("var a;var b;");
  ASSERT_TRUE(p.ok());
  Var *a = cast<Var>(p.stmt<VarDecl>(0)->List[0].Binding);
  LiteralExpr lit;
  lit.TokenType = NumericToken;
  lit.Data = "1";
  p.m().addDefinition(p.stmt<VarDecl>(1), a, &lit, false);
  EXPECT_TRUE(p.stmt<VarDecl>(0)->List.empty());
  EXPECT_EQ(p.write(), "var b,a=1");
}

TEST(Hoist, BareDeclarationFoundAfterItsElementsMoved) {
  // The first definition drawn into `var y` makes the list of declarations holding names
  // without initializer; merging the statements then moves `e` into `var a=1`, where the
  // next definition must still find it.
  Program p("var a=1;var c;var e;h();var y=2");
  ASSERT_TRUE(p.ok());
  auto *y = p.stmt<VarDecl>(4);
  Var *c = cast<Var>(p.stmt<VarDecl>(1)->List[0].Binding);
  Var *e = cast<Var>(p.stmt<VarDecl>(2)->List[0].Binding);
  LiteralExpr one, two;
  one.TokenType = two.TokenType = NumericToken;
  one.Data = "1";
  two.Data = "2";
  p.m().addDefinition(y, c, &one, false);
  p.tree().List = p.m().optimizeStmtList(p.tree().List, functionBlock);
  p.m().addDefinition(y, e, &two, false);
  EXPECT_EQ(p.write(), "var a=1;h();var y=2,c=1,e=2");
}

} // namespace
} // namespace jsminifier
