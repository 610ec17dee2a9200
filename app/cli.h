#pragma once
// The command-line front end: one argument, the path of a JavaScript file, becomes a
// minified copy of that file written beside it.

#include <ctime>
#include <string>
#include <string_view>

#include "lexbase/errors.h"
#include "registry/registry.h"

namespace app {

/// The media type the JavaScript minifier is registered and asked for under.
inline constexpr std::string_view kMimetype = "text/javascript";

/// Where the minified copy of `filepath` goes: "min.js" appended, then every non-overlapping
/// "jsmin", scanning from the left, replaced by "min" (a.js gives a.min.js). Directory parts
/// are rewritten too: jsmin/a.js gives min/a.min.js.
std::string OutputPath(std::string_view filepath);

/// The fatal log entry for a failure with text `text` at local time `at`:
/// "YYYY/MM/DD hh:mm:ss 压缩失败: <text>", ending with exactly the newline it is given or one
/// added.
std::string FatalEntry(std::string_view text, const std::tm &at);

/// Reads `filepath`, minifies it with `m` and writes the result to `OutputPath(filepath)`.
/// Nothing is written unless minification succeeded.
lexbase::Err MinifyFile(registry::M &m, const std::string &filepath);

/// The whole program; returns the process exit status.
int Run(int argc, char **argv);

} // namespace app
