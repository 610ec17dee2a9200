/*
 * Pins down how precedence levels decide where an expression needs parentheses. The fixture builds
 * bare syntax nodes by hand, without a parser, and passes them to the level tables, to the
 * function that gives a node's own level and to the two that add groups. The grouping tests
 * compare node identity: getting the same pointer back means nothing was wrapped, while a new
 * group must hold the original node.
 */
#include "jsminifier/levels.h"

#include <gtest/gtest.h>

namespace jsminifier {
namespace {

using namespace jssyntax;

// Builds expression nodes in an arena.
class LevelsTest : public ::testing::Test {
protected:
  // Two calls with the same name give two distinct nodes, which is what lets the tests compare by
  // identity.
  Var *var(std::string_view name) {
    Var *v = arena.New<Var>();
    v->Data = name;
    return v;
  }
  LiteralExpr *num(std::string_view data) {
    LiteralExpr *l = arena.New<LiteralExpr>();
    l->TokenType = IntegerToken;
    l->Data = data;
    return l;
  }
  // Stores the operands as given and adds no parentheses; a test that wants them wraps an operand
  // with `group` itself.
  BinaryExpr *bin(TokenType op, IExpr x, IExpr y) {
    BinaryExpr *b = arena.New<BinaryExpr>();
    b->Op = op, b->X = x, b->Y = y;
    return b;
  }
  UnaryExpr *un(TokenType op, IExpr x) {
    UnaryExpr *u = arena.New<UnaryExpr>();
    u->Op = op, u->X = x;
    return u;
  }
  GroupExpr *group(IExpr x) {
    GroupExpr *g = arena.New<GroupExpr>();
    g->X = x;
    return g;
  }
  CommaExpr *comma(IExpr a, IExpr b) {
    CommaExpr *c = arena.New<CommaExpr>();
    c->List.push_back(arena, a);
    c->List.push_back(arena, b);
    return c;
  }

  Arena arena;
};

TEST_F(LevelsTest, Tables) {
  // Looking up a token that has no row yields OpExpr instead of failing, so `contains` is what
  // tells a missing row from a present one.
  EXPECT_EQ(binaryOpPrecMap[ArrowToken], OpExpr); // not a key
  EXPECT_EQ(unaryPrecMap[AddToken], OpExpr);      // binary, not unary
  EXPECT_EQ(binaryOpPrecMap[IdentifierToken], OpExpr);
  EXPECT_FALSE(binaryOpPrecMap.contains(ArrowToken));
  EXPECT_TRUE(binaryOpPrecMap.contains(CommaToken));
  // The rows that break the one-level-higher pattern.
  EXPECT_EQ(binaryRightPrecMap[AndToken], OpAnd);
  // `a||(b||c)` equals `a||b||c`, so the right operand may stay at its own level. Subtraction has
  // no such freedom: `a-(b-c)` differs from `a-b-c`, hence OpMul on its right.
  EXPECT_EQ(binaryRightPrecMap[OrToken], OpOr);
  EXPECT_EQ(binaryLeftPrecMap[NullishToken], OpBitOr);
  EXPECT_EQ(binaryRightPrecMap[NullishToken], OpBitOr);
  // A unary left operand such as `(-a)**b` is a syntax error without its parentheses, while
  // `a**b**c` already groups to the right.
  EXPECT_EQ(binaryLeftPrecMap[ExpToken], OpUpdate);
  EXPECT_EQ(binaryRightPrecMap[ExpToken], OpExp);
  // One row per family, from every range of token values.
  EXPECT_EQ(binaryOpPrecMap[InstanceofToken], OpCompare);
  EXPECT_EQ(binaryRightPrecMap[InToken], OpShift);
  EXPECT_EQ(binaryLeftPrecMap[NullishEqToken], OpLHS);
  EXPECT_EQ(binaryRightPrecMap[CommaToken], OpAssign);
  EXPECT_EQ(binaryRightPrecMap[SubToken], OpMul);
  EXPECT_EQ(unaryPrecMap[PostDecrToken], OpLHS);
  EXPECT_EQ(unaryOpPrecMap[PreIncrToken], OpUpdate);
  EXPECT_EQ(unaryOpPrecMap[AwaitToken], OpUnary);
  EXPECT_EQ(unaryPrecMap[TypeofToken], OpUnary);
}

TEST_F(LevelsTest, ExprPrec) {
  NewExpr *newBare = arena.New<NewExpr>();
  newBare->X = var("C");
  NewExpr *newArgs = arena.New<NewExpr>();
  newArgs->X = var("C");
  newArgs->Args = arena.New<Args>();
  newArgs->Args->List.push_back(arena, Arg{var("x"), false});
  DotExpr *dot = arena.New<DotExpr>();
  dot->X = var("a"), dot->Prec = OpCall;
  TemplateExpr *untagged = arena.New<TemplateExpr>();
  // Prec is set to OpCall on purpose: without a Tag the expected level is still OpPrimary, so the
  // stored value must not count.
  untagged->Prec = OpCall;
  TemplateExpr *tagged = arena.New<TemplateExpr>();
  tagged->Tag = var("t"), tagged->Prec = OpMember;
  CondExpr *cond = arena.New<CondExpr>();
  cond->Cond = var("a"), cond->X = var("b"), cond->Y = var("c");

  // A group reports the level of its content, so `(a+b)` is OpAdd and not OpPrimary.
  struct Case {
    const char *what;
    IExpr e;
    OpPrec want;
  } cases[] = {
      {"absent", nullptr, OpExpr},
      {"a+b", bin(AddToken, var("a"), var("b")), OpAdd},
      {"(a+b)", group(bin(AddToken, var("a"), var("b"))), OpAdd},
      {"((a))", group(group(var("a"))), OpPrimary},
      {"a=b", bin(EqToken, var("a"), var("b")), OpAssign},
      {"a??b", bin(NullishToken, var("a"), var("b")), OpCoalesce},
      {"a,b", comma(var("a"), var("b")), OpExpr},
      {"-a", un(NegToken, var("a")), OpUnary},
      {"a++", un(PostIncrToken, var("a")), OpUpdate},
      {"a?b:c", cond, OpAssign},
      {"1", num("1"), OpPrimary},
      {"new C", newBare, OpNew},
      {"new C(x)", newArgs, OpMember},
      {"a.b in a call chain", dot, OpCall},
      {"`x`", untagged, OpPrimary},
      {"t`x`", tagged, OpMember},
      {"f()", arena.New<CallExpr>(), OpCall},
      {"new.target", arena.New<NewTargetExpr>(), OpMember},
      {"function", arena.New<FuncDecl>(), OpPrimary},
      {"arrow", arena.New<ArrowFunc>(), OpAssign},
      {"yield", arena.New<YieldExpr>(), OpAssign},
  };
  for (const Case &c : cases)
    EXPECT_EQ(exprPrec(c.e), c.want) << c.what;
}

TEST_F(LevelsTest, GroupExpr) {
  IExpr andExpr = bin(AndToken, var("a"), var("b"));
  IExpr nullish = bin(NullishToken, var("a"), var("b"));
  IExpr grouped = group(var("a"));
  IExpr seq = comma(var("a"), var("b"));

  EXPECT_EQ(groupExpr(arena, andExpr, OpAnd), andExpr);
  EXPECT_EQ(groupExpr(arena, andExpr, OpAssign), andExpr);
  // `&&` binds looser than `|`, so the node is wrapped here, while OpAnd and OpAssign above let it
  // through unchanged.
  IExpr g = groupExpr(arena, andExpr, OpBitOr);
  ASSERT_TRUE(isa<GroupExpr>(g));
  EXPECT_EQ(cast<GroupExpr>(g)->X, andExpr);
  // A ?? operand of another ?? needs no group; elsewhere at that level it does.
  EXPECT_EQ(groupExpr(arena, nullish, OpBitOr), nullish);
  EXPECT_TRUE(isa<GroupExpr>(groupExpr(arena, nullish, OpBitXor)));
  EXPECT_EQ(groupExpr(arena, grouped, OpPrimary), grouped);
  EXPECT_TRUE(isa<GroupExpr>(groupExpr(arena, seq, OpAssign)));
  EXPECT_EQ(groupExpr(arena, nullptr, OpExpr), nullptr);
}

TEST_F(LevelsTest, CondExpr) {
  // (a,b) ? c : d  becomes  a, b ? c : d
  Var *a = var("a"), *b = var("b");
  CommaExpr *seq = comma(a, b);
  IExpr r = condExpr(arena, seq, var("c"), var("d"));
  // The sequence is changed in place: its last element `b` becomes the conditional `b?c:d`, and
  // `a` stays in front. No group is needed around the condition any more.
  ASSERT_EQ(r, IExpr(seq));
  ASSERT_EQ(seq->List.size(), 2u);
  EXPECT_EQ(seq->List[0], IExpr(a));
  auto *c = dyn_cast<CondExpr>(seq->List[1]);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Cond, IExpr(b));

  // Each part grouped as its position needs: the condition at ??, the branches at assignment.
  IExpr orCond = bin(OrToken, var("a"), var("b"));
  IExpr assign = bin(EqToken, var("x"), var("y"));
  IExpr inner = comma(var("p"), var("q"));
  auto *k = dyn_cast<CondExpr>(condExpr(arena, orCond, assign, inner));
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->Cond, orCond);
  EXPECT_EQ(k->X, assign);
  ASSERT_TRUE(isa<GroupExpr>(k->Y));
  EXPECT_EQ(cast<GroupExpr>(k->Y)->X, inner);
  // Without the group, `x=y?x:y` would assign the result of the conditional to `x`.
  IExpr condCond = condExpr(arena, assign, var("x"), var("y"));
  EXPECT_TRUE(isa<GroupExpr>(cast<CondExpr>(condCond)->Cond));
}

} // namespace
} // namespace jsminifier
