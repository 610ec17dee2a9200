// Expression rewrites: shorter conditionals, boolean and nullish tests, merged string
// concatenations, and the analyses they rest on.
//
// The writer hands every conditional, every `!` and every binary expression to this file just
// before it writes it. A rewrite changes the node and its immediate children in place, or
// builds a few new nodes in the arena, and returns what to write instead; the children it
// places are optimized in turn when the writer reaches them. Apart from the walks down
// parentheses, `!` chains, member chains and runs of string literals, each rewrite does a
// constant amount of work per node.

#include "jsminifier/expr_rewrites.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "jsminifier/levels.h"
#include "jsminifier/state.h"

namespace jsminifier {

using namespace jssyntax;

namespace {

bool isTypeof(IExpr i) {
  auto *u = dyn_cast<UnaryExpr>(i);
  return u != nullptr && u->Op == TypeofToken;
}

// Whether `i` is a use of the undeclared global `name`. Only the global `undefined` or `NaN`
// has a known value: a parameter, local or import of that name may hold anything, and so may
// a property of the object of a `with` around the use.
bool isGlobalVar(IExpr i, std::string_view name) {
  auto *v = dyn_cast<Var>(i);
  return v != nullptr && isGlobal(v, name);
}

UnaryExpr *newNot(Arena &arena, IExpr x) {
  auto *u = arena.New<UnaryExpr>();
  u->Op = NotToken;
  u->X = x;
  return u;
}

BinaryExpr *newBinary(Arena &arena, TokenType op, IExpr x, IExpr y) {
  auto *b = arena.New<BinaryExpr>();
  b->Op = op;
  b->X = x;
  b->Y = y;
  return b;
}

LiteralExpr *stringLiteral(IExpr i) {
  auto *l = dyn_cast<LiteralExpr>(i);
  return l != nullptr && l->TokenType == StringToken ? l : nullptr;
}

// The equality comparison `i` (looking through parentheses), or null.
BinaryExpr *equality(IExpr i) {
  auto *b = dyn_cast<BinaryExpr>(innerExpr(i));
  return b != nullptr && binaryOpPrecMap[b->Op] == OpEquals ? b : nullptr;
}

bool isBigIntLiteral(IExpr i) {
  auto *l = dyn_cast<LiteralExpr>(i);
  return l != nullptr && IsNumeric(l->TokenType) && !l->Data.empty() && l->Data.back() == 'n';
}

// Whether `i` may evaluate to a BigInt, which arithmetic with a number (or a BigInt division by
// zero, or unary plus) turns into a TypeError or RangeError. Looks a few levels deep and
// answers yes past them.
bool mayBeBigInt(IExpr i, int depth = 0) {
  i = innerExpr(i);
  if (!i) return false;
  if (depth > 8) return true;
  if (isBigIntLiteral(i)) return true;
  if (auto *u = dyn_cast<UnaryExpr>(i))
    return (u->Op == NegToken || u->Op == BitNotToken) && mayBeBigInt(u->X, depth + 1);
  if (auto *b = dyn_cast<BinaryExpr>(i)) {
    OpPrec p = binaryOpPrecMap[b->Op];
    if (p == OpEquals || p == OpCompare) return false;
    if (p == OpAssign || p == OpExpr) return mayBeBigInt(b->Y, depth + 1);
    return mayBeBigInt(b->X, depth + 1) || mayBeBigInt(b->Y, depth + 1);
  }
  if (auto *c = dyn_cast<CondExpr>(i))
    return mayBeBigInt(c->X, depth + 1) || mayBeBigInt(c->Y, depth + 1);
  if (auto *c = dyn_cast<CommaExpr>(i))
    return !c->List.empty() && mayBeBigInt(c->List.back(), depth + 1);
  return false;
}

// Whether converting `i` to a primitive may run code of the program: an object, array or class
// literal may bring its own `valueOf`, `toString` or `Symbol.toPrimitive` (directly or in an
// element that joining an array converts).
bool mayRunCodeOnConversion(IExpr i) {
  i = innerExpr(i);
  return isa<ObjectExpr>(i) || isa<ArrayExpr>(i) || isa<ClassDecl>(i);
}

// Whether evaluating a class runs code: its heritage, computed member names, static field
// initializers and static blocks run when the class is defined.
bool classHasSideEffects(const ClassDecl *c) {
  if (c->Extends) return true;
  for (const ClassElement &el : c->List) {
    if (el.StaticBlock != nullptr) return true;
    if (el.Method != nullptr) {
      if (el.Method->Name.IsComputed()) return true;
      continue;
    }
    if (el.Field.Name.IsComputed()) return true;
    if (el.Field.Static && el.Field.Init) return true;
  }
  return false;
}

// Whether the unary operator `op` assigns, deletes or waits (other code runs while it waits).
bool changesStateOrWaits(TokenType op) {
  switch (op) {
  case DeleteToken:
  case PreIncrToken:
  case PreDecrToken:
  case PostIncrToken:
  case PostDecrToken:
  case AwaitToken:
    return true;
  default:
    return false;
  }
}

bool isReferenceLike(IExpr i) {
  i = innerExpr(i);
  return isa<Var>(i) || isMemberLink(i);
}

// Whether the condition `i` can be evaluated after the callee of a call without changing which
// function is called: it only reads values. No call, `new`, tagged template, assignment,
// update, `delete`, `await`, `yield`, class or spread, any of which may run code that assigns
// the callee's variable (a getter or `valueOf` met while reading is not looked for). `budget`
// bounds the walk; a condition larger than it does not qualify.
bool onlyReads(IExpr i, int &budget) {
  if (!i) return true;
  if (--budget < 0) return false;
  switch (i.kind()) {
  case NodeKind::Var:
  case NodeKind::LiteralExpr:
  case NodeKind::FuncDecl:
  case NodeKind::ArrowFunc:
  case NodeKind::NewTargetExpr:
  case NodeKind::ImportMetaExpr:
    return true;
  case NodeKind::GroupExpr:
    return onlyReads(cast<GroupExpr>(i)->X, budget);
  case NodeKind::UnaryExpr: {
    auto *u = cast<UnaryExpr>(i);
    return !changesStateOrWaits(u->Op) && onlyReads(u->X, budget);
  }
  case NodeKind::BinaryExpr: {
    auto *b = cast<BinaryExpr>(i);
    if (binaryOpPrecMap[b->Op] == OpAssign) return false;
    return onlyReads(b->X, budget) && onlyReads(b->Y, budget);
  }
  case NodeKind::CondExpr: {
    auto *c = cast<CondExpr>(i);
    return onlyReads(c->Cond, budget) && onlyReads(c->X, budget) && onlyReads(c->Y, budget);
  }
  case NodeKind::CommaExpr:
    for (IExpr item : cast<CommaExpr>(i)->List)
      if (!onlyReads(item, budget)) return false;
    return true;
  case NodeKind::DotExpr:
    return onlyReads(cast<DotExpr>(i)->X, budget);
  case NodeKind::IndexExpr: {
    auto *e = cast<IndexExpr>(i);
    return onlyReads(e->X, budget) && onlyReads(e->Y, budget);
  }
  case NodeKind::TemplateExpr: {
    auto *t = cast<TemplateExpr>(i);
    if (t->Tag) return false;
    for (const TemplatePart &part : t->List)
      if (!onlyReads(part.Expr, budget)) return false;
    return true;
  }
  case NodeKind::ArrayExpr:
    for (const Element &el : cast<ArrayExpr>(i)->List)
      if (el.Spread() || !onlyReads(el.Value(), budget)) return false;
    return true;
  case NodeKind::ObjectExpr:
    for (const Property &p : cast<ObjectExpr>(i)->List) {
      if (p.Spread || isa<MethodDecl>(p.Value)) return false;
      if (p.Name != nullptr && !onlyReads(p.Name->Computed, budget)) return false;
      if (!onlyReads(p.Value, budget) || !onlyReads(p.Init, budget)) return false;
    }
    return true;
  default:
    return false;
  }
}

// What a comparison of a variable with `undefined` or `null` compares: the variable (or null),
// and whether the other side is the `null` literal.
struct nullishComparison {
  Var *v = nullptr;
  bool withNull = false;
};

nullishComparison compareWithNullish(IExpr i) {
  auto *b = dyn_cast<BinaryExpr>(innerExpr(i));
  if (b == nullptr) return {};
  auto isNull = [](IExpr e) {
    auto *l = dyn_cast<LiteralExpr>(innerExpr(e));
    return l != nullptr && l->TokenType == NullToken;
  };
  if (auto *v = dyn_cast<Var>(innerExpr(b->X)); v != nullptr && isUndefinedOrNull(b->Y))
    return {v, isNull(b->Y)};
  if (auto *v = dyn_cast<Var>(innerExpr(b->Y)); v != nullptr && isUndefinedOrNull(b->X))
    return {v, isNull(b->X)};
  return {};
}

jsMinifier::undefinedOrNullMatch matchUndefinedOrNull(IExpr i) {
  auto *b = dyn_cast<BinaryExpr>(innerExpr(i));
  if (b == nullptr) return {};
  if (b->Op == EqEqToken || b->Op == NotEqToken) {
    nullishComparison c = compareWithNullish(b);
    if (c.v == nullptr) return {};
    return {c.v, b->Op == NotEqToken, true};
  }
  if (b->Op != OrToken && b->Op != AndToken) return {};
  bool negated = b->Op == AndToken;
  auto *x = dyn_cast<BinaryExpr>(innerExpr(b->X));
  auto *y = dyn_cast<BinaryExpr>(innerExpr(b->Y));
  if (x == nullptr || y == nullptr) return {};
  TokenType loose = negated ? NotEqToken : EqEqToken;
  TokenType strict = negated ? NotEqEqToken : EqEqEqToken;
  if ((x->Op != loose && x->Op != strict) || (y->Op != loose && y->Op != strict)) return {};
  nullishComparison cx = compareWithNullish(x), cy = compareWithNullish(y);
  if (cx.v == nullptr || cy.v == nullptr || !isEqualExpr(cx.v, cy.v)) return {};
  // `a===null||a===null` leaves out undefined: strict tests must cover both values.
  if (x->Op == strict && y->Op == strict && cx.withNull == cy.withNull) return {};
  return {cx.v, negated, true};
}

// `a!=null?a:b` as `a??b`, and `a!=null?a.b:void 0` as `a?.b` when `allowOptional`; absent
// when the conditional has neither shape.
IExpr toNullishExpr(Arena &arena, CondExpr *expr, bool allowOptional) {
  jsMinifier::undefinedOrNullMatch match = matchUndefinedOrNull(expr->Cond);
  if (!match.matched) return {};
  IExpr nn = match.negated ? expr->X : expr->Y; // taken when the variable holds a value
  IExpr nl = match.negated ? expr->Y : expr->X;
  if (isEqualExpr(match.v, nn))
    return newBinary(arena, NullishToken, groupExpr(arena, nn, OpBitOr),
                     groupExpr(arena, nl, OpBitOr));
  if (!allowOptional || !isUndefined(nl)) return {};
  // Down the chain of member accesses and calls to the object it starts from; the link just
  // above that object becomes optional.
  bool *optional = nullptr;
  IExpr i = nn;
  for (;;) {
    if (auto *c = dyn_cast<CallExpr>(i)) {
      optional = &c->Optional;
      i = c->X;
    } else if (auto *d = dyn_cast<DotExpr>(i)) {
      optional = &d->Optional;
      i = d->X;
    } else if (auto *x = dyn_cast<IndexExpr>(i)) {
      optional = &x->Optional;
      i = x->X;
    } else if (isa<TemplateExpr>(i) && cast<TemplateExpr>(i)->Tag) {
      // An optional chain may not hold a tagged template: `a?.b\`x\`` is a syntax error.
      return {};
    } else {
      break;
    }
  }
  if (optional == nullptr || !isEqualExpr(i, match.v)) return {};
  *optional = true;
  return nn;
}

// De Morgan: `!(x&&y)` is `!x||!y`, `!(x||y)` is `!x&&!y`. How many bytes shorter that is
// than `!(b)` at the level `prec`: a comparison operand is inverted for free, a negated
// operand that binds more loosely than `!` needs parentheses, and so does the result where
// the new operator does not fit. A negated operand that is itself `&&` or `||` is rewritten
// in turn where that is shorter; what that gains is counted `depth` levels down, which keeps
// the answer a lower bound (so a rewrite counted as a gain is one) and the walk short.
int deMorganGain(const BinaryExpr *b, OpPrec prec, int depth = 2) {
  TokenType newOp = b->Op == AndToken ? OrToken : AndToken;
  bool wrapResult = binaryOpPrecMap[newOp] < prec;
  BinaryExpr *xEq = equality(b->X), *yEq = equality(b->Y);
  OpPrec px = exprPrec(b->X), py = exprPrec(b->Y);
  bool wrapX = xEq == nullptr && px >= binaryLeftPrecMap[b->Op] && px < OpUnary;
  bool wrapY = yEq == nullptr && py >= binaryRightPrecMap[b->Op] && py < OpUnary;
  int gain = wrapResult ? -1 : 1;
  gain += (xEq != nullptr) + (yEq != nullptr);
  gain -= 2 * wrapX + 2 * wrapY;
  if (depth > 0) {
    auto inner = [&](IExpr operand, OpPrec at) {
      auto *ib = dyn_cast<BinaryExpr>(innerExpr(operand));
      if (ib != nullptr && (ib->Op == AndToken || ib->Op == OrToken))
        gain += std::max(0, deMorganGain(ib, at, depth - 1));
    };
    if (xEq == nullptr) inner(b->X, binaryLeftPrecMap[newOp]);
    if (yEq == nullptr) inner(b->Y, binaryRightPrecMap[newOp]);
  }
  return gain;
}

IExpr optimizeUnary(Arena &arena, UnaryExpr *expr, OpPrec prec) {
  if (expr->Op != NotToken) return expr;
  bool invert = true;
  IExpr e = expr->X;
  for (;;) {
    if (auto *g = dyn_cast<GroupExpr>(e)) {
      e = g->X;
    } else if (auto *u = dyn_cast<UnaryExpr>(e); u != nullptr && u->Op == NotToken) {
      invert = !invert;
      e = u->X;
    } else {
      break;
    }
  }
  if (!invert) return isBooleanExpr(e) ? groupExpr(arena, e, prec) : expr;
  auto *b = dyn_cast<BinaryExpr>(e);
  if (b == nullptr) return expr;
  if (binaryOpPrecMap[b->Op] == OpEquals) {
    b->Op = invertBooleanOp(b->Op);
    return groupExpr(arena, b, prec);
  }
  if (b->Op != AndToken && b->Op != OrToken) return expr;
  if (deMorganGain(b, prec) <= 0) return expr;
  TokenType newOp = b->Op == AndToken ? OrToken : AndToken;
  bool wrapResult = binaryOpPrecMap[newOp] < prec;
  BinaryExpr *xEq = equality(b->X), *yEq = equality(b->Y);
  OpPrec px = exprPrec(b->X), py = exprPrec(b->Y);
  bool wrapX = xEq == nullptr && px >= binaryLeftPrecMap[b->Op] && px < OpUnary;
  bool wrapY = yEq == nullptr && py >= binaryRightPrecMap[b->Op] && py < OpUnary;
  b->Op = newOp;
  if (xEq != nullptr)
    xEq->Op = invertBooleanOp(xEq->Op);
  else
    b->X = newNot(arena, wrapX ? groupExpr(arena, b->X, OpUnary) : b->X);
  if (yEq != nullptr)
    yEq->Op = invertBooleanOp(yEq->Op);
  else
    b->Y = newNot(arena, wrapY ? groupExpr(arena, b->Y, OpUnary) : b->Y);
  if (!wrapResult) return b;
  auto *g = arena.New<GroupExpr>();
  g->X = b;
  return g;
}

// How many bytes longer `c?!0:y` gets as `!!c||y` (or one of its three mirror forms, with
// `op` the new operator and `other` the branch that stays): the `?`, `:` and `!0` go and the
// operator comes, but the condition may take one or two `!` and parentheses that it needed
// neither in the condition, and so may the other branch as an operand of `op`. An upper
// bound: the negation may come out shorter. Rewriting only what gets no longer keeps a second
// pass, which may see a branch that has become `!0` only since, from lengthening the output.
int booleanBranchCost(IExpr c, bool invert, IExpr other, TokenType op) {
  int cost = -2;
  IExpr in = innerExpr(c);
  OpPrec pc = exprPrec(in);
  int parens = pc >= OpCoalesce && pc < OpUnary ? 2 : 0;
  if (invert) {
    auto *b = dyn_cast<BinaryExpr>(in);
    if (b != nullptr && (b->Op == AndToken || b->Op == OrToken)) {
      // `!(x&&y)`, or shorter by De Morgan.
      cost += 3 - std::max(0, deMorganGain(b, binaryLeftPrecMap[op]));
    } else if (equality(in) == nullptr) {
      cost += 1 + parens;
    }
  } else if (!isBooleanExpr(c)) {
    cost += 2 + parens;
  }
  OpPrec po = exprPrec(innerExpr(other));
  if (po >= OpAssign && po < binaryRightPrecMap[op]) cost += 2;
  return cost;
}

// The conditional rewrites, in order; the first that applies gives the result. `valueOnly` is
// set where the conditional stands in parentheses whose value is used as a reference would be
// (a callee, a tag, an object, the operand of `delete` or `typeof`): there a bare variable,
// member access or optional chain would not mean what the parenthesized value meant.
IExpr optimizeCond(jsMinifier &m, CondExpr *expr, OpPrec prec, bool valueOnly,
                   bool nested = false) {
  Arena &arena = m.arena;

  // `!!a?b:c` is `a?b:c` when `a` is a boolean already; `!a?b:c` is `a?c:b`. The pairs go
  // first, so that a pass takes off all it can and the next pass finds nothing more to do. A
  // condition that would then start with `{`, `function` or `class` keeps its `!`: at the
  // start of a statement it would need parentheses, which cost more than the `!`.
  for (;;) {
    auto *u = dyn_cast<UnaryExpr>(innerExpr(expr->Cond));
    if (u == nullptr || u->Op != NotToken) break;
    auto *uu = dyn_cast<UnaryExpr>(innerExpr(u->X));
    if (uu != nullptr && uu->Op == NotToken) {
      if (!isBooleanExpr(uu->X)) break;
      expr->Cond = uu->X;
      continue;
    }
    switch (jsMinifier::leftmostExpr(u->X).kind()) {
    case NodeKind::ObjectExpr:
    case NodeKind::FuncDecl:
    case NodeKind::ClassDecl:
      break;
    default:
      expr->Cond = u->X;
      std::swap(expr->X, expr->Y);
    }
    break;
  }

  IExpr finalCond = finalExpr(expr->Cond);

  // A known condition leaves one branch. A string alone at the start of a statement would be
  // read as a directive ("use strict"), so that branch stays in its conditional there.
  if (truthiness t = isFalsy(expr->Cond); t.ok) {
    IExpr taken = t.falsy ? expr->Y : expr->X;
    bool directive = m.expected() == expectExprStmt && stringLiteral(innerExpr(taken)) != nullptr;
    if (!directive && (!valueOnly || !isReferenceLike(taken))) return taken;
  }

  // `a?a:b` is `a||b`, `a?b:a` is `a&&b`.
  if (isEqualExpr(finalCond, expr->X)) {
    OpPrec py = exprPrec(expr->Y);
    if (py == OpExpr || py >= binaryRightPrecMap[OrToken])
      return newBinary(arena, OrToken, groupExpr(arena, expr->Cond, binaryLeftPrecMap[OrToken]),
                       expr->Y);
  }
  if (isEqualExpr(finalCond, expr->Y)) {
    OpPrec px = exprPrec(expr->X);
    if (px == OpExpr || px >= binaryRightPrecMap[AndToken])
      return newBinary(arena, AndToken, groupExpr(arena, expr->Cond, binaryLeftPrecMap[AndToken]),
                       expr->X);
  }

  // `c?a:a` is `c,a`.
  if (isEqualExpr(expr->X, expr->Y)) {
    IExpr cond = innerExpr(expr->Cond);
    if (!isa<CommaExpr>(cond)) cond = expr->Cond;
    return groupExpr(arena, commaExpr(arena, cond, expr->X), prec);
  }

  if (m.o.minVersion(2020)) {
    if (IExpr r = toNullishExpr(arena, expr, !valueOnly)) return r;
  }

  // `c?f(a):f(b)` is `f(c?a:b)`. The callee is then read before the condition runs, so the
  // condition must not be able to change it: it may only read (see onlyReads). Optional calls
  // are left alone.
  {
    auto *xc = dyn_cast<CallExpr>(expr->X), *yc = dyn_cast<CallExpr>(expr->Y);
    if (xc != nullptr && yc != nullptr && !xc->Optional && !yc->Optional &&
        xc->Args.List.size() == 1 && yc->Args.List.size() == 1 && !xc->Args.List[0].Rest() &&
        !yc->Args.List[0].Rest() && isEqualExpr(xc->X, yc->X)) {
      int budget = 32;
      if (onlyReads(expr->Cond, budget)) {
        expr->X = xc->Args.List[0].Value();
        expr->Y = yc->Args.List[0].Value();
        xc->Args.List[0].SetValue(expr);
        return xc;
      }
    }
  }

  // Boolean branches: `c?!0:!1` is `!!c`, `c?!0:y` is `!!c||y`, `c?x:!1` is `!!c&&x`.
  bool xTrue = isTrue(expr->X), yTrue = isTrue(expr->Y);
  bool xFalse = !xTrue && isFalse(expr->X), yFalse = !yTrue && isFalse(expr->Y);
  if ((xTrue && yFalse) || (xFalse && yTrue))
    return optimizeBooleanExpr(arena, expr->Cond, xFalse, prec);
  if (xTrue || yTrue || xFalse || yFalse) {
    TokenType op = xTrue || yTrue ? OrToken : AndToken;
    bool invert = op == OrToken ? yTrue : xFalse;
    IExpr &other = (op == OrToken ? xTrue : xFalse) ? expr->Y : expr->X;
    // Whether the other branch needs parentheses depends on what it becomes: a conditional
    // there is rewritten first (`c?d?!1:e:!1` is `!!c&&!d&&e`). Once only, which bounds the
    // recursion; the writer meets the result again, and the rewrites hold for their results.
    if (auto *oc = dyn_cast<CondExpr>(other); oc != nullptr && !nested)
      other = optimizeCond(m, oc, binaryRightPrecMap[op], false, true);
    if (booleanBranchCost(expr->Cond, invert, other, op) <= 0)
      return newBinary(arena, op,
                       optimizeBooleanExpr(arena, expr->Cond, invert, binaryLeftPrecMap[op]),
                       groupExpr(arena, other, binaryRightPrecMap[op]));
  }

  // `a?b?c:d:d` is `a&&b?c:d`.
  if (auto *inner = dyn_cast<CondExpr>(innerExpr(expr->X));
      inner != nullptr && isEqualExpr(expr->Y, inner->Y)) {
    expr->Cond =
        newBinary(arena, AndToken, groupExpr(arena, expr->Cond, binaryLeftPrecMap[AndToken]),
                  groupExpr(arena, inner->Cond, binaryRightPrecMap[AndToken]));
    expr->X = inner->X;
    return expr;
  }

  // At the top of a statement `(a,b)?c:d` is `a,b?c:d`.
  if (prec <= OpExpr) {
    if (auto *g = dyn_cast<GroupExpr>(expr->Cond)) {
      auto *comma = dyn_cast<CommaExpr>(g->X);
      if (comma != nullptr && !comma->List.empty() && exprPrec(comma->List.back()) > OpAssign) {
        expr->Cond = comma->List.back();
        comma->List.back() = expr;
        return comma;
      }
    }
  }
  return expr;
}

// Whether the string contents `b` end in an escape of digits (`\0`, `\12`): a digit written
// right after it would join the escape.
bool endsInDigitEscape(std::string_view b) {
  size_t i = b.size();
  while (i > 0 && b[i - 1] >= '0' && b[i - 1] <= '9')
    i--;
  if (i == b.size() || i == 0 || b[i - 1] != '\\') return false;
  size_t slashes = 0;
  while (i > 0 && b[i - 1] == '\\') {
    slashes++;
    i--;
  }
  return slashes % 2 == 1;
}

// Whether the string literals `left` and `right` (quotes included) may be joined into one:
// not when a digit at the start of `right` would extend an escape at the end of `left`.
bool joinable(std::string_view left, std::string_view right) {
  if (right.size() < 3 || right[1] < '0' || right[1] > '9') return true;
  return !endsInDigitEscape(left.substr(1, left.size() - 2));
}

void mergeStrings(Arena &arena, BinaryExpr *expr) {
  if (expr->Op != AddToken || !expr->X) return;
  LiteralExpr *right = stringLiteral(expr->Y);
  if (right == nullptr) return;
  // More literals than this in one run are left alone: the bound keeps the work per node
  // constant on long concatenations.
  constexpr int kMaxLiterals = 50;
  LiteralExpr *lits[kMaxLiterals + 1];
  int n = 0;
  lits[n++] = right;
  BinaryExpr *e = expr; // its `Y` is the leftmost literal gathered
  bool tookLeftmost = false;
  for (;;) {
    if (n > kMaxLiterals) return;
    if (LiteralExpr *s = stringLiteral(e->X)) {
      if (joinable(s->Data, lits[n - 1]->Data)) {
        lits[n++] = s;
        tookLeftmost = true;
      }
      break;
    }
    auto *b = dyn_cast<BinaryExpr>(e->X);
    if (b == nullptr || b->Op != AddToken) break;
    LiteralExpr *s = stringLiteral(b->Y);
    if (s == nullptr || !joinable(s->Data, lits[n - 1]->Data)) break;
    lits[n++] = s;
    e = b;
  }
  if (n < 2) return;

  size_t size = 2;
  for (int k = 0; k < n; k++)
    size += lits[k]->Data.size() - 2;
  char *p = arena.NewArray<char>(size);
  std::string_view leftmost = lits[n - 1]->Data;
  size_t at = leftmost.size() - 1;
  std::memcpy(p, leftmost.data(), at);
  for (int k = n - 2; k >= 0; k--) {
    std::string_view d = lits[k]->Data;
    std::memcpy(p + at, d.data() + 1, d.size() - 2);
    at += d.size() - 2;
  }
  p[at] = p[0]; // the quotes must match; the writer settles quotes and escapes later
  right->Data = std::string_view(p, size);
  expr->X = tookLeftmost ? IExpr() : e->X;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Helpers

IExpr finalExpr(IExpr i) {
  i = innerExpr(i);
  if (auto *c = dyn_cast<CommaExpr>(i); c != nullptr && !c->List.empty()) i = c->List.back();
  if (auto *b = dyn_cast<BinaryExpr>(i); b != nullptr && b->Op == EqToken) i = b->X;
  return i;
}

CommaExpr *commaExpr(Arena &arena, IExpr x, IExpr y) {
  auto *c = dyn_cast<CommaExpr>(x);
  if (c == nullptr) {
    c = arena.New<CommaExpr>();
    c->List.push_back(arena, x);
  }
  if (auto *cy = dyn_cast<CommaExpr>(y))
    c->List.insert(arena, c->List.size(), cy->List.begin(), cy->List.end());
  else
    c->List.push_back(arena, y);
  return c;
}

TokenType invertBooleanOp(TokenType op) {
  switch (op) {
  case EqEqToken:
    return NotEqToken;
  case NotEqToken:
    return EqEqToken;
  case EqEqEqToken:
    return NotEqEqToken;
  case NotEqEqToken:
    return EqEqEqToken;
  default:
    return ErrorToken;
  }
}

bool isEqualExpr(IExpr a, IExpr b) {
  auto *va = dyn_cast<Var>(innerExpr(a));
  auto *vb = dyn_cast<Var>(innerExpr(b));
  if (va == nullptr || vb == nullptr) return false;
  const Var *fa = va->Final(), *fb = vb->Final();
  return fa == fb || fa->Data == fb->Data;
}

bool hasSideEffects(IExpr i) {
  // A loop down the left operand of binary operators, the operand of unary ones, groups and
  // the last branch of conditionals: a chain there may be as long as the input. Other operands
  // nest no deeper than the parser allows.
  for (;;) {
    if (!i) return true;
    switch (i.kind()) {
    case NodeKind::LiteralExpr:
    case NodeKind::FuncDecl:
    case NodeKind::ArrowFunc:
    case NodeKind::NewTargetExpr:
    case NodeKind::ImportMetaExpr:
      return false;
    case NodeKind::ClassDecl:
      return classHasSideEffects(cast<ClassDecl>(i));
    case NodeKind::Var:
    case NodeKind::DotExpr:
    case NodeKind::IndexExpr:
    case NodeKind::CallExpr:
    case NodeKind::NewExpr:
    case NodeKind::YieldExpr:
      return true;
    case NodeKind::UnaryExpr: {
      auto *u = cast<UnaryExpr>(i);
      if (changesStateOrWaits(u->Op)) return true;
      switch (u->Op) {
      case PosToken:
        if (mayBeBigInt(u->X)) return true; // `+1n` throws
        [[fallthrough]];
      case NegToken:
      case BitNotToken:
        if (mayRunCodeOnConversion(u->X)) return true;
        break;
      default:
        break;
      }
      i = u->X;
      continue;
    }
    case NodeKind::BinaryExpr: {
      auto *b = cast<BinaryExpr>(i);
      OpPrec p = binaryOpPrecMap[b->Op];
      if (p == OpAssign) return true;
      // `in` and `instanceof` throw unless the right side is an object of the right kind.
      if (b->Op == InToken || b->Op == InstanceofToken) return true;
      bool converts = p != OpExpr && p != OpCoalesce && p != OpOr && p != OpAnd &&
                      b->Op != EqEqEqToken && b->Op != NotEqEqToken;
      if (converts) {
        if (mayRunCodeOnConversion(b->X) || mayRunCodeOnConversion(b->Y)) return true;
        if (p >= OpBitOr && p != OpEquals && p != OpCompare &&
            (mayBeBigInt(b->X) || mayBeBigInt(b->Y)))
          return true;
      }
      if (hasSideEffects(b->Y)) return true;
      i = b->X;
      continue;
    }
    case NodeKind::GroupExpr:
      i = cast<GroupExpr>(i)->X;
      continue;
    case NodeKind::CondExpr: {
      auto *c = cast<CondExpr>(i);
      if (hasSideEffects(c->Cond) || hasSideEffects(c->X)) return true;
      i = c->Y;
      continue;
    }
    case NodeKind::CommaExpr:
      for (IExpr item : cast<CommaExpr>(i)->List)
        if (hasSideEffects(item)) return true;
      return false;
    case NodeKind::ObjectExpr:
      for (const Property &p : cast<ObjectExpr>(i)->List) {
        if (hasSideEffects(p.Value)) return true;
        if (p.Init && hasSideEffects(p.Init)) return true;
        if (p.Name != nullptr && p.Name->IsComputed() && hasSideEffects(p.Name->Computed))
          return true;
      }
      return false;
    case NodeKind::ArrayExpr:
      for (const Element &el : cast<ArrayExpr>(i)->List) {
        // Spreading runs the iterator of the value (and throws for a number).
        if (el.Spread() && !stringLiteral(el.Value())) return true;
        if (hasSideEffects(el.Value())) return true;
      }
      return false;
    case NodeKind::TemplateExpr: {
      auto *t = cast<TemplateExpr>(i);
      if (t->Tag) return true;
      for (const TemplatePart &part : t->List)
        if (mayRunCodeOnConversion(part.Expr) || hasSideEffects(part.Expr)) return true;
      return false;
    }
    case NodeKind::MethodDecl:
    case NodeKind::VarDecl:
      return true;
    // Not expressions: an `IExpr` never holds them.
    JSSYNTAX_NON_EXPR_CASES:
      break;
    }
    return true;
  }
}

bool isEmptyString(std::string_view data) {
  if (data.size() <= 2) return true;
  // Only line continuations may stand between the quotes: a backslash before a line break.
  size_t end = data.size() - 1;
  for (size_t i = 1; i < end;) {
    if (data[i] != '\\' || i + 1 >= end) return false;
    char c = data[i + 1];
    if (c == '\n') {
      i += 2;
    } else if (c == '\r') {
      i += 2;
      if (i < end && data[i] == '\n') i++;
    } else if (c == '\xE2' && i + 3 < end && data[i + 2] == '\x80' &&
               (data[i + 3] == '\xA8' || data[i + 3] == '\xA9')) {
      i += 4; // U+2028, U+2029
    } else {
      return false;
    }
  }
  return true;
}

bool isZeroNumber(TokenType tt, std::string_view data) {
  if (tt == BinaryToken || tt == OctalToken || tt == HexadecimalToken) {
    for (char c : data.substr(2))
      if (c != '0' && c != '_' && c != 'n') return false;
    return true;
  }
  bool digitsZero = true;
  size_t exponent = data.size();
  for (size_t k = 0; k < data.size(); k++) {
    char c = data[k];
    if (c == 'e' || c == 'E') {
      exponent = k;
      break;
    }
    if (c >= '1' && c <= '9') digitsZero = false;
  }
  if (digitsZero) return true;
  if (tt != DecimalToken) return false;
  // A tiny decimal rounds to zero: `1e-400`, or a fraction with hundreds of leading zeros.
  bool tiny = (exponent + 1 < data.size() && data[exponent + 1] == '-') || data.size() > 300;
  if (!tiny) return false;
  std::string digits;
  for (char c : data)
    if (c != '_') digits += c;
  return std::strtod(digits.c_str(), nullptr) == 0;
}

truthiness isFalsy(IExpr i) {
  bool negated = false;
  for (;;) {
    if (auto *g = dyn_cast<GroupExpr>(i)) {
      i = g->X;
    } else if (auto *u = dyn_cast<UnaryExpr>(i); u != nullptr && u->Op == NotToken) {
      negated = !negated;
      i = u->X;
    } else {
      break;
    }
  }
  if (!i) return {};
  bool falsy = false;
  if (auto *l = dyn_cast<LiteralExpr>(i)) {
    switch (l->TokenType) {
    case FalseToken:
    case NullToken:
      falsy = true;
      break;
    case TrueToken:
      falsy = false;
      break;
    case StringToken:
      falsy = isEmptyString(l->Data);
      break;
    case DecimalToken:
    case BinaryToken:
    case OctalToken:
    case HexadecimalToken:
    case IntegerToken:
      falsy = isZeroNumber(l->TokenType, l->Data);
      break;
    default:
      return {};
    }
  } else if (isUndefined(i) || isGlobalVar(i, "NaN")) {
    falsy = true;
  } else {
    return {};
  }
  return {falsy != negated, true};
}

bool isTruthy(IExpr i) {
  truthiness t = isFalsy(i);
  return t.ok && !t.falsy;
}

bool isTrue(IExpr i) {
  i = innerExpr(i);
  if (auto *l = dyn_cast<LiteralExpr>(i)) return l->TokenType == TrueToken;
  if (auto *u = dyn_cast<UnaryExpr>(i); u != nullptr && u->Op == NotToken) {
    truthiness t = isFalsy(u->X);
    return t.ok && t.falsy;
  }
  return false;
}

bool isFalse(IExpr i) {
  i = innerExpr(i);
  if (auto *l = dyn_cast<LiteralExpr>(i)) return l->TokenType == FalseToken;
  if (auto *u = dyn_cast<UnaryExpr>(i); u != nullptr && u->Op == NotToken) return isTruthy(u->X);
  return false;
}

bool isUndefinedSlow(IExpr i) {
  i = innerExpr(i);
  if (isGlobalVar(i, "undefined")) return true;
  auto *u = dyn_cast<UnaryExpr>(i);
  return u != nullptr && u->Op == VoidToken && !hasSideEffects(u->X);
}

bool isUndefinedOrNull(IExpr i) {
  auto *l = dyn_cast<LiteralExpr>(innerExpr(i));
  return (l != nullptr && l->TokenType == NullToken) || isUndefined(i);
}

bool isBooleanExpr(IExpr i) {
  // A loop down the left operands of a `&&`/`||` chain, which may be as long as the input.
  for (;;) {
    i = innerExpr(i);
    if (!i) return false;
    switch (i.kind()) {
    case NodeKind::UnaryExpr:
      return cast<UnaryExpr>(i)->Op == NotToken;
    case NodeKind::LiteralExpr: {
      TokenType tt = cast<LiteralExpr>(i)->TokenType;
      return tt == TrueToken || tt == FalseToken;
    }
    case NodeKind::BinaryExpr: {
      auto *b = cast<BinaryExpr>(i);
      OpPrec p = binaryOpPrecMap[b->Op];
      if (p == OpEquals || p == OpCompare) return true;
      if (b->Op != AndToken && b->Op != OrToken) return false;
      if (!isBooleanExpr(b->Y)) return false;
      i = b->X;
      continue;
    }
    default:
      return false;
    }
  }
}

IExpr optimizeBooleanExpr(Arena &arena, IExpr expr, bool invert, OpPrec prec) {
  if (invert) {
    if (auto *b = dyn_cast<BinaryExpr>(expr); b != nullptr && binaryOpPrecMap[b->Op] == OpEquals) {
      b->Op = invertBooleanOp(b->Op);
      return groupExpr(arena, b, prec);
    }
    return optimizeUnary(arena, newNot(arena, groupExpr(arena, expr, OpUnary)), prec);
  }
  if (isBooleanExpr(expr)) return groupExpr(arena, expr, prec);
  return newNot(arena, newNot(arena, groupExpr(arena, expr, OpUnary)));
}

// ---------------------------------------------------------------------------------------------
// The writer's entries

IExpr jsMinifier::optimizeCondExpr(CondExpr *expr, OpPrec prec) {
  return optimizeCond(*this, expr, prec, false);
}

IExpr jsMinifier::optimizeGroupedCondExpr(CondExpr *expr, OpPrec outer) {
  return optimizeCond(*this, expr, OpExpr, outer >= OpUnary);
}

IExpr jsMinifier::optimizeUnaryExpr(UnaryExpr *expr, OpPrec prec) {
  return optimizeUnary(arena, expr, prec);
}

void jsMinifier::mergeBinaryExpr(BinaryExpr *expr) {
  // At the start of a statement a merged literal could make the statement one string, which
  // would be read as a directive ("use " + "strict").
  if (expected() == expectExprStmt) return;
  mergeStrings(arena, expr);
}

jsMinifier::undefinedOrNullMatch jsMinifier::isUndefinedOrNullVar(IExpr i) {
  return matchUndefinedOrNull(i);
}

// -------------------------------------------------------------------------------------------
// Shorter forms of single nodes.

jsMinifier::binaryForm jsMinifier::shortenBinary(BinaryExpr *e, IExpr x) {
  // Only comparisons and `&&`/`||` have shorter forms; most operators are neither.
  if (!hasShorterForm(e->Op)) return {e->Op, x, e->Y};
  if (undefinedOrNullMatch match = isUndefinedOrNullVar(e); match.matched) {
    auto *null = arena.New<LiteralExpr>();
    null->TokenType = NullToken;
    null->Data = nullBytes;
    return {match.negated ? NotEqToken : EqEqToken, match.v, null};
  }
  if ((e->Op == EqEqEqToken || e->Op == NotEqEqToken) &&
      (isTypeof(x) ? stringLiteral(e->Y) != nullptr : (stringLiteral(x) && isTypeof(e->Y))))
    e->Op = e->Op == EqEqEqToken ? EqEqToken : NotEqToken;
  return {e->Op, x, e->Y};
}

std::string_view jsMinifier::truthDigit(IExpr x) {
  auto *lit = dyn_cast<LiteralExpr>(x);
  if (lit == nullptr) return {};
  switch (lit->TokenType) {
  case StringToken:
    return isEmptyString(lit->Data) ? zeroBytes : oneBytes;
  case RegExpToken:
    return oneBytes;
  case DecimalToken:
  case IntegerToken:
    return isZeroNumber(lit->TokenType, lit->Data) ? zeroBytes : oneBytes;
  default:
    return {};
  }
}

} // namespace jsminifier
