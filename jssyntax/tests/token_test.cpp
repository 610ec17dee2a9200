/*
 * Checks the token kinds, keyword map, operator tables and raw-text helpers by feeding them
 * literal rows or runs of token values. The tests share only read-only tables, so they can run in
 * any order. Several loops count through numeric TokenType values, which ties them to the order of
 * the token list: a kind placed between two bounds is checked as well, and moving a bound changes
 * what is covered.
 */
#include "jssyntax/token.h"

#include <gtest/gtest.h>

#include <string>

namespace jssyntax {
namespace {

TEST(TokenTypeTest, TextsAndInvalidValues) {
  struct Case {
    unsigned value;
    const char *text;
  } cases[] = {
      {ErrorToken, "Error"},
      {PrivateIdentifierToken, "PrivateIdentifier"},
      {IntegerToken, "Integer"},
      {PunctuatorToken, "Punctuator"},
      {EllipsisToken, "..."},
      {OperatorToken, "Operator"},
      {GtGtGtEqToken, ">>>="},
      {NullishEqToken, "?\?="},
      {OptChainToken, "?."},
      {AddToken, "+"},
      {PosToken, "+"}, // texts are not unique
      {PostDecrToken, "--"},
      {ReservedToken, "Reserved"},
      {AwaitToken, "await"},
      {WithToken, "with"},
      {IdentifierToken, "Identifier"},
      {TargetToken, "target"},
      {0xC, "Invalid(12)"},
      {0x106, "Invalid(262)"},
      {0x20E, "Invalid(526)"},
      {0x400, "Invalid(1024)"},
      {0x633, "Invalid(1587)"},
      {0x700, "Invalid(1792)"},
      {0x827, "Invalid(2087)"},
      {0x1011, "Invalid(4113)"},
      {0xFFFF, "Invalid(65535)"},
  };
  for (const Case &c : cases) {
    TokenType tt = static_cast<TokenType>(c.value);
    EXPECT_EQ(String(tt), c.text) << c.value;
    bool invalid = std::string_view(c.text).starts_with("Invalid(");
    // String falls back to "Invalid(n)" when Bytes has a null data pointer, so the pointer is
    // tested here rather than emptiness. The number is decimal: 0x20E gives "Invalid(526)".
    EXPECT_EQ(Bytes(tt).data() == nullptr, invalid) << c.value;
  }
}

TEST(TokenTypeTest, Categories) {
  for (unsigned v = OperatorToken; v <= PostDecrToken; v++)
    EXPECT_TRUE(IsOperator(static_cast<TokenType>(v))) << v;
  EXPECT_FALSE(IsOperator(ArrowToken));
  // A lone ? has an entry in opTokens, yet it does not count as an operator.
  EXPECT_FALSE(IsOperator(QuestionToken));
  EXPECT_FALSE(IsOperator(EllipsisToken));

  EXPECT_TRUE(IsIdentifierName(AwaitToken));
  EXPECT_TRUE(IsIdentifierName(LetToken));
  EXPECT_TRUE(IsIdentifierName(IdentifierToken));
  // await is reserved, so it passes as a name but not as an identifier; let passes as both.
  EXPECT_FALSE(IsIdentifier(AwaitToken));
  EXPECT_TRUE(IsIdentifier(LetToken));
  EXPECT_TRUE(IsReservedWord(WithToken));
  EXPECT_FALSE(IsReservedWord(StringToken));
  EXPECT_FALSE(IsIdentifierName(PrivateIdentifierToken));

  for (unsigned v = NumericToken; v <= IntegerToken; v++)
    EXPECT_TRUE(IsNumeric(static_cast<TokenType>(v))) << v;
  EXPECT_FALSE(IsNumeric(StringToken));
  EXPECT_FALSE(IsNumeric(EllipsisToken));
}

TEST(TokenTypeTest, OpPrecNames) {
  EXPECT_EQ(String(OpExpr), "OpExpr");
  EXPECT_EQ(String(OpCoalesce), "OpCoalesce");
  EXPECT_EQ(String(OpLHS), "OpLHS");
  EXPECT_EQ(String(OpPrimary), "OpPrimary");
  // OpPrimary is 20, the last index of the name table, so 21 is the first value past it. The value
  // is checked as a signed int, which is why -1 keeps its sign in the text.
  EXPECT_EQ(String(static_cast<OpPrec>(21)), "Invalid(21)");
  EXPECT_EQ(String(static_cast<OpPrec>(-1)), "Invalid(-1)");
}

TEST(TokenKeywordsTest, TableAndLookupAgree) {
  // The loops below would miss a surplus entry outside their two ranges; the total catches it.
  EXPECT_EQ(Keywords.size(), 54u);
  for (unsigned v = AwaitToken; v <= WithToken; v++) {
    TokenType tt = static_cast<TokenType>(v);
    EXPECT_EQ(Keywords.at(Bytes(tt)), tt);
    EXPECT_EQ(LookupKeyword(Bytes(tt)), tt);
  }
  for (unsigned v = AsToken; v <= TargetToken; v++) {
    TokenType tt = static_cast<TokenType>(v);
    EXPECT_EQ(Keywords.at(Bytes(tt)), tt);
    EXPECT_EQ(LookupKeyword(Bytes(tt)), tt);
  }
  // The last two are 32 bytes longer than a keyword they begin with.
  for (std::string_view w :
       {"Reserved", "Identifier", "If", "iff", "i", "", "instanceoff", "undefined", "\\u0069f",
        "yiel", "dooooooooooooooooooooooooooooooooo", "typeofffffffffffffffffffffffffffffffff"}) {
    // A miss must yield IdentifierToken, never an error. Matching is on raw bytes and
    // case-sensitive, so "If" and an escaped spelling of "if" both miss.
    EXPECT_EQ(Keywords.count(w), 0u) << w;
    EXPECT_EQ(LookupKeyword(w), IdentifierToken) << w;
  }
}

TEST(TokenOpTablesTest, Sizes) {
  auto count = [](const OpTable &t) {
    int n = 0;
    // Slots without an operator hold ErrorToken, so counting the others gives the number of
    // entries. For example, ~ and ? have no entry in opEqTokens, which takes 14 down to 12.
    for (TokenType tt : t)
      n += tt != ErrorToken;
    return n;
  };
  EXPECT_EQ(count(opTokens), 14);
  EXPECT_EQ(count(opEqTokens), 12);
  EXPECT_EQ(count(opOpTokens), 7);
  EXPECT_EQ(count(opOpEqTokens), 5);
  EXPECT_EQ(opTokens['?'], QuestionToken);
  EXPECT_EQ(opOpEqTokens['?'], NullishEqToken);
  EXPECT_EQ(opEqTokens['~'], ErrorToken);
}

TEST(TokenRawTextTest, AsIdentifierName) {
  for (std::string_view b : {"a1", "$_", "_", "Z9$"})
    EXPECT_TRUE(AsIdentifierName(b)) << b;
  // The check goes byte by byte through ASCII tables, so names with é or an escape are refused
  // even though JavaScript allows them.
  for (std::string_view b : {"1a", "a-b", "", "caf\xC3\xA9", "\\u0061", "a b"})
    EXPECT_FALSE(AsIdentifierName(b)) << b;
}

TEST(TokenRawTextTest, AsDecimalLiteral) {
  for (std::string_view b : {"12", "1.5", "1.", ".5", "0", "9"})
    EXPECT_TRUE(AsDecimalLiteral(b)) << b;
  // A leading 0 is accepted only alone, so "0.5" fails while ".5" passes. In ".5.5" the scan stops
  // at index 2, because a text that starts with a dot gets no second one, and 2 is not the full
  // length of 4.
  for (std::string_view b :
       {"", ".", "1.2.3", ".5.5", "1e3", "-1", "1_000", "0x1", "0.5", "00", "01", "a", "1a"})
    EXPECT_FALSE(AsDecimalLiteral(b)) << b;
}

TEST(TokenRawTextTest, DecodeIdentifier) {
  struct Case {
    std::string_view raw;
    std::string_view want; // empty: refused
  } cases[] = {
      {"\\u0061b", "ab"},
      {"a\\u{62}\\u{000063}", "abc"},
      {"#\\u0078", "#x"},
      {"a\\u0031", "a1"},
      {"\\u00e9t\\u00C9", "\xC3\xA9t\xC3\x89"},
      {"\\u{1D400}", "\xF0\x9D\x90\x80"},
      {"\\u2118\\u2118", "\xE2\x84\x98\xE2\x84\x98"},
      {"a\\u200C", "a\xE2\x80\x8C"},
      {"plain", "plain"},
      // Characters that may not stand where they stand, and values that are no character.
      {"\\u0031", ""},
      {"\\u200C", ""},
      {"a\\u0020", ""},
      {"a\\u002D", ""},
      {"\\uD800", ""},
      {"\\u{110000}", ""},
      {"\\u{FFFFFFFFFF}", ""},
  };
  for (const Case &c : cases) {
    std::string out;
    bool ok = DecodeIdentifier(c.raw, out);
    EXPECT_EQ(ok, !c.want.empty()) << c.raw;
    if (ok) {
      EXPECT_EQ(out, c.want) << c.raw;
    }
  }
}

TEST(TokenRawTextTest, IdentifierContinueAndEnd) {
  struct Case {
    std::string_view b;
    bool start, end; // IsIdentifierContinue, IsIdentifierEnd
  } cases[] = {
      {"1x", true, true},
      {"$", true, true},
      {"\\u0061", true, true},
      {"-a", false, true},
      {"a-", true, false},
      {"", false, false},
      {"\xE2\x80\x8C", true, true},             // U+200C
      {"\xC3\xA9-", true, false},               // é
      {"-\xC3\xA9", false, true},               //
      {"\xE2\x84\x98", true, true},             // U+2118: Other_ID_Start continues too
      {"\xE2\x80\xA8", false, false},           // U+2028
      {"\xC3", true, true},                     // cut short: may join what follows
      {"n\xC9\xC9", true, true},                // malformed, read by the lexer as one letter
      {"p\xC9&", true, true},                    // the lexer reads \xC9& as one letter too
      {"a\xA9", true, false},                   // stray continuation byte
      {"\xF0\x9D\x90\x80", true, true},         // U+1D400, a letter outside the BMP
      {"\xE4\xB8\xAD\xE6\x96\x87", true, true}, // 中文
  };
  for (const Case &c : cases) {
    // The first call judges the leading character and the second the trailing one, so "-a" gives
    // false then true.
    EXPECT_EQ(IsIdentifierContinue(c.b), c.start) << c.b;
    EXPECT_EQ(IsIdentifierEnd(c.b), c.end) << c.b;
  }
}

} // namespace
} // namespace jssyntax
