/*
 * Feeds small sources to the lexer and compares token types, exact text and error positions with
 * expected values. The sequence tests go through checkSeqs, which has lex collect the tokens up to
 * the first ErrorToken and compares the whole list, so whitespace, line breaks and comments must
 * be listed too. Tests about errors, the reading position or what comes after an error drive a
 * Lexer directly. Either way the lexer takes over its Input, and Err() tells the end of the text
 * from a real error once an ErrorToken has come back.
 */
#include "jssyntax/lexer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lexbase/syntax_error.h"

namespace jssyntax {
namespace {

using Toks = std::vector<std::pair<TokenType, std::string>>;

// Serves the failure messages; the brackets make spaces and empty texts visible.
std::string show(const Toks &toks) {
  std::string s;
  for (auto &[tt, text] : toks)
    s += String(tt) + "[" + text + "] ";
  return s;
}

// Lexes `src` up to the first ErrorToken, which is not included. With `regexps`, every "/"
// and "/=" token is read again as a regular expression, as the parser does where an
// expression starts.
Toks lex(std::string_view src, bool regexps = false) {
  lexbase::Input in = lexbase::NewInputBytes(src);
  Lexer l = NewLexer(std::move(in));
  Toks out;
  for (;;) {
    Token t = l.Next();
    // Next() reads a slash as division, so RegExp() has to follow at once, and its token replaces
    // the slash token. For "/=abc/g" Next() gives "/=", then RegExp() gives the whole "/=abc/g",
    // first slash included.
    if (regexps && (t.tt == DivToken || t.tt == DivEqToken)) t = l.RegExp();
    if (t.tt == ErrorToken) {
      // A lexical error fails here, yet the tokens before it are still returned and compared, so
      // the report shows how far the lexer got.
      EXPECT_EQ(l.Err(), lexbase::ErrEOF) << src << ": " << l.Err()->Text();
      // At the end of the text the data pointer itself is null; an empty view into the source
      // would not do.
      EXPECT_EQ(t.data.data(), nullptr);
      return out;
    }
    // The text is copied because the lexer and its input are destroyed when this function returns.
    out.emplace_back(t.tt, std::string(t.data));
  }
}

struct SeqCase {
  std::string_view src;
  Toks want;
  // Holds for the whole source, so a case that sets it cannot contain a division as well.
  bool regexps = false;
};

void checkSeqs(const std::vector<SeqCase> &cases) {
  for (const SeqCase &c : cases) {
    Toks got = lex(c.src, c.regexps);
    EXPECT_EQ(got, c.want) << "src: " << c.src << "\n got: " << show(got)
                           << "\nwant: " << show(c.want);
  }
}

TEST(LexerTest, EmptyInputEndsWithoutError) {
  lexbase::Input in = lexbase::NewInputBytes("");
  Lexer l = NewLexer(std::move(in));
  // The second round shows that the end is stable: asking again gives the same token and the same
  // error.
  for (int i = 0; i < 2; i++) {
    Token t = l.Next();
    EXPECT_EQ(t.tt, ErrorToken);
    EXPECT_EQ(t.data.data(), nullptr);
    EXPECT_EQ(l.Err(), lexbase::ErrEOF);
  }
}

TEST(LexerTest, EveryPunctuatorAndOperator) {
  // Walks the token types by value and so depends on the order of the enumerators. A token added
  // inside the tested ranges is covered without a new case, provided Bytes() returns its spelling.
  for (unsigned v = OpenBraceToken; v < PosToken; v++) {
    // Leaves out the values after EllipsisToken up to and including OperatorToken. What remains is
    // OpenBraceToken to EllipsisToken, and the values between OperatorToken and PosToken.
    if (v > EllipsisToken && v <= OperatorToken) continue;
    TokenType tt = static_cast<TokenType>(v);
    std::string text(Bytes(tt));
    Toks want = {{IdentifierToken, "x"}, {tt, text}, {IdentifierToken, "y"}};
    if (tt == OpenBraceToken || tt == CloseBraceToken) // keep the nesting count balanced
      want.erase(want.begin() + 2);
    // For ">" the source is "x>y" with three tokens. For a brace the "y" has been dropped from the
    // expected list, so the source is just "x{" or "x}".
    std::string src = "x" + text + (want.size() == 3 ? "y" : "");
    checkSeqs({{src, want}});
  }
}

TEST(LexerTest, Operators) {
  // The longest operator wins: "a====b" splits into "===" and "=". The exception is "?." before a
  // digit, where "a?.5:1" is a conditional with the number ".5". The backslash in "?\?=" keeps a
  // compiler from reading a trigraph.
  checkSeqs({
      {"a>>>=b", {{IdentifierToken, "a"}, {GtGtGtEqToken, ">>>="}, {IdentifierToken, "b"}}},
      {"a**=b", {{IdentifierToken, "a"}, {ExpEqToken, "**="}, {IdentifierToken, "b"}}},
      {"a++=b",
       {{IdentifierToken, "a"}, {IncrToken, "++"}, {EqToken, "="}, {IdentifierToken, "b"}}},
      {"a---b",
       {{IdentifierToken, "a"}, {DecrToken, "--"}, {SubToken, "-"}, {IdentifierToken, "b"}}},
      {"a!==b", {{IdentifierToken, "a"}, {NotEqEqToken, "!=="}, {IdentifierToken, "b"}}},
      {"a====b",
       {{IdentifierToken, "a"}, {EqEqEqToken, "==="}, {EqToken, "="}, {IdentifierToken, "b"}}},
      {"a?.b", {{IdentifierToken, "a"}, {OptChainToken, "?."}, {IdentifierToken, "b"}}},
      {"a?.5:1",
       {{IdentifierToken, "a"},
        {QuestionToken, "?"},
        {DecimalToken, ".5"},
        {ColonToken, ":"},
        {IntegerToken, "1"}}},
      {"a?\?=b", {{IdentifierToken, "a"}, {NullishEqToken, "?\?="}, {IdentifierToken, "b"}}},
      {"a=>{}",
       {{IdentifierToken, "a"}, {ArrowToken, "=>"}, {OpenBraceToken, "{"}, {CloseBraceToken, "}"}}},
      {"a/b/c",
       {{IdentifierToken, "a"},
        {DivToken, "/"},
        {IdentifierToken, "b"},
        {DivToken, "/"},
        {IdentifierToken, "c"}}},
  });
}

TEST(LexerTest, RegExpRescan) {
  // A "/" inside a class or after a backslash does not end the expression, and a lone "]" is an
  // ordinary character. Flags run on over identifier characters, non-ASCII ones included, so the
  // dot in "/[/]/.x" is what ends that token.
  checkSeqs({
      {"a = /x/g;",
       {{IdentifierToken, "a"},
        {WhitespaceToken, " "},
        {EqToken, "="},
        {WhitespaceToken, " "},
        {RegExpToken, "/x/g"},
        {SemicolonToken, ";"}},
       true},
      {"/=abc/g", {{RegExpToken, "/=abc/g"}}, true},
      {"/[/]/.x", {{RegExpToken, "/[/]/"}, {DotToken, "."}, {IdentifierToken, "x"}}, true},
      {"/\\//i", {{RegExpToken, "/\\//i"}}, true},
      {"/a]/", {{RegExpToken, "/a]/"}}, true},
      {"/a/\xC3\xA9x", {{RegExpToken, "/a/\xC3\xA9x"}}, true},
      {"(/a/)", {{OpenParenToken, "("}, {RegExpToken, "/a/"}, {CloseParenToken, ")"}}, true},
  });
}

TEST(LexerTest, Templates) {
  // What a "}" means depends on the brace nesting. In "`a${ {b:1} }c`" the first one closes the
  // object literal and is a CloseBraceToken; the second closes the substitution and is read on as
  // "}c`". In the last case two substitutions are open at once, and a "}" resumes the inner
  // template first.
  checkSeqs({
      {"`a${b}c`",
       {{TemplateStartToken, "`a${"}, {IdentifierToken, "b"}, {TemplateEndToken, "}c`"}}},
      {"`x\n\\`$`", {{TemplateToken, "`x\n\\`$`"}}},
      {"`a${b}c${d}e`",
       {{TemplateStartToken, "`a${"},
        {IdentifierToken, "b"},
        {TemplateMiddleToken, "}c${"},
        {IdentifierToken, "d"},
        {TemplateEndToken, "}e`"}}},
      {"`a${ {b:1} }c`",
       {{TemplateStartToken, "`a${"},
        {WhitespaceToken, " "},
        {OpenBraceToken, "{"},
        {IdentifierToken, "b"},
        {ColonToken, ":"},
        {IntegerToken, "1"},
        {CloseBraceToken, "}"},
        {WhitespaceToken, " "},
        {TemplateEndToken, "}c`"}}},
      {"{`${f(`${x}`)}`}",
       {{OpenBraceToken, "{"},
        {TemplateStartToken, "`${"},
        {IdentifierToken, "f"},
        {OpenParenToken, "("},
        {TemplateStartToken, "`${"},
        {IdentifierToken, "x"},
        {TemplateEndToken, "}`"},
        {CloseParenToken, ")"},
        {TemplateEndToken, "}`"},
        {CloseBraceToken, "}"}}},
  });
}

TEST(LexerTest, CommentsAndHTMLComments) {
  checkSeqs({
      {"-->x\ny", {{CommentToken, "-->x"}, {LineTerminatorToken, "\n"}, {IdentifierToken, "y"}}},
      {"a\n  --> c\nb",
       {{IdentifierToken, "a"},
        {LineTerminatorToken, "\n"},
        {WhitespaceToken, "  "},
        {CommentToken, "--> c"},
        {LineTerminatorToken, "\n"},
        {IdentifierToken, "b"}}},
      {"a --> b",
       {{IdentifierToken, "a"},
        {WhitespaceToken, " "},
        {DecrToken, "--"},
        {GtToken, ">"},
        {WhitespaceToken, " "},
        {IdentifierToken, "b"}}},
      {"a/*\n*/ -->c",
       {{IdentifierToken, "a"},
        {CommentLineTerminatorToken, "/*\n*/"},
        {WhitespaceToken, " "},
        {CommentToken, "-->c"}}},
      {"a/**/-->c",
       {{IdentifierToken, "a"},
        {CommentToken, "/**/"},
        {DecrToken, "--"},
        {GtToken, ">"},
        {IdentifierToken, "c"}}},
      {"a<!--b\nc",
       {{IdentifierToken, "a"},
        {CommentToken, "<!--b"},
        {LineTerminatorToken, "\n"},
        {IdentifierToken, "c"}}},
      {"a<!-b",
       {{IdentifierToken, "a"},
        {LtToken, "<"},
        {NotToken, "!"},
        {SubToken, "-"},
        {IdentifierToken, "b"}}},
      {"// x\xE2\x80\xA8y",
       {{CommentToken, "// x"}, {LineTerminatorToken, "\xE2\x80\xA8"}, {IdentifierToken, "y"}}},
      {std::string_view("//a\0b\r\n", 7),
       {{CommentToken, std::string("//a\0b", 5)}, {LineTerminatorToken, "\r\n"}}},
      {"/* * / **/", {{CommentToken, "/* * / **/"}}},
      {"/*\xE2\x80\xA9*/", {{CommentLineTerminatorToken, "/*\xE2\x80\xA9*/"}}},
  });
}

TEST(LexerTest, Numbers) {
  // The "n" suffix does not change the type: "123n" stays an IntegerToken and "0x1Fn" a
  // HexadecimalToken. A dot right after the digits joins the number, so "1..x" is "1.", "." and
  // "x", while the space in "1 .x" leaves "1" an integer.
  checkSeqs({
      {"1_000", {{IntegerToken, "1_000"}}},
      {"123n", {{IntegerToken, "123n"}}},
      {"0n", {{IntegerToken, "0n"}}},
      {"0", {{IntegerToken, "0"}}},
      {"0x1Fn", {{HexadecimalToken, "0x1Fn"}}},
      {"0XA_b", {{HexadecimalToken, "0XA_b"}}},
      {"0b1_01", {{BinaryToken, "0b1_01"}}},
      {"0O17n", {{OctalToken, "0O17n"}}},
      {"0.5", {{DecimalToken, "0.5"}}},
      {".5e3", {{DecimalToken, ".5e3"}}},
      {"1.5E+3_0", {{DecimalToken, "1.5E+3_0"}}},
      {"1e-7", {{DecimalToken, "1e-7"}}},
      {"1.", {{DecimalToken, "1."}}},
      {"1..x", {{DecimalToken, "1."}, {DotToken, "."}, {IdentifierToken, "x"}}},
      {"1 .x",
       {{IntegerToken, "1"}, {WhitespaceToken, " "}, {DotToken, "."}, {IdentifierToken, "x"}}},
      {"1_000.0_1", {{DecimalToken, "1_000.0_1"}}},
      {"...a", {{EllipsisToken, "..."}, {IdentifierToken, "a"}}},
      {"..", {{DotToken, "."}, {DotToken, "."}}},
      {"1+2", {{IntegerToken, "1"}, {AddToken, "+"}, {IntegerToken, "2"}}},
  });
}

TEST(LexerTest, WhitespaceAndLineTerminators) {
  // Neighbours of the same class merge into one token: "\r\n", U+2028 and "\n" in a row give a
  // single LineTerminatorToken. A space between two line breaks parts them, which makes three
  // tokens.
  checkSeqs({
      {"a\r\n\xE2\x80\xA8\nb",
       {{IdentifierToken, "a"},
        {LineTerminatorToken, "\r\n\xE2\x80\xA8\n"},
        {IdentifierToken, "b"}}},
      {"\n \n", {{LineTerminatorToken, "\n"}, {WhitespaceToken, " "}, {LineTerminatorToken, "\n"}}},
      {"\r\r", {{LineTerminatorToken, "\r\r"}}},
      {"a\xC2\xA0\xEF\xBB\xBF\xE3\x80\x80\t\v\f b",
       {{IdentifierToken, "a"},
        {WhitespaceToken, "\xC2\xA0\xEF\xBB\xBF\xE3\x80\x80\t\v\f "},
        {IdentifierToken, "b"}}},
      {"\xE2\x80\xA9\xE2\x80\x83", // U+2029 then U+2003 (em space)
       {{LineTerminatorToken, "\xE2\x80\xA9"}, {WhitespaceToken, "\xE2\x80\x83"}}},
  });
}

TEST(LexerTest, IdentifiersKeywordsAndStrings) {
  // Token text keeps escapes as they are written; the lexer decodes nothing here. The literals
  // with U+200C are split before "b" because a hex escape in C++ takes all hex digits that follow
  // and would swallow it.
  checkSeqs({
      {"if let x",
       {{IfToken, "if"},
        {WhitespaceToken, " "},
        {LetToken, "let"},
        {WhitespaceToken, " "},
        {IdentifierToken, "x"}}},
      {"\\u0061b", {{IdentifierToken, "\\u0061b"}}},
      {"\\u0069f", {{IdentifierToken, "\\u0069f"}}}, // an escaped keyword is an identifier
      {"a\\u{1F600}", {{IdentifierToken, "a\\u{1F600}"}}},
      {"caf\xC3\xA9 \xE4\xB8\xAD",
       {{IdentifierToken, "caf\xC3\xA9"},
        {WhitespaceToken, " "},
        {IdentifierToken, "\xE4\xB8\xAD"}}},
      {"a\xE2\x80\x8C"
       "b",
       {{IdentifierToken, "a\xE2\x80\x8C"
                          "b"}}},                            // U+200C
      {"\xE2\x84\x98", {{IdentifierToken, "\xE2\x84\x98"}}}, // U+2118 starts an identifier
      {"\xE2\x84\x98\xE2\x84\x98", {{IdentifierToken, "\xE2\x84\x98\xE2\x84\x98"}}}, // and continues
      {"_\xE3\x83\xBB\xEF\xBD\xA5", {{IdentifierToken, "_\xE3\x83\xBB\xEF\xBD\xA5"}}}, // U+30FB U+FF65
      {"#x.#\\u0061",
       {{PrivateIdentifierToken, "#x"}, {DotToken, "."}, {PrivateIdentifierToken, "#\\u0061"}}},
      {"'a\\'b'\"c\\\"\"", {{StringToken, "'a\\'b'"}, {StringToken, "\"c\\\"\""}}},
      {"'a\\\r\nb'", {{StringToken, "'a\\\r\nb'"}}},
      {"'\\\\'", {{StringToken, "'\\\\'"}}},
      {"'\xE2\x80\xA8\"'", {{StringToken, "'\xE2\x80\xA8\"'"}}},
  });
}

TEST(LexerTest, Errors) {
  struct Case {
    std::string_view src;
    const char *message;
    // Both count from 1 and name the place where reading stopped, not where the token began. The
    // string in "'abc\nd'" breaks off at the newline after four characters, hence column 5.
    int64_t line, column;
    // A number with a bad tail is first returned as a token of its own, and the error after it
    // carries no text: "3in" gives "3", then an ErrorToken whose data pointer is null.
    std::optional<std::string_view> text; // none: no text
    bool regexps = false;
  } cases[] = {
      {"a @", "unexpected @", 1, 3, "@"},
      {"a\n  \x01", "unexpected 0x01", 2, 3, "\x01"},
      {std::string_view("a\0b", 3), "unexpected 0x00", 1, 2, std::string_view("\0", 1)},
      {"x\xE2\x80\x8B", "unexpected U+200B", 1, 2, "\xE2\x80\x8B"},
      {"\xC2\xB7", "unexpected \xC2\xB7", 1, 1, "\xC2\xB7"}, // continues but cannot start
      {"#1", "unexpected 1", 1, 2, "#1"},
      {"~=x", "unexpected x", 1, 3, "~=x"},
      {"?=", "unexpected 0x00", 1, 3, "?="},
      {"\\u{}", "unexpected \\", 1, 1, "\\"},
      {"3in", "unexpected identifier after number", 1, 4, std::nullopt},
      {"1.5n", "unexpected identifier after number", 1, 5, std::nullopt},
      {"0b2", "unexpected identifier after number", 1, 4, std::nullopt},
      {"1.toString", "unexpected identifier after number", 1, 11, std::nullopt},
      {"0x", "unexpected identifier after number", 1, 3, std::nullopt},
      {"0x_1", "unexpected identifier after number", 1, 5, std::nullopt},
      {"1__0", "unexpected identifier after number", 1, 5, std::nullopt},
      {"08", "legacy octal numbers are not supported", 1, 2, "0"},
      {"x=00", "legacy octal numbers are not supported", 1, 4, "0"},
      {"1e+", "invalid number", 1, 4, "1e+"},
      {"2E;", "invalid number", 1, 3, "2E"},
      {"'abc\nd'", "unterminated string literal", 1, 5, "'abc"},
      {"\"ab", "unterminated string literal", 1, 4, "\"ab"},
      {"'a\\", "unterminated string literal", 1, 4, "'a\\"},
      {"`abc", "unterminated template literal", 1, 5, "`abc"},
      {"`a${b}c\\", "unterminated template literal", 1, 9, "}c\\"},
      {"a\n/* abc", "unexpected EOF in comment", 2, 7, std::nullopt},
      {"/abc\nx/", "unexpected EOF or newline", 1, 5, std::nullopt, true},
      {"/ab\\", "unexpected EOF or newline", 1, 5, std::nullopt, true},
      {"/a\\\n/", "unexpected EOF or newline", 1, 4, std::nullopt, true},
      {"/[/", "unexpected EOF or newline", 1, 4, std::nullopt, true},
  };
  for (const Case &c : cases) {
    lexbase::Input in = lexbase::NewInputBytes(c.src);
    Lexer l = NewLexer(std::move(in));
    Token t;
    // Tokens ahead of the error are skipped unchecked. The loop ends in any case, since the end of
    // the text is an ErrorToken too.
    do {
      t = l.Next();
      if (c.regexps && (t.tt == DivToken || t.tt == DivEqToken)) t = l.RegExp();
    } while (t.tt != ErrorToken);
    lexbase::Err err = l.Err();
    ASSERT_NE(err, nullptr) << c.src;
    ASSERT_NE(err, lexbase::ErrEOF) << c.src;
    // static_pointer_cast does no check at run time, so the assertions above first rule out null
    // and the end marker.
    auto e = std::static_pointer_cast<const lexbase::Error>(err);
    EXPECT_EQ(e->Message, c.message) << c.src;
    EXPECT_EQ(e->Line, c.line) << c.src;
    EXPECT_EQ(e->Column, c.column) << c.src;
    if (c.text)
      EXPECT_EQ(t.data, *c.text) << c.src;
    else
      EXPECT_EQ(t.data.data(), nullptr) << c.src;
  }
}

// Names, numbers, comments, strings and templates are scanned several bytes a
// step where enough of the text is left: what ends them is found at every offset within a
// step and up to the end of the text.
TEST(LexerTest, LongRunsAtEveryOffset) {
  // Each round moves the end of a run one byte further, through 41 positions, so that it falls
  // both within a wide step and in the remainder near the end of the text.
  for (size_t n = 0; n <= 40; n++) {
    const std::string pad(n, 'x'), tabs(n, '\t'), digits(n, '7');
    // The explicit length is needed: built from the literal alone, the string would be empty.
    const std::string nul("\0", 1);
    checkSeqs({
        {"a" + pad + ";", {{IdentifierToken, "a" + pad}, {SemicolonToken, ";"}}},
        {"a" + pad, {{IdentifierToken, "a" + pad}}},
        {"1" + digits + ".5" + digits + "e-1" + digits,
         {{DecimalToken, "1" + digits + ".5" + digits + "e-1" + digits}}},
        {"/*" + pad + "*/x", {{CommentToken, "/*" + pad + "*/"}, {IdentifierToken, "x"}}},
        {"/*" + pad + "*" + nul + "\xE2\x80\x8B*/", {{CommentToken, "/*" + pad + "*" + nul + "\xE2\x80\x8B*/"}}},
        {"/*" + pad + "\xE2\x80\xA8" + pad + "*/",
         {{CommentLineTerminatorToken, "/*" + pad + "\xE2\x80\xA8" + pad + "*/"}}},
        {"/*" + pad + "\r\n*/", {{CommentLineTerminatorToken, "/*" + pad + "\r\n*/"}}},
        // Past its first line break a comment ends at the first "/" after a "*".
        {"/*\n/" + pad + "/a//" + pad + "**/x",
         {{CommentLineTerminatorToken, "/*\n/" + pad + "/a//" + pad + "**/"},
          {IdentifierToken, "x"}}},
        {"//" + pad + nul + pad + "\nx",
         {{CommentToken, "//" + pad + nul + pad}, {LineTerminatorToken, "\n"}, {IdentifierToken, "x"}}},
        {"'" + pad + "\\'" + nul + "\"" + pad + "'", {{StringToken, "'" + pad + "\\'" + nul + "\"" + pad + "'"}}},
        {"`" + pad + "$" + pad + "${a}" + tabs + "\\`" + nul + "`",
         {{TemplateStartToken, "`" + pad + "$" + pad + "${"}, {IdentifierToken, "a"},
          {TemplateEndToken, "}" + tabs + "\\`" + nul + "`"}}},
    });
    // None of these is ever closed. The "/" that ends the second source has no "*" before it, so
    // it does not finish the comment.
    for (const std::string &src : {"/*" + pad, "/*\n" + pad + "/", "'" + pad, "`" + pad}) {
      lexbase::Input in = lexbase::NewInputBytes(src);
      Lexer l = NewLexer(std::move(in));
      while (l.Next().tt != ErrorToken) {
      }
      lexbase::Err err = l.Err();
      ASSERT_NE(err, lexbase::ErrEOF) << src;
      const size_t lineStart = src.rfind('\n') + 1; // 0 without a line break
      EXPECT_EQ(std::static_pointer_cast<const lexbase::Error>(err)->Column,
                static_cast<int64_t>(src.size() - lineStart) + 1)
          << src;
    }
  }
}

// The common path reads the commonest tokens from tables of first and next bytes; the slow
// path reads every token byte by byte. For every two ASCII bytes, outside templates and inside
// a substitution (where brackets are left to the slow path), both give the same first token.
TEST(LexerTest, CommonPathAgreesWithSlowPath) {
  // The empty string stands for a first byte that is also the last byte of the source.
  std::vector<std::string> seconds = {""};
  // Adds tab, the two line break bytes and the 95 printable characters, so with the empty string
  // there are 99 continuations.
  for (int n = 0x09; n < 0x7F; n++)
    if (n >= 0x20 || n == '\t' || n == '\n' || n == '\r')
      seconds.emplace_back(1, static_cast<char>(n));
  for (const std::string prefix : {"", "`${"}) {
    // Starts above the space, so 94 first bytes are tried. With 99 continuations and two prefixes
    // that makes 18612 comparisons.
    for (int c = 0x21; c < 0x7F; c++) {
      for (const std::string &n : seconds) {
        const std::string src = prefix + static_cast<char>(c) + n;
        // Reading moves a lexer's position, so each path gets a lexer of its own over the same
        // source.
        Lexer common = NewLexer(lexbase::NewInputBytes(src));
        Lexer slow = NewLexer(lexbase::NewInputBytes(src));
        // Both lexers read the prefix with Next(), so they enter the comparison in the same state,
        // inside the substitution.
        if (!prefix.empty()) {
          ASSERT_EQ(common.Next().tt, TemplateStartToken);
          ASSERT_EQ(slow.Next().tt, TemplateStartToken);
        }
        const Token a = common.Next();
        // The argument is true outside templates and false inside the substitution; it has to
        // match the prefix.
        const Token b = slow.NextDeclined(prefix.empty());
        EXPECT_EQ(a.tt, b.tt) << src;
        EXPECT_EQ(a.data, b.data) << src;
        EXPECT_EQ(common.In().Offset(), slow.In().Offset()) << src;
      }
    }
  }
}

TEST(LexerTest, RegExpWithoutSlash) {
  lexbase::Input in = lexbase::NewInputBytes("ab");
  Lexer l = NewLexer(std::move(in));
  EXPECT_EQ(l.Next().tt, IdentifierToken);
  // RegExp() has to follow a slash token. After a name it returns an error without text, and
  // column 3 is the position behind "ab", not the start of the name.
  Token t = l.RegExp();
  EXPECT_EQ(t.tt, ErrorToken);
  EXPECT_EQ(t.data.data(), nullptr);
  EXPECT_EQ(l.Err()->Text(), "expected / or /= on line 1 and column 3\n    1: ab\n         ^");
}

TEST(LexerTest, GoesOnAfterErrors) {
  // The error text is the whole lexeme; scanning resumes right after it, and the end marker
  // is never passed.
  lexbase::Input in = lexbase::NewInputBytes("@b 3x y#");
  Lexer l = NewLexer(std::move(in));
  std::vector<std::pair<TokenType, std::string_view>> got;
  // Eight bytes take nine calls: "3x" gives "3" and then an error without text that uses up the
  // "x", and the ninth call meets the end.
  for (int i = 0; i < 9; i++) {
    Token t = l.Next();
    got.emplace_back(t.tt, t.data);
  }
  std::vector<std::pair<TokenType, std::string_view>> want = {
      {ErrorToken, "@"},      {IdentifierToken, "b"}, {WhitespaceToken, " "},
      {IntegerToken, "3"},    {ErrorToken, {}},       {WhitespaceToken, " "},
      {IdentifierToken, "y"}, {ErrorToken, "#"},      {ErrorToken, {}}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(l.In().Offset(), 8);
  // The end marker has replaced the error of "#", so an error must be fetched before the next
  // token is read.
  EXPECT_EQ(l.Err(), lexbase::ErrEOF);
}

TEST(LexerTest, ConsumeSingleLineComment) {
  lexbase::Input in = lexbase::NewInputBytes("#!/usr/bin/env node\nx");
  Lexer l = NewLexer(std::move(in));
  // Steps over "#!" without ending the lexeme, so Shift() returns these two bytes together with
  // the rest of the line. The comment stops before the line break, which Next() then delivers as
  // its own token.
  l.In().Move(2);
  l.consumeSingleLineComment();
  EXPECT_EQ(l.In().Shift(), "#!/usr/bin/env node");
  EXPECT_EQ(l.Next().tt, LineTerminatorToken);
}

} // namespace
} // namespace jssyntax
