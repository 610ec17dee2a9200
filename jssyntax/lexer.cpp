#include "jssyntax/lexer.h"

#include <array>
#include <bit>
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "lexbase/byteclass.h"
#include "lexbase/syntax_error.h"
#include "lexbase/unicode.h"

namespace jssyntax {

namespace {

// What the first byte of a token starts; `Next` dispatches on it.
enum ByteClass : uint8_t {
  kOther, // non-ASCII, escapes, invalid bytes and the end marker
  kIdent, // ASCII identifier start
  kSpace,
  kNewline,
  kOpenParen,
  kCloseParen,
  kOpenBrace,
  kCloseBrace,
  kOpenBracket,
  kCloseBracket,
  kSemicolon,
  kComma,
  kColon,
  kBacktick,
  kQuote,
  kLtOrMinus,
  kOperator,
  kSlash,
  kHash,
  kNumber,
};

constexpr std::array<ByteClass, 256> byteClasses = [] {
  std::array<ByteClass, 256> t{};
  for (int c = 0; c < 256; c++)
    if (identifierStartTable[c]) t[c] = kIdent;
  t['\t'] = t['\v'] = t['\f'] = t[' '] = kSpace;
  t['\n'] = t['\r'] = kNewline;
  t['('] = kOpenParen;
  t[')'] = kCloseParen;
  t['{'] = kOpenBrace;
  t['}'] = kCloseBrace;
  t['['] = kOpenBracket;
  t[']'] = kCloseBracket;
  t[';'] = kSemicolon;
  t[','] = kComma;
  t[':'] = kColon;
  t['`'] = kBacktick;
  t['"'] = t['\''] = kQuote;
  t['<'] = t['-'] = kLtOrMinus;
  for (char c : std::string_view("!%&*+=>?^|~"))
    t[static_cast<uint8_t>(c)] = kOperator;
  t['/'] = kSlash;
  t['#'] = kHash;
  t['.'] = kNumber;
  for (int c = '0'; c <= '9'; c++)
    t[c] = kNumber;
  return t;
}();

using lexbase::ByteSet;
using lexbase::ByteSetOf;
using lexbase::kBinaryDigits;
using lexbase::kDecimalDigits;
using lexbase::kHexDigits;
using lexbase::kOctalDigits;

constexpr ByteSet asciiSpaces = ByteSetOf("\t\v\f ");

// Bytes at which the scan of a comment, string or template body must look closer. Every
// other byte is simply moved over. 0xE2 may begin U+2028 or U+2029.
constexpr ByteSet commentStops = ByteSetOf(std::string_view("\n\r\0\xE2", 4));
constexpr ByteSet blockCommentStops = ByteSetOf(std::string_view("\n\r\0\xE2*", 5));
constexpr ByteSet doubleQuoteStops = ByteSetOf(std::string_view("\n\r\0\\\"", 5));
constexpr ByteSet singleQuoteStops = ByteSetOf(std::string_view("\n\r\0\\'", 5));
constexpr ByteSet templateStops = ByteSetOf(std::string_view("\0\\`$", 4));

// The first byte at or after `j` that is one of `stops`, whose set is `set`; `len` is the
// length of the text. Sixteen bytes a step while sixteen remain in the text, then one by one:
// the end marker is among the stops of every caller. Comments, strings and templates are
// long runs of bytes without a stop. The steps never reach the end marker, so a caller that
// moves over a NUL inside the text anyway may leave 0 out of `stops` (not out of `set`).
inline ptrdiff_t skipToStop(const uint8_t *s, ptrdiff_t j, ptrdiff_t len, const ByteSet &set,
                            const std::array<uint8_t, 5> &stops) {
#ifdef __SSE2__
  const __m128i a = _mm_set1_epi8(static_cast<char>(stops[0]));
  const __m128i b = _mm_set1_epi8(static_cast<char>(stops[1]));
  const __m128i c = _mm_set1_epi8(static_cast<char>(stops[2]));
  const __m128i d = _mm_set1_epi8(static_cast<char>(stops[3]));
  const __m128i e = _mm_set1_epi8(static_cast<char>(stops[4]));
  while (j + 16 <= len) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + j));
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, a), _mm_cmpeq_epi8(x, b)),
                                  _mm_or_si128(_mm_cmpeq_epi8(x, c), _mm_cmpeq_epi8(x, d))),
                     _mm_cmpeq_epi8(x, e));
    if (const int m = _mm_movemask_epi8(hit); m != 0) return j + std::countr_zero(static_cast<unsigned>(m));
    j += 16;
  }
#else
  (void)len;
  (void)stops;
#endif
  while (!set[s[j]])
    j++;
  return j;
}

// The end of a single-line comment's text from `j`: the offset of the line terminator after
// it, or of the end of the text. A 0 byte before `len` is a NUL inside the text, which the
// comment holds.
inline ptrdiff_t lineCommentEnd(const uint8_t *s, ptrdiff_t j, ptrdiff_t len) {
  for (;;) {
    // A NUL inside the text is none of the sixteen-byte steps' stops: the comment holds it.
    j = skipToStop(s, j, len, commentStops, {'\n', '\r', 0xE2, 0xE2, 0xE2});
    const uint8_t c = s[j];
    if (c == '\n' || c == '\r') return j;
    if (c == 0xE2) {
      if (s[j + 1] == 0x80 && (s[j + 2] == 0xA8 || s[j + 2] == 0xA9)) return j;
    } else if (j >= len) {
      return j;
    }
    j++;
  }
}

// `blockCommentEnd` from `j` on, once the comment is known to hold a line terminator, so that
// only its "*/" matters: a scan for "/" alone, each one checked for a "*" before it. The byte
// before `j` ends a line terminator, so a "/" right at `j` closes nothing.
inline ptrdiff_t blockCommentClose(const uint8_t *s, ptrdiff_t j, ptrdiff_t len, bool &closed) {
#ifdef __SSE2__
  const __m128i slash = _mm_set1_epi8('/');
  while (j + 16 <= len) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + j));
    for (unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, slash))); m != 0;
         m &= m - 1) {
      const ptrdiff_t k = j + std::countr_zero(m);
      if (s[k - 1] == '*') {
        closed = true;
        return k + 1;
      }
    }
    j += 16;
  }
#endif
  for (; j < len; j++) {
    if (s[j] == '/' && s[j - 1] == '*') {
      closed = true;
      return j + 1;
    }
  }
  closed = false;
  return len;
}

// The end of a block comment whose body starts at `j`, just after "/*": the offset after its
// "*/", or of the end of the text when there is none (`closed` false). `newline` says whether
// the comment holds a line terminator. Documentation comments hold many lines, each with a
// "*": after the first line terminator only `blockCommentClose` looks for the end.
inline ptrdiff_t blockCommentEnd(const uint8_t *s, ptrdiff_t j, ptrdiff_t len, bool &newline,
                                 bool &closed) {
  newline = false;
  for (;;) {
    j = skipToStop(s, j, len, blockCommentStops, {'*', '\n', '\r', 0xE2, 0xE2});
    const uint8_t c = s[j];
    if (c == '*') {
      if (s[j + 1] == '/') {
        closed = true;
        return j + 2;
      }
      j++;
    } else if (c == '\n' || c == '\r') {
      newline = true;
      return blockCommentClose(s, j + 1, len, closed);
    } else if (c == 0xE2) {
      if (s[j + 1] == 0x80 && (s[j + 2] == 0xA8 || s[j + 2] == 0xA9)) {
        newline = true;
        return blockCommentClose(s, j + 3, len, closed);
      }
      j++;
    } else if (j >= len) {
      closed = false;
      return j;
    } else {
      j++; // a NUL inside the text
    }
  }
}

} // namespace

void Lexer::setErr(const char *message) {
  err_ = lexbase::NewErrorLexer(r_, message);
  slow_ = true;
}

Token Lexer::errorPath() {
  lexbase::Rune c = r_.PeekRune(0);
  err_ =
      lexbase::NewErrorLexer(r_, lexbase::Format("unexpected %s", lexbase::Printable(c.r).c_str()));
  slow_ = true;
  if (r_.Offset() < static_cast<ptrdiff_t>(r_.Bytes().size()))
    r_.MoveRune(); // the end marker is never passed
  return {ErrorToken, r_.Shift()};
}

inline Token Lexer::identifierResult(bool prevNumericLiteral) {
  if (prevNumericLiteral) {
    setErr("unexpected identifier after number");
    r_.Skip();
    return {ErrorToken, {}};
  }
  std::string_view word = r_.Shift();
  return {LookupKeyword(word), word};
}

Token Lexer::nextSlow() {
  // The common paths and `SkipSpace` move only the position: the lexeme starts here.
  r_.Skip();
  if (err_) err_ = nullptr;
  slow_ = false;
  plain_ = false;
  bool prevLineTerminator = prevLineTerminator_;
  prevLineTerminator_ = false;
  bool prevNumericLiteral = prevNumericLiteral_;
  prevNumericLiteral_ = false;

  uint8_t c = r_.Peek(0);
  switch (byteClasses[c]) {
  case kSpace: {
    const uint8_t *s = bytes();
    ptrdiff_t i = r_.Offset(), j = i + 1;
    while (asciiSpaces[s[j]])
      j++;
    r_.Move(j - i);
    if (s[j] >= 0xC0)
      while (consumeWhitespace()) {
      }
    prevLineTerminator_ = prevLineTerminator;
    return {WhitespaceToken, r_.Shift()};
  }
  case kIdent: {
    const uint8_t *s = bytes();
    ptrdiff_t i = r_.Offset(), j = i + 1;
    while (identifierTable[s[j]])
      j++;
    r_.Move(j - i);
    if (s[j] >= 0xC0 || s[j] == '\\') consumeIdentifierRest();
    return identifierResult(prevNumericLiteral);
  }
  case kNewline:
    r_.Move(1);
    while (consumeLineTerminator()) {
    }
    prevLineTerminator_ = true;
    return {LineTerminatorToken, r_.Shift()};
  case kOpenParen:
    level_++;
    r_.Move(1);
    return {OpenParenToken, r_.Shift()};
  case kCloseParen:
    level_--;
    r_.Move(1);
    return {CloseParenToken, r_.Shift()};
  case kOpenBrace:
    level_++;
    r_.Move(1);
    return {OpenBraceToken, r_.Shift()};
  case kCloseBrace:
    level_--;
    if (!templateLevels_.empty() && templateLevels_.back() == level_) {
      TokenType tt = consumeTemplateToken();
      return {tt, r_.Shift()};
    }
    r_.Move(1);
    return {CloseBraceToken, r_.Shift()};
  case kOpenBracket:
    r_.Move(1);
    return {OpenBracketToken, r_.Shift()};
  case kCloseBracket:
    r_.Move(1);
    return {CloseBracketToken, r_.Shift()};
  case kSemicolon:
    r_.Move(1);
    return {SemicolonToken, r_.Shift()};
  case kComma:
    r_.Move(1);
    return {CommaToken, r_.Shift()};
  case kColon:
    r_.Move(1);
    return {ColonToken, r_.Shift()};
  case kBacktick: {
    templateLevels_.push_back(level_);
    templatesChanged();
    TokenType tt = consumeTemplateToken();
    return {tt, r_.Shift()};
  }
  case kQuote: {
    TokenType tt = consumeStringToken();
    return {tt, r_.Shift()};
  }
  case kLtOrMinus:
    if (consumeHTMLLikeCommentToken(prevLineTerminator)) return {CommentToken, r_.Shift()};
    [[fallthrough]];
  case kOperator: {
    TokenType tt = consumeOperatorToken();
    if (tt != ErrorToken) return {tt, r_.Shift()};
    return errorPath();
  }
  case kSlash: {
    TokenType tt = consumeCommentToken();
    if (tt != ErrorToken) return {tt, r_.Shift()};
    if (err_) {
      r_.Skip();
      return {ErrorToken, {}};
    }
    tt = consumeOperatorToken();
    return {tt, r_.Shift()};
  }
  case kHash:
    r_.Move(1);
    if (consumeIdentifierToken()) return {PrivateIdentifierToken, r_.Shift()};
    return errorPath();
  case kNumber: {
    ptrdiff_t start = r_.Offset();
    TokenType tt = consumeNumericToken();
    if (tt != ErrorToken || r_.Offset() != start) {
      const uint8_t d = r_.Peek(0);
      if (identifierStartTable[d] || d == '\\' || d >= 0xC0) prevNumericLiteral_ = slow_ = true;
      return {tt, r_.Shift()};
    }
    r_.Move(1);
    if (r_.Peek(0) == '.' && r_.Peek(1) == '.') {
      r_.Move(2);
      return {EllipsisToken, r_.Shift()};
    }
    return {DotToken, r_.Shift()};
  }
  case kOther:
    break;
  }

  if (consumeIdentifierToken()) return identifierResult(prevNumericLiteral);
  if (c >= 0xC0) {
    if (consumeWhitespace()) {
      while (consumeWhitespace()) {
      }
      prevLineTerminator_ = prevLineTerminator;
      return {WhitespaceToken, r_.Shift()};
    }
    if (consumeLineTerminator()) {
      while (consumeLineTerminator()) {
      }
      prevLineTerminator_ = true;
      return {LineTerminatorToken, r_.Shift()};
    }
  } else if (c == 0 && r_.Err()) {
    return {ErrorToken, {}};
  }
  return errorPath();
}

namespace {

// The operator at offset `i` of `s`, whose first byte starts one (no end marker), and its
// length in `n`: `ErrorToken` with a length of 1 for a byte that is no operator by itself.
inline TokenType readOperator(const uint8_t *s, ptrdiff_t i, ptrdiff_t &n) {
  // Each byte after the first is read only when the one before it is part of the operator.
  const uint8_t c = s[i], next = s[i + 1];
  n = 1;
  TokenType tt;
  if (next == '=') {
    if (s[i + 2] == '=' && (c == '!' || c == '=')) {
      n = 3;
      tt = c == '!' ? NotEqEqToken : EqEqEqToken;
    } else {
      n = 2;
      tt = opEqTokens[c];
    }
  } else if (next == c &&
             (c == '&' || c == '*' || c == '+' || c == '-' || c == '<' || c == '?' || c == '|')) {
    if (s[i + 2] == '=' && c != '+' && c != '-') {
      n = 3;
      tt = opOpEqTokens[c];
    } else {
      n = 2;
      tt = opOpTokens[c];
    }
  } else if (c == '?' && next == '.' && !kDecimalDigits[s[i + 2]]) {
    n = 2;
    tt = OptChainToken;
  } else if (c == '=' && next == '>') {
    n = 2;
    tt = ArrowToken;
  } else if (c == '>' && next == '>') {
    n = 2;
    tt = GtGtToken;
    if (s[i + 2] == '>') {
      n = 3;
      tt = GtGtGtToken;
    }
    if (s[i + n] == '=') {
      n++;
      tt = tt == GtGtToken ? GtGtEqToken : GtGtGtEqToken;
    }
  } else {
    tt = opTokens[c];
  }
  return tt;
}

} // namespace

// Read as `nextSlow` would. Left to it: strings with escapes or line breaks, what may be an
// HTML-like comment ("<!", and "--" at the start of a line), comments left open and invalid
// operators.
TokenType Lexer::NextOther(std::string_view &text, bool lineStart) {
  if (slow_) return ErrorToken;
  const uint8_t *s = bytes();
  const ptrdiff_t i = r_.Offset();
  const uint8_t c = s[i];
  TokenType tt;
  ptrdiff_t j;
  if (c == '"' || c == '\'') {
    // One scan for each quote, so that each compares with constants.
    const ptrdiff_t len = static_cast<ptrdiff_t>(r_.Bytes().size());
    j = c == '"' ? skipToStop(s, i + 1, len, doubleQuoteStops, {'"', '\\', '\n', '\r', 0})
                 : skipToStop(s, i + 1, len, singleQuoteStops, {'\'', '\\', '\n', '\r', 0});
    if (s[j] != c) return ErrorToken;
    j++;
    tt = StringToken;
  } else {
    tt = detail::operatorTokens[c];
    if (tt == ErrorToken) return c == '/' ? nextComment(text) : ErrorToken;
    const uint8_t n = s[i + 1]; // there is one: c is no end marker
    if (!detail::operatorGoesOn[n]) {
      // Most operators are one byte followed by a space or an operand.
      j = i + 1;
    } else {
      if ((c == '<' && n == '!') || (c == '-' && n == '-' && lineStart)) return ErrorToken;
      ptrdiff_t len;
      tt = readOperator(s, i, len);
      if (tt == ErrorToken) return ErrorToken;
      j = i + len;
    }
  }
  // As in `NextCommon`, only the position moves.
  text = std::string_view(reinterpret_cast<const char *>(s) + i, j - i);
  r_.MoveTo(j);
  return tt;
}

// A comment at the current position, for `NextOther`: out of line, so that the operators and
// strings it reads need none of the registers a comment's scan takes. Its kind says whether it
// holds a line terminator. One left open is left to `nextSlow`, which reports it.
TokenType Lexer::nextComment(std::string_view &text) {
  const uint8_t *s = bytes();
  const ptrdiff_t i = r_.Offset();
  const ptrdiff_t len = static_cast<ptrdiff_t>(r_.Bytes().size());
  ptrdiff_t j;
  TokenType tt = CommentToken;
  if (s[i + 1] == '/') {
    j = lineCommentEnd(s, i + 2, len);
  } else if (s[i + 1] == '*') {
    bool newline, closed;
    j = blockCommentEnd(s, i + 2, len, newline, closed);
    if (!closed) return ErrorToken;
    if (newline) tt = CommentLineTerminatorToken;
  } else {
    return ErrorToken;
  }
  text = std::string_view(reinterpret_cast<const char *>(s) + i, j - i);
  r_.MoveTo(j);
  return tt;
}

bool Lexer::consumeWhitespace() {
  const uint8_t *s = bytes();
  ptrdiff_t i = r_.Offset();
  uint8_t c = s[i];
  if (asciiSpaces[c]) {
    ptrdiff_t j = i + 1;
    while (asciiSpaces[s[j]])
      j++;
    r_.Move(j - i);
    return true;
  }
  if (c >= 0xC0) {
    lexbase::Rune r = r_.PeekRune(0);
    if (r.r == 0xA0 || r.r == 0xFEFF || lexbase::IsSpaceSeparator(r.r)) {
      r_.Move(r.n);
      return true;
    }
  }
  return false;
}

bool Lexer::consumeLineTerminator() {
  uint8_t c = r_.Peek(0);
  if (c == '\n') {
    r_.Move(1);
    return true;
  }
  if (c == '\r') {
    r_.Move(r_.Peek(1) == '\n' ? 2 : 1);
    return true;
  }
  if (c == 0xE2 && r_.Peek(1) == 0x80 && (r_.Peek(2) == 0xA8 || r_.Peek(2) == 0xA9)) {
    r_.Move(3);
    return true;
  }
  return false;
}

bool Lexer::isLineTerminator() const {
  uint8_t c = r_.Peek(0);
  return c == '\n' || c == '\r' ||
         (c == 0xE2 && r_.Peek(1) == 0x80 && (r_.Peek(2) == 0xA8 || r_.Peek(2) == 0xA9));
}

void Lexer::consumeSingleLineComment() {
  const ptrdiff_t i = r_.Offset();
  r_.Move(lineCommentEnd(bytes(), i, static_cast<ptrdiff_t>(r_.Bytes().size())) - i);
}

bool Lexer::consumeHTMLLikeCommentToken(bool prevLineTerminator) {
  uint8_t c = r_.Peek(0);
  if (c == '<' && r_.Peek(1) == '!' && r_.Peek(2) == '-' && r_.Peek(3) == '-') {
    r_.Move(4);
  } else if (prevLineTerminator && c == '-' && r_.Peek(1) == '-' && r_.Peek(2) == '>') {
    r_.Move(3);
  } else {
    return false;
  }
  consumeSingleLineComment();
  return true;
}

TokenType Lexer::consumeCommentToken() {
  uint8_t c = r_.Peek(1);
  if (c == '/') {
    r_.Move(2);
    consumeSingleLineComment();
    return CommentToken;
  }
  if (c != '*') return ErrorToken;
  r_.Move(2);
  const ptrdiff_t start = r_.Offset();
  bool newline, closed;
  const ptrdiff_t j =
      blockCommentEnd(bytes(), start, static_cast<ptrdiff_t>(r_.Bytes().size()), newline, closed);
  r_.Move(j - start);
  if (newline) prevLineTerminator_ = true;
  if (!closed) {
    setErr("unexpected EOF in comment");
    return ErrorToken;
  }
  return newline ? CommentLineTerminatorToken : CommentToken;
}

TokenType Lexer::consumeOperatorToken() {
  ptrdiff_t n;
  const TokenType tt = readOperator(bytes(), r_.Offset(), n);
  r_.Move(n);
  return tt;
}

bool Lexer::consumeUnicodeEscape() {
  if (r_.Peek(0) != '\\' || r_.Peek(1) != 'u') return false;
  ptrdiff_t mark = r_.Pos();
  r_.Move(2);
  if (r_.Peek(0) == '{') {
    r_.Move(1);
    if (kHexDigits[r_.Peek(0)]) {
      do {
        r_.Move(1);
      } while (kHexDigits[r_.Peek(0)]);
      if (r_.Peek(0) == '}') {
        r_.Move(1);
        return true;
      }
    }
  } else if (kHexDigits[r_.Peek(0)] && kHexDigits[r_.Peek(1)] && kHexDigits[r_.Peek(2)] &&
             kHexDigits[r_.Peek(3)]) {
    r_.Move(4);
    return true;
  }
  r_.Rewind(mark);
  return false;
}

bool Lexer::consumeIdentifierToken() {
  uint8_t c = r_.Peek(0);
  if (identifierStartTable[c]) {
    r_.Move(1);
  } else if (c >= 0xC0) {
    lexbase::Rune r = r_.PeekRune(0);
    if (!lexbase::IsIDStartRune(r.r)) return false;
    r_.Move(r.n);
  } else if (!consumeUnicodeEscape()) {
    return false;
  }
  consumeIdentifierRest();
  return true;
}

void Lexer::consumeIdentifierRest() {
  const uint8_t *s = bytes();
  for (;;) {
    ptrdiff_t i = r_.Offset(), j = i;
    while (identifierTable[s[j]])
      j++;
    r_.Move(j - i);
    uint8_t c = s[j];
    if (c >= 0xC0) {
      lexbase::Rune r = r_.PeekRune(0);
      if (r.r != 0x200C && r.r != 0x200D && !lexbase::IsIDContinueRune(r.r)) return;
      r_.Move(r.n);
    } else if (c != '\\' || !consumeUnicodeEscape()) {
      return;
    }
  }
}

namespace {

// Moves past digits of `digits` and "_" separators that stand between two such digits.
inline ptrdiff_t skipDigits(const uint8_t *s, ptrdiff_t j, const ByteSet &digits) {
  for (;;) {
    if (digits[s[j]])
      j++;
    else if (s[j] == '_' && digits[s[j + 1]])
      j += 2;
    else
      return j;
  }
}

} // namespace

TokenType Lexer::consumeNumericToken() {
  const uint8_t *s = bytes();
  const ptrdiff_t i = r_.Offset();
  uint8_t first = s[i];
  ptrdiff_t j = i;
  if (first == '0') {
    j++;
    uint8_t c = s[j];
    if (kDecimalDigits[c]) {
      r_.Move(j - i);
      setErr("legacy octal numbers are not supported");
      return ErrorToken;
    }
    const ByteSet *digits = nullptr;
    TokenType tt = ErrorToken;
    if (c == 'x' || c == 'X') {
      digits = &kHexDigits, tt = HexadecimalToken;
    } else if (c == 'b' || c == 'B') {
      digits = &kBinaryDigits, tt = BinaryToken;
    } else if (c == 'o' || c == 'O') {
      digits = &kOctalDigits, tt = OctalToken;
    } else if (c == 'n') {
      r_.Move(j + 1 - i);
      return IntegerToken;
    }
    if (digits != nullptr) {
      if (!(*digits)[s[j + 1]]) {
        // A lone 0: the letter after it starts an identifier, rejected next.
        r_.Move(j - i);
        return IntegerToken;
      }
      j = skipDigits(s, j + 1, *digits);
      if (s[j] == 'n') j++;
      r_.Move(j - i);
      return tt;
    }
  } else if (first != '.') {
    j = skipDigits(s, j, kDecimalDigits);
  }

  uint8_t c = s[j];
  if (c == '.') {
    j++;
    if (kDecimalDigits[s[j]]) {
      j = skipDigits(s, j, kDecimalDigits);
    } else if (first == '.') {
      return ErrorToken; // a dot alone; nothing moved
    }
    c = s[j];
  } else if (c == 'n') {
    r_.Move(j + 1 - i);
    return IntegerToken;
  } else if (c != 'e' && c != 'E') {
    r_.Move(j - i);
    return IntegerToken;
  }
  if (c != 'e' && c != 'E') {
    r_.Move(j - i);
    return DecimalToken;
  }
  j++;
  if (s[j] == '+' || s[j] == '-') j++;
  r_.Move(j - i);
  if (!kDecimalDigits[s[j]]) {
    setErr("invalid number");
    return ErrorToken;
  }
  j = skipDigits(s, j, kDecimalDigits);
  r_.Move(j - r_.Offset());
  return DecimalToken;
}

TokenType Lexer::consumeStringToken() {
  const uint8_t *s = bytes();
  uint8_t delim = r_.Peek(0);
  const ByteSet &stops = delim == '"' ? doubleQuoteStops : singleQuoteStops;
  const ptrdiff_t len = static_cast<ptrdiff_t>(r_.Bytes().size());
  r_.Move(1);
  for (;;) {
    ptrdiff_t i = r_.Offset();
    ptrdiff_t j = skipToStop(s, i, len, stops, {delim, '\\', '\n', '\r', 0});
    r_.Move(j - i);
    uint8_t c = s[j];
    if (c == delim) {
      r_.Move(1);
      return StringToken;
    }
    if (c == '\\') {
      r_.Move(1);
      if (!consumeLineTerminator()) {
        c = r_.Peek(0);
        if (c == delim || c == '\\') r_.Move(1);
      }
    } else if (c == '\n' || c == '\r' || r_.Err()) {
      setErr("unterminated string literal");
      return ErrorToken;
    } else {
      r_.Move(1); // a NUL inside the text
    }
  }
}

TokenType Lexer::consumeTemplateToken() {
  const uint8_t *s = bytes();
  bool continuation = r_.Peek(0) == '}';
  const ptrdiff_t len = static_cast<ptrdiff_t>(r_.Bytes().size());
  r_.Move(1);
  for (;;) {
    ptrdiff_t i = r_.Offset();
    ptrdiff_t j = skipToStop(s, i, len, templateStops, {'`', '$', '\\', 0, 0});
    r_.Move(j - i);
    uint8_t c = s[j];
    if (c == '`') {
      templateLevels_.pop_back();
      templatesChanged();
      r_.Move(1);
      return continuation ? TemplateEndToken : TemplateToken;
    }
    if (c == '$') {
      if (s[j + 1] == '{') {
        level_++;
        r_.Move(2);
        return continuation ? TemplateMiddleToken : TemplateStartToken;
      }
      r_.Move(1);
    } else if (c == '\\') {
      r_.Move(1);
      if (r_.Peek(0) != 0) r_.Move(1);
    } else if (r_.Err()) {
      setErr("unterminated template literal");
      return ErrorToken;
    } else {
      r_.Move(1); // a NUL inside the text
    }
  }
}

Token Lexer::RegExp() {
  ptrdiff_t off = r_.Offset();
  if (off > 0 && r_.Peek(-1) == '/') {
    r_.Move(-1);
  } else if (off > 1 && r_.Peek(-1) == '=' && r_.Peek(-2) == '/') {
    r_.Move(-2);
  } else {
    setErr("expected / or /=");
    return {ErrorToken, {}};
  }
  r_.Skip();
  bool inClass = false;
  for (;;) {
    r_.Move(1);
    uint8_t c = r_.Peek(0);
    if (c == '/' && !inClass) {
      r_.Move(1);
      const uint8_t *s = bytes();
      for (;;) {
        ptrdiff_t i = r_.Offset(), j = i;
        while (identifierTable[s[j]])
          j++;
        r_.Move(j - i);
        if (s[j] < 0xC0) break;
        lexbase::Rune r = r_.PeekRune(0);
        if (r.r != 0x200C && r.r != 0x200D && !lexbase::IsIDContinueRune(r.r)) break;
        r_.Move(r.n);
      }
      return {RegExpToken, r_.Shift()};
    }
    if (c == '[') {
      inClass = true;
    } else if (c == ']') {
      inClass = false;
    } else if (c == '\\') {
      r_.Move(1);
      if (isLineTerminator() || (r_.Peek(0) == 0 && r_.Err())) break;
    } else if (isLineTerminator() || (c == 0 && r_.Err())) {
      break;
    }
  }
  setErr("unexpected EOF or newline");
  r_.Skip();
  return {ErrorToken, {}};
}

} // namespace jssyntax
