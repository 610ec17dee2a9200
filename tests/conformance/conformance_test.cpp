// Runs the parser over the test262 parser tests (npm package test262-parser-tests, fetched by
// scripts/fetch-corpus.sh): every program of pass/ and pass-explicit/ must be accepted and
// every program of fail/ rejected, except for the files listed in known_failures.txt, each
// with the reason. Programs of early/ match the grammar but break an early-error rule; the
// parser checks only some of those rules, so they are counted and never required.
//
// The parser has a single goal, so both the scripts and the modules (*.module.js) of each
// folder go through the same `Parse`, with the options the minifier uses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "jssyntax/parser.h"
#include "lexbase/input.h"
#include "tests/corpus.h"

namespace {

namespace fs = std::filesystem;

/// Where scripts/fetch-corpus.sh installs the package.
fs::path corpusDir() {
  return fs::path(corpus::Dir()) / "node_modules/test262-parser-tests";
}

std::string slurp(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The file names of `folder` (e.g. "pass") ending in ".js", sorted.
std::vector<std::string> listFolder(const fs::path &root, const std::string &folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".js") == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// The parser's verdict on one program: empty when accepted, else the error's text.
struct Verdict {
  bool accepted = false;
  std::string error;
};

Verdict parse(const std::string &src) {
  lexbase::Input in = lexbase::NewInputBytes(src);
  auto result = jssyntax::Parse(in, jssyntax::Options{.WhileToFor = true});
  Verdict v;
  v.accepted = result.Err == nullptr;
  if (!v.accepted) v.error = result.Err->Text();
  return v;
}

/// known_failures.txt: "folder/file  reason" per line; blank lines and lines starting with
/// "#" are ignored.
struct KnownFailures {
  std::map<std::string, std::string> reasons;
  std::vector<std::string> problems; // malformed or duplicate lines
};

KnownFailures loadKnownFailures() {
  KnownFailures k;
  std::ifstream in(YASUO_KNOWN_FAILURES);
  if (!in) {
    k.problems.push_back("cannot read " + std::string(YASUO_KNOWN_FAILURES));
    return k;
  }
  std::string line;
  for (int n = 1; std::getline(in, line); n++) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    size_t pathEnd = line.find_first_of(" \t", start);
    size_t reason = pathEnd == std::string::npos ? pathEnd : line.find_first_not_of(" \t", pathEnd);
    std::string path = line.substr(start, pathEnd - start);
    if (reason == std::string::npos) {
      k.problems.push_back("line " + std::to_string(n) + ": no reason given for " + path);
      continue;
    }
    if (!k.reasons.emplace(path, line.substr(reason)).second)
      k.problems.push_back("line " + std::to_string(n) + ": " + path + " listed twice");
  }
  return k;
}

/// One line of source text for a report: the start of the program, escapes for line breaks.
std::string excerpt(const std::string &src) {
  std::string s;
  for (char c : src.substr(0, 60)) {
    if (c == '\n')
      s += "\\n";
    else if (c == '\r')
      s += "\\r";
    else
      s += c;
  }
  return src.size() > 60 ? s + "..." : s;
}

class Test262Parser : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    root_ = corpusDir();
    known_ = loadKnownFailures();
  }

  /// Whether the corpus is there; fails the test with what to do when it is not.
  static bool haveCorpus() {
    if (!listFolder(root_, "pass").empty()) return true;
    ADD_FAILURE() << "the test262 parser tests are missing from " << root_.string()
                  << ": run scripts/fetch-corpus.sh (scripts/test.sh runs it first)";
    return false;
  }

  /// Parses every program of `folder`; `wantAccepted` is what each must give. Reports the
  /// programs that do otherwise without being listed, and the listed ones that no longer do.
  static void checkFolder(const std::string &folder, bool wantAccepted) {
    std::vector<std::string> unexpected, stale;
    size_t ok = 0, excused = 0;
    std::vector<std::string> names = listFolder(root_, folder);
    for (const std::string &name : names) {
      std::string path = folder + "/" + name;
      std::string src = slurp(root_ / folder / name);
      Verdict v = parse(src);
      auto listed = known_.reasons.find(path);
      if (v.accepted == wantAccepted) {
        ok++;
        if (listed != known_.reasons.end())
          stale.push_back(path + "  (listed: " + listed->second + ")");
      } else if (listed != known_.reasons.end()) {
        excused++;
      } else {
        unexpected.push_back(path + "  " + (wantAccepted ? v.error : "accepted: " + excerpt(src)));
      }
    }
    std::printf("%s: %zu of %zu %s, %zu known exceptions, %zu unexpected, %zu stale\n",
                folder.c_str(), ok, names.size(), wantAccepted ? "accepted" : "rejected", excused,
                unexpected.size(), stale.size());
    std::string list;
    for (const std::string &u : unexpected)
      list += "\n  " + u;
    EXPECT_TRUE(unexpected.empty())
        << unexpected.size() << " unexpected in " << folder << "/"
        << " (fix the parser or list them in known_failures.txt):" << list;
    list.clear();
    for (const std::string &s : stale)
      list += "\n  " + s;
    EXPECT_TRUE(stale.empty()) << stale.size() << " listed exceptions of " << folder
                               << "/ now behave as required; remove them from "
                                  "known_failures.txt:"
                               << list;
  }

  static fs::path root_;
  static KnownFailures known_;
};

fs::path Test262Parser::root_;
KnownFailures Test262Parser::known_;

TEST_F(Test262Parser, KnownFailuresAreWellFormed) {
  for (const std::string &p : known_.problems)
    ADD_FAILURE() << "known_failures.txt " << p;
  if (!haveCorpus()) return;
  // Only programs whose outcome is required may be excused, and only existing ones.
  for (const auto &[path, reason] : known_.reasons) {
    std::string folder = path.substr(0, path.find('/'));
    EXPECT_TRUE(folder == "pass" || folder == "pass-explicit" || folder == "fail")
        << "known_failures.txt lists " << path
        << ", which is not in pass/, pass-explicit/ or fail/";
    EXPECT_TRUE(fs::exists(root_ / path))
        << "known_failures.txt lists " << path << ", which does not exist";
  }
}

TEST_F(Test262Parser, PassAccepted) {
  if (!haveCorpus()) return;
  checkFolder("pass", true);
}

TEST_F(Test262Parser, PassExplicitAccepted) {
  if (!haveCorpus()) return;
  checkFolder("pass-explicit", true);
}

TEST_F(Test262Parser, FailRejected) {
  if (!haveCorpus()) return;
  checkFolder("fail", false);
}

// Early errors are reported only: the figure shows how many the parser catches.
TEST_F(Test262Parser, EarlyReported) {
  if (!haveCorpus()) return;
  std::vector<std::string> names = listFolder(root_, "early");
  size_t rejected = 0;
  for (const std::string &name : names)
    rejected += !parse(slurp(root_ / "early" / name)).accepted;
  std::printf("early: %zu of %zu rejected (not required)\n", rejected, names.size());
}

} // namespace
