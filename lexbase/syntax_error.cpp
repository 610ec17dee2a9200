#include "lexbase/syntax_error.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "lexbase/unicode.h"
#include "lexbase/utf8.h"

namespace lexbase {

namespace {

constexpr char32_t kMiddleDot = 0x00B7;

// Context lines longer than this many code points are cut around the fault.
constexpr int64_t kMaxContext = 60;

std::string vformat(const char *fmt, va_list ap) {
  va_list ap2;
  va_copy(ap2, ap);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, fmt, ap);
  std::string out;
  if (n < 0) {
    va_end(ap2);
    return out;
  }
  if (static_cast<size_t>(n) < sizeof small) {
    out.assign(small, static_cast<size_t>(n));
  } else {
    out.resize(static_cast<size_t>(n));
    std::vsnprintf(out.data(), out.size() + 1, fmt, ap2);
  }
  va_end(ap2);
  return out;
}

} // namespace

std::string Format(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string out = vformat(fmt, ap);
  va_end(ap);
  return out;
}

std::string Error::Text() const {
  std::string out = Message;
  out += Format(" on line %lld and column %lld\n", static_cast<long long>(Line),
                static_cast<long long>(Column));
  out += Context;
  return out;
}

Place Position(ByteReader *r, ptrdiff_t offset) {
  Input z = NewInput(r);
  int64_t line = 1;
  // `offset` is re-based at every line start, where the lexeme of `z` begins.
  while (z.Pos() < offset) {
    const uint8_t c = z.Peek(0);
    ptrdiff_t n = 1;
    bool newline = false;
    if (c == '\n') {
      newline = true;
    } else if (c == '\r') {
      n = z.Peek(1) == '\n' ? 2 : 1;
      newline = true;
    } else if (c >= 0xC0) {
      Rune rn = z.PeekRune(0);
      n = rn.n;
      newline = rn.r == 0x2028 || rn.r == 0x2029;
    } else if (c == 0 && z.Err()) {
      break;
    }
    // A fault inside a multi-byte character, or on the LF of CR LF, points at its first byte.
    if (n > 1 && offset < z.Pos() + n) {
      break;
    }
    z.Move(n);
    if (newline) {
      line++;
      offset -= z.Pos();
      z.Skip();
    }
  }

  std::string_view before = z.Lexeme();
  int64_t col = 1;
  for (size_t i = 0; i < before.size(); i += DecodeRune(before.substr(i)).n) {
    col++;
  }

  // The context line runs on to the next LF or CR; U+2028 and U+2029 do not end it.
  for (;;) {
    const uint8_t c = z.Peek(0);
    if ((c == 0 && z.Err()) || c == '\n' || c == '\r') {
      break;
    }
    z.Move(1);
  }
  std::string_view lineText = z.Lexeme();
  std::vector<char32_t> runes;
  runes.reserve(lineText.size());
  for (size_t i = 0; i < lineText.size();) {
    Rune d = DecodeRune(lineText.substr(i));
    runes.push_back(d.r);
    i += d.n;
  }

  // The reported column is always the true one; only the caret moves when the excerpt is cut.
  const int64_t k = static_cast<int64_t>(runes.size());
  int64_t caretCol = col;
  int64_t from = 0, to = k;
  const char *front = "", *rear = "";
  if (k > kMaxContext) {
    if (col <= 40) {
      to = 57;
      rear = "...";
    } else if (col >= k - 23) {
      from = k - 44;
      front = "...";
      caretCol = col + 47 - k;
    } else {
      from = col - 21;
      to = col + 20;
      front = "...";
      rear = "...";
      caretCol = 24;
    }
  }
  std::string shown;
  for (int64_t i = from; i < to; i++) {
    AppendRune(shown, IsGraphic(runes[i]) ? runes[i] : kMiddleDot);
  }

  std::string context =
      Format("%5lld: %s%s%s\n", static_cast<long long>(line), front, shown.c_str(), rear);
  context.append(static_cast<size_t>(caretCol + 6), ' ');
  context += '^';
  return {line, col, std::move(context)};
}

std::shared_ptr<const Error> NewError(ByteReader *r, ptrdiff_t offset, std::string message) {
  Place p = Position(r, offset);
  auto e = std::make_shared<Error>();
  e->Message = std::move(message);
  e->Line = p.line;
  e->Column = p.col;
  e->Context = std::move(p.context);
  return e;
}

std::shared_ptr<const Error> NewErrorLexer(const Input &l, std::string message) {
  Reader r(l.Bytes());
  return NewError(&r, l.Offset(), std::move(message));
}

std::string Printable(char32_t r) {
  if (IsGraphic(r)) {
    std::string s;
    AppendRune(s, r);
    return s;
  }
  if (r < 0x80) {
    return Format("0x%02X", static_cast<unsigned>(r));
  }
  return Format("U+%04X", static_cast<unsigned>(r));
}

} // namespace lexbase
