#pragma once
// Shortening of single literal tokens: string literals and template pieces, regular-expression
// literals and numeric literals.
//
// Every operation rewrites the bytes of one token in place. The caller copies the token text
// into a scratch `std::string` it reuses from token to token, calls the operation and writes
// the returned bytes. On return the string holds exactly the result and the returned view
// covers all of it (valid until the string is next modified). The operations shrink the
// string in place; only a string literal that needs more backslashes than it frees grows it,
// so a scratch buffer whose capacity has settled sees no allocation.
//
// The input must be a token the lexer accepted; nothing here reports an error, and input that
// fits no rule is left unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lexbase/byteclass.h"

namespace jsminifier {

/// 1 for the characters whose backslash must stay outside a character class of a regular
/// expression: `$()*+./0-9?BDPSW[\]^bcdfknprstuvwx{|}`.
extern const lexbase::ByteSet regexpEscapeTable;
/// 1 for the characters whose backslash must stay inside a character class:
/// `0-9DPSW\]bcdfnprstuvwx`. "-" and "^" depend on their position in the class.
extern const lexbase::ByteSet regexpClassEscapeTable;

/// Rewrites a complete string literal (quotes included) as the shortest literal with the same
/// value: the quote that needs the fewest escapes (a template literal when `allowTemplate`
/// and that is shorter), escapes decoded where the character itself is shorter.
std::string_view minifyString(std::string &b, bool allowTemplate);
/// Whether `minifyString` gives the string literal `b` back with double quotes and nothing
/// else changed, told from its bytes alone: between the quotes there is no backslash, no quote
/// of any kind and no "<". The writer then needs neither a copy nor the full rewrite.
bool isPlainString(std::string_view b);

/// Rewrites the escapes of `b[prefix, size - suffix)`, the text of a literal delimited by
/// `quote` (a double quote, a single quote or a backtick for a template piece). The first
/// `prefix` and last `suffix` bytes are delimiters and stay as they are. The result never
/// holds a raw `quote`, a raw "${" in a template, a "\0" that a decoded digit turns into an
/// octal escape, or "</script" in any letter case (so it is safe inside an HTML script
/// element).
std::string_view replaceEscapes(std::string &b, char quote, size_t prefix, size_t suffix);

/// Drops the needless backslashes of a complete regular-expression literal (slashes and flags
/// included). A literal with the `v` flag, whose classes follow stricter rules, is left as it
/// is.
std::string_view minifyRegExp(std::string &b);

/// Shortens a decimal or integer literal to `prec` significant digits (0 keeps all). Digit
/// separators are dropped; a BigInt keeps its digits.
std::string_view decimalNumber(std::string &b, int prec);
/// `decimalNumber` over bytes the caller owns, such as a buffer on the stack: the result is a
/// prefix of `b`.
std::span<char> decimalNumberInPlace(std::span<char> b, int prec);
/// Whether `decimalNumber` would give the literal `b` back unchanged, told from a quick look
/// at the common forms: digits without a leading zero and with at most two trailing zeros, and
/// the same with a dot among or before them and no trailing zero after it. False leaves the
/// answer open. The writer then needs neither a copy nor the full shortening.
/// Inline: the writer asks it of every decimal literal.
inline bool isShortDecimal(std::string_view b, int prec) {
  // Rounding to a precision is left to the full shortening.
  if (prec != 0 || b.empty()) return false;
  const char *p = b.data();
  const char *end = p + b.size();
  // A leading zero goes (0.5 is .5), unless it is all there is.
  if (p[0] == '0') return b.size() == 1;
  const char *q = p;
  while (q != end && lexbase::IsDigit(*q))
    q++;
  if (q == end) {
    // An integer: three trailing zeros or more go (1000 is 1e3).
    return !(b.size() >= 3 && end[-1] == '0' && end[-2] == '0' && end[-3] == '0');
  }
  // A fraction is kept as it is when it has digits after its dot, the first of them not a
  // zero when nothing stands before it (.05 is kept as the full shortening sees fit), and its
  // last digit is not one (1.50 is 1.5).
  if (*q != '.' || q + 1 == end || (q == p && q[1] == '0')) return false;
  for (q++; q != end; q++)
    if (!lexbase::IsDigit(*q)) return false;
  return end[-1] != '0';
}

/// Writes a binary literal (up to 63 digits) in decimal, shortened like `decimalNumber`.
std::string_view binaryNumber(std::string &b, int prec);
/// Writes an octal literal (up to 21 digits) in decimal, shortened like `decimalNumber`.
std::string_view octalNumber(std::string &b, int prec);
/// Writes a hexadecimal literal in decimal when that is never longer (up to 9 digits, or 10
/// beginning with "0"-"d"), shortened like `decimalNumber`.
std::string_view hexadecimalNumber(std::string &b, int prec);
/// `binaryNumber`, `octalNumber` or `hexadecimalNumber` by the prefix of `b`, over bytes the
/// caller owns: the result is a prefix of `b`.
std::span<char> radixNumberInPlace(std::span<char> b, int prec);

} // namespace jsminifier
