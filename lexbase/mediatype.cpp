#include "lexbase/mediatype.h"

#include "lexbase/byteclass.h"

namespace lexbase {

namespace {

size_t skipSpaces(std::string_view s, size_t i) {
  while (i < s.size() && s[i] == ' ') {
    i++;
  }
  return i;
}

// The index of the first byte at or after `i` that is one of `stops`, or the end.
size_t scanUntil(std::string_view s, size_t i, std::string_view stops) {
  while (i < s.size() && stops.find(s[i]) == std::string_view::npos) {
    i++;
  }
  return i;
}

} // namespace

MediatypeResult Mediatype(std::string_view b) {
  std::string_view t = b.substr(skipSpaces(b, 0));
  // A media type is at least three bytes long, so the scan for its end starts at index 3.
  if (t.size() <= 3) {
    return {t, std::nullopt};
  }
  size_t i = scanUntil(t, 3, "; ");
  if (i == t.size()) {
    return {t, std::nullopt};
  }
  std::string_view mimetype = t.substr(0, i);
  if (t[i] == ' ') {
    i = skipSpaces(t, i);
    if (i == t.size() || t[i] != ';') {
      return {mimetype, std::nullopt};
    }
  }

  // Keys and values are copied out of the text, so they do not refer to the argument.
  Params params;
  while (i < t.size() && t[i] == ';') {
    i = skipSpaces(t, i + 1);
    size_t nameEnd = scanUntil(t, i, "=; ");
    std::string_view name = t.substr(i, nameEnd - i);
    i = skipSpaces(t, nameEnd);
    std::string_view value;
    if (i < t.size() && t[i] == '=') {
      i = skipSpaces(t, i + 1);
      size_t valueEnd = scanUntil(t, i, "; ");
      value = t.substr(i, valueEnd - i);
      i = valueEnd;
    }
    params.insert_or_assign(std::string(name), std::string(value));
    i = skipSpaces(t, i);
  }
  return {mimetype, std::move(params)};
}

ParseIntResult ParseInt(std::string_view b) {
  constexpr uint64_t kMinMagnitude = 9223372036854775808ull; // magnitude of the int64 minimum
  size_t i = 0;
  bool neg = false;
  if (i < b.size() && (b[i] == '+' || b[i] == '-')) {
    neg = b[i] == '-';
    i++;
  }
  size_t digitsStart = i;
  uint64_t n = 0;
  for (; i < b.size() && IsDigit(b[i]); i++) {
    uint64_t d = static_cast<uint64_t>(b[i] - '0');
    if (n > kMinMagnitude / 10 || n * 10 > kMinMagnitude - d) {
      return {0, 0};
    }
    n = n * 10 + d;
  }
  if (i == digitsStart) {
    return {0, 0};
  }
  if (!neg && n > kMinMagnitude - 1) {
    return {0, 0};
  }
  // Two's complement wrap gives the int64 minimum for a magnitude of 2^63.
  int64_t value = neg ? static_cast<int64_t>(0 - n) : static_cast<int64_t>(n);
  return {value, i};
}

int LenUint(uint64_t i) {
  uint64_t pow = 10;
  for (int n = 1; n < 20; n++) {
    if (i < pow) {
      return n;
    }
    pow *= 10;
  }
  return 20;
}

int LenInt(int64_t i) {
  if (i < 0) {
    if (i == INT64_MIN) {
      return 19;
    }
    i = -i;
  }
  return LenUint(static_cast<uint64_t>(i));
}

} // namespace lexbase
