#include "jsminifier/literals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "lexbase/byteclass.h"
#include "lexbase/mediatype.h"
#include "lexbase/move_bytes.h"
#include "registry/number.h"

namespace jsminifier {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

/// The first byte of [p, end) that is one of `Stops`, or `end` when there is none. Reads no
/// byte outside the range. String contents are mostly long runs without any of the bytes a
/// pass looks for: with SSE2 sixteen bytes are tested a step, the last step overlapping the
/// one before it rather than reading past the end.
template <char... Stops> const char *findByte(const char *p, const char *end) {
  static constexpr char stops[] = {Stops...};
  static constexpr lexbase::ByteSet set = lexbase::ByteSetOf(std::string_view(stops, sizeof stops));
  // Escapes often follow one another: a stop right at the start is found without the setup.
  if (p == end || set[static_cast<unsigned char>(*p)]) return p;
#ifdef __SSE2__
  if (end - p >= 16) {
    auto hits = [](const char *at) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
      __m128i hit = _mm_setzero_si128();
      ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(x, _mm_set1_epi8(Stops)))), ...);
      return static_cast<unsigned>(_mm_movemask_epi8(hit));
    };
    for (; end - p > 16; p += 16)
      if (unsigned m = hits(p); m != 0) return p + std::countr_zero(m);
    // 1 to 16 bytes are left; the bytes before them that the last load reads again hold no stop.
    p = end - 16;
    if (unsigned m = hits(p); m != 0) return p + std::countr_zero(m);
    return end;
  }
#endif
  while (p != end && !set[static_cast<unsigned char>(*p)])
    p++;
  return p;
}

/// The value of the `n` hexadecimal digits at `p`, or -1 when one is not a digit.
int64_t hexRun(const char *p, size_t n) {
  int64_t v = 0;
  for (size_t k = 0; k < n; k++) {
    int d = lexbase::HexValue(p[k]);
    if (d < 0) {
      return -1;
    }
    v = v * 16 + d;
  }
  return v;
}

struct octalEscape {
  uint32_t value;
  size_t digits;
};

/// Reads the octal escape whose first digit is at `p` (before `end`): one digit, a second,
/// and a third only while the value stays a byte that an escape of two digits cannot reach.
octalEscape readOctal(std::string_view b, size_t p, size_t end) {
  octalEscape e{static_cast<uint32_t>(b[p] - '0'), 1};
  if (p + 1 < end && lexbase::IsOctalDigit(b[p + 1])) {
    e.value = e.value * 8 + (b[p + 1] - '0');
    e.digits = 2;
    if (e.value < 32 && p + 2 < end && lexbase::IsOctalDigit(b[p + 2])) {
      e.value = e.value * 8 + (b[p + 2] - '0');
      e.digits = 3;
    }
  }
  return e;
}

/// The single code unit written by the escape at `b[i]` (a backslash), when it is one of the
/// forms that matter to the quote choice; -1 otherwise. Forms are matched by their first bytes
/// within `end`: `\47` also matches `\471`, `\u{0027}` matches with any leading zeros.
int escapedUnit(std::string_view b, size_t i, size_t end) {
  if (i + 1 >= end) {
    return -1;
  }
  char e = b[i + 1];
  if (lexbase::IsOctalDigit(e)) {
    // \12, \42, \47, \140: two digits, or three after "1" and "4".
    if (i + 2 < end && lexbase::IsOctalDigit(b[i + 2])) {
      int v = (e - '0') * 8 + (b[i + 2] - '0');
      if (v == 012 || v == 042 || v == 047) {
        return v;
      }
      if (v == 014 && i + 3 < end && b[i + 3] == '0') {
        return 0140;
      }
    }
    return -1;
  }
  if (e == 'n') {
    return '\n';
  }
  if (e == 'x') {
    return i + 3 < end ? static_cast<int>(hexRun(b.data() + i + 2, 2)) : -1;
  }
  if (e != 'u') {
    return -1;
  }
  if (i + 2 < end && b[i + 2] == '{') {
    size_t k = i + 3;
    while (k < end && b[k] == '0') {
      k++;
    }
    size_t first = k;
    while (k < end && k - first < 2 && lexbase::HexValue(b[k]) >= 0) {
      k++;
    }
    if (k >= end || b[k] != '}') {
      return -1;
    }
    return static_cast<int>(hexRun(b.data() + first, k - first));
  }
  return i + 5 < end ? static_cast<int>(hexRun(b.data() + i + 2, 4)) : -1;
}

/// True when the octal escape at `b[i]` (a backslash before an octal digit) is one that
/// `replaceEscapes` keeps as a legacy octal escape, which a template literal cannot hold: a
/// value of 0x80 or more, or a zero followed by a decimal digit.
bool keepsLegacyOctal(std::string_view b, size_t i, size_t end) {
  octalEscape e = readOctal(b, i + 1, end);
  if (e.value >= 0x80) {
    return true;
  }
  size_t next = i + 1 + e.digits;
  return e.value == 0 && next < end && lexbase::IsDigit(b[next]);
}

/// True when the unescaped `e` written after `out` would complete an escape that ends `out`
/// and was kept incomplete: `\c` before a letter (or "_" in a class), or `\x` and `\u` before
/// hexadecimal digits.
bool completesEscape(std::string_view out, char e, bool inClass) {
  bool letter = static_cast<unsigned char>((e | 0x20) - 'a') < 26;
  if (out.ends_with("\\c")) {
    return letter || (inClass && e == '_');
  }
  if (lexbase::HexValue(e) < 0) {
    return false;
  }
  size_t k = 0;
  while (k < 3 && k < out.size() && lexbase::HexValue(out[out.size() - 1 - k]) >= 0) {
    k++;
  }
  out.remove_suffix(k);
  return (k < 2 && out.ends_with("\\x")) || out.ends_with("\\u");
}

bool equalsFold(std::string_view text, std::string_view lower) {
  for (size_t k = 0; k < lower.size(); k++) {
    if ((text[k] | 0x20) != lower[k]) {
      return false;
    }
  }
  return true;
}

/// The rewrite of one literal's text. Bytes are read at `i` and written at `j` <= `i` in the
/// same buffer; when a write would overtake the unread input, the unread bytes are shifted
/// right by a gap that grows with the buffer, so that many insertions stay linear.
class escapeRewriter {
public:
  escapeRewriter(std::string &b, char quote, size_t prefix, size_t suffix)
      : b_(b), quote_(quote), tmpl_(quote == '`'), begin_(prefix), i_(prefix), j_(prefix),
        end_(b.size() - suffix) {}

  std::string_view run();

private:
  void room(size_t m);
  void put(char c) {
    room(1);
    b_[j_++] = c;
  }
  void put2(char c, char d) {
    room(2);
    b_[j_++] = c;
    b_[j_++] = d;
  }
  void insertAt(size_t pos, std::string_view s);
  void keep(size_t n);
  void putNulEscape();
  void putChar(char c);
  void putDecoded(uint32_t v);
  void escape();

  std::string &b_;
  char quote_;
  bool tmpl_;
  size_t begin_; // where the rewritten text starts
  size_t i_;     // next byte to read
  size_t j_;     // next byte to write
  size_t end_;   // end of the text to rewrite; the delimiters follow
  // Output positions just past a raw "$" and past a "\0" escape that was not followed by a
  // digit, so that a "{" or a digit written next can be kept from joining them.
  size_t dollarEnd_ = kNone;
  size_t nulEnd_ = kNone;
};

void escapeRewriter::room(size_t m) {
  if (j_ + m <= i_) {
    return;
  }
  size_t gap = std::max(j_ + m - i_, std::max<size_t>(16, b_.size() / 4));
  size_t old = b_.size();
  b_.resize(old + gap);
  std::memmove(b_.data() + i_ + gap, b_.data() + i_, old - i_);
  i_ += gap;
  end_ += gap;
}

void escapeRewriter::insertAt(size_t pos, std::string_view s) {
  room(s.size());
  std::memmove(b_.data() + pos + s.size(), b_.data() + pos, j_ - pos);
  std::memcpy(b_.data() + pos, s.data(), s.size());
  j_ += s.size();
}

/// Copies the `n` bytes at the read position unchanged.
void escapeRewriter::keep(size_t n) {
  if (i_ != j_) {
    std::memmove(b_.data() + j_, b_.data() + i_, n);
  }
  i_ += n;
  j_ += n;
}

/// Writes "\0" for a zero code unit whose escape has been consumed.
void escapeRewriter::putNulEscape() {
  put2('\\', '0');
  // A raw digit right after the escape was already there in the input ("\08"); any other
  // digit written next would turn "\0" into an octal escape.
  if (i_ >= end_ || !lexbase::IsDigit(b_[i_])) {
    nulEnd_ = j_;
  }
}

/// Writes one ASCII character of the value, escaping it where it would end the literal,
/// start a substitution, continue a "\0" escape or close an HTML script element.
void escapeRewriter::putChar(char c) {
  if (c == quote_) {
    put2('\\', c);
    return;
  }
  if (tmpl_) {
    if (c == '$') {
      put(c);
      dollarEnd_ = j_;
      return;
    }
    if (c == '{' && dollarEnd_ == j_) {
      insertAt(j_ - 1, "\\");
    }
  }
  if (lexbase::IsDigit(c) && nulEnd_ == j_) {
    insertAt(j_ - 1, "x0"); // "\0" becomes "\x00"
  }
  // HTML ends a script at "</script" in any letter case.
  if ((c | 0x20) == 't' && j_ >= begin_ + 7 && equalsFold({b_.data() + j_ - 7, 7}, "</scrip")) {
    insertAt(j_ - 6, "\\");
  }
  put(c);
}

/// Writes the character of a decoded escape (already consumed).
void escapeRewriter::putDecoded(uint32_t v) {
  switch (v) {
  case 0:
    if (i_ >= b_.size()) {
      putNulEscape();
    } else {
      room(4);
      std::memcpy(b_.data() + j_, "\\x00", 4);
      j_ += 4;
    }
    return;
  case '\\':
    put2('\\', '\\');
    return;
  case '\r':
    put2('\\', 'r');
    return;
  case '\n':
    if (tmpl_) {
      put('\n');
    } else {
      put2('\\', 'n');
    }
    return;
  }
  if (v < 0x80) {
    putChar(static_cast<char>(v));
    return;
  }
  char u[4];
  size_t n;
  if (v < 0x800) {
    u[0] = static_cast<char>(0xC0 | (v >> 6));
    n = 2;
  } else if (v < 0x10000) {
    u[0] = static_cast<char>(0xE0 | (v >> 12));
    u[1] = static_cast<char>(0x80 | ((v >> 6) & 0x3F));
    n = 3;
  } else {
    u[0] = static_cast<char>(0xF0 | (v >> 18));
    u[1] = static_cast<char>(0x80 | ((v >> 12) & 0x3F));
    u[2] = static_cast<char>(0x80 | ((v >> 6) & 0x3F));
    n = 4;
  }
  u[n - 1] = static_cast<char>(0x80 | (v & 0x3F));
  room(n);
  std::memcpy(b_.data() + j_, u, n);
  j_ += n;
}

/// Rewrites the escape whose backslash is at the read position.
void escapeRewriter::escape() {
  std::string_view b(b_);
  size_t i = i_;
  if (i + 1 >= end_) {
    keep(1);
    return;
  }
  char e = b[i + 1];
  if (e == quote_ || e == '\\' || e == 'r' || (e == 'n' && !tmpl_)) {
    keep(2);
    return;
  }
  switch (e) {
  case 'n':
    i_ += 2;
    put('\n');
    return;
  case 't':
  case 'f':
  case 'v':
  case 'b':
    i_ += 2;
    put(e == 't' ? '\t' : e == 'f' ? '\f' : e == 'v' ? '\v' : '\b');
    return;
  case '\n':
    i_ += 2; // a line continuation adds nothing
    return;
  case '\r':
    i_ += i + 2 < end_ && b[i + 2] == '\n' ? 3 : 2;
    return;
  case '\xE2':
    // U+2028 and U+2029 continue a line too.
    if (i + 3 < end_ && b[i + 2] == '\x80' && (b[i + 3] == '\xA8' || b[i + 3] == '\xA9')) {
      i_ += 4;
      return;
    }
    break;
  case 'x':
    if (i + 3 < end_ && lexbase::IsOctalDigit(b[i + 2]) && lexbase::HexValue(b[i + 3]) >= 0) {
      int64_t v = hexRun(b.data() + i + 2, 2);
      if (v == 0) {
        keep(4);
        return;
      }
      i_ += 4;
      putDecoded(static_cast<uint32_t>(v));
      return;
    }
    keep(2);
    return;
  case 'u': {
    int64_t v = -1;
    size_t len = 0;
    if (i + 2 < end_ && b[i + 2] == '{') {
      size_t k = i + 3;
      while (k < end_ && k - (i + 3) < 7 && lexbase::HexValue(b[k]) >= 0) {
        k++;
      }
      size_t digits = k - (i + 3);
      if (digits >= 1 && digits <= 6 && k < end_ && b[k] == '}') {
        v = hexRun(b.data() + i + 3, digits);
        len = k + 1 - i;
      }
    } else if (i + 5 < end_) {
      v = hexRun(b.data() + i + 2, 4);
      len = 6;
    }
    if (v < 0 || v >= 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
      keep(2);
      return;
    }
    i_ += len;
    putDecoded(static_cast<uint32_t>(v));
    return;
  }
  default:
    break;
  }
  if (lexbase::IsOctalDigit(e)) {
    octalEscape o = readOctal(b, i + 1, end_);
    size_t len = 1 + o.digits;
    size_t next = i + len;
    if (o.value >= 0x80 || (o.value == 0 && next < end_ && lexbase::IsOctalDigit(b[next]))) {
      keep(len);
      return;
    }
    i_ += len;
    if (o.value == 0) {
      putNulEscape();
    } else {
      putDecoded(o.value);
    }
    return;
  }
  // The backslash means nothing here; the character is then read as a plain one.
  i_++;
}

std::string_view escapeRewriter::run() {
  while (i_ < end_) {
    // Bytes other than these `putChar` writes as they are whatever the quote and whatever
    // came before, except for a digit right after a "\0" escape (see `nulEnd_`). Most of a
    // string's text is made of them, and a run of them is copied at once.
    if (nulEnd_ != j_) {
      const char *start = b_.data() + i_, *end = b_.data() + end_, *p = start;
      for (;;) {
        p = findByte<'\\', '\'', '"', '`', '$', '{', 't', 'T'>(p, end);
        // A "t" seven bytes or more into the run follows seven bytes of it, which are written
        // as they are: it can end "</script" (as `putChar` tests) only after a "<" there.
        if (p == end || (*p | 0x20) != 't' || p - start < 7 || (p[-7] | 0x20) == '<') break;
        p++;
      }
      size_t k = static_cast<size_t>(p - b_.data());
      if (k != i_) {
        keep(k - i_);
        continue;
      }
    }
    char c = b_[i_];
    if (c == '\\') {
      escape();
      continue;
    }
    i_++;
    putChar(c);
  }
  size_t suffix = b_.size() - end_;
  if (j_ != end_) {
    std::memmove(b_.data() + j_, b_.data() + end_, suffix);
    b_.resize(j_ + suffix);
  }
  return b_;
}

// The value of each byte as a digit of a binary, octal or hexadecimal literal: 0-15 for the
// digits, `kSeparator` for "_", and `kNotDigit` for every other byte. Both marks are at least
// any base, so one comparison with the base lets through exactly its digits.
constexpr uint8_t kSeparator = 0xFE;
constexpr uint8_t kNotDigit = 0xFF;
constexpr std::array<uint8_t, 256> kDigitValues = [] {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 256; c++) {
    int d = lexbase::HexValue(static_cast<char>(c));
    t[c] = d < 0 ? kNotDigit : static_cast<uint8_t>(d);
  }
  t['_'] = kSeparator;
  return t;
}();

// "00" to "99", two bytes each.
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233"
                               "34353637383940414243444546474849505152535455565758596061626364656667"
                               "6869707172737475767778798081828384858687888990919293949596979899";

/// Writes the integer literal in `b` (prefix "0b", "0o" or "0x" in either case) in decimal
/// when its text, prefix included and "n" excluded, is at most `maxLen` bytes long. Works in
/// place: the result is a prefix of `b`.
std::span<char> integerNumberInPlace(std::span<char> b, int prec, unsigned base, size_t maxLen) {
  size_t len = b.size();
  const bool big = len != 0 && b[len - 1] == 'n';
  if (big) len--;
  // The value, read past the separators. A literal too long to fit may wrap it; it is then
  // not used.
  uint64_t v = 0;
  size_t digits = 0;
  bool fits = true;
  for (size_t k = 2; k < len; k++) {
    const uint8_t d = kDigitValues[static_cast<unsigned char>(b[k])];
    if (d >= base) {
      if (d == kSeparator) continue;
      fits = false;
      break;
    }
    v = v * base + d;
    digits++;
  }
  const size_t stripped = digits + 2; // the length without separators and "n"
  fits = fits && len >= 3 && stripped >= 3 && stripped <= maxLen;
  if (fits && base == 16 && stripped == 12) {
    // Ten hexadecimal digits give twelve decimal ones only up to 0xDFFFFFFFFF. (No separator
    // may follow the prefix.)
    char c = static_cast<char>(b[2] | 0x20);
    fits = lexbase::IsDigit(b[2]) || (c >= 'a' && c <= 'd');
  }
  if (!fits) {
    // Kept as written, without its separators; the "n" moves up with the rest.
    size_t n = 0;
    for (char c : b)
      if (c != '_') b[n++] = c;
    return b.first(n);
  }
  // The bounds keep the decimal digits within the literal's own bytes. Two digits a step,
  // in 32 bits while the value fits them.
  char digitsOut[20];
  size_t start = sizeof digitsOut;
  uint64_t r = v;
  for (; r > UINT32_MAX; r /= 10)
    digitsOut[--start] = static_cast<char>('0' + r % 10);
  auto r32 = static_cast<uint32_t>(r);
  for (; r32 >= 100; r32 /= 100) {
    start -= 2;
    std::memcpy(digitsOut + start, kDigitPairs + 2 * (r32 % 100), 2);
  }
  if (r32 >= 10) {
    start -= 2;
    std::memcpy(digitsOut + start, kDigitPairs + 2 * r32, 2);
  } else {
    digitsOut[--start] = static_cast<char>('0' + r32);
  }
  const size_t n = sizeof digitsOut - start;
  lexbase::MoveBytes(b.data(), digitsOut + start, n);
  if (big) {
    b[n] = 'n';
    return b.first(n + 1);
  }
  // Digits with fewer than three trailing zeros are their own shortest form (1000 is 1e3).
  if (prec == 0 && v % 1000 != 0) return b.first(n);
  return registry::Number(b.first(n), prec);
}

std::string_view integerNumber(std::string &b, int prec, unsigned base, size_t maxLen) {
  std::span<char> r = integerNumberInPlace(std::span<char>(b.data(), b.size()), prec, base, maxLen);
  b.resize(r.size());
  return b;
}

} // namespace

const lexbase::ByteSet regexpEscapeTable =
    lexbase::ByteSetOf("$()*+./0123456789?BDPSW[\\]^bcdfknprstuvwx{|}");
const lexbase::ByteSet regexpClassEscapeTable =
    lexbase::ByteSetOf("0123456789DPSW\\]bcdfnprstuvwx");

bool isPlainString(std::string_view b) {
  // The bytes that may make `minifyString` change more than the quotes: escapes, quotes of
  // any kind, which decide the quote chosen, and "<", which may begin "</script".
  if (b.size() < 2) return false;
  const char *end = b.data() + b.size() - 1;
  return findByte<'\\', '\'', '"', '`', '<'>(b.data() + 1, end) == end;
}

std::string_view minifyString(std::string &b, bool allowTemplate) {
  if (b.size() < 3) {
    b.assign("\"\"");
    return b;
  }
  size_t end = b.size() - 1;
  int singleQuotes = 0, doubleQuotes = 0, backtickQuotes = 0, dollarSigns = 0, newlines = 0;
  bool legacyOctal = false; // an escape that a template literal cannot hold
  bool escaped = false;     // the previous byte is a backslash that starts an escape
  for (size_t i = 1; i < end; i++) {
    // Other bytes count for nothing, and none is a backslash that could escape the next.
    if (size_t k = static_cast<size_t>(
            findByte<'\'', '"', '`', '$', '\\'>(b.data() + i, b.data() + end) - b.data());
        k != i) {
      escaped = false;
      i = k;
      if (i == end) break;
    }
    switch (b[i]) {
    case '\'':
      singleQuotes++;
      break;
    case '"':
      doubleQuotes++;
      break;
    case '`':
      backtickQuotes++;
      break;
    case '$':
      dollarSigns += b[i + 1] == '{';
      break;
    case '\\':
      switch (escapedUnit(b, i, end)) {
      case '\'':
        singleQuotes++;
        break;
      case '"':
        doubleQuotes++;
        break;
      case '`':
        backtickQuotes++;
        break;
      case '\n':
        newlines++;
        break;
      }
      if (!escaped && lexbase::IsOctalDigit(b[i + 1]) && keepsLegacyOctal(b, i, end)) {
        legacyOctal = true;
      }
      break;
    }
    escaped = b[i] == '\\' && !escaped;
  }
  char quote = '"';
  int cost = doubleQuotes;
  if (singleQuotes < doubleQuotes) {
    quote = '\'';
    cost = singleQuotes;
  }
  if (allowTemplate && !legacyOctal && cost + newlines > backtickQuotes + dollarSigns) {
    quote = '`';
  }
  b[0] = quote;
  b[end] = quote;
  return replaceEscapes(b, quote, 1, 1);
}

std::string_view replaceEscapes(std::string &b, char quote, size_t prefix, size_t suffix) {
  if (prefix + suffix >= b.size()) {
    return b;
  }
  return escapeRewriter(b, quote, prefix, suffix).run();
}

std::string_view minifyRegExp(std::string &b) {
  size_t n = b.size();
  size_t flags = n;
  while (flags > 1 && b[flags - 1] != '/') {
    flags--;
  }
  if (std::string_view(b).substr(flags).find('v') != std::string_view::npos) {
    return b;
  }
  size_t i = 1, j = 1;
  bool inClass = false;
  size_t iClass = 0; // output index of the class's "[", or of its "^" when negated
  int afterDash = 0; // counts the class's characters since its start or since a range
  while (i + 1 < n) {
    char c = b[i];
    if (inClass) {
      afterDash++;
    }
    if (c == '\\') {
      char e = b[i + 1];
      auto u = static_cast<unsigned char>(e);
      bool needed;
      if (!inClass) {
        needed = regexpEscapeTable[u];
      } else {
        needed = regexpClassEscapeTable[u] ||
                 (e == '-' && afterDash > 2 && i + 2 < n && b[i + 2] != ']') ||
                 (e == '^' && j == iClass + 1) ||
                 // "<\/" stays so that no "</script" can form inside an HTML script element.
                 (e == '/' && b[j - 1] == '<');
      }
      needed = needed || completesEscape({b.data(), j}, e, inClass);
      if (needed) {
        b[j++] = c;
      } else if (inClass) {
        if (e == '-' && afterDash > 2) {
          afterDash = 0;
        } else if (e == '^') {
          afterDash = 1;
        }
      }
      b[j++] = e;
      i += 2;
      continue;
    }
    if (c == '[') {
      b[j++] = c;
      i++;
      if (i < n && b[i] == '^') {
        b[j++] = b[i++];
      }
      iClass = j - 1;
      inClass = true;
      afterDash = 1;
      continue;
    }
    if (c == '/') {
      break;
    }
    if (inClass) {
      if (c == ']') {
        inClass = false;
      } else if (c == '-' && afterDash > 2) {
        afterDash = 0;
      }
    }
    b[j++] = c;
    i++;
  }
  if (i != j) {
    std::memmove(b.data() + j, b.data() + i, n - i);
    b.resize(j + n - i);
  }
  return b;
}

bool isShortDecimalSlow(std::string_view b) {
  const char *p = b.data();
  const char *end = p + b.size();
  const char *q = p;
  while (q != end && lexbase::IsDigit(*q))
    q++;
  if (q == end) return !(end[-1] == '0' && end[-2] == '0' && end[-3] == '0');
  if (*q != '.' || q + 1 == end || (q == p && q[1] == '0')) return false;
  for (q++; q != end; q++)
    if (!lexbase::IsDigit(*q)) return false;
  return end[-1] != '0';
}

std::span<char> decimalNumberInPlace(std::span<char> b, int prec) {
  // Digit separators are rare: the bytes move only from the first one on.
  if (void *sep = std::memchr(b.data(), '_', b.size()); sep != nullptr) {
    size_t n = static_cast<size_t>(static_cast<char *>(sep) - b.data());
    for (size_t k = n + 1; k < b.size(); k++)
      if (b[k] != '_') b[n++] = b[k];
    b = b.first(n);
  }
  const size_t n = b.size();
  if (n != 0 && b[n - 1] == 'n') return b; // a BigInt keeps its digits
  return registry::Number(b, prec);
}

std::string_view decimalNumber(std::string &b, int prec) {
  std::span<char> r = decimalNumberInPlace(std::span<char>(b.data(), b.size()), prec);
  b.resize(r.size());
  return b;
}

std::span<char> radixNumberInPlace(std::span<char> b, int prec) {
  switch (b.size() >= 2 ? b[1] | 0x20 : 0) {
  case 'b':
    return integerNumberInPlace(b, prec, 2, 65);
  case 'o':
    return integerNumberInPlace(b, prec, 8, 23);
  default:
    return integerNumberInPlace(b, prec, 16, 12);
  }
}

std::string_view binaryNumber(std::string &b, int prec) {
  return integerNumber(b, prec, 2, 65);
}

std::string_view octalNumber(std::string &b, int prec) {
  return integerNumber(b, prec, 8, 23);
}

std::string_view hexadecimalNumber(std::string &b, int prec) {
  return integerNumber(b, prec, 16, 12);
}

} // namespace jsminifier
