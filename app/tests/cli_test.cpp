#include "app/cli.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "app/stack_trace.h"
#include "jsminifier/minifier.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A registry as the program sets it up, and a fresh directory for the files.
class MinifyFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_.AddFunc(kMimetype, jsminifier::Minify);
    std::string tmpl = (fs::temp_directory_path() / "yasuo-app-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // What minifying `source` in memory gives.
  std::string minified(const std::string &source) {
    lexbase::Reader r(source);
    lexbase::Buffer out;
    lexbase::Err err = m_.Minify(kMimetype, out, r);
    EXPECT_EQ(err, nullptr) << err->Text();
    return out.Bytes();
  }

  registry::M m_;
  fs::path dir_;
};

// A source of exactly `size` bytes that ends in the middle of an identifier, so that whatever
// follows the text in memory would be taken into that name unless it is the end marker.
std::string sourceOfSize(size_t size) {
  std::string s;
  for (int i = 0;; i++) {
    std::string stmt = "var v" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    if (s.size() + stmt.size() + 3 > size) break;
    s += stmt;
  }
  s.append(size - 3 - s.size(), ' ');
  s += "\nab";
  return s;
}

TEST_F(MinifyFileTest, FilesOfEverySizeAroundAPage) {
  long page = sysconf(_SC_PAGESIZE);
  ASSERT_GT(page, 64);
  for (long size : {2L, 3L, page - 1, page, page + 1, 2 * page, 3 * page - 1}) {
    SCOPED_TRACE(size);
    std::string source = size < 3 ? "ab" : sourceOfSize(static_cast<size_t>(size));
    std::ofstream(dir_ / "a.js", std::ios::binary) << source;
    ASSERT_EQ(MinifyFile(m_, (dir_ / "a.js").string()), nullptr);
    std::string got = slurp(dir_ / "a.min.js");
    EXPECT_EQ(got, minified(source));
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.substr(got.size() - 2), "ab");
  }
}

TEST_F(MinifyFileTest, EmptyFile) {
  std::ofstream(dir_ / "a.js", std::ios::binary).flush();
  ASSERT_EQ(MinifyFile(m_, (dir_ / "a.js").string()), nullptr);
  EXPECT_TRUE(fs::exists(dir_ / "a.min.js"));
  EXPECT_EQ(fs::file_size(dir_ / "a.min.js"), 0u);
}

TEST_F(MinifyFileTest, PipeIsReadToItsEnd) {
  // A pipe has no size to go by: it is read until its writer closes it, in several reads.
  fs::path fifo = dir_ / "p.js";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string source = sourceOfSize(100000);
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << source; });
  lexbase::Err err = MinifyFile(m_, fifo.string());
  writer.join();
  ASSERT_EQ(err, nullptr) << err->Text();
  EXPECT_EQ(slurp(dir_ / "p.min.js"), minified(source));
}

TEST_F(MinifyFileTest, ReadErrorsNameTheOperation) {
  fs::create_directory(dir_ / "d.js");
  lexbase::Err err = MinifyFile(m_, (dir_ / "d.js").string());
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Text(), "read " + (dir_ / "d.js").string() + ": Is a directory");
  err = MinifyFile(m_, (dir_ / "missing.js").string());
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Text(), "open " + (dir_ / "missing.js").string() + ": No such file or directory");
  EXPECT_FALSE(fs::exists(dir_ / "d.min.js"));
}

// A mapped input that shrinks while it is read (another program truncating it) fails as a
// read, in a fatal log entry and status 1, and leaves no output; the process does not die of
// the bus error.
TEST_F(MinifyFileTest, InputCutShortWhileReadFailsAsARead) {
  const fs::path in = dir_ / "a.js";
  std::ofstream(in, std::ios::binary) << sourceOfSize(3 * 4096 + 100);
  // Stands in for the minifier: the file is cut to nothing before its bytes are read.
  registry::M m;
  m.AddFunc(kMimetype,
            [in](registry::M &, lexbase::ByteWriter &, lexbase::ByteReader &r,
                 const lexbase::Params *) -> lexbase::Err {
              std::string_view bytes;
              bool terminated = false;
              if (!r.HandOver(&bytes, &terminated)) return nullptr;
              fs::resize_file(in, 0);
              volatile char sum = 0;
              for (char c : bytes)
                sum = static_cast<char>(sum + c);
              return nullptr;
            });
  EXPECT_EXIT(MinifyFile(m, in.string()), ::testing::ExitedWithCode(1),
              "压缩失败: read " + in.string() + ": Input/output error\n");
  EXPECT_FALSE(fs::exists(dir_ / "a.min.js"));
}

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

// Kept out of line, so that it is a frame of its own.
[[gnu::noinline]] std::string traceFromHere(const fs::path &file) {
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  EXPECT_GE(fd, 0);
  WriteStackTrace(fd);
  close(fd);
  return slurp(file);
}

TEST_F(MinifyFileTest, StackTraceNamesTheFrames) {
  std::string trace = traceFromHere(dir_ / "trace");
  // Innermost first: the writer itself, then its caller, each "object(name+0xoffset)[0xaddress]".
  size_t self = trace.find("(_ZN3app15WriteStackTraceEi+0x");
  size_t caller = trace.find("traceFromHere");
  ASSERT_NE(self, std::string::npos) << trace;
  ASSERT_NE(caller, std::string::npos) << trace;
  EXPECT_LT(self, caller);
  EXPECT_EQ(trace.back(), '\n');
  size_t start = trace.rfind('\n', self);
  start = start == std::string::npos ? 0 : start + 1;
  std::string line = trace.substr(start, trace.find('\n', self) - start);
  EXPECT_TRUE(std::regex_match(
      line, std::regex(R"(\S+\(_ZN3app15WriteStackTraceEi\+0x[0-9a-f]+\)\[0x[0-9a-f]+\])")))
      << line;
}

} // namespace
} // namespace app
