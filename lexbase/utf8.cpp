#include "lexbase/utf8.h"

#include <cstdint>

namespace lexbase {

Rune DecodeRune(std::string_view s) {
  if (s.empty()) {
    return {kRuneError, 0};
  }
  const uint8_t c = static_cast<uint8_t>(s[0]);
  if (c < 0x80) {
    return {c, 1};
  }
  // The lead byte gives the length and the allowed range of the second byte; the narrowed
  // ranges after E0, ED, F0 and F4 rule out overlong forms, surrogates and values past
  // U+10FFFF.
  int n;
  char32_t r;
  uint8_t lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    r = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    r = c & 0x0F;
    if (c == 0xE0) {
      lo = 0xA0;
    } else if (c == 0xED) {
      hi = 0x9F;
    }
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    r = c & 0x07;
    if (c == 0xF0) {
      lo = 0x90;
    } else if (c == 0xF4) {
      hi = 0x8F;
    }
  } else {
    return {kRuneError, 1};
  }
  if (s.size() < static_cast<size_t>(n)) {
    return {kRuneError, 1};
  }
  for (int k = 1; k < n; k++) {
    const uint8_t b = static_cast<uint8_t>(s[k]);
    if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) {
      return {kRuneError, 1};
    }
    r = r << 6 | (b & 0x3F);
  }
  return {r, n};
}

Rune DecodeLastRune(std::string_view s) {
  if (s.empty()) {
    return {kRuneError, 0};
  }
  // Back up over at most three continuation bytes to the lead byte of the last character.
  size_t i = s.size() - 1;
  const size_t lim = s.size() >= 4 ? s.size() - 4 : 0;
  while (i > lim && (static_cast<uint8_t>(s[i]) & 0xC0) == 0x80) {
    i--;
  }
  Rune d = DecodeRune(s.substr(i));
  if (i + static_cast<size_t>(d.n) != s.size()) {
    return {kRuneError, 1}; // the last byte is not part of the character decoded before it
  }
  return d;
}

void AppendRune(std::string &out, char32_t r) {
  if (r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) {
    r = kRuneError;
  }
  if (r < 0x80) {
    out.push_back(static_cast<char>(r));
  } else if (r < 0x800) {
    out.push_back(static_cast<char>(0xC0 | r >> 6));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  } else if (r < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | r >> 12));
    out.push_back(static_cast<char>(0x80 | (r >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | r >> 18));
    out.push_back(static_cast<char>(0x80 | (r >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (r >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  }
}

} // namespace lexbase
