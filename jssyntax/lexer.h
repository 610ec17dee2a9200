#pragma once
// The JavaScript lexer: cuts the text of an `Input` into tokens whose texts are views into it.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "jssyntax/token.h"
#include "lexbase/byteclass.h"
#include "lexbase/errors.h"
#include "lexbase/input.h"

namespace jssyntax {

namespace detail {
/// For the first bytes of the operators `Lexer::NextOther` reads, the operator that byte
/// is by itself; `ErrorToken` for the other bytes, "/" among them, which may open a comment
/// or a regular expression.
inline constexpr std::array<TokenType, 256> operatorTokens = [] {
  std::array<TokenType, 256> t{};
  t['!'] = NotToken;
  t['%'] = ModToken;
  t['&'] = BitAndToken;
  t['*'] = MulToken;
  t['+'] = AddToken;
  t['-'] = SubToken;
  t['<'] = LtToken;
  t['='] = EqToken;
  t['>'] = GtToken;
  t['?'] = QuestionToken;
  t['^'] = BitXorToken;
  t['|'] = BitOrToken;
  t['~'] = BitNotToken;
  return t;
}();
/// The bytes that may make an operator byte before them part of something longer: a longer
/// operator ("==", "&&", "?.", "=>", ">>"), "<!" that may open an HTML-like comment, and
/// "--" that may close one. After any other byte an operator byte is a token by itself.
inline constexpr std::array<bool, 256> operatorGoesOn = [] {
  std::array<bool, 256> t{};
  for (char c : std::string_view("=&*+-<>?|.!"))
    t[static_cast<uint8_t>(c)] = true;
  return t;
}();
/// What `Lexer::NextCommon` does with each byte that may be a whole token by itself: its token
/// (`ErrorToken` for the other bytes) and, for "." and "=", the byte whose look-ahead decides;
/// `kOperatorFollow` for the other operator bytes, which stand alone unless `operatorGoesOn`
/// says the byte after them may make them longer.
/// Brackets that change `level_` are read here only while no template is open: `level_`
/// matters only to find the "}" that resumes a template, so outside templates it is left
/// alone, and inside them `nextSlow` reads "(", ")", "{" and "}" and counts them.
struct SingleByte {
  TokenType tt = ErrorToken;
  char follow = 0;
};
inline constexpr char kOperatorFollow = 'o';
constexpr std::array<SingleByte, 256> singleBytesTable(bool inTemplate) {
  std::array<SingleByte, 256> t{};
  if (!inTemplate) {
    t['('] = {OpenParenToken, 0};
    t[')'] = {CloseParenToken, 0};
    t['{'] = {OpenBraceToken, 0};
    t['}'] = {CloseBraceToken, 0};
  }
  t['['] = {OpenBracketToken, 0};
  t[']'] = {CloseBracketToken, 0};
  t[';'] = {SemicolonToken, 0};
  t[','] = {CommaToken, 0};
  t[':'] = {ColonToken, 0};
  // Not "..." nor a number (".5"); not "==" nor "=>".
  t['.'] = {DotToken, '.'};
  t['='] = {EqToken, '='};
  for (int c = 0; c < 256; c++)
    if (operatorTokens[c] != ErrorToken && t[c].tt == ErrorToken)
      t[c] = {operatorTokens[c], kOperatorFollow};
  return t;
}
/// Whether the byte whose `SingleByte::follow` is `follow` is a token by itself when `n`
/// comes after it: a dot unless a number or "..." starts there, "=" unless "==" or "=>"
/// does, another operator byte unless `n` may make it longer, open or close an HTML-like
/// comment (as `NextOther` reads it).
constexpr bool standsAlone(char follow, uint8_t n) {
  if (follow == 0) return true;
  if (follow == '.') return !lexbase::kDecimalDigits[n] && n != '.';
  if (follow == '=') return n != '=' && n != '>';
  return !operatorGoesOn[n];
}
/// A bit of its own above the 16 bits of a token kind for each kind of look-ahead.
constexpr uint32_t followBit(char follow) {
  switch (follow) {
  case '.':
    return 1u << 16;
  case '=':
    return 2u << 16;
  case kOperatorFollow:
    return 4u << 16;
  default:
    return 0;
  }
}
/// `singleBytesTable` in one word a byte: the token in the low 16 bits, and the `followBit`
/// of its look-ahead above them. With `followBlocks` the common path tells whether a byte is a
/// whole token from two loads and one branch, whatever its look-ahead.
constexpr std::array<uint32_t, 256> singleByteEntries(bool inTemplate) {
  std::array<SingleByte, 256> b = singleBytesTable(inTemplate);
  std::array<uint32_t, 256> t{};
  for (int c = 0; c < 256; c++)
    t[c] = b[c].tt == ErrorToken ? 0 : (b[c].tt | followBit(b[c].follow));
  return t;
}
inline constexpr std::array<uint32_t, 256> singleByteTokens = singleByteEntries(false);
inline constexpr std::array<uint32_t, 256> singleByteTokensInTemplate = singleByteEntries(true);
// A byte with an entry has a token: `NextCommon` relies on it.
static_assert([] {
  for (const auto &table : {singleByteTokens, singleByteTokensInTemplate})
    for (uint32_t e : table)
      if (e != 0 && (e & 0xFFFF) == ErrorToken) return false;
  return true;
}());
/// For each byte `n`, the `followBit`s of the look-aheads after which `n` makes the byte before
/// it part of something longer; none in the low 16 bits.
inline constexpr std::array<uint32_t, 256> followBlocks = [] {
  std::array<uint32_t, 256> t{};
  for (int n = 0; n < 256; n++)
    for (char f : {'.', '=', kOperatorFollow})
      if (!standsAlone(f, static_cast<uint8_t>(n))) t[n] |= followBit(f);
  return t;
}();
/// The bytes after a run of ASCII identifier bytes with which a name may go on: an escape,
/// or a lead byte of a non-ASCII character.
inline constexpr std::array<bool, 256> nameGoesOn = [] {
  std::array<bool, 256> t{};
  t['\\'] = true;
  for (int c = 0xC0; c < 256; c++)
    t[c] = true;
  return t;
}();
/// The bytes that may not directly follow a number the common path reads: a name character
/// (ASCII, an escape or a non-ASCII lead byte) or a second dot.
inline constexpr std::array<bool, 256> numberGoesOn = [] {
  std::array<bool, 256> t = nameGoesOn;
  for (int c = 0; c < 256; c++)
    if (identifierTable[c]) t[c] = true;
  t['.'] = true;
  return t;
}();
/// For `Lexer::SkipSpace`: 0 for bytes that are no ASCII white space or line terminator.
inline constexpr uint8_t kSpaceByte = 1, kLineBreakByte = 2;
inline constexpr std::array<uint8_t, 256> spaceKinds = [] {
  std::array<uint8_t, 256> t{};
  t['\t'] = t['\v'] = t['\f'] = t[' '] = kSpaceByte;
  t['\n'] = t['\r'] = kLineBreakByte;
  return t;
}();
} // namespace detail

/// One token: its kind and its text, a view into the input (null data when there is none).
struct Token {
  TokenType tt;
  std::string_view data;
};

/// Reads tokens one by one from an `Input` it holds, which the parser reaches through `In`.
/// White space, line terminators and comments are tokens too. Whether a `/` starts a regular
/// expression is left to the parser, which calls `RegExp` to re-read it. A lexical error is
/// kept in the lexer and `Next` returns `ErrorToken`; `ErrorToken` without an error marks the
/// end of the input.
/// Allocates nothing per token: only errors and the template nesting stack take memory.
class Lexer {
public:
  explicit Lexer(lexbase::Input &&r) : r_(std::move(r)) {}

  /// The input. The lexer holds it rather than a reference to it, so that the hot paths reach
  /// the cursor with one load fewer and need not read it again after each store.
  lexbase::Input &In() { return r_; }
  const lexbase::Input &In() const { return r_; }

  /// The next token. `Offset()` of the input is then just after what was scanned.
  Token Next() {
    std::string_view text;
    TokenType tt = NextCommon(text);
    if (tt == ErrorToken) return nextSlow();
    prevLineTerminator_ = false;
    plain_ = true;
    return {tt, text};
  }
  /// `Next` for a token that `NextCommon` and `NextOther` have just declined without moving:
  /// skips asking the common path again. `lineStart` says whether a line terminator came
  /// since the last token other than white space, comments without one ending that run, as
  /// `Next` would know: the parser, which reads around `Next`, keeps track of it.
  Token NextDeclined(bool lineStart) {
    prevLineTerminator_ = lineStart;
    return nextSlow();
  }
  /// The next token when it is of the kinds that make up most of a program: a plain ASCII
  /// name or keyword, a number of plain digits with at most a fraction and an exponent, or a
  /// punctuator or operator of one byte that the byte after it does not make longer. Its
  /// kind is returned and its text put in `text`.
  /// Anything else gives `ErrorToken` without moving: `Next` reads it. The parser calls this
  /// first so that its common path does not go through `Token` and `nextSlow`.
  [[gnu::always_inline]] TokenType NextCommon(std::string_view &text) {
    // A pending error or a number just before a name character sends everything to
    // `nextSlow`, which is then the one that clears or reports them.
    if (slow_) return ErrorToken;
    const uint8_t *s = bytes();
    const ptrdiff_t i = r_.Offset();
    const uint8_t c = s[i];
    ptrdiff_t j;
    TokenType tt;
    if (identifierStartTable[c]) {
      j = skipIdentifierBytes(s, i + 1);
      if (detail::nameGoesOn[s[j]]) return ErrorToken;
      tt = detail::lookupKeywordOfName(
          std::string_view(reinterpret_cast<const char *>(s) + i, j - i));
    } else if (const uint32_t b = singleTokens_[c];
               b != 0 && (b & detail::followBlocks[s[i + 1]]) == 0) {
      // Punctuators before numbers, which are far fewer (a table of numbers reads them with
      // `NextNumber`). The byte after one always exists: the end marker is no punctuator.
      tt = static_cast<TokenType>(b & 0xFFFF);
      // Never so (see the tables): said so that the callers' test for `ErrorToken` on this
      // path is dropped, as the compiler could on `b` itself.
      if (tt == ErrorToken) __builtin_unreachable();
      j = i + 1;
    } else if (static_cast<uint8_t>(c - '0') <= 9) {
      j = plainNumber(s, i, tt);
      if (j == i) return ErrorToken;
    } else {
      return ErrorToken;
    }
    // Only the position moves: `nextSlow` starts its lexeme where it is called. Nor is
    // `prevLineTerminator_` kept: see `NextDeclined`.
    text = std::string_view(reinterpret_cast<const char *>(s) + i, j - i);
    r_.MoveTo(j);
    return tt;
  }
  /// `NextCommon` for a number right at the current position, as in a table of them: its kind,
  /// with its text in `text`; `ErrorToken` without moving for anything else.
  [[gnu::always_inline]] TokenType NextNumber(std::string_view &text) {
    if (slow_) return ErrorToken;
    const uint8_t *s = bytes();
    const ptrdiff_t i = r_.Offset();
    if (static_cast<uint8_t>(s[i] - '0') > 9) return ErrorToken;
    TokenType tt;
    const ptrdiff_t j = plainNumber(s, i, tt);
    if (j == i) return ErrorToken;
    text = std::string_view(reinterpret_cast<const char *>(s) + i, j - i);
    r_.MoveTo(j);
    return tt;
  }
  /// `NextCommon` for a token where a keyword counts as a plain name, as after a member
  /// access's ".": reads a plain ASCII name right at the current position into `text`, without
  /// looking it up among the keywords, and says so. Anything else (white space first, an
  /// escape, a non-ASCII character, another kind of token) moves nothing and gives false.
  [[gnu::always_inline]] bool NextName(std::string_view &text) {
    if (slow_) return false;
    const uint8_t *s = bytes();
    const ptrdiff_t i = r_.Offset();
    if (!identifierStartTable[s[i]]) return false;
    const ptrdiff_t j = skipIdentifierBytes(s, i + 1);
    if (detail::nameGoesOn[s[j]]) return false;
    text = std::string_view(reinterpret_cast<const char *>(s) + i, j - i);
    r_.MoveTo(j);
    return true;
  }
  /// `NextCommon` for the next most common tokens, out of line: the other operators but "/",
  /// strings without escapes, and comments (`CommentToken` or `CommentLineTerminatorToken`).
  /// `ErrorToken` without moving for the rest. `lineStart` is as for `NextDeclined`.
  TokenType NextOther(std::string_view &text, bool lineStart);
  /// Makes the common paths (`NextCommon`, `NextOther`, `SkipComma`) decline every token
  /// from now on, for a parser that will ask for no more of them. Only `Next` and
  /// `NextDeclined`, which such a parser no longer calls, would undo it.
  void Stop() { slow_ = true; }
  /// Whether the last token came from the common path of `Next`, which reads no escapes: a
  /// name it returned is then written as it is spelled. False says nothing either way.
  bool Plain() const { return plain_; }
  /// Moves over ASCII white space and line terminators, which `Next` would otherwise return
  /// as tokens, and reports whether a line terminator was among them. The parser skips them
  /// this way without a call to `Next` for each, and keeps what `NextDeclined` needs itself.
  [[gnu::always_inline]] bool SkipSpace() {
    if (SkipShortSpace()) return false;
    return SkipLongSpace();
  }
  /// `SkipSpace` when `SkipShortSpace` has just declined: a run of white space that holds
  /// more than one space, or a line terminator.
  [[gnu::always_inline]] bool SkipLongSpace() {
    const uint8_t *s = bytes();
    const ptrdiff_t i = r_.Offset();
    uint8_t k = detail::spaceKinds[s[i]];
    ptrdiff_t j = i;
    uint8_t seen = 0;
    do {
      seen |= k;
      j++;
      if (k == detail::kLineBreakByte) j = skipIndentation(s, j);
      k = detail::spaceKinds[s[j]];
    } while (k != 0);
    r_.MoveTo(j);
    return (seen & detail::kLineBreakByte) != 0;
  }
  /// Moves over the white space before the next token when it is nothing or one space and
  /// says so; otherwise moves nothing and returns false, leaving the run to `SkipSpace`. Lets
  /// the parser's commonest path avoid the registers `SkipSpace`'s loops need.
  [[gnu::always_inline]] bool SkipShortSpace() {
    const uint8_t *s = bytes();
    const ptrdiff_t i = r_.Offset();
    // Every white space and line terminator byte is at most a space: most tokens are told from
    // their first byte without a look in a table.
    const uint8_t c = s[i];
    if (c > ' ') return true;
    if (c == ' ' && s[i + 1] > ' ') {
      // One space between two tokens, the commonest run by far.
      r_.MoveTo(i + 1);
      return true;
    }
    return detail::spaceKinds[c] == 0;
  }
  /// Moves over a "," right at the current position, as `Next` would read it, and says so;
  /// otherwise moves nothing. For the parser's loop over a table of literals, which then reads
  /// the token after the comma without ever holding the comma as its current token.
  bool SkipComma() {
    const ptrdiff_t i = r_.Offset();
    if (slow_ || bytes()[i] != ',') return false;
    r_.MoveTo(i + 1);
    return true;
  }
  /// Re-reads the `/` or `/=` token just returned by `Next` as a regular expression.
  Token RegExp();
  /// The lexical error of the last call if any, else the input's `Err()` (the end of the
  /// input or a read failure).
  lexbase::Err Err() const { return err_ ? err_ : r_.Err(); }
  /// Moves to the next line terminator or the end of the input without consuming it. The
  /// parser uses it to skip a leading "#!" line.
  void consumeSingleLineComment();

private:
  /// The end of a number at `i` that begins with a digit, with its kind in `tt`: plain digits
  /// (a lone 0 when not followed by a digit), then an optional fraction with digits and an
  /// optional exponent. Anything else, such as separators, BigInts, prefixes, a dot without
  /// digits after it or a name character right after the number, gives `i`: `nextSlow`
  /// reads it and reports what there is to report.
  static ptrdiff_t plainNumber(const uint8_t *s, ptrdiff_t i, TokenType &tt) {
    ptrdiff_t j = i + 1;
    if (s[i] != '0') j = skipDecimalDigits(s, j);
    tt = IntegerToken;
    // "." and "e" are among the bytes that may not end a number: most numbers end here.
    if (!detail::numberGoesOn[s[j]]) return j;
    if (s[j] == '.') {
      if (s[i] == '0' || !lexbase::kDecimalDigits[s[j + 1]]) return i;
      j = skipDecimalDigits(s, j + 2);
      tt = DecimalToken;
      if (!detail::numberGoesOn[s[j]]) return j;
    }
    if ((s[j] | 0x20) == 'e') {
      if (s[i] == '0') return i;
      ptrdiff_t k = j + 1;
      if (s[k] == '+' || s[k] == '-') k++;
      if (!lexbase::kDecimalDigits[s[k]]) return i;
      j = skipDecimalDigits(s, k + 1);
      tt = DecimalToken;
    }
    return detail::numberGoesOn[s[j]] ? i : j;
  }
  /// Points `singleTokens_` at the table for whether a template is open now.
  void templatesChanged() {
    singleTokens_ = templateLevels_.empty() ? detail::singleByteTokens.data()
                                            : detail::singleByteTokensInTemplate.data();
  }
  /// The end of the run of decimal digits from `j`, four bytes a step as for names.
  static ptrdiff_t skipDecimalDigits(const uint8_t *s, ptrdiff_t j) {
    for (;;) {
      if (!lexbase::kDecimalDigits[s[j]]) return j;
      if (!lexbase::kDecimalDigits[s[j + 1]]) return j + 1;
      if (!lexbase::kDecimalDigits[s[j + 2]]) return j + 2;
      if (!lexbase::kDecimalDigits[s[j + 3]]) return j + 3;
      j += 4;
    }
  }
  /// The end of the run of ASCII identifier bytes from `j`. Four bytes a step: each byte is
  /// read only when those before it were identifier bytes, so never past the end marker.
  static ptrdiff_t skipIdentifierBytes(const uint8_t *s, ptrdiff_t j) {
    for (;;) {
      if (!identifierTable[s[j]]) return j;
      if (!identifierTable[s[j + 1]]) return j + 1;
      if (!identifierTable[s[j + 2]]) return j + 2;
      if (!identifierTable[s[j + 3]]) return j + 3;
      j += 4;
    }
  }
  /// After a line break: moves over the indentation, a run of spaces or of tabs, eight bytes
  /// a step while eight bytes of the text remain, and returns its end (or an earlier point
  /// of it that the caller's byte loop then continues from).
  ptrdiff_t skipIndentation(const uint8_t *s, ptrdiff_t j) const {
    if constexpr (std::endian::native != std::endian::little) return j;
    const uint8_t f = s[j];
    if (f != ' ' && f != '\t') return j;
    const uint64_t run = 0x0101010101010101ull * f;
    const ptrdiff_t end = static_cast<ptrdiff_t>(r_.Bytes().size()) - 8;
    while (j <= end) {
      uint64_t w;
      std::memcpy(&w, s + j, 8);
      w ^= run;
      // The count as unsigned, so that the shift needs no widening with the sign after it.
      if (w != 0) return j + (static_cast<unsigned>(std::countr_zero(w)) >> 3);
      j += 8;
    }
    return j;
  }
  /// The text for the hot loops, which read through a raw pointer and move the input once at
  /// the end. Safe because the text ends with a 0 byte, which no scanning loop lets pass.
  const uint8_t *bytes() const { return reinterpret_cast<const uint8_t *>(r_.Bytes().data()); }
  Token nextSlow();
  [[gnu::noinline]] TokenType nextComment(std::string_view &text);
  Token errorPath();
  void setErr(const char *message);
  bool consumeWhitespace();
  bool consumeLineTerminator();
  bool isLineTerminator() const;
  bool consumeHTMLLikeCommentToken(bool prevLineTerminator);
  TokenType consumeCommentToken();
  TokenType consumeOperatorToken();
  bool consumeIdentifierToken();
  void consumeIdentifierRest();
  Token identifierResult(bool prevNumericLiteral);
  bool consumeUnicodeEscape();
  TokenType consumeNumericToken();
  TokenType consumeStringToken();
  TokenType consumeTemplateToken();

  lexbase::Input r_;
  lexbase::Err err_;
  /// The previous token ended a line; true at the start. Kept by `Next` and the slow path;
  /// the paths the parser reads through leave it to the parser, which passes it back in.
  bool prevLineTerminator_ = true;
  /// The previous token is a number directly followed by a name character: a name there is
  /// an error. Set only then, so that every other token may leave it alone.
  bool prevNumericLiteral_ = false;
  bool slow_ = false;  // `err_` or `prevNumericLiteral_` is set, or `Stop`: see `NextCommon`
  bool plain_ = false; // see `Plain`
  /// +1 for "(", "{" and "${", -1 for ")" and "}", counted only by `nextSlow`: see
  /// `detail::SingleByte`.
  int level_ = 0;
  /// For each template whose substitution is open, the `level_` at its backtick; a "}" that
  /// brings `level_` back to the top value resumes that template.
  std::vector<int> templateLevels_;
  /// `detail::singleByteTokens`, or `detail::singleByteTokensInTemplate` while
  /// `templateLevels_` is not empty.
  const uint32_t *singleTokens_ = detail::singleByteTokens.data();
};

/// A lexer at the start of `r`, which it takes over.
inline Lexer NewLexer(lexbase::Input &&r) {
  return Lexer(std::move(r));
}

} // namespace jssyntax
