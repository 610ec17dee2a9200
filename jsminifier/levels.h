#pragma once
// Operator precedence levels behind every parenthesis decision of the minifier: for each
// operator, the level of an expression built with it and the levels its operands must have;
// and the helpers that place new expressions so that they print back correctly.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "jssyntax/arena.h"
#include "jssyntax/ast.h"
#include "jssyntax/token.h"

namespace jsminifier {

/// A constant table from operator token kinds to levels. A kind without an entry reads as
/// `OpExpr`. Lookups are one array read: the kinds that can carry an entry (punctuators,
/// operators and reserved words) fall into three short ranges of values.
class PrecMap {
public:
  constexpr PrecMap(std::initializer_list<std::pair<jssyntax::TokenType, jssyntax::OpPrec>> es) {
    for (auto [tt, prec] : es) {
      size_t i = slot(tt);
      if (i >= kSlots || has_[i]) badEntry(); // stops the compile: tables are constant
      prec_[i] = prec;
      has_[i] = true;
      size_++;
    }
  }

  constexpr jssyntax::OpPrec operator[](jssyntax::TokenType tt) const {
    size_t i = slot(tt);
    return i < kSlots ? prec_[i] : jssyntax::OpExpr;
  }
  /// Whether `tt` has an entry.
  constexpr bool contains(jssyntax::TokenType tt) const {
    size_t i = slot(tt);
    return i < kSlots && has_[i];
  }
  /// The number of entries.
  constexpr size_t size() const { return size_; }

private:
  // Punctuators 0x200-0x20F, operators 0x600-0x63F and reserved words 0x800-0x83F map to
  // 0-15, 16-79 and 80-143; every other kind maps past the end.
  static constexpr size_t kSlots = 144;
  // Not constexpr, so reaching it makes the table's constant initialization fail.
  static void badEntry() {}
  static constexpr size_t slot(jssyntax::TokenType tt) {
    unsigned v = tt;
    if (v >= 0x200 && v < 0x210) return v - 0x200;
    if (v >= 0x600 && v < 0x640) return 16 + (v - 0x600);
    if (v >= 0x800 && v < 0x840) return 80 + (v - 0x800);
    return kSlots;
  }

  std::array<jssyntax::OpPrec, kSlots> prec_{};
  std::array<bool, kSlots> has_{};
  size_t size_ = 0;
};

/// Unary operators: the level their operand must have.
inline constexpr PrecMap unaryPrecMap{
    {jssyntax::PostIncrToken, jssyntax::OpLHS},  {jssyntax::PostDecrToken, jssyntax::OpLHS},
    {jssyntax::PreIncrToken, jssyntax::OpUnary}, {jssyntax::PreDecrToken, jssyntax::OpUnary},
    {jssyntax::NotToken, jssyntax::OpUnary},     {jssyntax::BitNotToken, jssyntax::OpUnary},
    {jssyntax::TypeofToken, jssyntax::OpUnary},  {jssyntax::VoidToken, jssyntax::OpUnary},
    {jssyntax::DeleteToken, jssyntax::OpUnary},  {jssyntax::PosToken, jssyntax::OpUnary},
    {jssyntax::NegToken, jssyntax::OpUnary},     {jssyntax::AwaitToken, jssyntax::OpUnary},
};
/// Unary operators: the level of the expression they build.
inline constexpr PrecMap unaryOpPrecMap{
    {jssyntax::PostIncrToken, jssyntax::OpUpdate}, {jssyntax::PostDecrToken, jssyntax::OpUpdate},
    {jssyntax::PreIncrToken, jssyntax::OpUpdate},  {jssyntax::PreDecrToken, jssyntax::OpUpdate},
    {jssyntax::NotToken, jssyntax::OpUnary},       {jssyntax::BitNotToken, jssyntax::OpUnary},
    {jssyntax::TypeofToken, jssyntax::OpUnary},    {jssyntax::VoidToken, jssyntax::OpUnary},
    {jssyntax::DeleteToken, jssyntax::OpUnary},    {jssyntax::PosToken, jssyntax::OpUnary},
    {jssyntax::NegToken, jssyntax::OpUnary},       {jssyntax::AwaitToken, jssyntax::OpUnary},
};
/// Binary operators: the level of the expression they build.
inline constexpr PrecMap binaryOpPrecMap{
    {jssyntax::EqToken, jssyntax::OpAssign},
    {jssyntax::MulEqToken, jssyntax::OpAssign},
    {jssyntax::DivEqToken, jssyntax::OpAssign},
    {jssyntax::ModEqToken, jssyntax::OpAssign},
    {jssyntax::ExpEqToken, jssyntax::OpAssign},
    {jssyntax::AddEqToken, jssyntax::OpAssign},
    {jssyntax::SubEqToken, jssyntax::OpAssign},
    {jssyntax::LtLtEqToken, jssyntax::OpAssign},
    {jssyntax::GtGtEqToken, jssyntax::OpAssign},
    {jssyntax::GtGtGtEqToken, jssyntax::OpAssign},
    {jssyntax::BitAndEqToken, jssyntax::OpAssign},
    {jssyntax::BitXorEqToken, jssyntax::OpAssign},
    {jssyntax::BitOrEqToken, jssyntax::OpAssign},
    {jssyntax::AndEqToken, jssyntax::OpAssign},
    {jssyntax::OrEqToken, jssyntax::OpAssign},
    {jssyntax::NullishEqToken, jssyntax::OpAssign},
    {jssyntax::ExpToken, jssyntax::OpExp},
    {jssyntax::MulToken, jssyntax::OpMul},
    {jssyntax::DivToken, jssyntax::OpMul},
    {jssyntax::ModToken, jssyntax::OpMul},
    {jssyntax::AddToken, jssyntax::OpAdd},
    {jssyntax::SubToken, jssyntax::OpAdd},
    {jssyntax::LtLtToken, jssyntax::OpShift},
    {jssyntax::GtGtToken, jssyntax::OpShift},
    {jssyntax::GtGtGtToken, jssyntax::OpShift},
    {jssyntax::LtToken, jssyntax::OpCompare},
    {jssyntax::LtEqToken, jssyntax::OpCompare},
    {jssyntax::GtToken, jssyntax::OpCompare},
    {jssyntax::GtEqToken, jssyntax::OpCompare},
    {jssyntax::InToken, jssyntax::OpCompare},
    {jssyntax::InstanceofToken, jssyntax::OpCompare},
    {jssyntax::EqEqToken, jssyntax::OpEquals},
    {jssyntax::NotEqToken, jssyntax::OpEquals},
    {jssyntax::EqEqEqToken, jssyntax::OpEquals},
    {jssyntax::NotEqEqToken, jssyntax::OpEquals},
    {jssyntax::BitAndToken, jssyntax::OpBitAnd},
    {jssyntax::BitXorToken, jssyntax::OpBitXor},
    {jssyntax::BitOrToken, jssyntax::OpBitOr},
    {jssyntax::AndToken, jssyntax::OpAnd},
    {jssyntax::OrToken, jssyntax::OpOr},
    {jssyntax::NullishToken, jssyntax::OpCoalesce},
    {jssyntax::CommaToken, jssyntax::OpExpr},
};
/// Binary operators: the level the left operand must have. For `**` it is `OpUpdate`, so a
/// unary expression there keeps its parentheses (`(-a)**b`).
inline constexpr PrecMap binaryLeftPrecMap{
    {jssyntax::EqToken, jssyntax::OpLHS},
    {jssyntax::MulEqToken, jssyntax::OpLHS},
    {jssyntax::DivEqToken, jssyntax::OpLHS},
    {jssyntax::ModEqToken, jssyntax::OpLHS},
    {jssyntax::ExpEqToken, jssyntax::OpLHS},
    {jssyntax::AddEqToken, jssyntax::OpLHS},
    {jssyntax::SubEqToken, jssyntax::OpLHS},
    {jssyntax::LtLtEqToken, jssyntax::OpLHS},
    {jssyntax::GtGtEqToken, jssyntax::OpLHS},
    {jssyntax::GtGtGtEqToken, jssyntax::OpLHS},
    {jssyntax::BitAndEqToken, jssyntax::OpLHS},
    {jssyntax::BitXorEqToken, jssyntax::OpLHS},
    {jssyntax::BitOrEqToken, jssyntax::OpLHS},
    {jssyntax::AndEqToken, jssyntax::OpLHS},
    {jssyntax::OrEqToken, jssyntax::OpLHS},
    {jssyntax::NullishEqToken, jssyntax::OpLHS},
    {jssyntax::ExpToken, jssyntax::OpUpdate},
    {jssyntax::MulToken, jssyntax::OpMul},
    {jssyntax::DivToken, jssyntax::OpMul},
    {jssyntax::ModToken, jssyntax::OpMul},
    {jssyntax::AddToken, jssyntax::OpAdd},
    {jssyntax::SubToken, jssyntax::OpAdd},
    {jssyntax::LtLtToken, jssyntax::OpShift},
    {jssyntax::GtGtToken, jssyntax::OpShift},
    {jssyntax::GtGtGtToken, jssyntax::OpShift},
    {jssyntax::LtToken, jssyntax::OpCompare},
    {jssyntax::LtEqToken, jssyntax::OpCompare},
    {jssyntax::GtToken, jssyntax::OpCompare},
    {jssyntax::GtEqToken, jssyntax::OpCompare},
    {jssyntax::InToken, jssyntax::OpCompare},
    {jssyntax::InstanceofToken, jssyntax::OpCompare},
    {jssyntax::EqEqToken, jssyntax::OpEquals},
    {jssyntax::NotEqToken, jssyntax::OpEquals},
    {jssyntax::EqEqEqToken, jssyntax::OpEquals},
    {jssyntax::NotEqEqToken, jssyntax::OpEquals},
    {jssyntax::BitAndToken, jssyntax::OpBitAnd},
    {jssyntax::BitXorToken, jssyntax::OpBitXor},
    {jssyntax::BitOrToken, jssyntax::OpBitOr},
    {jssyntax::AndToken, jssyntax::OpAnd},
    {jssyntax::OrToken, jssyntax::OpOr},
    {jssyntax::NullishToken, jssyntax::OpBitOr},
    {jssyntax::CommaToken, jssyntax::OpExpr},
};
/// Binary operators: the level the right operand must have. For `&&` and `||` it is the
/// operator's own level (they are associative); both operands of `??` need `OpBitOr`, so an
/// `&&` or `||` beside `??` keeps its parentheses.
inline constexpr PrecMap binaryRightPrecMap{
    {jssyntax::EqToken, jssyntax::OpAssign},        {jssyntax::MulEqToken, jssyntax::OpAssign},
    {jssyntax::DivEqToken, jssyntax::OpAssign},     {jssyntax::ModEqToken, jssyntax::OpAssign},
    {jssyntax::ExpEqToken, jssyntax::OpAssign},     {jssyntax::AddEqToken, jssyntax::OpAssign},
    {jssyntax::SubEqToken, jssyntax::OpAssign},     {jssyntax::LtLtEqToken, jssyntax::OpAssign},
    {jssyntax::GtGtEqToken, jssyntax::OpAssign},    {jssyntax::GtGtGtEqToken, jssyntax::OpAssign},
    {jssyntax::BitAndEqToken, jssyntax::OpAssign},  {jssyntax::BitXorEqToken, jssyntax::OpAssign},
    {jssyntax::BitOrEqToken, jssyntax::OpAssign},   {jssyntax::AndEqToken, jssyntax::OpAssign},
    {jssyntax::OrEqToken, jssyntax::OpAssign},      {jssyntax::NullishEqToken, jssyntax::OpAssign},
    {jssyntax::ExpToken, jssyntax::OpExp},          {jssyntax::MulToken, jssyntax::OpExp},
    {jssyntax::DivToken, jssyntax::OpExp},          {jssyntax::ModToken, jssyntax::OpExp},
    {jssyntax::AddToken, jssyntax::OpMul},          {jssyntax::SubToken, jssyntax::OpMul},
    {jssyntax::LtLtToken, jssyntax::OpAdd},         {jssyntax::GtGtToken, jssyntax::OpAdd},
    {jssyntax::GtGtGtToken, jssyntax::OpAdd},       {jssyntax::LtToken, jssyntax::OpShift},
    {jssyntax::LtEqToken, jssyntax::OpShift},       {jssyntax::GtToken, jssyntax::OpShift},
    {jssyntax::GtEqToken, jssyntax::OpShift},       {jssyntax::InToken, jssyntax::OpShift},
    {jssyntax::InstanceofToken, jssyntax::OpShift}, {jssyntax::EqEqToken, jssyntax::OpCompare},
    {jssyntax::NotEqToken, jssyntax::OpCompare},    {jssyntax::EqEqEqToken, jssyntax::OpCompare},
    {jssyntax::NotEqEqToken, jssyntax::OpCompare},  {jssyntax::BitAndToken, jssyntax::OpEquals},
    {jssyntax::BitXorToken, jssyntax::OpBitAnd},    {jssyntax::BitOrToken, jssyntax::OpBitXor},
    {jssyntax::AndToken, jssyntax::OpAnd},          {jssyntax::OrToken, jssyntax::OpOr},
    {jssyntax::NullishToken, jssyntax::OpBitOr},    {jssyntax::CommaToken, jssyntax::OpAssign},
};
static_assert(unaryPrecMap.size() == 12 && unaryOpPrecMap.size() == 12);
static_assert(binaryOpPrecMap.size() == 42 && binaryRightPrecMap.size() == 42);

/// The level of expression `i`; `OpExpr` for an absent one. A group has the level of what it
/// holds.
jssyntax::OpPrec exprPrec(jssyntax::IExpr i);

/// `i` wrapped in a new group (made in `arena`) when a position that requires level `prec`
/// needs one; `i` itself when it is a group already, binds at least as tightly, or is a `??`
/// expression placed as an operand of another `??` (`prec` is `OpBitOr`).
jssyntax::IExpr groupExpr(jssyntax::Arena &arena, jssyntax::IExpr i, jssyntax::OpPrec prec);

/// A new conditional expression `cond ? x : y`, its parts grouped as their positions need.
/// When `cond` is a comma expression the conditional takes the place of its last item and the
/// comma expression (changed in place) is returned: `(a,b)?c:d` becomes `a,b?c:d`.
jssyntax::IExpr condExpr(jssyntax::Arena &arena, jssyntax::IExpr cond, jssyntax::IExpr x,
                         jssyntax::IExpr y);

} // namespace jsminifier
