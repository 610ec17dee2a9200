/*
 * Splits a media type from its parameters, then finds and runs the minifier for it. The exact
 * table is tried first, then the patterns in order, and ErrNotExist is the answer when both miss.
 * Lookups share the mutex that AddFunc takes exclusively.
 */
#include "registry/registry.h"

#include <cstdio>
#include <mutex>

namespace registry {

const lexbase::Err ErrNotExist = lexbase::NewTextError("minifier does not exist for mimetype");

void Warning(std::string_view text) {
  std::string entry = "WARNING: ";
  entry.append(text);
  // The prefix keeps `entry` non-empty, so back() is valid even for empty text.
  if (entry.back() != '\n') {
    entry.push_back('\n');
  }
  std::fwrite(entry.data(), 1, entry.size(), stderr);
}

void M::AddFunc(std::string_view mimetype, MinifierFunc minifier) {
  // Built before locking, so the exclusive section covers little more than the table update.
  auto entry = std::make_shared<MinifierFunc>(std::move(minifier));
  std::unique_lock lock(mutex);
  literal.insert_or_assign(std::string(mimetype), std::move(entry));
}

lexbase::Err M::Minify(std::string_view mediatype, lexbase::ByteWriter &w, lexbase::ByteReader &r) {
  lexbase::MediatypeResult split = lexbase::Mediatype(mediatype);
  // Points into the local `split`, so a minifier that needs the parameters after it returns must
  // copy them.
  const lexbase::Params *params = split.params ? &*split.params : nullptr;
  return MinifyMimetype(split.mimetype, w, r, params);
}

lexbase::Err M::MinifyMimetype(std::string_view mimetype, lexbase::ByteWriter &w,
                               lexbase::ByteReader &r, const lexbase::Params *params) {
  // Held for the whole run of the minifier, so that a registration cannot swap the entry
  // out from under it.
  std::shared_lock lock(mutex);
  if (auto it = literal.find(mimetype); it != literal.end()) {
    return it->second->Minify(*this, w, r, params);
  }
  for (patternMinifier &p : pattern) {
    if (std::regex_search(mimetype.begin(), mimetype.end(), p.pattern)) {
      return p.Minify(*this, w, r, params);
    }
  }
  return ErrNotExist;
}

} // namespace registry
