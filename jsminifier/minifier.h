#pragma once
// The JavaScript minifier: its options and the entry the registry calls.

#include <cstdint>

#include "lexbase/errors.h"
#include "lexbase/io.h"
#include "lexbase/mediatype.h"
#include "registry/registry.h"

namespace jsminifier {

/// The registry entry for "text/javascript": minifies `r` into `w` with default options.
lexbase::Err Minify(registry::M &m, lexbase::ByteWriter &w, lexbase::ByteReader &r,
                    const lexbase::Params *params);

/// The options of a minification. Every field's zero value is the program's default. A plain
/// record: the registry holds the function `Minify`, which runs one with default options.
struct Minifier {
  /// Significant digits kept by number shortening; 0 keeps all.
  int64_t Precision = 0;
  /// No variable is renamed.
  bool KeepVarNames = false;
  /// New names come from the alphabetic alphabet instead of the frequency-ordered one.
  bool useAlphabetVarNames = false;
  /// The ECMAScript edition year the output may rely on; 0 means the newest.
  int64_t Version = 0;

  /// Parses all of `r`, rewrites the tree and writes the shortest equivalent program to `w`.
  /// Returns the syntax error (nothing is written then), or the error the sink reports for a
  /// final write of zero bytes. `params` may set "inline" to "1" for inline-script mode.
  lexbase::Err Minify(registry::M &m, lexbase::ByteWriter &w, lexbase::ByteReader &r,
                      const lexbase::Params *params) const;

  /// Whether the output may use a feature of ECMAScript edition `version` (a year).
  bool minVersion(int64_t version) const { return Version == 0 || version <= Version; }
};

} // namespace jsminifier
