// Expression rewrites: the shorter form in which an expression is written. The expression
// writer asks for them node by node as it writes; none changes what the program does.

#include "jsminifier/state.h"

namespace jsminifier {

using namespace jssyntax;

namespace {

bool isTypeof(IExpr i) {
  auto *u = dyn_cast<UnaryExpr>(i);
  return u != nullptr && u->Op == TypeofToken;
}

bool isString(IExpr i) {
  auto *l = dyn_cast<LiteralExpr>(i);
  return l != nullptr && l->TokenType == StringToken;
}

// Whether the numeric literal `b` (decimal or integer, possibly with separators, an exponent
// or a BigInt suffix) is zero: all of its digits before any exponent are 0.
bool isZeroNumber(std::string_view b) {
  for (char c : b) {
    if (c == 'e' || c == 'E' || c == 'n') break;
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

} // namespace

// -------------------------------------------------------------------------------------------
// Optimization hooks. The rewrites are not built yet; leaving every node as it is is always
// correct.

IExpr jsMinifier::optimizeCondExpr(CondExpr *expr, OpPrec prec) {
  (void)prec;
  return expr;
}

IExpr jsMinifier::optimizeUnaryExpr(UnaryExpr *expr, OpPrec prec) {
  (void)prec;
  return expr;
}

void jsMinifier::mergeBinaryExpr(BinaryExpr *expr) {
  (void)expr;
}

jsMinifier::undefinedOrNullMatch jsMinifier::isUndefinedOrNullVar(IExpr i) {
  (void)i;
  return {};
}

// -------------------------------------------------------------------------------------------
// Shorter forms of single nodes.

jsMinifier::binaryForm jsMinifier::shortenBinary(BinaryExpr *e, IExpr x) {
  if (undefinedOrNullMatch match = isUndefinedOrNullVar(e); match.matched) {
    auto *null = arena.New<LiteralExpr>();
    null->TokenType = NullToken;
    null->Data = nullBytes;
    return {match.negated ? NotEqToken : EqEqToken, match.v, null};
  }
  if ((e->Op == EqEqEqToken || e->Op == NotEqEqToken) &&
      (isTypeof(x) ? isString(e->Y) : (isString(x) && isTypeof(e->Y))))
    e->Op = e->Op == EqEqEqToken ? EqEqToken : NotEqToken;
  return {e->Op, x, e->Y};
}

std::string_view jsMinifier::truthDigit(IExpr x) {
  auto *lit = dyn_cast<LiteralExpr>(x);
  if (lit == nullptr) return {};
  switch (lit->TokenType) {
  case StringToken:
    return lit->Data.size() <= 2 ? zeroBytes : oneBytes; // only "" and '' are falsy
  case RegExpToken:
    return oneBytes;
  case DecimalToken:
  case IntegerToken:
    return isZeroNumber(lit->Data) ? zeroBytes : oneBytes;
  default:
    return {};
  }
}

} // namespace jsminifier
