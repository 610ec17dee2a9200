#pragma once
// UTF-8: strict decoding of one character and encoding of a code point. Text stays UTF-8
// bytes throughout the program; these serve the few places that need code points with every
// malformed byte accounted for (error excerpts, the writer's identifier tests). The lexer
// decodes with `Input::PeekRune`, which does not validate.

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
/// Appends `r` as UTF-8; a surrogate or a value above U+10FFFF appends U+FFFD instead.
void AppendRune(std::string &out, char32_t r);

} // namespace lexbase
