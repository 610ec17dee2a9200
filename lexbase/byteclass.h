#pragma once
// Classes of bytes as 256-entry tables indexed by the byte itself, so that a scanning loop
// tests a byte with one read, and the digit tests that literal readers and writers share.

#include <array>
#include <cstdint>
#include <string_view>

namespace lexbase {

/// A set of byte values.
using ByteSet = std::array<bool, 256>;

/// The set of the bytes in `chars`; a 0 byte counts when the view includes it.
constexpr ByteSet ByteSetOf(std::string_view chars) {
  ByteSet t{};
  for (char c : chars)
    t[static_cast<uint8_t>(c)] = true;
  return t;
}

inline constexpr ByteSet kDecimalDigits = ByteSetOf("0123456789");
inline constexpr ByteSet kHexDigits = ByteSetOf("0123456789abcdefABCDEF");
inline constexpr ByteSet kOctalDigits = ByteSetOf("01234567");
inline constexpr ByteSet kBinaryDigits = ByteSetOf("01");

/// 0 to 9.
constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
/// 0 to 7.
constexpr bool IsOctalDigit(char c) {
  return c >= '0' && c <= '7';
}
/// 0 to 9, a to f or A to F.
constexpr bool IsHexDigit(char c) {
  return kHexDigits[static_cast<uint8_t>(c)];
}
/// The value of a hexadecimal digit in either case, or -1 for any other byte.
constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(c | 0x20);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

} // namespace lexbase
