#pragma once
// UTF-8: strict decoding of one character and encoding of a code point. Text stays UTF-8
// bytes throughout the program; these serve the few places that need code points with every
// malformed byte accounted for (error excerpts). The lexer decodes loosely (`DecodeRuneLoose`),
// and so must whatever decides how the lexer will split text again (the writer's identifier
// tests).

#include <string>
#include <string_view>

namespace lexbase {

/// U+FFFD, the code point given for bytes that do not form a character.
inline constexpr char32_t kRuneError = 0xFFFD;

/// A decoded character and its length in bytes.
struct Rune {
  char32_t r;
  int n;
};

/// The character at the front of `s`, decoded strictly: an overlong form, a surrogate, a
/// value above U+10FFFF and a sequence cut short give `kRuneError` with length 1, so every
/// invalid byte counts as one character. An empty `s` gives `kRuneError` with length 0.
Rune DecodeRune(std::string_view s);
/// The last character of `s`, decoded as strictly: `kRuneError` with length 1 when the last
/// byte does not end a valid character, with length 0 when `s` is empty.
Rune DecodeLastRune(std::string_view s);
/// The character at the front of `s` as the lexer reads it, without validating: a byte below
/// 0xC0 stands for itself; a lead byte takes as many bytes after it as it announces, whatever
/// they are. A sequence cut short by the end of `s` gives `kRuneError` with the bytes left (at
/// least 1): decoded shorter, it would stand for a character that the same bytes no longer
/// spell once more text follows. `s` must not be empty.
inline Rune DecodeRuneLoose(std::string_view s) {
  const auto *p = reinterpret_cast<const unsigned char *>(s.data());
  const unsigned char c = p[0];
  if (c < 0xC0) return {c, 1};
  const int want = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  if (s.size() < static_cast<size_t>(want)) return {kRuneError, static_cast<int>(s.size())};
  if (want == 2) return {static_cast<char32_t>((c & 0x1F) << 6 | (p[1] & 0x3F)), 2};
  if (want == 3)
    return {static_cast<char32_t>((c & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F)), 3};
  return {static_cast<char32_t>((c & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 |
                                (p[3] & 0x3F)),
          4};
}
/// Appends `r` as UTF-8; a surrogate or a value above U+10FFFF appends U+FFFD instead.
void AppendRune(std::string &out, char32_t r);

} // namespace lexbase
