// Replays the inputs of fuzz/regressions/ through the parse fuzzer's entry point (built in
// here without libFuzzer), plus inputs built to push the parser's nesting limits. Passing
// means nothing crashed; under the sanitizer build it also means no memory or
// undefined-behaviour fault.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

namespace fs = std::filesystem;

void replay(const std::string &input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.data()), input.size());
}

TEST(FuzzRegressions, FixturesParseWithoutCrashing) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(YASUO_FUZZ_REGRESSIONS, ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().filename() != "README.md") files.push_back(it->path());
  ASSERT_FALSE(ec) << "cannot read " << YASUO_FUZZ_REGRESSIONS << ": " << ec.message();
  std::sort(files.begin(), files.end());
  for (const fs::path &f : files) {
    SCOPED_TRACE(f.filename().string());
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    replay(s.str());
  }
  std::printf("replayed %zu fuzz regression inputs\n", files.size());
}

// Nesting far beyond the parser's limit must end in a syntax error, not in a stack overflow.
TEST(FuzzRegressions, DeepNestingIsBounded) {
  const int depth = 100000;
  struct Shape {
    std::string open, close;
  };
  const Shape shapes[] = {
      {"(", ")"},     {"[", "]"},     {"{", "}"},    {"a=>", "a"},           {"!", "a"},
      {"a?", ":a"},   {"if(a)", ";"}, {"`${", "}`"}, {"function f(){", "}"}, {"x=[{a:", "}]"},
      {"new ", "a"},  {"a.b(", ")"},  {"[...", "]"}, {"async()=>", "a"},     {"class A{m(){", "}}"},
      {"({a:", "})"},
  };
  for (const Shape &s : shapes) {
    SCOPED_TRACE(s.open);
    std::string input;
    for (int i = 0; i < depth; i++)
      input += s.open;
    for (int i = 0; i < depth; i++)
      input += s.close;
    replay(input);
  }
}

} // namespace
