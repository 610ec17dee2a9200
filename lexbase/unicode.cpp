#include "lexbase/unicode.h"

#include <algorithm>
#include <iterator>

namespace lexbase {

namespace {

/// An inclusive range of code points.
struct CodeRange {
  char32_t lo;
  char32_t hi;
};

#include "lexbase/unicode_tables.inc"

/// Binary search for the first range that ends at or after `r`; the tables are sorted and
/// disjoint, so `r` is in the class exactly when that range also starts at or before it.
template <size_t N> bool inTable(const CodeRange (&table)[N], char32_t r) {
  if (r < table[0].lo || r > table[N - 1].hi) {
    return false;
  }
  const CodeRange *it =
      std::lower_bound(std::begin(table), std::end(table), r,
                       [](const CodeRange &range, char32_t cp) { return range.hi < cp; });
  return it != std::end(table) && it->lo <= r;
}

} // namespace

bool IsIDStartRune(char32_t r) {
  return inTable(kIDStart, r);
}
bool IsIDContinueRune(char32_t r) {
  return inTable(kIDContinue, r);
}
bool IsSpaceSeparator(char32_t r) {
  return inTable(kSpaceSeparator, r);
}
bool IsGraphic(char32_t r) {
  return inTable(kGraphic, r);
}

} // namespace lexbase
