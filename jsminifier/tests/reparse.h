#pragma once
// A check for the writers' tests: the text they produce must parse again.

#include <gtest/gtest.h>

#include <string_view>

#include "jssyntax/parser.h"
#include "lexbase/input.h"

namespace jsminifier {

/// Success when `out` parses as JavaScript with the options the minifier parses its own input
/// with (`inlineMode` for an inline script); otherwise a failure that shows the text and the
/// syntax error.
inline ::testing::AssertionResult Reparses(std::string_view out, bool inlineMode = false) {
  lexbase::Input in = lexbase::NewInputBytes(out);
  jssyntax::Options opts;
  opts.WhileToFor = true;
  opts.Inline = inlineMode;
  jssyntax::ParseResult parsed = jssyntax::Parse(in, opts);
  if (parsed.Err)
    return ::testing::AssertionFailure() << "the output does not parse again: " << out << "\n"
                                         << parsed.Err->Text();
  return ::testing::AssertionSuccess();
}

} // namespace jsminifier
