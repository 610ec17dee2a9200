#pragma once
// The minifier registry: maps media types to minifiers and runs the right one for a request.

#include <functional>
#include <memory>
#include <regex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "lexbase/errors.h"
#include "lexbase/io.h"
#include "lexbase/mediatype.h"

namespace registry {

class M;

/// Returned when no minifier is registered for a media type. Callers recognise it by
/// comparing the pointer itself, never its text.
extern const lexbase::Err ErrNotExist;

/// Writes one "WARNING: " entry to standard error, with a newline unless `text` ends in one.
/// No date or time is added.
void Warning(std::string_view text);

/// What every minifier offers. `params` are the media-type parameters, nullptr when the
/// media type had none.
class Minifier {
public:
  virtual ~Minifier() = default;
  virtual lexbase::Err Minify(M &m, lexbase::ByteWriter &w, lexbase::ByteReader &r,
                              const lexbase::Params *params) = 0;
};

/// A plain function adapted to `Minifier`: `Minify` calls it with the same arguments and
/// returns its result unchanged.
class MinifierFunc final : public Minifier {
public:
  using Func = std::function<lexbase::Err(M &, lexbase::ByteWriter &, lexbase::ByteReader &,
                                          const lexbase::Params *)>;

  /// Takes any callable of the `Minify` signature: a function, or a lambda in tests.
  template <typename F>
  requires std::is_invocable_r_v<lexbase::Err, F &, M &, lexbase::ByteWriter &,
                                 lexbase::ByteReader &, const lexbase::Params *>
  MinifierFunc(F f) : f_(std::move(f)) {}
  lexbase::Err Minify(M &m, lexbase::ByteWriter &w, lexbase::ByteReader &r,
                      const lexbase::Params *params) override {
    return f_(m, w, r, params);
  }

private:
  Func f_;
};

/// A fallback entry: `Minifier` runs for every media type in which `pattern` is found
/// somewhere (an unanchored search; a pattern anchors itself when it needs to).
class patternMinifier final : public Minifier {
public:
  patternMinifier(std::regex p, std::shared_ptr<registry::Minifier> minifier)
      : pattern(std::move(p)), Minifier(std::move(minifier)) {}

  lexbase::Err Minify(M &m, lexbase::ByteWriter &w, lexbase::ByteReader &r,
                      const lexbase::Params *params) override {
    return Minifier->Minify(m, w, r, params);
  }

  std::regex pattern;
  std::shared_ptr<registry::Minifier> Minifier;
};

/// The registry. Register with `AddFunc` first, then run any number of minifications, also
/// from several threads at once: each holds the read side of the lock while its minifier
/// runs, so a registration waits for the running minifications to return. A minifier must
/// therefore never register on the registry that runs it.
class M {
public:
  /// Stores `minifier` for exactly `mimetype`, replacing an earlier entry for the same text.
  void AddFunc(std::string_view mimetype, MinifierFunc minifier);

  /// Splits `mediatype` into media type and parameters and runs the minifier registered for
  /// it. A minifier's error comes back exactly as the minifier produced it.
  lexbase::Err Minify(std::string_view mediatype, lexbase::ByteWriter &w, lexbase::ByteReader &r);

  /// Runs the minifier for the bare media type `mimetype`: the exact, case-sensitive entry,
  /// else the first pattern entry that matches, else `ErrNotExist` without touching `w` or
  /// `r`.
  lexbase::Err MinifyMimetype(std::string_view mimetype, lexbase::ByteWriter &w,
                              lexbase::ByteReader &r, const lexbase::Params *params);

private:
  friend struct MTestPeer;

  // Hashes std::string and std::string_view alike, so that lookups need no copy of the key.
  struct textHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  /// Guards `literal` and `pattern`.
  mutable std::shared_mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<Minifier>, textHash, std::equal_to<>> literal;
  /// Tried in order after `literal`; nothing in this program adds to it.
  std::vector<patternMinifier> pattern;
};

/// A new, empty registry.
inline M New() {
  return M();
}

} // namespace registry
