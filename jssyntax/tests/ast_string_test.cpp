/*
 * Builds small syntax trees node by node and compares the text that String() gives for each with
 * an exact expected string. Each test first makes its nodes through the fixture's helpers, sets by
 * hand whatever the helpers leave at its default, then hands pairs of printed and expected text to
 * one shared check. All the nodes and lists come from the fixture's arena, which must outlive
 * every String() call on them. The expected strings pin the details of the notation: where
 * parentheses, commas and spaces go, and what is left out when a part is absent.
 */
#include "jssyntax/ast.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace jssyntax {
namespace {

// Trees built by hand in an arena, in the shapes the parser gives them.
class AstStringTest : public ::testing::Test {
protected:
  // The printed text is owned, since String() returns a temporary. The expected text is only a
  // view, so it must refer to something that outlives the check, as a string literal does.
  struct Case {
    std::string got;
    std::string_view want;
  };
  // EXPECT rather than ASSERT lets one run report every mismatch. The number in the message is the
  // position in the list, counted from zero: in Statements, case 6 is `forFull`.
  static void check(const std::vector<Case> &cases) {
    for (size_t i = 0; i < cases.size(); i++)
      EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
  }

  // The elements are pushed into arena memory, so they outlast the initializer list. T is deduced
  // from the elements, which is why callers write `list<IStmt>` or `list<IExpr>` when passing
  // concrete node pointers: a list of `Var *` is a different type from a list of IExpr, and
  // elements of mixed node types would not deduce at all.
  template <class T> ArenaVec<T> list(std::initializer_list<T> xs) {
    ArenaVec<T> v;
    for (const T &x : xs)
      v.push_back(arena, x);
    return v;
  }
  // New() value-initializes the node, so a test sets only the fields it cares about and the others
  // keep their defaults. Many expected strings depend on that, such as `(yield)` for a node with
  // nothing set.
  template <class T> T *node() { return arena.New<T>(); }

  // Each call makes a separate node. Two uses of `v("a")` share only their text, and linking one
  // leaves the other alone.
  Var *v(std::string_view name) {
    auto *n = node<Var>();
    n->Data = name;
    return n;
  }
  // The text is given as it stands in source, delimiters included: a template is passed with its
  // backticks and printed with them.
  LiteralExpr *lit(TokenType tt, std::string_view data) {
    auto *n = node<LiteralExpr>();
    n->TokenType = tt;
    n->Data = data;
    return n;
  }
  LiteralExpr *num(std::string_view data) { return lit(IntegerToken, data); }
  // Assignment, comparison and `in` are built here too; only the token tells them apart.
  BinaryExpr *bin(TokenType op, IExpr x, IExpr y) {
    auto *n = node<BinaryExpr>();
    n->Op = op;
    n->X = x;
    n->Y = y;
    return n;
  }
  // The token also decides the side the operator is printed on: PostIncrToken gives `(a++)`,
  // PreDecrToken gives `(--a)`.
  UnaryExpr *un(TokenType op, IExpr x) {
    auto *n = node<UnaryExpr>();
    n->Op = op;
    n->X = x;
    return n;
  }
  // Without arguments the list stays empty and prints as `()`. The flag in each Arg marks a
  // spread. For an optional call the caller sets Optional afterwards.
  CallExpr *call(IExpr x, std::initializer_list<Arg> args = {}) {
    auto *n = node<CallExpr>();
    n->X = x;
    n->Args.List = list(args);
    return n;
  }
  // The statement's own parentheses replace those of the expression directly inside it, while
  // deeper ones stay: `a=(b+1)` prints as `Stmt(a=(b+1))`, not `Stmt((a=(b+1)))`.
  ExprStmt *stmt(IExpr x) {
    auto *n = node<ExprStmt>();
    n->Value = x;
    return n;
  }
  BlockStmt *block(std::initializer_list<IStmt> xs = {}) {
    auto *n = node<BlockStmt>();
    n->List = list(xs);
    return n;
  }
  // A null binding stands for a hole in an array pattern, and a null default for no default.
  static BindingElement elem(IBinding b, IExpr def = nullptr) { return BindingElement{b, def}; }
  VarDecl *decl(TokenType tt, std::initializer_list<BindingElement> xs) {
    auto *n = node<VarDecl>();
    n->TokenType = tt;
    n->List = list(xs);
    return n;
  }
  // Sets the literal and leaves Computed null, the reverse of `computed`, so that the two kinds of
  // name can be told apart.
  PropertyName *ident(std::string_view name) {
    auto *n = node<PropertyName>();
    n->Literal.TokenType = IdentifierToken;
    n->Literal.Data = name;
    return n;
  }
  // The brackets take the place of the expression's outer parentheses: `a+b` as a key prints as
  // `[a+b]`.
  PropertyName *computed(IExpr x) {
    auto *n = node<PropertyName>();
    n->Computed = x;
    return n;
  }
  // Returns a pointer because null and empty mean different things: an empty list prints `import {
  // } from "m"`, a null one `import "m"`.
  ArenaVec<Alias> *aliases(std::initializer_list<Alias> xs) {
    auto *n = node<ArenaVec<Alias>>();
    *n = list(xs);
    return n;
  }

  // GoogleTest makes a new fixture for each test, so no nodes are shared between tests and all of
  // them go when the test ends.
  Arena arena;
};

TEST_F(AstStringTest, Statements) {
  auto *ifStmt = node<IfStmt>();
  ifStmt->Cond = v("a");
  ifStmt->Body = stmt(call(v("b")));
  ifStmt->Else = stmt(call(v("c")));

  // for (let i of xs) {}
  auto *forOf = node<ForOfStmt>();
  forOf->Init = decl(LetToken, {elem(v("i"))});
  forOf->Value = v("xs");
  forOf->Body = block();

  // for (;;) {}, with the empty declaration the parser puts in place of the initializer,
  // and for (i = 0; i < n; i++) { continue outer }.
  auto *forEmpty = node<ForStmt>();
  // A declaration with no elements prints as nothing here, not as an empty `Decl(var)`, so the
  // loop reads `for ; ; `.
  forEmpty->Init = decl(VarToken, {});
  forEmpty->Body = block();
  auto *forFull = node<ForStmt>();
  // The initializer may be an expression as well as a declaration. Loop headers keep an
  // expression's parentheses, unlike an expression statement: `(i=0) ; (i<n) ; (i++)`.
  forFull->Init = bin(EqToken, v("i"), num("0"));
  forFull->Cond = bin(LtToken, v("i"), v("n"));
  forFull->Post = un(PostIncrToken, v("i"));
  auto *cont = node<BranchStmt>();
  cont->Type = ContinueToken;
  cont->Label = "outer";
  forFull->Body = block({cont});

  // switch (x) { case 1: f(); break; default: }
  auto *sw = node<SwitchStmt>();
  sw->Init = v("x");
  auto *brk = node<BranchStmt>();
  brk->Type = BreakToken;
  // The default clause has a null condition and no statements, and prints as `Clause(default)`.
  sw->List = list({CaseClause{CaseToken, num("1"), list<IStmt>({stmt(call(v("f"))), brk})},
                   CaseClause{DefaultToken, nullptr, {}}});

  // try {} catch (e) { throw e } finally { debugger }, and try {} catch {}
  auto *tryStmt = node<TryStmt>();
  tryStmt->Body = block();
  tryStmt->Binding = v("e");
  auto *thr = node<ThrowStmt>();
  thr->Value = v("e");
  tryStmt->Catch = block({thr});
  tryStmt->Finally = block({node<DebuggerStmt>()});
  // Binding and Finally stay null, so neither the caught name nor a `finally` part is printed.
  auto *tryBare = node<TryStmt>();
  tryBare->Body = block();
  tryBare->Catch = block();

  auto *labelled = node<LabelledStmt>();
  labelled->Label = "outer";
  auto *doWhile = node<DoWhileStmt>();
  doWhile->Body = node<EmptyStmt>();
  doWhile->Cond = lit(TrueToken, "true");
  labelled->Value = doWhile;

  auto *ret = node<ReturnStmt>();
  ret->Value = node<CommaExpr>();
  // Value holds the node through the general expression handle, so the cast is needed to reach the
  // list of the CommaExpr just stored in it.
  cast<CommaExpr>(ret->Value)->List = list<IExpr>({v("a"), v("b")});
  auto *directive = node<DirectivePrologueStmt>();
  directive->Value = "\"use strict\"";

  check({
      {stmt(bin(EqToken, v("a"), bin(AddToken, v("b"), num("1"))))->String(), "Stmt(a=(b+1))"},
      {stmt(v("x"))->String(), "Stmt(x)"},
      // A group is parenthesized already and lends its parentheses too.
      {stmt(node<GroupExpr>())->String(), "Stmt()"},
      {ifStmt->String(), "Stmt(if a Stmt(b()) else Stmt(c()))"},
      {forOf->String(), "Stmt(for Decl(let Binding(i)) of xs Stmt({ }))"},
      {forEmpty->String(), "Stmt(for ; ; Stmt({ }))"},
      {forFull->String(), "Stmt(for (i=0) ; (i<n) ; (i++) Stmt({ Stmt(continue outer) }))"},
      {sw->String(), "Stmt(switch x Clause(case 1 Stmt(f()) Stmt(break)) Clause(default))"},
      {tryStmt->String(),
       "Stmt(try Stmt({ }) catch Binding(e) Stmt({ Stmt(throw e) }) finally Stmt({ "
       "Stmt(debugger) }))"},
      {tryBare->String(), "Stmt(try Stmt({ }) catch Stmt({ }))"},
      {labelled->String(), "Stmt(outer : Stmt(do Stmt() while true))"},
      {block({ret, directive})->String(), "Stmt({ Stmt(return (a,b)) Stmt(\"use strict\") })"},
      {block()->String(), "Stmt({ })"},
  });
}

TEST_F(AstStringTest, Expressions) {
  // Unary operators: postfix after, words with a space, symbols without.
  auto *typeofA = un(TypeofToken, v("a"));
  // a + b * n, a in b, a ?? b
  auto *sum = bin(AddToken, v("a"), bin(MulToken, v("b"), v("n")));

  // new X, new X(1, ...y), new.target, import.meta
  auto *newBare = node<NewExpr>();
  // Args stays null, so this prints without an argument list: `(new X)`, not `(new X())`.
  newBare->X = v("X");
  auto *newArgs = node<NewExpr>();
  newArgs->X = v("X");
  // Args is a pointer in a NewExpr, so it must be allocated before its list is filled; a CallExpr
  // holds its arguments directly.
  newArgs->Args = node<Args>();
  newArgs->Args->List = list({Arg{num("1"), false}, Arg{v("y"), true}});

  // a?.b.#c, a?.[0], f?.(x), tag`a${x}b`, cond
  auto *dot = node<DotExpr>();
  dot->X = v("a");
  dot->Y = "b";
  dot->Optional = true;
  auto *priv = node<DotExpr>();
  // The optional link is the inner node alone. The outer one keeps a plain dot, hence
  // `((a?.b).#c)`.
  priv->X = dot;
  priv->Y = "#c";
  auto *index = node<IndexExpr>();
  index->X = v("a");
  index->Y = num("0");
  index->Optional = true;
  auto *optCall = call(v("f"), {Arg{v("x"), false}});
  optCall->Optional = true;
  auto *tmpl = node<TemplateExpr>();
  tmpl->Tag = v("tag");
  // Each part's text carries its own delimiters, so printing joins the pieces in order: `tag`,
  // then `` `a${ ``, `x` and the tail `` }b` ``.
  tmpl->List = list({TemplatePart{"`a${", v("x")}});
  tmpl->Tail = "}b`";
  auto *cond = node<CondExpr>();
  cond->Cond = v("a");
  cond->X = v("b");
  cond->Y = v("c");

  // [a, , ], [...xs], {[a + b]: c, d, e: f, ...g, h = 1}
  auto *arr = node<ArrayExpr>();
  // A null value is a hole. As the last element it gets a comma after it, `[a, ,]`, since without
  // that comma the text would read as an array of one element.
  arr->List = list({Element{v("a"), false}, Element{nullptr, false}});
  auto *spreadArr = node<ArrayExpr>();
  spreadArr->List = list({Element{v("xs"), true}});
  auto *obj = node<ObjectExpr>();
  // The shorthand form follows from the name matching the value: `d` with value `d` prints once,
  // `e` with value `f` prints `e: f`. The spread property has no name, and the last field is the
  // default of a shorthand, `h = 1`.
  obj->List =
      list({Property{false, false, computed(bin(AddToken, v("a"), v("b"))), v("c"), nullptr},
            Property{false, false, ident("d"), v("d"), nullptr},
            Property{false, false, ident("e"), v("f"), nullptr},
            Property{true, false, nullptr, v("g"), nullptr},
            Property{false, false, ident("h"), v("h"), num("1")}});
  auto *computedVar = node<ObjectExpr>();
  computedVar->List = list({Property{false, false, computed(v("k")), num("1"), nullptr}});

  // A use linked to its declaration shows the declaration's (renamed) name.
  Var *decl = v("t");
  Var *use = v("a");
  // The record still holds `a`, yet the case below expects `t`.
  use->Link = decl;

  auto *yield = node<YieldExpr>();
  auto *yieldStar = node<YieldExpr>();
  yieldStar->Generator = true;
  yieldStar->X = v("g");

  // An empty expression handle may be printed too and gives an empty string.
  check({
      {un(NegToken, v("a"))->String(), "(-a)"},
      {un(PostIncrToken, v("a"))->String(), "(a++)"},
      {un(PreDecrToken, v("a"))->String(), "(--a)"},
      {typeofA->String(), "(typeof a)"},
      {un(NotToken, typeofA)->String(), "(!(typeof a))"},
      {sum->String(), "(a+(b*n))"},
      {bin(InToken, v("a"), v("b"))->String(), "(a in b)"},
      {bin(NullishToken, v("a"), v("b"))->String(), "(a??b)"},
      {newBare->String(), "(new X)"},
      {newArgs->String(), "(new X(1, ...y))"},
      {node<NewTargetExpr>()->String(), "(new.target)"},
      {node<ImportMetaExpr>()->String(), "(import.meta)"},
      {priv->String(), "((a?.b).#c)"},
      {index->String(), "(a?.[0])"},
      {optCall->String(), "(f?.(x))"},
      {tmpl->String(), "tag`a${x}b`"},
      {lit(TemplateToken, "`plain`")->String(), "`plain`"},
      {cond->String(), "(a ? b : c)"},
      {arr->String(), "[a, ,]"},
      {spreadArr->String(), "[...xs]"},
      {node<ArrayExpr>()->String(), "[]"},
      {obj->String(), "{[a+b]: c, d, e: f, ...g, h = 1}"},
      {computedVar->String(), "{[k]: 1}"},
      {IExpr(use).String(), "t"},
      {yield->String(), "(yield)"},
      {yieldStar->String(), "(yield* g)"},
      {IExpr().String(), ""},
  });
}

TEST_F(AstStringTest, FunctionsAndClasses) {
  // function f(a, ...r) { return }
  auto *fn = node<FuncDecl>();
  fn->Name = v("f");
  fn->Params.List = list({elem(v("a"))});
  // The rest parameter is kept apart from the list and printed last, after a comma only if the
  // list has elements.
  fn->Params.Rest = v("r");
  fn->Body.List = list<IStmt>({node<ReturnStmt>()});
  // async function* (x = 1) {}
  auto *gen = node<FuncDecl>();
  gen->Async = true;
  gen->Generator = true;
  gen->Params.List = list({elem(v("x"), num("1"))});
  // The name is the record's own text, even when linked.
  auto *renamed = node<FuncDecl>();
  renamed->Name = v("g");
  // In contrast to a linked use in an expression, which prints its target's name, this must still
  // print `g` and not `z`.
  renamed->Name->Link = v("z");
  renamed->Params.Rest = v("r");

  // async (a) => { return a }
  auto *arrow = node<ArrowFunc>();
  arrow->Async = true;
  arrow->Params.List = list({elem(v("a"))});
  auto *ret = node<ReturnStmt>();
  ret->Value = v("a");
  arrow->Body.List = list<IStmt>({ret});

  // class C extends B { m() {} static get [k]() {} static x = 1; #y; static {} }
  auto *m = node<MethodDecl>();
  // Name is held by value, so the record made by `ident` is copied into the method.
  m->Name = *ident("m");
  auto *getter = node<MethodDecl>();
  getter->Static = true;
  getter->Get = true;
  getter->Name = *computed(v("k"));
  // This one is not a member of the class: it becomes the value of the object literal's property
  // further down.
  auto *asyncGen = node<MethodDecl>();
  asyncGen->Async = true;
  asyncGen->Generator = true;
  asyncGen->Name = *ident("n");
  auto *cls = node<ClassDecl>();
  cls->Name = v("C");
  cls->Extends = v("B");
  ClassElement fieldX;
  // Field elements set neither the static block nor the method. The fields here are the static
  // flag, the name and the initial value.
  fieldX.Field = Field{true, *ident("x"), num("1")};
  ClassElement fieldY;
  // Only the name is set, so no ` = ` part follows it: `Field(#y)`.
  fieldY.Field.Name.Literal = *lit(PrivateIdentifierToken, "#y");
  ClassElement staticBlock;
  staticBlock.StaticBlock = block();
  // Members print in list order, whatever their kind.
  cls->List = list({ClassElement{nullptr, m, {}}, ClassElement{nullptr, getter, {}}, fieldX, fieldY,
                    staticBlock});

  // An object-literal method: {n() {}}
  auto *objMethod = node<ObjectExpr>();
  // A method brings its own name, so the property's name is null and no `name: ` precedes it.
  objMethod->List = list({Property{false, false, nullptr, asyncGen, nullptr}});

  check({
      {fn->String(), "Decl(function f Params(Binding(a), ...Binding(r)) Stmt({ Stmt(return) }))"},
      {gen->String(), "Decl(async function* Params(Binding(x = 1)) Stmt({ }))"},
      {renamed->String(), "Decl(function g Params(...Binding(r)) Stmt({ }))"},
      {arrow->String(), "(async Params(Binding(a)) => Stmt({ Stmt(return a) }))"},
      {m->String(), "Method(m Params() Stmt({ }))"},
      {getter->String(), "Method(static get [k] Params() Stmt({ }))"},
      {cls->String(),
       "Decl(class C extends B Method(m Params() Stmt({ })) Method(static get [k] Params() "
       "Stmt({ })) Field(static x = 1) Field(#y) Static(Stmt({ })))"},
      {node<ClassDecl>()->String(), "Decl(class)"},
      {objMethod->String(), "{Method(async * n Params() Stmt({ }))}"},
  });
}

TEST_F(AstStringTest, Bindings) {
  // let [a, , ] = x, [b, ...c] = y, [...d] = z;
  auto *holes = node<BindingArray>();
  // The hole is last, so it prints as `Binding()` with a comma after it, as in an array literal.
  holes->List = list({elem(v("a")), elem(nullptr)});
  auto *rest = node<BindingArray>();
  rest->List = list({elem(v("b"))});
  rest->Rest = v("c");
  auto *onlyRest = node<BindingArray>();
  onlyRest->Rest = v("d");
  auto *lets = decl(LetToken, {elem(holes, v("x")), elem(rest, v("y")), elem(onlyRest, v("z"))});

  // const {a, b: c = 1, [k]: {d}, ...r} = o
  auto *inner = node<BindingObject>();
  inner->List = list({BindingObjectItem{ident("d"), elem(v("d"))}});
  auto *obj = node<BindingObject>();
  // A key equal to the bound name is left out, so `a` prints as `Binding(a)` alone. A different
  // key is shown, as in `b: Binding(c = 1)`, and so is a computed one, even before a nested
  // pattern.
  obj->List = list({BindingObjectItem{ident("a"), elem(v("a"))},
                    BindingObjectItem{ident("b"), elem(v("c"), num("1"))},
                    BindingObjectItem{computed(bin(AddToken, v("k"), num("1"))), elem(inner)}});
  obj->Rest = v("r");
  auto *onlyRestObj = node<BindingObject>();
  onlyRestObj->Rest = v("r");

  // Params with only a rest, and a parameter list of patterns.
  Params params;
  params.List = list({elem(node<BindingObject>()), elem(node<BindingArray>())});

  // In the last case the binding is null, so its default is dropped as well and `Binding()`
  // remains.
  check({
      {holes->String(), "[ Binding(a), Binding(), ]"},
      {lets->String(),
       "Decl(let Binding([ Binding(a), Binding(), ] = x) Binding([ Binding(b), ...Binding(c) ] = "
       "y) Binding([ ...Binding(d) ] = z))"},
      {decl(ConstToken, {elem(obj, v("o"))})->String(),
       "Decl(const Binding({ Binding(a), b: Binding(c = 1), [k+1]: Binding({ Binding(d) }), "
       "...Binding(r) } = o))"},
      {onlyRestObj->String(), "{ ...Binding(r) }"},
      {params.String(), "Params(Binding({ }), Binding([ ]))"},
      {elem(nullptr, num("1")).String(), "Binding()"},
  });
}

TEST_F(AstStringTest, ImportsAndExports) {
  // An empty `def` means no default import. The quotes are part of the module text and are printed
  // as given.
  auto import = [&](std::string_view def, ArenaVec<Alias> *aliases) {
    auto *n = node<ImportStmt>();
    n->Default = def;
    n->List = aliases;
    n->Module = "\"m\"";
    return n->String();
  };
  // An empty module leaves out the `from` part, as for names exported from the module itself.
  auto exportList = [&](ArenaVec<Alias> *aliases, std::string_view module) {
    auto *n = node<ExportStmt>();
    n->List = aliases;
    n->Module = module;
    return n->String();
  };
  auto *exportDefault = node<ExportStmt>();
  exportDefault->Default = true;
  // Decl takes an expression here and a declaration below; an expression prints bare, a
  // declaration inside `Decl(...)`.
  exportDefault->Decl = num("1");
  auto *exportConst = node<ExportStmt>();
  exportConst->Decl = decl(ConstToken, {elem(v("a"), num("1"))});

  // A name without `as` sits in the second half of an alias, with the first half empty: `{"",
  // "c"}` prints `c`. A star in either half prints without braces.
  check({
      {import("", aliases({})), "Stmt(import { } from \"m\")"},
      {import("", nullptr), "Stmt(import \"m\")"},
      {import("d", nullptr), "Stmt(import d from \"m\")"},
      {import("d", aliases({{"*", "ns"}})), "Stmt(import d , * as ns from \"m\")"},
      // A trailing comma leaves an alias with both names empty.
      {import("", aliases({{"a", "b"}, {"", "c"}, {"", ""}})),
       "Stmt(import { a as b , c , } from \"m\")"},
      {exportList(aliases({{"", "*"}}), "\"m\""), "Stmt(export * from \"m\")"},
      {exportList(aliases({{"*", "ns"}}), "\"m\""), "Stmt(export * as ns from \"m\")"},
      {exportList(aliases({{"a", "b"}, {"", "c"}}), ""), "Stmt(export { a as b , c })"},
      {exportList(nullptr, ""), "Stmt(export)"},
      {exportDefault->String(), "Stmt(export default 1)"},
      {exportConst->String(), "Stmt(export Decl(const Binding(a = 1)))"},
  });
}

} // namespace
} // namespace jssyntax
