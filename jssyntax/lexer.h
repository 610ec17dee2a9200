#pragma once
// The JavaScript lexer: cuts the text of an `Input` into tokens whose texts are views into it.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "jssyntax/token.h"
#include "lexbase/byteclass.h"
#include "lexbase/errors.h"
#include "lexbase/input.h"

namespace jssyntax {

/// One token: its kind and its text, a view into the input (null data when there is none).
struct Token {
  TokenType tt;
  std::string_view data;
};

/// Reads tokens one by one from an `Input` it shares with the parser. White space, line
/// terminators and comments are tokens too. Whether a `/` starts a regular expression is left
/// to the parser, which calls `RegExp` to re-read it. A lexical error is kept in the lexer and
/// `Next` returns `ErrorToken`; `ErrorToken` without an error marks the end of the input.
/// Allocates nothing per token: only errors and the template nesting stack take memory.
class Lexer {
public:
  explicit Lexer(lexbase::Input &r) : r_(r) {}

  /// The next token. `Offset()` of the input is then just after what was scanned.
  Token Next() {
    // Plain ASCII identifiers and keywords, and the punctuators that need no look-ahead, make
    // up most tokens; they are read here, everything else by `nextSlow`.
    const uint8_t *s = bytes();
    const ptrdiff_t i = r_.Offset();
    uint8_t c = s[i];
    if (identifierStartTable[c]) {
      if (prevNumericLiteral_) return nextSlow();
      ptrdiff_t j = i + 1;
      while (identifierTable[s[j]])
        j++;
      if (s[j] >= 0xC0 || s[j] == '\\') return nextSlow();
      if (err_) err_ = nullptr;
      prevLineTerminator_ = false;
      plain_ = true;
      r_.Move(j - i);
      std::string_view word = r_.Shift();
      return {LookupKeyword(word), word};
    }
    if (c >= '1' && c <= '9') return plainNumber(s, i);
    TokenType tt = singleByteTokens[c];
    if (tt == ErrorToken) {
      // A member access's dot and an assignment's "=" are as common as those: read them here
      // when the next byte makes no number, spread, comparison or arrow of them.
      // The byte after is read only past one of them: at the end marker there is none.
      if (c != '.' && c != '=') return nextSlow();
      const uint8_t n = s[i + 1];
      if (c == '.' && !lexbase::kDecimalDigits[n] && n != '.') {
        tt = DotToken;
      } else if (c == '=' && n != '=' && n != '>') {
        tt = EqToken;
      } else {
        return nextSlow();
      }
    }
    if (err_) err_ = nullptr;
    prevLineTerminator_ = false;
    prevNumericLiteral_ = false;
    if (c == '(' || c == '{') level_++;
    else if (c == ')') level_--;
    r_.Move(1);
    return {tt, r_.Shift()};
  }
  /// Whether the last token came from the common path of `Next`, which reads no escapes: a
  /// name it returned is then written as it is spelled. False says nothing either way.
  bool Plain() const { return plain_; }
  /// Moves over ASCII white space and line terminators, which `Next` would otherwise return
  /// as tokens, and reports whether a line terminator was among them. The parser skips them
  /// this way without a call to `Next` for each.
  bool SkipSpace() {
    const uint8_t *s = bytes();
    const ptrdiff_t i = r_.Offset();
    if (!spaceBytes[s[i]]) return false;
    ptrdiff_t j = i;
    bool newline = false;
    do {
      newline |= s[j] == '\n' || s[j] == '\r';
      j++;
    } while (spaceBytes[s[j]]);
    r_.Move(j - i);
    r_.Skip();
    prevNumericLiteral_ = false;
    if (newline) prevLineTerminator_ = true;
    return newline;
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
  /// A number at `i` that begins with 1 to 9: plain digits, or digits, a dot and digits, are
  /// read here; exponents, separators, BigInts and a dot without digits after it by `nextSlow`.
  Token plainNumber(const uint8_t *s, ptrdiff_t i) {
    ptrdiff_t j = i + 1;
    while (lexbase::kDecimalDigits[s[j]])
      j++;
    TokenType tt = IntegerToken;
    if (s[j] == '.') {
      if (!lexbase::kDecimalDigits[s[j + 1]]) return nextSlow();
      j += 2;
      while (lexbase::kDecimalDigits[s[j]])
        j++;
      tt = DecimalToken;
    }
    uint8_t d = s[j];
    if (d == 'e' || d == 'E' || d == 'n' || d == '_') return nextSlow();
    if (err_) err_ = nullptr;
    prevLineTerminator_ = false;
    prevNumericLiteral_ = true;
    r_.Move(j - i);
    return {tt, r_.Shift()};
  }
  /// The token of each byte that is a whole token by itself whatever follows, and that `Next`
  /// reads without more ado; `ErrorToken` for the other bytes. A "}" may resume a template, so
  /// it is not among them.
  static constexpr std::array<TokenType, 256> singleByteTokens = [] {
    std::array<TokenType, 256> t{};
    t.fill(ErrorToken);
    t['('] = OpenParenToken;
    t[')'] = CloseParenToken;
    t['{'] = OpenBraceToken;
    t['['] = OpenBracketToken;
    t[']'] = CloseBracketToken;
    t[';'] = SemicolonToken;
    t[','] = CommaToken;
    t[':'] = ColonToken;
    return t;
  }();
  /// The ASCII white space and line terminators `SkipSpace` moves over.
  static constexpr lexbase::ByteSet spaceBytes = lexbase::ByteSetOf("\t\n\v\f\r ");
  /// The text for the hot loops, which read through a raw pointer and move the input once at
  /// the end. Safe because the text ends with a 0 byte, which no scanning loop lets pass.
  const uint8_t *bytes() const { return reinterpret_cast<const uint8_t *>(r_.Bytes().data()); }
  Token nextSlow();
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

  lexbase::Input &r_;
  lexbase::Err err_;
  bool prevLineTerminator_ = true; // the previous token ended a line; true at the start
  bool prevNumericLiteral_ = false;
  bool plain_ = false; // see `Plain`
  int level_ = 0; // +1 for "(", "{" and "${", -1 for ")" and "}"
  /// For each template whose substitution is open, the `level_` at its backtick; a "}" that
  /// brings `level_` back to the top value resumes that template.
  std::vector<int> templateLevels_;
};

/// A lexer at the start of `r`, which must outlive it.
inline Lexer NewLexer(lexbase::Input &r) {
  return Lexer(r);
}

} // namespace jssyntax
