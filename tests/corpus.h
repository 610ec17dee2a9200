#pragma once
// Where scripts/fetch-corpus.sh installs the pinned npm packages that tests and benchmarks
// read, and a whole-file reader for them. Header-only: shared by test and benchmark programs.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace corpus {

/// $YASUO_CORPUS, else $YASUO_CACHE/corpus, else ~/.cache/yasuo/corpus.
inline std::string Dir() {
  if (const char *d = std::getenv("YASUO_CORPUS"); d != nullptr && *d != 0) return d;
  if (const char *d = std::getenv("YASUO_CACHE"); d != nullptr && *d != 0)
    return std::string(d) + "/corpus";
  const char *home = std::getenv("HOME");
  return std::string(home != nullptr ? home : ".") + "/.cache/yasuo/corpus";
}

/// Appends the whole file at `path` to `out`; false when it cannot be opened.
inline bool ReadFile(const std::string &path, std::string *out) {
  FILE *f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    out->append(buf, n);
  std::fclose(f);
  return true;
}

} // namespace corpus
