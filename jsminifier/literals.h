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
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
/// `isShortDecimal` for a literal of more than 16 bytes, byte by byte.
bool isShortDecimalSlow(std::string_view b);

namespace detail {

/// The bytes of `p[0, n)`, 1 <= n <= 8, in the low `n` bytes of a word (first byte lowest), the
/// others zero. Reads no byte outside them: a literal may end the input.
inline uint64_t loadUpTo8(const char *p, size_t n) {
  if (n >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + n - 4, 4);
    // The two halves overlap for n < 8, on bytes they agree on.
    return uint64_t{head} | uint64_t{tail} << (8 * (n - 4));
  }
  return uint64_t{static_cast<uint8_t>(p[0])} |
         uint64_t{static_cast<uint8_t>(p[n / 2])} << (8 * (n / 2)) |
         uint64_t{static_cast<uint8_t>(p[n - 1])} << (8 * (n - 1));
}

/// The high bit of every byte of `w` that is no decimal digit (a zero byte is none).
inline uint64_t nonDigitBytes(uint64_t w) {
  constexpr uint64_t ones = 0x0101010101010101;
  const uint64_t t = w ^ (ones * '0'); // digits become 0-9
  // Bytes of 10 and more reach the high bit when 0x76 is added; masking the high bit first
  // keeps a carry from crossing into the next byte.
  return (((t & (ones * 0x7f)) + ones * 0x76) | t) & (ones * 0x80);
}

} // namespace detail

/// Whether `decimalNumber` would give the literal `b` back unchanged, told from a quick look
/// at the common forms: digits without a leading zero and with at most two trailing zeros, and
/// the same with a dot among or before them and no trailing zero after it. False leaves the
/// answer open. The writer then needs neither a copy nor the full shortening.
/// Inline: the writer asks it of every decimal literal, so literals of up to 16 bytes, nearly
/// all of them, are looked at a word at a time rather than byte by byte.
inline bool isShortDecimal(std::string_view b, int prec) {
  // Rounding to a precision is left to the full shortening.
  if (prec != 0 || b.empty()) return false;
  const char *p = b.data();
  const size_t n = b.size();
  const char *end = p + n;
  // A leading zero goes (0.5 is .5), unless it is all there is.
  if (p[0] == '0') return n == 1;
  if (n > 16) return isShortDecimalSlow(b);
  // Bytes 0-7 and 8-15, those past the end zero.
  uint64_t lo, hi = 0;
  if (n <= 8) {
    lo = detail::loadUpTo8(p, n);
  } else {
    std::memcpy(&lo, p, 8);
    hi = detail::loadUpTo8(p + 8, n - 8);
  }
  // The high bit of each byte before the end that is no digit.
  const uint64_t kAll = ~uint64_t{0};
  uint64_t ndLo = detail::nonDigitBytes(lo) & (n >= 8 ? kAll : (uint64_t{1} << (8 * n)) - 1);
  uint64_t ndHi = n <= 8 ? 0 : detail::nonDigitBytes(hi) & (n == 16 ? kAll : (uint64_t{1} << (8 * (n - 8))) - 1);
  if ((ndLo | ndHi) == 0) {
    // An integer: three trailing zeros or more go (1000 is 1e3).
    return !(n >= 3 && end[-1] == '0' && end[-2] == '0' && end[-3] == '0');
  }
  // A fraction is kept as it is when it has digits after its dot, the first of them not a
  // zero when nothing stands before it (.05 is kept as the full shortening sees fit), and its
  // last digit is not one (1.50 is 1.5).
  size_t q;
  if (ndLo != 0) {
    q = static_cast<size_t>(std::countr_zero(ndLo)) >> 3;
    ndLo &= ndLo - 1;
  } else {
    q = 8 + (static_cast<size_t>(std::countr_zero(ndHi)) >> 3);
    ndHi &= ndHi - 1;
  }
  if (p[q] != '.' || q + 1 == n || (q == 0 && p[1] == '0')) return false;
  return (ndLo | ndHi) == 0 && end[-1] != '0';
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
