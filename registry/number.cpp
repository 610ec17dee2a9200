#include "registry/number.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "lexbase/byteclass.h"
#include "lexbase/mediatype.h"
#include "lexbase/move_bytes.h"

namespace registry {

namespace {

/// The number of decimal digits of the magnitude of `v`: exponents are nearly always short.
int64_t lenInt(int64_t v) {
  if (v > -10 && v < 10) {
    return 1;
  }
  if (v > -100 && v < 100) {
    return 2;
  }
  return lexbase::LenInt(v);
}

/// Moves `n` bytes (none when `n` is not positive) from `src` to `dst`, which may overlap.
void moveBytes(char *dst, const char *src, int64_t n) {
  if (n > 0) lexbase::MoveBytes(dst, src, static_cast<size_t>(n));
}

/// Writes `e` in decimal at `num + pos`, last digit first, and returns the index after it.
int64_t writeExp(char *num, int64_t pos, int64_t e) {
  uint64_t mag = static_cast<uint64_t>(e);
  if (e < 0) {
    num[pos++] = '-';
    mag = 0 - mag; // also right for the int64 minimum
  }
  int64_t len = mag < 10 ? 1 : mag < 100 ? 2 : lexbase::LenUint(mag);
  for (int64_t i = pos + len - 1; i >= pos; i--) {
    num[i] = static_cast<char>('0' + mag % 10);
    mag /= 10;
  }
  return pos + len;
}

/// The written forms a number can take; see `Number`.
enum class form {
  integer,      // digits, then up to two zeros: 1200
  intExp,       // digits, e, exponent of the last digit: 12e3, 12e-5
  fraction,     // digits with a dot among or before them: 1.5, .5
  leadingZeros, // dot, zeros, digits: .0125
  normExp,      // dot, digits, e, exponent of the 0.digits form: .15e-9
};

/// A decimal number being rewritten in place in `num`: the value is the mantissa
/// `num[start, end)`, whose dot is at `dot` (`end` when it has none), times 10^`exp`.
struct decimal {
  char *num;
  int64_t len;
  bool neg = false;
  int64_t start = 0;
  int64_t dot = -1;
  int64_t end = 0;
  int64_t exp = 0;
  // Rounding changes at most one byte. It is remembered so that a later exponent overflow
  // can still hand back the input unchanged.
  int64_t setAt = -1;
  char saved = 0;

  void set(int64_t i, char c) {
    setAt = i;
    saved = num[i];
    num[i] = c;
  }
  void undo() {
    if (setAt >= 0) {
      num[setAt] = saved;
    }
  }
};

/// Scan: the sign, the dot, the end of the mantissa and the written exponent. False for text
/// that is left alone: an exponent without digits or out of range, or no mantissa at all.
bool scan(decimal &d) {
  char *num = d.num;
  if (num[0] == '-') {
    d.neg = true;
    d.start = 1;
  } else if (num[0] == '+') {
    d.start = 1;
  }
  d.end = d.len;
  for (int64_t i = d.start; i < d.len; i++) {
    if (num[i] == '.') {
      d.dot = i;
    } else if (num[i] == 'e' || num[i] == 'E') {
      d.end = i;
      int64_t j = i + 1;
      if (j < d.len && num[j] == '+') {
        j++;
      }
      // Exponents of a few digits, all that real input has, are read here; anything longer
      // or unusual is left to the general reader, which also catches an overflow.
      int64_t k = j < d.len && num[j] == '-' ? j + 1 : j;
      int64_t digitsEnd = k;
      int64_t value = 0;
      while (digitsEnd < d.len && digitsEnd - k < 16 && lexbase::IsDigit(num[digitsEnd])) {
        value = value * 10 + (num[digitsEnd] - '0');
        digitsEnd++;
      }
      if (digitsEnd > k && digitsEnd - k < 16 &&
          (digitsEnd == d.len || !lexbase::IsDigit(num[digitsEnd]))) {
        d.exp = k == j ? value : -value;
        break;
      }
      lexbase::ParseIntResult e =
          lexbase::ParseInt(std::string_view(num + j, static_cast<size_t>(d.len - j)));
      if (e.n == 0) {
        return false;
      }
      d.exp = e.value;
      break;
    }
  }
  if (d.dot < 0) {
    d.dot = d.end;
  }
  return d.start < d.end; // else a sign or an exponent without a mantissa
}

/// Trims leading zeros, and trailing zeros after the dot. False when the value is zero. After
/// it `num[start]` is either the dot or a byte other than '0'.
bool trimZeros(decimal &d) {
  const char *num = d.num;
  while (d.start < d.end - 1 && num[d.start] == '0') {
    d.start++;
  }
  int64_t i = d.end - 1;
  while (i > d.dot && num[i] == '0') {
    i--;
  }
  if (i == d.dot) {
    if (d.start == d.dot) {
      return false;
    }
    d.end = d.dot;
  } else {
    d.end = i + 1;
    if (d.end - d.start == 1 && num[d.start] == '0') {
      return false;
    }
  }
  return true;
}

/// Rounds half up to `prec` significant digits. False when the exponent would overflow; the
/// text is then still unchanged.
bool round(decimal &d, int prec) {
  const char *num = d.num;
  // cut: the first byte past the kept digits.
  int64_t cut;
  if (d.start == d.dot) {
    int64_t k = d.dot + 1;
    while (k < d.end && num[k] == '0') {
      k++;
    }
    cut = k + prec;
  } else {
    cut = d.start + prec + (d.dot < d.start + prec ? 1 : 0);
  }
  int64_t dropExp = 0;
  if (cut < d.end && __builtin_add_overflow(d.exp, d.dot - cut, &dropExp)) {
    return false;
  }
  // An integer mantissa is rounded only when it drops two digits or more, counting the
  // exponent: 1234 becomes 1200 at precision 2, 123 stays.
  if (cut >= d.end || (d.dot >= d.end && dropExp <= 1)) {
    return true;
  }
  int64_t decide = cut == d.dot ? cut + 1 : cut;
  bool up = decide < d.end && num[decide] >= '5';
  if (cut < d.dot) {
    d.exp = dropExp;
    d.dot = cut;
  }
  // Walk back over the kept digits: with a carry, nines fall away until a digit can take it;
  // without one, trailing zeros fall away.
  int64_t k = cut - 1;
  for (; k >= d.start; k--) {
    if (k == d.dot) {
      continue;
    }
    if (up ? num[k] < '9' : num[k] != '0') {
      break;
    }
  }
  int64_t newExp = d.exp;
  if (k >= d.start) {
    d.end = k + 1;
    if (d.end < d.dot && __builtin_add_overflow(d.exp, d.dot - d.end, &newExp)) {
      return false;
    }
    if (d.end < d.dot) {
      d.dot = d.end;
    }
    d.exp = newExp;
    if (up) {
      d.set(k, static_cast<char>(num[k] + 1));
    }
  } else if (d.start == d.dot) {
    // The carry passed every kept digit of a mantissa that begins with the dot (.995): the
    // value is now 1.
    d.set(d.dot + 1, '1');
    d.start = d.dot + 1;
    d.end = d.dot + 2;
    d.dot = d.end;
  } else {
    // Only nines were kept (9.99, 995): a single 1 takes the place of all the integer digits.
    if (__builtin_add_overflow(d.exp, d.dot - d.start, &newExp)) {
      return false;
    }
    d.exp = newExp;
    d.set(d.start, '1');
    d.end = d.start + 1;
    d.dot = d.end;
  }
  return true;
}

/// The digits to write, `n` of them from `first` (the dot not counted), and the value as
/// 0.digits * 10^normExp = digits * 10^intExp.
struct digits {
  int64_t first;
  int64_t n;
  int64_t normExp;
  int64_t intExp;
  bool hasFrac; // the mantissa has digits after its dot
};

/// Normalise: the digits and exponents of `d`. False when an exponent would overflow.
bool normalise(const decimal &d, digits &g) {
  g.hasFrac = d.dot < d.end;
  g.first = d.start;
  if (d.start == d.dot) {
    g.first = d.dot + 1;
    while (g.first < d.end && d.num[g.first] == '0') {
      g.first++;
    }
    g.n = d.end - g.first;
    if (__builtin_sub_overflow(d.exp, g.first - d.dot - 1, &g.normExp)) {
      return false;
    }
  } else {
    if (g.hasFrac) {
      g.n = d.end - d.start - 1;
    } else {
      int64_t last = d.end;
      while (last > d.start + 1 && d.num[last - 1] == '0') {
        last--;
      }
      g.n = last - d.start;
    }
    if (__builtin_add_overflow(d.exp, d.dot - d.start, &g.normExp)) {
      return false;
    }
  }
  return !__builtin_sub_overflow(g.normExp, g.n, &g.intExp);
}

struct layout {
  form f;
  int64_t len;
};

/// Choose the form, and its length.
layout chooseForm(const digits &g, bool neg) {
  const int64_t off = neg ? 1 : 0;
  const int64_t n = g.n;
  if (g.normExp >= n) {
    if (g.intExp <= 2) {
      return {form::integer, off + n + g.intExp};
    }
    return {form::intExp, off + n + 1 + lenInt(g.intExp)};
  }
  const int64_t lenIntExp = lenInt(g.intExp);
  const int64_t lenNormExp = lenInt(g.normExp);
  if (g.normExp >= -3 || lenNormExp >= lenIntExp || !g.hasFrac) {
    if (g.normExp < -lenIntExp - 1) {
      return {form::intExp, off + n + 2 + lenIntExp}; // negative: 'e', '-', digits
    }
    if (g.normExp >= 0) {
      return {form::fraction, off + n + 1};
    }
    return {form::leadingZeros, off + 1 - g.normExp + n};
  }
  return {form::normExp, off + 1 + n + 2 + lenNormExp};
}

/// Write `d` in form `f` over its own text; returns the length written.
int64_t write(const decimal &d, const digits &g, form f) {
  char *num = d.num;
  const int64_t n = g.n;
  // First make the digits one run at `src`.
  int64_t src = g.first;
  if (d.start != d.dot && g.hasFrac) {
    moveBytes(num + d.start + 1, num + d.start, d.dot - d.start);
    src = d.start + 1;
  }
  auto placeDigits = [&](int64_t to) { moveBytes(num + to, num + src, n); };
  int64_t pos = d.neg ? 1 : 0;
  switch (f) {
  case form::integer:
    placeDigits(pos);
    pos += n;
    for (int64_t i = 0; i < g.intExp; i++) {
      num[pos++] = '0';
    }
    break;
  case form::intExp:
    placeDigits(pos);
    pos += n;
    num[pos++] = 'e';
    pos = writeExp(num, pos, g.intExp);
    break;
  case form::fraction:
    placeDigits(pos);
    moveBytes(num + pos + g.normExp + 1, num + pos + g.normExp, n - g.normExp);
    num[pos + g.normExp] = '.';
    pos += n + 1;
    break;
  case form::leadingZeros:
    placeDigits(pos + 1 - g.normExp);
    num[pos++] = '.';
    for (int64_t i = 0; i < -g.normExp; i++) {
      num[pos++] = '0';
    }
    pos += n;
    break;
  case form::normExp:
    placeDigits(pos + 1);
    num[pos] = '.';
    pos += 1 + n;
    num[pos++] = 'e';
    pos = writeExp(num, pos, g.normExp);
    break;
  }
  if (d.neg) {
    num[0] = '-';
  }
  return pos;
}

} // namespace

std::span<char> Number(std::span<char> numSpan, int prec) {
  decimal d{numSpan.data(), static_cast<int64_t>(numSpan.size())};
  if (d.len < 2 || !scan(d)) {
    return numSpan;
  }
  if (!trimZeros(d)) {
    d.num[0] = '0';
    return numSpan.first(1);
  }
  if (prec > 0 && !round(d, prec)) {
    return numSpan;
  }
  digits g;
  if (!normalise(d, g)) {
    d.undo();
    return numSpan;
  }
  layout l = chooseForm(g, d.neg);
  if (l.len > d.len) {
    d.undo();
    return numSpan; // never happens for valid input; the buffer cannot grow
  }
  return numSpan.first(static_cast<size_t>(write(d, g, l.f)));
}

} // namespace registry
