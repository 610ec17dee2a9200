// Runs the yasuo executable in a fresh directory and checks what it prints, its exit status
// and the files it leaves.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char kSuccess[] = "压缩成功!\n";

struct Outcome {
  int status = -1; // exit status, or -1 when the process did not exit normally
  std::string out;
  std::string err;
};

std::string slurp(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void spit(const fs::path &p, const std::string &bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A fresh directory to run in; standard output and error are kept beside it, not in it.
class YasuoTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "yasuo-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    dir_ = root_ / "run";
    fs::create_directory(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Runs yasuo with `args` in the fresh directory.
  Outcome run(const std::vector<std::string> &args) {
    std::vector<char *> argv;
    std::string exe = YASUO_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copies = args;
    for (std::string &a : copies) {
      argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    fs::path outPath = root_ / "stdout", errPath = root_ / "stderr";
    pid_t pid = fork();
    if (pid == 0) {
      int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(dir_.c_str()) != 0) {
        _exit(127);
      }
      umask(022);
      execv(argv[0], argv.data());
      _exit(127);
    }
    Outcome o;
    int ws = 0;
    if (pid < 0 || waitpid(pid, &ws, 0) != pid) {
      ADD_FAILURE() << "could not run " << exe;
      return o;
    }
    o.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
    o.out = slurp(outPath);
    o.err = slurp(errPath);
    return o;
  }

  // Every file and directory below the run directory, as relative paths.
  std::vector<std::string> tree() {
    std::vector<std::string> names;
    for (const auto &e : fs::recursive_directory_iterator(dir_)) {
      names.push_back(fs::relative(e.path(), dir_).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Checks a failed run: no output, exit status 1 and exactly one fatal log entry.
  void expectFatal(const Outcome &o, const std::string &text) {
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    std::regex entry(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2} 压缩失败: (.*)\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(o.err, m, entry)) << o.err;
    EXPECT_EQ(m[1], text);
  }

  fs::path root_;
  fs::path dir_;
};

// The source used where the output is checked: it is already as short as it can be, so the
// stand-in copier and the real minifier agree on it.
const char kSource[] = "alert(1)";

TEST_F(YasuoTest, WritesOutputBesideInput) {
  struct Case {
    std::string input;
    std::vector<std::string> dirs; // created before the run
    std::string output;
  } cases[] = {
      {"a.js", {}, "a.min.js"},
      {"src/app.js", {"src"}, "src/app.min.js"},
      {"jsmin/a.js", {"jsmin", "min"}, "min/a.min.js"}, // the directory is renamed too
      {"a.ts", {}, "a.tsmin.js"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    for (const std::string &d : c.dirs) {
      fs::create_directory(dir_ / d);
    }
    spit(dir_ / c.input, kSource);
    Outcome o = run({c.input});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, kSuccess);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(slurp(dir_ / c.output), kSource);
    EXPECT_EQ(fs::status(dir_ / c.output).permissions(), fs::perms(0644));
  }
}

TEST_F(YasuoTest, EmptyInputGivesEmptyOutput) {
  spit(dir_ / "a.js", "");
  Outcome o = run({"a.js"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, kSuccess);
  ASSERT_TRUE(fs::exists(dir_ / "a.min.js"));
  EXPECT_EQ(fs::file_size(dir_ / "a.min.js"), 0u);
}

TEST_F(YasuoTest, ExistingOutputIsReplaced) {
  spit(dir_ / "a.js", kSource);
  spit(dir_ / "a.min.js", std::string(1000, 'x'));
  Outcome o = run({"a.js"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(slurp(dir_ / "a.min.js"), kSource);
}

TEST_F(YasuoTest, FurtherArgumentsAreIgnored) {
  spit(dir_ / "a.js", kSource);
  Outcome o = run({"a.js", "missing.js", "-v"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, kSuccess);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(tree(), (std::vector<std::string>{"a.js", "a.min.js"}));
}

TEST_F(YasuoTest, ReadFailureWritesNothing) {
  fs::create_directory(dir_ / "d.js");
  struct Case {
    std::string input;
    std::string text;
  } cases[] = {
      {"missing.js", "open missing.js: No such file or directory"},
      {"d.js", "read d.js: Is a directory"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input);
    expectFatal(run({c.input}), c.text);
  }
  EXPECT_EQ(tree(), std::vector<std::string>{"d.js"});
}

TEST_F(YasuoTest, WriteFailure) {
  // Tests may run as root, so the output is made unwritable by its shape, not by permissions.
  struct Case {
    std::string input;
    std::vector<std::string> dirs;
    std::string text;
  } cases[] = {
      {"jsmin/a.js", {"jsmin"}, "open min/a.min.js: No such file or directory"},
      {"a.js", {"a.min.js"}, "open a.min.js: Is a directory"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    for (const std::string &d : c.dirs) {
      fs::create_directory(dir_ / d);
    }
    spit(dir_ / c.input, kSource);
    expectFatal(run({c.input}), c.text);
    std::vector<std::string> want = c.dirs;
    want.push_back(c.input);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(tree(), want);
  }
}

TEST_F(YasuoTest, SyntaxErrorShowsPlace) {
  spit(dir_ / "a.js", "a = \"x");
  Outcome o = run({"a.js"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  // The fatal entry, then the source line and a caret under the string's opening quote.
  std::regex entry(
      R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2} 压缩失败: ([^\n]*)\n([^\n]*)\n([^\n]*)\n)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(o.err, m, entry)) << o.err;
  EXPECT_EQ(m[1], "unterminated string literal in expression on line 1 and column 5");
  EXPECT_EQ(m[2], "    1: a = \"x");
  EXPECT_EQ(m[3], "           ^");
  EXPECT_EQ(tree(), std::vector<std::string>{"a.js"});
}

TEST_F(YasuoTest, NoArgumentAborts) {
  Outcome o = run({});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("没有指定JS文件！"), std::string::npos) << o.err;
  EXPECT_TRUE(tree().empty());
}

} // namespace
