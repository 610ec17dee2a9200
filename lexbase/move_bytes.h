#pragma once
// Moving a few bytes without a library call.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lexbase {

/// Moves `n` bytes from `src` to `dst`, which may overlap. Tokens and numbers are short, and a
/// call to `memmove` would cost more than the move: up to 16 bytes are moved by loads that all
/// come before the stores and stay within the `n` bytes of both sides.
inline void MoveBytes(char *dst, const char *src, size_t n) {
  if (n < 4) {
    if (n != 0) {
      char a = src[0], b = src[n / 2], c = src[n - 1];
      dst[0] = a;
      dst[n / 2] = b;
      dst[n - 1] = c;
    }
  } else if (n < 8) {
    uint32_t head, tail;
    std::memcpy(&head, src, 4);
    std::memcpy(&tail, src + n - 4, 4);
    std::memcpy(dst, &head, 4);
    std::memcpy(dst + n - 4, &tail, 4);
  } else if (n <= 16) {
    uint64_t head, tail;
    std::memcpy(&head, src, 8);
    std::memcpy(&tail, src + n - 8, 8);
    std::memcpy(dst, &head, 8);
    std::memcpy(dst + n - 8, &tail, 8);
  } else {
    std::memmove(dst, src, n);
  }
}

} // namespace lexbase
