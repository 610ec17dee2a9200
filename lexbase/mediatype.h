#pragma once
// Media-type splitting and integer helpers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lexbase {

using Params = std::unordered_map<std::string, std::string>;

struct MediatypeResult {
  std::string_view mimetype;    // a sub-range of the argument
  std::optional<Params> params; // absent when there are no parameters
};

/// Splits a media-type text such as "text/html; charset=utf-8" into the bare media type and
/// its parameters. Only the space byte counts as white space; nothing is case-folded.
MediatypeResult Mediatype(std::string_view b);

struct ParseIntResult {
  int64_t value;
  size_t n; // bytes consumed; 0 means no integer was read (or it overflowed)
};

/// Reads an optionally signed decimal integer from the front of `b`.
ParseIntResult ParseInt(std::string_view b);
/// Number of decimal digits of `i`, 1 to 20.
int LenUint(uint64_t i);
/// Number of decimal digits of the magnitude of `i`, 1 to 19.
int LenInt(int64_t i);

} // namespace lexbase
