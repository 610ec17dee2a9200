#pragma once
// Byte sources and sinks: the reader and writer a minifier is given.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "lexbase/errors.h"

namespace lexbase {

struct ReadResult {
  size_t n = 0;
  Err err;
};

/// A byte source.
class ByteReader {
public:
  virtual ~ByteReader() = default;
  /// Reads up to `dst.size()` bytes. At the end it returns 0 bytes and `ErrEOF`.
  virtual ReadResult Read(std::span<char> dst) = 0;
  /// Sources that hold all their bytes in memory hand them over, so that `Input` can borrow
  /// them instead of reading a copy. `terminated` tells whether a readable 0 byte follows the
  /// view in memory (as it does after the bytes of a std::string), so no copy is needed at all.
  virtual bool HandOver(std::string_view *bytes, bool *terminated) const {
    (void)bytes;
    (void)terminated;
    return false;
  }
};

/// A byte sink.
class ByteWriter {
public:
  virtual ~ByteWriter() = default;
  /// Writes all of `b` or returns the error that stopped it. A write of 0 bytes reports any
  /// earlier error of the sink.
  virtual Err Write(std::string_view b) = 0;
  /// The string that holds what was written, for a sink that is nothing more (whose writes
  /// cannot fail); a writer may then append to it directly. Null for any other sink.
  virtual std::string *InMemoryBytes() { return nullptr; }
};

/// A reader over borrowed bytes that can hand them over whole.
class Reader final : public ByteReader {
public:
  /// Borrows `buf`; the caller keeps it alive.
  explicit Reader(std::string_view buf) : buf_(buf) {}
  /// Borrows `buf`, which the caller keeps alive; `terminated` tells that a readable 0 byte
  /// follows it in memory, as one does after a file mapped whole.
  Reader(std::string_view buf, bool terminated) : buf_(buf), terminated_(terminated) {}
  /// Borrows the bytes of `s`, which are followed by a 0 byte.
  explicit Reader(const std::string &s) : buf_(s), terminated_(true) {}
  /// Borrows a 0-terminated text such as a string literal (without the 0).
  explicit Reader(const char *s) : buf_(s), terminated_(true) {}
  /// A temporary string would be gone before its bytes are read.
  explicit Reader(std::string &&) = delete;

  ReadResult Read(std::span<char> dst) override;
  bool HandOver(std::string_view *bytes, bool *terminated) const override;
  /// All of the bytes, regardless of the read position.
  std::string_view Bytes() const { return buf_; }
  /// The number of bytes, regardless of the read position.
  size_t Len() const { return buf_.size(); }

private:
  std::string_view buf_;
  size_t pos_ = 0;
  bool terminated_ = false;
};

/// A reader at position 0 over `buf`.
inline Reader NewReader(std::string_view buf) {
  return Reader(buf);
}

/// A growable in-memory byte sink.
class Buffer final : public ByteWriter {
public:
  /// Makes room for `n` bytes in all, so that writing up to that much copies nothing again.
  /// The room is not filled in, so memory the system hands out is only taken when written.
  void Reserve(size_t n) { bytes_.reserve(n); }
  Err Write(std::string_view b) override {
    bytes_.append(b);
    return nullptr;
  }
  std::string *InMemoryBytes() override { return &bytes_; }
  const std::string &Bytes() const { return bytes_; }
  std::string &Bytes() { return bytes_; }

private:
  std::string bytes_;
};

} // namespace lexbase
