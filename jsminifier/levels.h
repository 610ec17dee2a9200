#pragma once
// Operator precedence levels behind every parenthesis decision of the minifier: for each
// operator, the level of an expression built with it and the levels its operands must have;
// and the helpers that place new expressions so that they print back correctly. The maps are
// columns of the operator tables in "jssyntax/token.h", which the parser reads too; where the
// minifier departs from them, the map says so.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "jssyntax/arena.h"
#include "jssyntax/ast.h"
#include "jssyntax/token.h"

namespace jsminifier {

/// A constant table from operator token kinds to levels. A kind without an entry reads as
/// `OpExpr`. Lookups are a bounds test and one byte read: the kinds that can carry an entry
/// (punctuators, operators and reserved words) all lie below `kSlots`, and the table has a
/// byte for every kind below it, which holds the level and a mark for an entry.
class PrecMap {
public:
  constexpr PrecMap(std::initializer_list<std::pair<jssyntax::TokenType, jssyntax::OpPrec>> es) {
    for (auto [tt, prec] : es)
      add(tt, prec);
  }

  /// One column of an operator table: `(levels(tt).*column)` for every `tt` of `ops`, except
  /// that the entries of `exceptions` take the place of the table's.
  template <size_t N, class Levels>
  static constexpr PrecMap
  Column(const jssyntax::TokenType (&ops)[N], Levels (*levels)(jssyntax::TokenType),
         jssyntax::OpPrec Levels::*column,
         std::initializer_list<std::pair<jssyntax::TokenType, jssyntax::OpPrec>> exceptions = {}) {
    PrecMap m{};
    for (jssyntax::TokenType tt : ops) {
      jssyntax::OpPrec prec = levels(tt).*column;
      for (auto [ett, eprec] : exceptions)
        if (ett == tt) prec = eprec;
      m.add(tt, prec);
    }
    for (auto [ett, eprec] : exceptions)
      if (!m.contains(ett)) badEntry(); // an exception for an operator not in the table
    return m;
  }

  constexpr jssyntax::OpPrec operator[](jssyntax::TokenType tt) const {
    unsigned v = tt;
    return v < kSlots ? static_cast<jssyntax::OpPrec>(entries_[v] & kLevelBits) : jssyntax::OpExpr;
  }
  /// Whether `tt` has an entry.
  constexpr bool contains(jssyntax::TokenType tt) const {
    unsigned v = tt;
    return v < kSlots && (entries_[v] & kHasEntry) != 0;
  }
  /// The number of entries.
  constexpr size_t size() const { return size_; }

private:
  constexpr void add(jssyntax::TokenType tt, jssyntax::OpPrec prec) {
    unsigned v = tt;
    // Stops the compile: tables are constant.
    if (v >= kSlots || (entries_[v] & kHasEntry) != 0 || prec < 0 || prec > kLevelBits)
      badEntry();
    entries_[v] = static_cast<uint8_t>(kHasEntry | prec);
    size_++;
  }

  // Punctuators start at 0x200, operators at 0x600 and reserved words at 0x800, 0x40 kinds
  // each at most; every other kind lies past them.
  static constexpr size_t kSlots = 0x840;
  static constexpr uint8_t kHasEntry = 0x80;
  static constexpr uint8_t kLevelBits = 0x7f;
  // Not constexpr, so reaching it makes the table's constant initialization fail.
  static void badEntry() {}

  std::array<uint8_t, kSlots> entries_{};
  size_t size_ = 0;
};

/// Unary operators: the level their operand must have.
inline constexpr PrecMap unaryPrecMap = PrecMap::Column(
    jssyntax::unaryOperators, jssyntax::UnaryOpLevels, &jssyntax::UnaryLevels::Operand);
/// Unary operators: the level of the expression they build.
inline constexpr PrecMap unaryOpPrecMap = PrecMap::Column(
    jssyntax::unaryOperators, jssyntax::UnaryOpLevels, &jssyntax::UnaryLevels::Level);
/// Binary operators: the level of the expression they build.
inline constexpr PrecMap binaryOpPrecMap = PrecMap::Column(
    jssyntax::binaryOperators, jssyntax::BinaryOpLevels, &jssyntax::BinaryLevels::Level);
/// Binary operators: the level the left operand must have. A `??` operand of `??` is let
/// through by `groupExpr`.
inline constexpr PrecMap binaryLeftPrecMap = PrecMap::Column(
    jssyntax::binaryOperators, jssyntax::BinaryOpLevels, &jssyntax::BinaryLevels::Left);
/// Binary operators: the level the right operand must have. The maps' one departure from the
/// operator table: `&&` and `||` are associative, so a right operand built with the same
/// operator is written without parentheses (`a&&(b&&c)` as `a&&b&&c`, which evaluates the same
/// operands in the same order to the same value), and only a weaker one keeps them.
inline constexpr PrecMap binaryRightPrecMap = PrecMap::Column(
    jssyntax::binaryOperators, jssyntax::BinaryOpLevels, &jssyntax::BinaryLevels::Right,
    {{jssyntax::AndToken, jssyntax::OpAnd}, {jssyntax::OrToken, jssyntax::OpOr}});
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
