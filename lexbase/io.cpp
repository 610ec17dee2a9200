/*
 * Serves borrowed bytes piecewise, advancing a position, or whole, ignoring that position.
 */
#include "lexbase/io.h"

#include <algorithm>
#include <cstring>

namespace lexbase {

ReadResult Reader::Read(std::span<char> dst) {
  // Tested before the end, so an empty `dst` yields no `ErrEOF` even when nothing is left.
  if (dst.empty()) {
    return {0, nullptr};
  }
  if (pos_ >= buf_.size()) {
    return {0, ErrEOF};
  }
  size_t n = std::min(dst.size(), buf_.size() - pos_);
  const char *src = buf_.data() + pos_;
  if (dst.data() != src) {
    std::memmove(dst.data(), src, n);
  }
  pos_ += n;
  return {n, nullptr};
}

bool Reader::HandOver(std::string_view *bytes, bool *terminated) const {
  *bytes = buf_;
  *terminated = terminated_;
  return true;
}

} // namespace lexbase
