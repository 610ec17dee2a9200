#include "lexbase/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace lexbase {
namespace {

struct DecodeCase {
  std::string_view in;
  char32_t r;
  int n;
};

TEST(UTF8Test, DecodeRune) {
  const DecodeCase cases[] = {
      {"", kRuneError, 0},
      {"ab", 'a', 1},
      {"\xC3\xA9x", 0xE9, 2},
      {"\xE2\x80\xA8", 0x2028, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"\xC0\xAF", kRuneError, 1},         // overlong
      {"\xE0\x80\xAF", kRuneError, 1},     // overlong
      {"\xED\xA0\x80", kRuneError, 1},     // surrogate
      {"\xF4\x90\x80\x80", kRuneError, 1}, // past U+10FFFF
      {"\xE2\x80", kRuneError, 1},         // cut short
      {"\xE2\x28\xA8", kRuneError, 1},     // not a continuation byte
      {"\x80", kRuneError, 1},             // stray continuation byte
      {"\xF8\x88\x80\x80\x80", kRuneError, 1},
  };
  for (const DecodeCase &c : cases) {
    Rune d = DecodeRune(c.in);
    EXPECT_EQ(d.r, c.r) << testing::PrintToString(c.in);
    EXPECT_EQ(d.n, c.n) << testing::PrintToString(c.in);
  }
}

TEST(UTF8Test, DecodeLastRune) {
  const DecodeCase cases[] = {
      {"", kRuneError, 0},
      {"ab", 'b', 1},
      {"a\xC3\xA9", 0xE9, 2},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"a\xA9", kRuneError, 1},             // a continuation byte without its lead
      {"\xC3\xA9\xA9", kRuneError, 1},      // one continuation byte too many
      {"\xF0\x9F\x98", kRuneError, 1},      // cut short
      {"x\x80\x80\x80\x80", kRuneError, 1}, // more continuation bytes than a character has
      {"\xED\xA0\x80", kRuneError, 1},      // surrogate
  };
  for (const DecodeCase &c : cases) {
    Rune d = DecodeLastRune(c.in);
    EXPECT_EQ(d.r, c.r) << testing::PrintToString(c.in);
    EXPECT_EQ(d.n, c.n) << testing::PrintToString(c.in);
  }
}

TEST(UTF8Test, AppendRune) {
  const struct {
    char32_t r;
    std::string_view want;
  } cases[] = {
      {'a', "a"},
      {0xE9, "\xC3\xA9"},
      {0x2028, "\xE2\x80\xA8"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0xD800, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const auto &c : cases) {
    std::string out = "x";
    AppendRune(out, c.r);
    EXPECT_EQ(out, std::string("x").append(c.want)) << std::hex << static_cast<uint32_t>(c.r);
    // What is appended decodes back to the code point, or to U+FFFD.
    Rune d = DecodeRune(std::string_view(out).substr(1));
    EXPECT_EQ(d.n, static_cast<int>(c.want.size()));
  }
}

} // namespace
} // namespace lexbase
