#include "app/cli.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CliTest, OutputPath) {
  struct Case {
    const char *in;
    const char *want;
  } cases[] = {
      {"a.js", "a.min.js"},           {"src/app.js", "src/app.min.js"},
      {"a.ts", "a.tsmin.js"},                                 // no "jsmin" occurs
      {"noext", "noextmin.js"},       {"A.JS", "A.JSmin.js"}, // case matters
      {"jsmin/a.js", "min/a.min.js"}, {"a.jsmin", "a.minmin.js"},
      {"jsjsmin.js", "jsmin.min.js"}, // replaced once, not again in the result
      {"jsminjsmin", "minminmin.js"}, {"", "min.js"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(OutputPath(c.in), c.want) << c.in;
  }
}

TEST(CliTest, FatalEntry) {
  std::tm at{};
  at.tm_year = 2024 - 1900;
  at.tm_mon = 2;
  at.tm_mday = 5;
  at.tm_hour = 7;
  at.tm_min = 8;
  at.tm_sec = 9;
  EXPECT_EQ(FatalEntry("open a.js: No such file or directory", at),
            "2024/03/05 07:08:09 压缩失败: open a.js: No such file or directory\n");
  // A text that ends in a newline gets no second one; inner newlines stay.
  EXPECT_EQ(FatalEntry("x on line 1\n    1: x\n", at),
            "2024/03/05 07:08:09 压缩失败: x on line 1\n    1: x\n");
}

} // namespace
} // namespace app
