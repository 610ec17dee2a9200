// Fuzz target: whatever the minifier accepts, it must accept again once minified, and the
// second output must be no longer than the first. Rejecting an input is fine; crashing,
// hanging, reading out of bounds or undefined behaviour is not (the sanitizers report those).
// The same check replays the inputs of minify_regressions/ in the tests.
//
// A campaign can look past a known fault with MINIFY_FUZZ_LOOK_PAST, a comma-separated list:
//   growth        a second output longer than the first passes;
//   invalid-utf8  inputs that are not valid UTF-8 are skipped.

#include "fuzz/minify_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "jsminifier/minifier.h"
#include "lexbase/io.h"
#include "registry/registry.h"

namespace yasuofuzz {

namespace {

/// Minifies `input` into `out`; returns the error text, empty on success.
std::string minify(registry::M &m, std::string_view input, std::string *out) {
  lexbase::Reader r(input);
  lexbase::Buffer w;
  if (lexbase::Err err = jsminifier::Minify(m, w, r, nullptr)) {
    return err->Text();
  }
  *out = w.Bytes();
  return "";
}

} // namespace

std::string CheckMinify(std::string_view input, bool allowGrowth) {
  registry::M m = registry::New();
  std::string first;
  if (!minify(m, input, &first).empty()) {
    return "";
  }
  std::string second;
  std::string err = minify(m, first, &second);
  if (!err.empty()) {
    return "the output is rejected: " + err + "\noutput: " + first;
  }
  if (second.size() > first.size() && !allowGrowth) {
    return "minifying the output again makes it longer (" + std::to_string(first.size()) +
           " then " + std::to_string(second.size()) + " bytes)\nfirst:  " + first +
           "\nsecond: " + second;
  }
  return "";
}

} // namespace yasuofuzz

namespace {

bool lookPast(std::string_view what) {
  static const std::string list = [] {
    const char *v = std::getenv("MINIFY_FUZZ_LOOK_PAST");
    return std::string(",").append(v != nullptr ? v : "").append(",");
  }();
  return list.find(std::string(",").append(what).append(",")) != std::string::npos;
}

/// Whether `s` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool validUTF8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t min;
    uint32_t cp;
    if (c < 0x80) {
      i++;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3, min = 0x10000, cp = c & 0x07;
    } else {
      return false;
    }
    if (s.size() - i <= n) {
      return false;
    }
    for (size_t k = 1; k <= n; k++) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) {
        return false;
      }
      cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += n + 1;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string_view input(reinterpret_cast<const char *>(data), size);
  if (lookPast("invalid-utf8") && !validUTF8(input)) {
    return 0;
  }
  std::string fault = yasuofuzz::CheckMinify(input, lookPast("growth"));
  if (!fault.empty()) {
    std::fprintf(stderr, "minify_fuzz: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
