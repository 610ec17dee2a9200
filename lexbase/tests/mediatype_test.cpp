/*
 * Tables of inputs and expected results pin down how a media type is split from its parameters,
 * how a leading decimal integer is read and how decimal digits are counted. Most rows sit at a
 * boundary, such as a missing part, a 64-bit limit or a power of ten.
 */
#include "lexbase/mediatype.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace lexbase {
namespace {

TEST(MediatypeTest, Split) {
  struct Case {
    std::string in;
    std::string mimetype;
    // No value means that no parameters were split off. A semicolon with nothing after it still
    // gives a map, with one empty name.
    std::optional<Params> params;
  } cases[] = {
      {"", "", std::nullopt},
      {"   ", "", std::nullopt},
      {"  text/javascript", "text/javascript", std::nullopt},
      {"a;b", "a;b", std::nullopt}, // the end is looked for from the fourth byte on
      {"ab;x=1", "ab;x=1", std::nullopt},
      {"abc;x=1", "abc", Params{{"x", "1"}}},
      {"text/html; charset=utf-8", "text/html", Params{{"charset", "utf-8"}}},
      {"text/html;charset", "text/html", Params{{"charset", ""}}},
      {"text/html ;a = 1; b", "text/html", Params{{"a", "1"}, {"b", ""}}},
      {"text/html; a=1 b=2", "text/html", Params{{"a", "1"}}},
      {"text/html; a=\"x y\"", "text/html", Params{{"a", "\"x"}}},
      {"text/html;", "text/html", Params{{"", ""}}},
      {"text/html;a=1;a=2", "text/html", Params{{"a", "2"}}},
      {"text/html\t;x=1", "text/html\t", Params{{"x", "1"}}},
      {"text/html  rest", "text/html", std::nullopt},
      {"text/html   ", "text/html", std::nullopt},
      {"Text/HTML; A=B", "Text/HTML", Params{{"A", "B"}}},
  };
  for (const Case &c : cases) {
    MediatypeResult got = Mediatype(c.in);
    EXPECT_EQ(got.mimetype, c.mimetype) << c.in;
    EXPECT_EQ(got.params, c.params) << c.in;
  }
}

TEST(MediatypeTest, ResultPointsIntoArgument) {
  std::string in = " text/css; a=b";
  MediatypeResult got = Mediatype(in);
  // The type is a view that begins after the skipped space, at index 1, so it is usable only while
  // the argument is unchanged. It is not read again once `in` is reassigned below.
  EXPECT_EQ(got.mimetype.data(), in.data() + 1);
  in = "changed everything";
  EXPECT_EQ(got.params->at("a"), "b"); // parameters are copies
}

TEST(ParseIntTest, Cases) {
  struct Case {
    std::string in;
    int64_t value;
    // Bytes consumed, sign included; 0 marks a failure. Value alone cannot show one: "-" and "-0"
    // both give 0, but with `n` 0 and 2. A number out of range also gives 0 and 0, not the digits
    // that would have fitted.
    size_t n;
  } cases[] = {
      {"", 0, 0},
      {"+", 0, 0},
      {"-", 0, 0},
      {"x1", 0, 0},
      {"-0", 0, 2},
      {"+7", 7, 2},
      {"12ab", 12, 2},
      {"00012", 12, 5},
      {"-45e", -45, 3},
      {"9223372036854775807", INT64_MAX, 19},
      {"9223372036854775808", 0, 0},
      {"-9223372036854775808", INT64_MIN, 20},
      {"-9223372036854775809", 0, 0},
      {"-9223372036854775810", 0, 0},
      {"18446744073709551616", 0, 0},
      {"99999999999999999999999", 0, 0},
  };
  for (const Case &c : cases) {
    ParseIntResult got = ParseInt(c.in);
    EXPECT_EQ(got.value, c.value) << c.in;
    EXPECT_EQ(got.n, c.n) << c.in;
  }
}

TEST(LenTest, Digits) {
  struct UintCase {
    uint64_t i;
    // Zero counts as one digit. The other rows pair values on both sides of a power of ten, where
    // a wrong comparison would be off by one.
    int want;
  } uints[] = {
      {0, 1},
      {9, 1},
      {10, 2},
      {99, 2},
      {100, 3},
      {999999999999999999ull, 18},
      {1000000000000000000ull, 19},
      {9999999999999999999ull, 19},
      {10000000000000000000ull, 20},
      {UINT64_MAX, 20},
  };
  for (const UintCase &c : uints) {
    EXPECT_EQ(LenUint(c.i), c.want) << c.i;
  }
  struct IntCase {
    int64_t i;
    // The sign is not counted, so -10 gives 2. INT64_MIN needs its own row because its magnitude,
    // 9223372036854775808, does not fit in an int64_t and plain negation would overflow.
    int want;
  } ints[] = {
      {0, 1}, {-1, 1}, {-10, 2}, {12345, 5}, {INT64_MAX, 19}, {INT64_MIN + 1, 19}, {INT64_MIN, 19},
  };
  for (const IntCase &c : ints) {
    EXPECT_EQ(LenInt(c.i), c.want) << c.i;
  }
}

} // namespace
} // namespace lexbase
