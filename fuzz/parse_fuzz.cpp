// Fuzz target: parses arbitrary bytes as the minifier does (while loops turned into for loops)
// and renders the tree it gets. Parsing may fail, but it must never crash, hang, read out of
// bounds or run into undefined behaviour. The same entry point replays the inputs of
// regressions/ in the unit tests.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "jssyntax/parser.h"
#include "lexbase/input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  lexbase::Input in =
      lexbase::NewInputBytes(std::string_view(reinterpret_cast<const char *>(data), size));
  auto result = jssyntax::Parse(in, jssyntax::Options{.WhileToFor = true});
  if (result.Err == nullptr) {
    std::string text = result.Tree->String();
    (void)text;
  } else {
    std::string text = result.Err->Text();
    (void)text;
  }
  return 0;
}
