#include "registry/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace registry {
namespace {

struct Case {
  std::string in;
  int prec;
  std::string want;
};

// Runs Number on a copy of `in` and checks that the result is a prefix of that copy.
std::string number(const std::string &in, int prec) {
  std::string buf = in;
  std::span<char> got = Number(std::span<char>(buf), prec);
  EXPECT_EQ(got.data(), buf.data()) << in;
  EXPECT_LE(got.size(), in.size()) << in;
  return std::string(got.data(), got.size());
}

void check(const Case *begin, const Case *end) {
  for (const Case *c = begin; c != end; c++) {
    EXPECT_EQ(number(c->in, c->prec), c->want) << c->in << " at precision " << c->prec;
  }
}

TEST(NumberTest, ZerosSignsAndTrimming) {
  const Case cases[] = {
      {"0", 0, "0"},           {"00", 0, "0"},  {"0.0", 0, "0"},     {".0", 0, "0"},
      {"0.", 0, "0"},          {"-0", 0, "0"},  {"-0.0e1", 0, "0"},  {"0e5", 0, "0"},
      {"+0.0", 3, "0"},        {"1.", 0, "1"},  {"+1.5", 0, "1.5"},  {"-1000", 0, "-1e3"},
      {"-0.5", 0, "-.5"},      {"007", 0, "7"}, {"1.500", 0, "1.5"}, {"10.0", 0, "10"},
      {"-010.50", 0, "-10.5"}, {"1", 0, "1"},   {"", 0, ""},         {".", 0, "."},
      {"0.10", 5, ".1"},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(NumberTest, Forms) {
  const Case cases[] = {
      // Trailing zeros become an exponent only from three on.
      {"100", 0, "100"},
      {"1000", 0, "1e3"},
      {"1200", 0, "1200"},
      {"12000", 0, "12e3"},
      {"123000", 0, "123e3"},
      {"1.5e1", 0, "15"},
      {"1.23e5", 0, "123e3"},
      {"1e21", 0, "1e21"},
      {"1e2", 0, "100"},
      // Leading zeros become a negative exponent only when that is strictly shorter.
      {"0.001", 0, ".001"},
      {"0.0001", 0, "1e-4"},
      {"0.00012", 0, "12e-5"},
      {"123e-5", 0, ".00123"},
      {"123e-6", 0, "123e-6"},
      {"0.0000001", 0, "1e-7"},
      {"195e-5", 0, ".00195"},
      {"0.0125", 0, ".0125"},
      {"5e-3", 0, ".005"},
      {"5e-4", 0, "5e-4"},
      // A dot among or before the digits.
      {"123.456", 0, "123.456"},
      {"12.3e-1", 0, "1.23"},
      {"0.5", 0, ".5"},
      {"1234e-2", 0, "12.34"},
      {"-12.5e-3", 0, "-.0125"},
      // Exponent syntax.
      {"1e+5", 0, "1e5"},
      {"5e0009", 0, "5e9"},
      {"5e-0", 0, "5"},
      {"1E5", 0, "1e5"},
      {"-1.5E+3", 0, "-1500"},
      // Between the two exponent forms the normalised one wins ties, unless the mantissa has
      // no fractional digits.
      {"1.5e-10", 0, ".15e-9"},
      {"0.15e-9", 0, ".15e-9"},
      {"1.2345e-8", 0, ".12345e-7"},
      {"0.5e-9", 0, ".5e-9"},
      {"5e-10", 0, "5e-10"},
      {"12.34e-50", 0, "1234e-52"},
      {"1.23456789e-30", 0, "123456789e-38"},
      {"0.0000123", 0, "123e-7"},
      {"1.5e-300", 0, "15e-301"},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(NumberTest, UnchangedWhenExponentIsBadOrOutOfRange) {
  const Case cases[] = {
      {"1e", 0, "1e"},
      {"1e+", 0, "1e+"},
      {"1e-", 0, "1e-"},
      {"1.50e", 0, "1.50e"},
      {"-e5", 0, "-e5"},
      {"1e9223372036854775807", 0, "1e9223372036854775807"},
      {"1e9223372036854775808", 0, "1e9223372036854775808"},
      {"0.1e-9223372036854775807", 0, "1e-9223372036854775808"},
      {".1e-9223372036854775808", 0, ".1e-9223372036854775808"},
      {"1e-9223372036854775808", 0, "1e-9223372036854775808"},
      // Rounding that would carry the exponent past the int64 maximum keeps the input intact.
      {"9.9e9223372036854775807", 1, "9.9e9223372036854775807"},
      {"99e9223372036854775806", 1, "99e9223372036854775806"},
      // Exponents of up to 15 digits and longer ones are read by different code.
      {"1e+000000000000012", 0, "1e12"},
      {"5e-0000000000000003", 0, ".005"},
      {"7.5E+0000000000000012", 0, "75e11"},
      {"4e999999999999999", 0, "4e999999999999999"},
      {"4e-9999999999999999", 0, "4e-9999999999999999"},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(NumberTest, Precision) {
  const Case cases[] = {
      {"9.99", 1, "10"},
      {"0.995", 1, "1"},
      {"995", 1, "1e3"},
      {"44.5", 1, "40"},
      {"4.5", 1, "5"},
      {"45", 1, "45"}, // an integer that would drop a single digit is left alone
      {"5.5e-10", 1, "6e-10"},
      {"9.5e-10", 1, "1e-9"},
      {"123.456", 1, "100"},
      {"99999e5", 1, "1e10"},
      {"99999e5", 4, "1e10"},
      {"12.5", 2, "13"},
      {"1.25", 2, "1.3"},
      {"4.45", 2, "4.5"}, // half up, one digit looked at
      {"0.125", 2, ".13"},
      {"125e-3", 2, ".125"},
      {"1234e-5", 2, ".01234"},
      {"1234.5e-5", 2, ".012"},
      {"123", 2, "123"},
      {"1234", 2, "1200"},
      {"123e1", 2, "1200"},
      {"12345", 2, "12e3"},
      {"9999", 2, "1e4"},
      {"99.9", 2, "100"},
      {"1.02", 2, "1"},
      {"0.0995", 2, ".1"},
      {"0.00995", 1, ".01"},
      {"10995", 3, "11e3"},
      {"10002", 3, "1e4"},
      {"-9.99", 1, "-10"},
      {"12345", 3, "12300"},
      {"123456e-3", 3, "123.456"},
      {"0.000123456", 3, "123e-6"},
      {"1.5", 5, "1.5"},
      {"1.5", 0, "1.5"},
      {"1.5", -1, "1.5"},
  };
  check(std::begin(cases), std::end(cases));
}

// Random well-formed numbers keep their value exactly, never grow, and come out of a second
// pass unchanged.
TEST(NumberTest, KeepsValueOnRandomNumbers) {
  std::mt19937 rng(12345);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char digits[] = "0000123456789";
  for (int iter = 0; iter < 20000; iter++) {
    std::string in;
    if (pick(4) == 0) {
      in += pick(2) ? '-' : '+';
    }
    int intLen = pick(5), fracLen = pick(5);
    for (int i = 0; i < intLen; i++) {
      in += digits[pick(13)];
    }
    if (fracLen > 0 || pick(3) == 0) {
      in += '.';
    }
    for (int i = 0; i < fracLen; i++) {
      in += digits[pick(13)];
    }
    if (intLen + fracLen == 0) {
      in += '7';
    }
    if (pick(2)) {
      in += pick(2) ? 'e' : 'E';
      int sign = pick(3);
      if (sign) {
        in += sign == 1 ? '+' : '-';
      }
      in += std::to_string(pick(2) ? pick(12) : pick(400));
    }
    std::string once = number(in, 0);
    EXPECT_EQ(std::strtod(once.c_str(), nullptr), std::strtod(in.c_str(), nullptr))
        << in << " gave " << once;
    EXPECT_EQ(number(once, 0), once) << in;

    // Rounded to prec digits, the value moves by at most half a unit of the last kept digit.
    long double v = std::strtold(in.c_str(), nullptr);
    if (v != 0) {
      int prec = 1 + pick(4);
      std::string rounded = number(in, prec);
      long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(v))) - prec + 1);
      EXPECT_LE(std::fabs(std::strtold(rounded.c_str(), nullptr) - v), unit * 0.5000001L)
          << in << " at precision " << prec << " gave " << rounded;
    }
  }
}

} // namespace
} // namespace registry
