/*
 * Checks the shortening of string, template, regular-expression and number literals, first against
 * tables of exact results and then by running generated literals under node. The functions tested
 * may rewrite the buffer they are given, so the tests pass a copy and keep the input for messages
 * and comparison. Two quick checks, for plain strings and short decimals, are held against the
 * full rewrite, which must leave the text alone wherever they say yes. The node test writes pairs
 * of original and minified text to a file, and a script evaluates both sides and reports
 * differences.
 */
#include "jsminifier/literals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace jsminifier {
namespace {

/// True when `s` holds "</script" in any letter case.
bool hasScriptEnd(std::string_view s) {
  std::string lower(s);
  // Only A to Z are folded. Setting the 0x20 bit on all bytes would also turn 0x1c into "<" and
  // report a match that is not there.
  for (char &c : lower) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return lower.find("</script") != std::string::npos;
}

// Takes `s` by value because the rewrite works on the caller's buffer, and copies the result into
// a new string before that buffer goes out of scope.
std::string minifiedString(std::string s, bool allowTemplate) {
  return std::string(minifyString(s, allowTemplate));
}

// The quote that needs fewer backslashes wins, and a tie goes to double quotes: `a"b'c` holds one
// of each, so it becomes `"a\"b'c"`. With two double quotes and one single quote, single quotes
// cost one backslash instead of two.
TEST(LiteralsStringTest, QuotesAndTemplates) {
  // A template literal is chosen only when it is shorter. In `"a\nb${c}"` the raw line feed saves
  // one byte but `${` would need a backslash, so the string stays. `\r` remains an escape in a
  // template, because a raw carriage return there is read as a line feed.
  struct Case {
    std::string in;
    bool allowTemplate;
    std::string want;
  } cases[] = {
      {R"('it\'s')", false, R"("it's")"},
      {R"("say \"hi\"")", false, R"('say "hi"')"},
      {"''", false, R"("")"},
      {"'", false, R"("")"},
      {R"('a"b\'c')", false, R"("a\"b'c")"},
      {R"('a"b\'c')", true, R"(`a"b'c`)"},
      {R"('\x27')", false, R"("'")"},
      {R"("\x22\u0022'")", false, R"('""\'')"},
      {R"("\u{0022}\42'")", false, R"('""\'')"},
      // A newline escape is a raw line feed in a template literal.
      {R"("a\nb\nc")", true, "`a\nb\nc`"},
      {R"("a\nb\nc")", false, R"("a\nb\nc")"},
      {R"("a\x0Ab\12c\u{00a}d")", true, "`a\nb\nc\nd`"},
      {R"("a\nb${c}")", true, R"("a\nb${c}")"},
      {R"("a\nb`")", true, R"("a\nb`")"},
      {R"("\r\n")", true, "`\\r\n`"},
      {R"('a"b\'c$')", true, R"(`a"b'c$`)"},
      // A "{" decoded or joined after a "$" must not start a substitution.
      {R"('a"b\'c$\x7b')", true, R"(`a"b'c\${`)"},
      {"'a\"b\\'c$\\\n{'", true, R"(`a"b'c\${`)"},
      // Escapes a template literal cannot hold keep the string form.
      {R"('a"b\'c\08')", true, R"("a\"b'c\08")"},
      {R"('a"b\'c\351')", true, R"("a\"b'c\351")"},
      {R"('a"b\'c\0001')", true, R"("a\"b'c\0001")"},
      {R"('a"b\'c\001')", true, "`a\"b'c\x01`"},
      {R"('a"b\'c\\08')", true, R"(`a"b'c\\08`)"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(minifiedString(c.in, c.allowTemplate), c.want) << c.in << " " << c.allowTemplate;
  }
}

// The quick look may only say "plain" where the full rewrite gives the body back in double
// quotes, and must say it for literals without escapes, quotes or "<".
TEST(LiteralsStringTest, PlainStringAgreesWithRewrite) {
  struct Case {
    const char *in;
    bool plain;
  } cases[] = {
      {"\"\"", true},         {"''", true},           {"\"abc\"", true},
      {"'a b${c}t'", true},   {"\"\u2028\"", true}, {"'it\\'s'", false},
      {"'say \"hi\"'", false}, {"\"a`b\"", false},     {"\"</script>\"", false},
      {"'<'", false},         {"\"\\x41\"", false},   {"'caf\xc3\xa9'", true},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(isPlainString(c.in), c.plain) << c.in;
    // Only a yes is compared with the rewrite; a no makes no promise about the result. Templates
    // are allowed in the call to show that a plain string still comes back in double quotes.
    if (c.plain) {
      std::string body = std::string(c.in).substr(1, std::string_view(c.in).size() - 2);
      EXPECT_EQ(minifiedString(c.in, true), "\"" + body + "\"") << c.in;
    }
  }
}

// Long runs of plain bytes are scanned many bytes a step: a quote, an escape or a "<" must be
// found wherever it stands, in any length of text, at either end and across step bounds.
TEST(LiteralsStringTest, SpecialBytesFoundAtEveryPosition) {
  // Lengths 1 to 40 with each position in them give 820 combinations, enough to put the special
  // byte on both sides of 8, 16 and 32-byte bounds.
  for (size_t len = 1; len <= 40; len++) {
    for (size_t at = 0; at < len; at++) {
      // `len` bytes of text, the one at `at` replaced by `special`, between `quote`s. Built by
      // appending, which g++ 12 does not misread as an overlapping copy.
      auto literal = [&](char quote, std::string_view special) {
        // `special` may be longer than the one byte it replaces. With `len` 3, `at` 1 and `\n` as
        // the special text, the literal is `"a\na"`. The count after it cannot wrap, since `at` is
        // below `len`.
        std::string s(1, quote);
        s.append(at, 'a');
        s.append(special);
        s.append(len - at - 1, 'a');
        s.push_back(quote);
        return s;
      };
      std::string msg = std::to_string(len) + "/" + std::to_string(at);
      EXPECT_TRUE(isPlainString(literal('"', "a"))) << msg;
      EXPECT_FALSE(isPlainString(literal('"', "<"))) << msg;
      EXPECT_FALSE(isPlainString(literal('"', "\\n"))) << msg;
      // One quote of a kind picks the other kind; an escape that needs none goes.
      EXPECT_EQ(minifiedString(literal('"', "\""), false), literal('\'', "\"")) << msg;
      EXPECT_EQ(minifiedString(literal('\'', "'"), false), literal('"', "'")) << msg;
      EXPECT_EQ(minifiedString(literal('\'', "\\x41"), false), literal('"', "A")) << msg;
      EXPECT_EQ(minifiedString(literal('\'', "t"), false), literal('"', "t")) << msg;
      // "</script" is broken up wherever it stands, also when the "<" folds to one.
      EXPECT_EQ(minifiedString(literal('"', "</scripT"), false), literal('"', "<\\/scripT"))
          << msg;
      // 0x1c with the 0x20 bit set is 0x3c, the code of "<", so a search that folds case by
      // setting that bit matches here too. The added backslash leaves the value unchanged, because
      // `\/` means `/`.
      EXPECT_EQ(minifiedString(literal('"', "\x1c/SCRIPT"), false),
                literal('"', "\x1c\\/SCRIPT"))
          << msg;
    }
  }
}

TEST(LiteralsStringTest, Escapes) {
  // `\0` means zero only when no digit follows. In `"\0\x31"` the decoded "1" would turn it into
  // the octal escape `\01`, a different character and an error in strict mode, so zero is written
  // as `\x00` there. A line continuation that vanishes can bring a digit next to it in the same
  // way.
  struct Case {
    std::string in, want;
  } cases[] = {
      // Kept as they are.
      {R"("\\\r\n")", R"("\\\r\n")"},
      {R"("\0")", R"("\0")"},
      {R"("\0a")", R"("\0a")"},
      {R"("\08")", R"("\08")"},
      {R"("\0001")", R"("\0001")"},
      {R"("\x00")", R"("\x00")"},
      {R"("\xe9\x80\351\377")", R"("\xe9\x80\351\377")"},
      {R"("\uD83D\uDE00\u{dfff}")", R"("\uD83D\uDE00\u{dfff}")"},
      {R"("\u{10FFFF}\u{0000041}\u004")", R"("\u{10FFFF}\u{0000041}\u004")"},
      // Decoded.
      {R"("\x41\u0042\u{43}\103")", R"("ABCC")"},
      {R"("\u00e9\u{FFFF}\u{1F600}\u{0041}")", "\"\u00e9\xEF\xBF\xBF\U0001F600A\""},
      {R"("\x5c\134\u005c\u{5C}")", R"("\\\\\\\\")"},
      {R"("\1\7\10\101\177")", "\"\x01\x07\x08\x41\x7f\""},
      {R"("\x0d\15\u000D\x0a\u000a")", R"("\r\r\r\n\n")"},
      {R"("\x22\42")", R"('""')"},
      {R"("\t\f\v\b")", "\"\t\f\v\b\""},
      {R"("\q\8\9\$\{\<\'")", R"("q89${<'")"},
      {"\"\\\xC3\xA9\"", "\"\xC3\xA9\""},
      // Zero.
      {R"("\00")", R"("\0")"},
      {R"("\000a")", R"("\0a")"},
      {R"("\u0000")", R"("\x00")"},
      {R"("\u{0}1")", R"("\x001")"},
      // "\0" never runs into a digit that follows it only in the output.
      {R"("\0\x31")", R"("\x001")"},
      {R"("\00\u0038")", R"("\x008")"},
      {"\"\\0\\\n7\"", R"("\x007")"},
      // Line continuations.
      {"\"a\\\nb\"", R"("ab")"},
      {"\"a\\\r\nb\"", R"("ab")"},
      {"\"a\\\rb\"", R"("ab")"},
      {"\"a\\\xE2\x80\xA8"
       "b\\\xE2\x80\xA9"
       "c\"",
       R"("abc")"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(minifiedString(c.in, false), c.want) << c.in;
  }
}

TEST(LiteralsStringTest, ScriptEndInAnyCase) {
  // An HTML parser ends an inline script at "</script" in any letter case, even inside a string
  // literal. The match has to be made on the decoded text, since `\x3c/script` spells it only
  // after decoding. `<\\/script>` is left alone because an escaped backslash already separates the
  // two characters.
  struct Case {
    std::string in, want;
  } cases[] = {
      {R"("</script>")", R"("<\/script>")"},
      {R"("</SCRIPT>")", R"("<\/SCRIPT>")"},
      {R"("a</ScRiPt x")", R"("a<\/ScRiPt x")"},
      {R"("<\/script>")", R"("<\/script>")"},
      {R"("<\/SCRIPT>")", R"("<\/SCRIPT>")"},
      {R"("\x3c/script>")", R"("<\/script>")"},
      {R"("\x3C/SCRIPT>")", R"("<\/SCRIPT>")"},
      {R"("<\x2fscript>")", R"("<\/script>")"},
      {R"("\u003c\u002F\163cript\x3e")", R"("<\/script>")"},
      {"\"</scrip\\\nt>\"", R"("<\/script>")"},
      {R"("</scrip")", R"("</scrip")"},
      {R"("<\\/script>")", R"("<\\/script>")"},
      {R"("</script></script>")", R"("<\/script><\/script>")"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(minifiedString(c.in, false), c.want) << c.in;
  }
}

// In a template, `$` followed by `{` opens a substitution however the two came together, so the
// pair is written `\${` whether the input had `\x24{`, `$\{` or `$\x7b`.
TEST(LiteralsTemplateTest, TemplatePieces) {
  struct Case {
    std::string in;
    // Number of closing bytes that are not content: 1 for a backtick, 2 for `${`. In "`a$${" the
    // content is thus `a$`, and its dollar stays bare although another one follows.
    size_t suffix;
    std::string want;
  } cases[] = {
      {R"(`a\nb`)", 1, "`a\nb`"},
      {R"(`\r\``)", 1, R"(`\r\``)"},
      {R"(`\x60\u0060"'`)", 1, R"(`\`\`"'`)"},
      {R"(`\${a}`)", 1, R"(`\${a}`)"},
      {R"(`\x24{`)", 1, R"(`\${`)"},
      {R"(`$\{`)", 1, R"(`\${`)"},
      {R"(`$\x7b`)", 1, R"(`\${`)"},
      {R"(`\$\u{7B}`)", 1, R"(`\${`)"},
      {R"(`$$\{$`)", 1, R"(`$\${$`)"},
      {R"(`a$${)", 2, R"(`a$${)"},
      {R"(}{a${)", 2, R"(}{a${)"},
      {R"(}\x3c/script>`)", 1, R"(}<\/script>`)"},
      {"`\\u000a\\x0D`", 1, "`\n\\r`"},
      {"`a\\\nb`", 1, "`ab`"},
      {"}${", 2, "}${"},
      {"``", 1, "``"},
  };
  for (const Case &c : cases) {
    // A writable copy, so that the rewrite leaves the table entry intact for the failure message.
    std::string b = c.in;
    EXPECT_EQ(replaceEscapes(b, '`', 1, c.suffix), c.want) << c.in;
  }
}

TEST(LiteralsTemplateTest, ManyInsertionsGrowTheBuffer) {
  std::string in = "\"", want = "\"";
  // One piece in three shrinks from 12 bytes to 10 by decoding, and the others grow from 9 to 10
  // by the added backslash. The text therefore shifts both ways many times: 20003 bytes go in and
  // 20002 come out.
  for (int k = 0; k < 2000; k++) {
    in += k % 3 == 0 ? "\\x3C/Script>" : "</script>";
    want += k % 3 == 0 ? "<\\/Script>" : "<\\/script>";
  }
  in += "\"";
  want += "\"";
  std::string b = in;
  std::string_view got = replaceEscapes(b, '"', 1, 1);
  EXPECT_EQ(got, want);
  // The result starts where the buffer starts and has the same length, so after the call the
  // buffer holds exactly the new literal.
  EXPECT_EQ(got.data(), b.data());
  EXPECT_EQ(got.size(), b.size());

  // Assigning `b` ends the use of `got`, which views its storage. With a suffix of 1 the bare
  // backtick and the `${` both count as content, so each must gain a backslash.
  b = R"(`a`b${c`)";
  EXPECT_EQ(replaceEscapes(b, '`', 1, 1), R"(`a\`b\${c`)");
}

TEST(LiteralsRegExpTest, Escapes) {
  // Inside a class, `\-` loses its backslash only where "-" cannot start a new range: at either
  // end, or as the end of a range as in `[+-\-]`. `[a\-z]` keeps it, or it would match all letters
  // from a to z. `\^` keeps it in first place, where a bare "^" would negate the class.
  struct Case {
    std::string in, want;
  } cases[] = {
      {R"(/\-\/[\-a\-]/g)", R"(/-\/[-a-]/g)"},
      {R"(/[a\-z]/)", R"(/[a\-z]/)"},
      {R"(/[a-z\-]/)", R"(/[a-z-]/)"},
      {R"(/[+-\-]/)", R"(/[+--]/)"},
      {R"(/[\w\-\d]/)", R"(/[\w\-\d]/)"},
      {R"(/[\^a]/)", R"(/[\^a]/)"},
      {R"(/[a\^]/)", R"(/[a^]/)"},
      {R"(/[^\^]/)", R"(/[^\^]/)"},
      {R"(/[\]\[\.\$]/)", R"(/[\][.$]/)"},
      {R"(/\d\.\:/)", R"(/\d\.:/)"},
      {R"(/\a\e\é\ /i)", "/ae\xC3\xA9 /i"},
      {R"(/\$\(\)\*\+\?\[\]\{\}\|\^\b\B\k\1/)", R"(/\$\(\)\*\+\?\[\]\{\}\|\^\b\B\k\1/)"},
      {R"(/[\/]\-/)", R"(/[/]-/)"},
      {R"(/[/]\-/)", R"(/[/]\-/)"},
      {R"(/a\/b/gimsuy)", R"(/a\/b/gimsuy)"},
      // "<\/" stays in a class so that no "</script" forms.
      {R"(/[<\/script>]/)", R"(/[<\/script>]/)"},
      {R"(/[\<\/]/)", R"(/[<\/]/)"},
      {R"(/<[\/]script/)", R"(/<[/]script/)"},
      // A kept incomplete escape must not absorb the character after it.
      {R"(/\c\a\x4\e\u00\a[\c\_]/)", R"(/\c\a\x4\e\u00\a[\c\_]/)"},
      {R"(/\x41\e\u0041\e\c\_/)", R"(/\x41e\u0041e\c_/)"},
      // Classes of the v flag need their escapes.
      {R"(/[\(\-]/v)", R"(/[\(\-]/v)"},
      {R"(/[\(]/u)", R"(/[(]/u)"},
  };
  for (const Case &c : cases) {
    std::string b = c.in;
    EXPECT_EQ(minifyRegExp(b), c.want) << c.in;
  }
}

// Adds up all 256 entries of each table, so one entry added or lost changes the sum. Two changes
// that cancel out would not show. The index is an int because an unsigned char could never reach
// 256.
TEST(LiteralsRegExpTest, Tables) {
  int outside = 0, inside = 0;
  for (int c = 0; c < 256; c++) {
    outside += regexpEscapeTable[c];
    inside += regexpClassEscapeTable[c];
  }
  EXPECT_EQ(outside, 44);
  EXPECT_EQ(inside, 29);
}

TEST(LiteralsNumberTest, Literals) {
  using Fn = std::string_view (*)(std::string &, int);
  // A `prec` of 0 keeps all digits, and 2 rounds to two significant ones: 0x12d687 is 1234567 and
  // becomes `12e5`. Binary and octal are converted up to 63 bits. Hexadecimal stops where decimal
  // would be longer: 0xDFFFFFFFFF has 12 decimal digits and is converted, while 0xEFFFFFFFFF would
  // need 13 against its own 12 characters.
  struct Case {
    Fn fn;
    std::string in;
    int prec;
    std::string want;
  } cases[] = {
      {decimalNumber, "1_000_000", 0, "1e6"},
      {decimalNumber, "1_000n", 0, "1000n"},
      {decimalNumber, "0n", 0, "0n"},
      {decimalNumber, "1_0.5_0", 0, "10.5"},
      {decimalNumber, "0.5", 0, ".5"},
      {decimalNumber, "1.25", 2, "1.3"},
      {binaryNumber, "0b1010", 0, "10"},
      {binaryNumber, "0B1_0n", 0, "2n"},
      {binaryNumber, "0b1111101000", 0, "1e3"},
      {binaryNumber, "0b" + std::string(63, '1'), 0, "9223372036854775807"},
      {binaryNumber, "0b" + std::string(63, '1') + "n", 0, "9223372036854775807n"},
      {binaryNumber, "0b1" + std::string(63, '0'), 0, "0b1" + std::string(63, '0')},
      {octalNumber, "0o17", 0, "15"},
      {octalNumber, "0O1_7n", 0, "15n"},
      {octalNumber, "0o" + std::string(21, '7'), 0, "9223372036854775807"},
      {octalNumber, "0o1" + std::string(21, '0'), 0, "0o1" + std::string(21, '0')},
      {hexadecimalNumber, "0xff", 0, "255"},
      {hexadecimalNumber, "0x0", 0, "0"},
      {hexadecimalNumber, "0x64", 0, "100"},
      {hexadecimalNumber, "0x3e8", 0, "1e3"},
      {hexadecimalNumber, "0x3e9", 0, "1001"},
      {hexadecimalNumber, "0xFFn", 0, "255n"},
      {hexadecimalNumber, "0x1_000", 0, "4096"},
      {hexadecimalNumber, "0x1000000", 0, "16777216"},
      {hexadecimalNumber, "0xf4240", 0, "1e6"},
      {hexadecimalNumber, "0x12d687", 2, "12e5"},
      {hexadecimalNumber, "0xfffffffff", 0, "68719476735"},
      {hexadecimalNumber, "0xDFFFFFFFFF", 0, "962072674303"},
      {hexadecimalNumber, "0xdfff_ffff_ff", 0, "962072674303"},
      {hexadecimalNumber, "0X0000000001", 0, "1"},
      {hexadecimalNumber, "0xEFFFFFFFFF", 0, "0xEFFFFFFFFF"},
      {hexadecimalNumber, "0xe_fffffffff", 0, "0xefffffffff"},
      {hexadecimalNumber, "0x10000000000", 0, "0x10000000000"},
      {hexadecimalNumber, "0x123456789abcn", 0, "0x123456789abcn"},
      {hexadecimalNumber, "0x1_0000_0000_00n", 0, "0x10000000000n"},
  };
  for (const Case &c : cases) {
    std::string b = c.in;
    EXPECT_EQ(c.fn(b, c.prec), c.want) << c.in;
    // The in-place forms the writer uses agree, the radix told by the prefix.
    b = c.in;
    // The three radix functions share one in-place counterpart, which reads the radix from the
    // prefix, so only the decimal function has to be told apart. `b` was filled again above
    // because the first call may have rewritten it.
    std::span<char> r = c.fn == decimalNumber ? decimalNumberInPlace(b, c.prec)
                                              : radixNumberInPlace(b, c.prec);
    // The span carries its own length, so the view is built from pointer and size and does not
    // rely on a terminator.
    EXPECT_EQ(std::string_view(r.data(), r.size()), c.want) << c.in;
  }
}

// The quick look may only say "unchanged" where the full shortening agrees, and must say it
// for the plain forms it exists for.
TEST(LiteralsNumberTest, ShortDecimalAgreesWithShortening) {
  // `100` is left alone because `1e2` is no shorter, but `1000` is not, since `1e3` saves a byte.
  // Leading zeros, trailing zeros after the point, separators, exponents and the `n` suffix also
  // rule out a quick yes.
  struct Case {
    const char *in;
    bool quick;
  } cases[] = {
      {"0", true},      {"7", true},        {"10", true},      {"100", true},
      {"1000", false},  {"120000", false},  {"2870.034", true}, {".5", true},
      {"1.50", false},  {"0.5", false},     {".05", false},     {"5.", false},
      {"007", false},   {"1_000", false},   {"12n", false},     {"46.23e-18", false},
      {"1e3", false},   {"1.0", false},     {"10.01", true},    {"123456789012345678901", true},
      // Around the 8- and 16-byte words the quick look reads.
      {"1234567.", false}, {"12345678.5", true}, {"1234567.50", false}, {"123.4567e8", false},
      {"1234567812345678", true}, {"12345678123456.0", false}, {"123456781234567.8", true},
      {"1234567812345000", false}, {"1234567_12345678", false}, {"1.23456781234567", true},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(isShortDecimal(c.in, 0), c.quick) << c.in;
    std::string b = c.in;
    // Only a yes is checked against the full shortening, which must then return the input
    // unchanged.
    if (c.quick) {
      EXPECT_EQ(decimalNumber(b, 0), c.in);
    }
    EXPECT_FALSE(isShortDecimal(c.in, 2)) << c.in; // rounding is left to the full shortening
  }
}

// Black-box check under node: generated string, template and regular-expression literals must
// keep their meaning, stay valid (in strict mode too, when they were), and never hold
// "</script".

const char *const kFragments[] = {"a",
                                  "Z",
                                  "1",
                                  "8",
                                  "0",
                                  " ",
                                  "'",
                                  "\"",
                                  "`",
                                  "$",
                                  "{",
                                  "}",
                                  "<",
                                  "/",
                                  "script",
                                  "SCRIPT>",
                                  "</script>",
                                  "</ScRiPt>",
                                  "<\\/script>",
                                  "\\x3C/script>",
                                  "\\x3c",
                                  "\\x2f",
                                  "\\u002F",
                                  "\\\\",
                                  "\\n",
                                  "\\r",
                                  "\\t",
                                  "\\b",
                                  "\\f",
                                  "\\v",
                                  "\\0",
                                  "\\00",
                                  "\\000",
                                  "\\01",
                                  "\\7",
                                  "\\12",
                                  "\\47",
                                  "\\42",
                                  "\\140",
                                  "\\177",
                                  "\\200",
                                  "\\351",
                                  "\\8",
                                  "\\9",
                                  "\\x41",
                                  "\\x00",
                                  "\\x22",
                                  "\\x27",
                                  "\\x60",
                                  "\\x24",
                                  "\\x7b",
                                  "\\x0a",
                                  "\\x0D",
                                  "\\xe9",
                                  "\\u0041",
                                  "\\u0000",
                                  "\\u{0}",
                                  "\\u{7B}",
                                  "\\u{24}",
                                  "\\u000a",
                                  "\\u{a}",
                                  "\\u2028",
                                  "\\u00e9",
                                  "\\u{1F600}",
                                  "\\uD83D",
                                  "\\uDE00",
                                  "\\u{10FFFF}",
                                  "\\u{000041}",
                                  "\\q",
                                  "\\$",
                                  "\\{",
                                  "\\'",
                                  "\\\"",
                                  "\\`",
                                  "\\\n",
                                  "\\\r\n",
                                  "\\\xE2\x80\xA8",
                                  "\xC3\xA9",
                                  "\xF0\x9F\x98\x80",
                                  "\xE2\x80\xA8"};

// Unfinished escapes such as `\c`, `\x` and `\x4` are here to meet whatever is drawn next. If
// `\x4` is followed by `\e`, dropping the second backslash would form `\x4e`, which matches "N".
// Many combinations are no valid expression, and the checker skips those.
const char *const kRegExpFragments[] = {
    "a",   "z",   "-",   "\\-", "[", "]",   "^",   "\\^", "\\]",  "\\[", "\\/", "\\d",
    "\\.", ".",   "\\:", "\\(", "(", ")",   "\\)", "|",   "*",    "\\*", "\\b", "\\w",
    "{",   "}",   "\\{", "\\}", "1", "\\1", "$",   "\\$", "\\a",  "\\0", "\\c", "\\k",
    "?",   "\\?", "<",   "\\<", "_", "\\_", "\\x", "\\u", "\\x4", "e",   "\\e", "\\F"};

// Hexadecimal keeps spaces and line feeds in a literal from breaking the line format of the pairs
// file. The bytes are read as unsigned so that 0xe9 gives the indexes 14 and 9 and not a negative
// one.
std::string hex(std::string_view s) {
  static const char digits[] = "0123456789abcdef";
  std::string h;
  for (unsigned char c : s) {
    h += digits[c >> 4];
    h += digits[c & 15];
  }
  return h;
}

/// Random literal contents built from the fragments, with every raw `quote` escaped.
std::string randomText(std::mt19937 &rng, char quote) {
  std::string s;
  // Draws 0 to 8 fragments, so empty literals occur too.
  int n = static_cast<int>(rng() % 9);
  for (int k = 0; k < n; k++) {
    std::string f = kFragments[rng() % std::size(kFragments)];
    // The length test lets `\0` through, which a template accepts when no digit follows. A
    // fragment that is passed over is not replaced, so the text just gets shorter.
    if (quote == '`' && f.size() > 2 && f[0] == '\\' && f[1] >= '0' && f[1] <= '9') {
      continue; // a template literal holds no octal escapes
    }
    if (f.size() == 1 && f[0] == quote) {
      f = std::string("\\") + quote;
    }
    // A "$" already at the end would open a substitution with this brace, and the template would
    // no longer be a single piece of text.
    if (quote == '`' && f == "{" && !s.empty() && s.back() == '$') {
      f = "\\{";
    }
    s += f;
  }
  return s;
}

/// Reads lines "kind original minified" (texts in hexadecimal). A string or template must give
/// the same value; a regular expression the same matches on a set of probe texts.
const char kChecker[] = R"(
const fs = require('fs');
let ok = 0, skipped = 0;
const fail = (msg, a, b) => console.log(msg + ': ' + JSON.stringify(a) + ' -> ' + JSON.stringify(b));
const probes = ['a', 'z', '-', '^', ']', '[', '/', '.', ':', '()', '|', '*', 'b', 'w', '{}', '1',
  '$', 'a-z', '^a', '-a', 'a]', '[a', 'aa', '<', '\\c', 'k', '?', '_', '\x01', '\x1f', 'x4e',
  'N', 'e', 'F', '\\', 'u', 'x'];
const matches = (r) => probes.map((p) => JSON.stringify(p.match(r))).join();
for (const line of fs.readFileSync(process.argv[2], 'utf8').split('\n')) {
  if (!line) continue;
  const [kind, a, b] = line.split(' ').map((h) => Buffer.from(h, 'hex').toString('utf8'));
  if (kind === 'r') {
    let ra, rb;
    try { ra = eval(a); } catch (e) { skipped++; continue; }
    try { rb = eval(b); } catch (e) { fail('invalid', a, b); continue; }
    if (matches(ra) !== matches(rb)) { fail('changed', a, b); continue; }
    ok++;
    continue;
  }
  let va, vb;
  try { va = Function('return ' + a)(); } catch (e) { skipped++; continue; }
  try { vb = Function('return ' + b)(); } catch (e) { fail('invalid', a, b); continue; }
  if (va !== vb) { fail('changed', a, b); continue; }
  let strict = true;
  try { Function('"use strict";return ' + a); } catch (e) { strict = false; }
  if (strict) {
    try { Function('"use strict";return ' + b); } catch (e) { fail('not strict', a, b); continue; }
  }
  ok++;
}
console.log('checked ' + ok + ' skipped ' + skipped);
)";

TEST(LiteralsNodeTest, GeneratedLiteralsKeepTheirValues) {
  if (std::system("node --version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "node is not installed";
  }
  // The seed is fixed and the draws use `%` instead of the standard distributions, whose results
  // differ between libraries, so a failing literal comes up again on the next run.
  std::mt19937 rng(20240615);
  std::string pairs;
  int count = 0;
  // Writes one line of three fields separated by spaces. The kind is in hexadecimal as well,
  // because the checker decodes all the fields alike.
  auto add = [&](std::string_view kind, const std::string &in, std::string_view out) {
    EXPECT_FALSE(hasScriptEnd(out)) << in << " -> " << out;
    pairs += hex(kind) + " " + hex(in) + " " + hex(out) + "\n";
    count++;
  };
  for (int k = 0; k < 600; k++) {
    // The quote alternates with `k` and the template permission changes every two rounds, so four
    // rounds in a row cover the four combinations.
    char quote = k % 2 ? '"' : '\'';
    std::string in = quote + randomText(rng, quote) + quote;
    std::string b = in;
    add("s", in, minifyString(b, k % 4 < 2));
  }
  for (int k = 0; k < 300; k++) {
    std::string head = randomText(rng, '`'), tail = randomText(rng, '`');
    // Splits the template around its substitution, as the rewrite handles one piece at a time. The
    // first piece ends in `${`, hence its suffix of 2, and the last begins with `}`. The
    // expression `0` is put back between them so that node can evaluate the whole.
    std::string first = "`" + head + "${", last = "}" + tail + "`";
    std::string out(replaceEscapes(first, '`', 1, 2));
    out += "0";
    out += replaceEscapes(last, '`', 1, 1);
    add("s", "`" + head + "${0}" + tail + "`", out);
  }
  for (int k = 0; k < 600; k++) {
    std::string in = "/";
    for (int n = static_cast<int>(rng() % 8); n > 0; n--) {
      in += kRegExpFragments[rng() % std::size(kRegExpFragments)];
    }
    in += k % 3 == 0 ? "/" : k % 3 == 1 ? "/u" : "/i";
    // `in` must stay as generated, since it is the reference side of the pair; the rewrite works
    // on this copy.
    std::string b = in;
    add("r", in, minifyRegExp(b));
  }

  std::string dir = ::testing::TempDir();
  std::string script = dir + "literals_check.js", data = dir + "literals_pairs.txt";
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before node opens it. The same holds for the data file.
  std::ofstream(script) << kChecker;
  std::ofstream(data, std::ios::binary) << pairs;
  // Standard error is sent into the same pipe, so that a crash of the script shows up in the
  // report.
  FILE *p = popen(("node " + script + " " + data + " 2>&1").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string report;
  char buf[4096];
  // Reads until `fread` returns 0, so the whole report has been taken from the pipe before
  // `pclose` waits for node to end.
  while (size_t n = fread(buf, 1, sizeof buf, p)) {
    report.append(buf, n);
  }
  EXPECT_EQ(pclose(p), 0) << report;
  // Skipped pairs are generated inputs that are not valid JavaScript in the first place.
  EXPECT_EQ(report.find(':'), std::string::npos) << report;
  // A failure line has a colon after its message and the summary has none. An empty report would
  // have no colon either, so the summary itself must be present too.
  EXPECT_NE(report.find("checked "), std::string::npos) << report;
  std::remove(script.c_str());
  std::remove(data.c_str());
  std::printf("%d literals: %s", count, report.c_str());
}

} // namespace
} // namespace jsminifier
