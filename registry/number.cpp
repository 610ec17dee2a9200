#include "registry/number.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "lexbase/mediatype.h"

namespace registry {

namespace {

/// Writes `e` in decimal at `num + pos`, last digit first, and returns the index after it.
int64_t writeExp(char *num, int64_t pos, int64_t e) {
  uint64_t mag = static_cast<uint64_t>(e);
  if (e < 0) {
    num[pos++] = '-';
    mag = 0 - mag; // also right for the int64 minimum
  }
  int64_t len = lexbase::LenUint(mag);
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

} // namespace

std::span<char> Number(std::span<char> numSpan, int prec) {
  char *num = numSpan.data();
  const int64_t len = static_cast<int64_t>(numSpan.size());
  if (len < 2) {
    return numSpan;
  }

  bool neg = false;
  int64_t start = 0;
  if (num[0] == '-') {
    neg = true;
    start = 1;
  } else if (num[0] == '+') {
    start = 1;
  }

  // Scan: the dot, the end of the mantissa and the written exponent.
  int64_t dot = -1;
  int64_t end = len;
  int64_t origExp = 0;
  for (int64_t i = start; i < len; i++) {
    if (num[i] == '.') {
      dot = i;
    } else if (num[i] == 'e' || num[i] == 'E') {
      end = i;
      int64_t j = i + 1;
      if (j < len && num[j] == '+') {
        j++;
      }
      lexbase::ParseIntResult e =
          lexbase::ParseInt(std::string_view(num + j, static_cast<size_t>(len - j)));
      if (e.n == 0) {
        return numSpan;
      }
      origExp = e.value;
      break;
    }
  }
  if (dot < 0) {
    dot = end;
  }
  if (start >= end) {
    return numSpan; // a sign or an exponent without a mantissa
  }

  auto zero = [&] {
    num[0] = '0';
    return numSpan.first(1);
  };

  // Trim leading zeros, and trailing zeros after the dot.
  while (start < end - 1 && num[start] == '0') {
    start++;
  }
  {
    int64_t i = end - 1;
    while (i > dot && num[i] == '0') {
      i--;
    }
    if (i == dot) {
      if (start == dot) {
        return zero();
      }
      end = dot;
    } else {
      end = i + 1;
      if (end - start == 1 && num[start] == '0') {
        return zero();
      }
    }
  }
  // From here on num[start] is either the dot or a byte other than '0'.

  // Rounding changes at most one byte. It is remembered so that a later exponent overflow
  // can still hand back the input unchanged.
  int64_t setAt = -1;
  char saved = 0;
  auto unchanged = [&] {
    if (setAt >= 0) {
      num[setAt] = saved;
    }
    return numSpan;
  };

  if (prec > 0) {
    // cut: the first byte past the kept digits.
    int64_t cut;
    if (start == dot) {
      int64_t k = dot + 1;
      while (k < end && num[k] == '0') {
        k++;
      }
      cut = k + prec;
    } else {
      cut = start + prec + (dot < start + prec ? 1 : 0);
    }
    int64_t dropExp = 0;
    if (cut < end && __builtin_add_overflow(origExp, dot - cut, &dropExp)) {
      return numSpan;
    }
    // An integer mantissa is rounded only when it drops two digits or more, counting the
    // exponent: 1234 becomes 1200 at precision 2, 123 stays.
    if (cut < end && (dot < end || dropExp > 1)) {
      int64_t decide = cut == dot ? cut + 1 : cut;
      bool up = decide < end && num[decide] >= '5';
      if (cut < dot) {
        origExp = dropExp;
        dot = cut;
      }
      // Walk back over the kept digits: with a carry, nines fall away until a digit can take
      // it; without one, trailing zeros fall away.
      int64_t k = cut - 1;
      for (; k >= start; k--) {
        if (k == dot) {
          continue;
        }
        if (up ? num[k] < '9' : num[k] != '0') {
          break;
        }
      }
      int64_t newExp = origExp;
      if (k >= start) {
        end = k + 1;
        if (end < dot && __builtin_add_overflow(origExp, dot - end, &newExp)) {
          return numSpan;
        }
        if (end < dot) {
          dot = end;
        }
        origExp = newExp;
        if (up) {
          setAt = k;
          saved = num[k];
          num[k] = static_cast<char>(num[k] + 1);
        }
      } else if (start == dot) {
        // The carry passed every kept digit of a mantissa that begins with the dot (.995):
        // the value is now 1.
        setAt = dot + 1;
        saved = num[setAt];
        num[setAt] = '1';
        start = dot + 1;
        end = dot + 2;
        dot = end;
      } else {
        // Only nines were kept (9.99, 995): a single 1 takes the place of all the integer
        // digits.
        if (__builtin_add_overflow(origExp, dot - start, &newExp)) {
          return numSpan;
        }
        origExp = newExp;
        setAt = start;
        saved = num[start];
        num[start] = '1';
        end = start + 1;
        dot = end;
      }
    }
  }

  // Normalise: the digits to write are [digitsStart, digitsEnd) without the dot; the value
  // is 0.digits * 10^normExp = digits * 10^intExp.
  const bool hasFrac = dot < end;
  int64_t digitsStart = start;
  int64_t digitsEnd = end;
  int64_t n;
  int64_t normExp;
  if (start == dot) {
    digitsStart = dot + 1;
    while (digitsStart < end && num[digitsStart] == '0') {
      digitsStart++;
    }
    n = end - digitsStart;
    if (__builtin_sub_overflow(origExp, digitsStart - dot - 1, &normExp)) {
      return unchanged();
    }
  } else {
    if (hasFrac) {
      n = end - start - 1;
    } else {
      while (digitsEnd > start + 1 && num[digitsEnd - 1] == '0') {
        digitsEnd--;
      }
      n = digitsEnd - start;
    }
    if (__builtin_add_overflow(origExp, dot - start, &normExp)) {
      return unchanged();
    }
  }
  int64_t intExp;
  if (__builtin_sub_overflow(normExp, n, &intExp)) {
    return unchanged();
  }

  // Choose the form, and its length.
  const int64_t off = neg ? 1 : 0;
  form f;
  int64_t outLen;
  if (normExp >= n) {
    if (intExp <= 2) {
      f = form::integer;
      outLen = off + n + intExp;
    } else {
      f = form::intExp;
      outLen = off + n + 1 + lexbase::LenInt(intExp);
    }
  } else {
    const int64_t lenIntExp = lexbase::LenInt(intExp);
    const int64_t lenNormExp = lexbase::LenInt(normExp);
    if (normExp >= -3 || lenNormExp >= lenIntExp || !hasFrac) {
      if (normExp < -lenIntExp - 1) {
        f = form::intExp;
        outLen = off + n + 2 + lenIntExp; // negative: 'e', '-', digits
      } else if (normExp >= 0) {
        f = form::fraction;
        outLen = off + n + 1;
      } else {
        f = form::leadingZeros;
        outLen = off + 1 - normExp + n;
      }
    } else {
      f = form::normExp;
      outLen = off + 1 + n + 2 + lenNormExp;
    }
  }
  if (outLen > len) {
    return unchanged(); // never happens for valid input; the buffer cannot grow
  }

  // Write. First make the digits one run at `src`.
  int64_t src = digitsStart;
  if (start != dot && hasFrac) {
    std::memmove(num + start + 1, num + start, static_cast<size_t>(dot - start));
    src = start + 1;
  }
  auto placeDigits = [&](int64_t to) { std::memmove(num + to, num + src, static_cast<size_t>(n)); };
  int64_t pos = off;
  switch (f) {
  case form::integer:
    placeDigits(pos);
    pos += n;
    for (int64_t i = 0; i < intExp; i++) {
      num[pos++] = '0';
    }
    break;
  case form::intExp:
    placeDigits(pos);
    pos += n;
    num[pos++] = 'e';
    pos = writeExp(num, pos, intExp);
    break;
  case form::fraction:
    placeDigits(pos);
    std::memmove(num + pos + normExp + 1, num + pos + normExp, static_cast<size_t>(n - normExp));
    num[pos + normExp] = '.';
    pos += n + 1;
    break;
  case form::leadingZeros:
    placeDigits(pos + 1 - normExp);
    num[pos++] = '.';
    for (int64_t i = 0; i < -normExp; i++) {
      num[pos++] = '0';
    }
    pos += n;
    break;
  case form::normExp:
    placeDigits(pos + 1);
    num[pos] = '.';
    pos += 1 + n;
    num[pos++] = 'e';
    pos = writeExp(num, pos, normExp);
    break;
  }
  if (neg) {
    num[0] = '-';
  }
  return numSpan.first(static_cast<size_t>(pos));
}

} // namespace registry
