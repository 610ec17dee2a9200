// Replays the inputs of fuzz/minify_regressions/ through the minify fuzz target's check (built
// in here without libFuzzer): each must minify, or be rejected, without a fault. Under the
// sanitizer build passing also means no memory or undefined-behaviour fault.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/minify_fuzz.h"

namespace {

namespace fs = std::filesystem;

TEST(MinifyFuzzRegressions, InputsMinifyWithoutFault) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(YASUO_MINIFY_REGRESSIONS, ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().filename() != "README.md") files.push_back(it->path());
  ASSERT_FALSE(ec) << "cannot read " << YASUO_MINIFY_REGRESSIONS << ": " << ec.message();
  std::sort(files.begin(), files.end());
  for (const fs::path &f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(yasuofuzz::CheckMinify(s.str(), false), "") << f.filename().string();
  }
}

} // namespace
