#pragma once
// The whole text a lexer scans, in memory, followed by one 0 byte as end marker.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lexbase/errors.h"
#include "lexbase/io.h"
#include "lexbase/utf8.h"

namespace lexbase {

/// The text to scan plus a cursor (`pos`) and the start of the current lexeme (`start`).
/// Invariant: `buf_[len_]` is 0 and readable. Scanners stop on a 0 byte and only then ask
/// `Err()` whether it is the end or a NUL inside the text. Lexemes are views into the buffer,
/// which must outlive them. Movable, not copyable.
class Input {
public:
  /// An empty input.
  Input();
  Input(Input &&) noexcept;
  Input &operator=(Input &&) noexcept;
  Input(const Input &) = delete;
  Input &operator=(const Input &) = delete;

  /// Peeks at the byte `pos` bytes from the current position (`pos` may be negative).
  uint8_t Peek(ptrdiff_t pos) const { return static_cast<uint8_t>(buf_[pos_ + pos]); }
  /// Decodes, without validating, the UTF-8 character at the current position plus `pos`.
  Rune PeekRune(ptrdiff_t pos) const;
  /// The read error if any, else `ErrEOF` when the current position plus `pos` is at or past
  /// the end of the text, else none.
  lexbase::Err PeekErr(ptrdiff_t pos) const;
  lexbase::Err Err() const { return PeekErr(0); }

  void Move(ptrdiff_t n) { pos_ += n; }
  void MoveRune() { pos_ += PeekRune(0).n; }
  /// Sets the position to the lexeme start plus `pos`.
  void Rewind(ptrdiff_t pos) { pos_ = start_ + pos; }
  /// The length of the current lexeme.
  ptrdiff_t Pos() const { return pos_ - start_; }
  /// The absolute byte position.
  ptrdiff_t Offset() const { return pos_; }
  void Skip() { start_ = pos_; }
  /// Sets the position to the absolute `offset` and leaves the lexeme start where it was: for
  /// a scanner that keeps its own offsets and takes its tokens' texts from `Bytes()`. Before
  /// it reads a lexeme through `Shift` again, it starts one with `Skip`.
  void MoveTo(ptrdiff_t offset) { pos_ = offset; }
  std::string_view Lexeme() const { return std::string_view(buf_ + start_, pos_ - start_); }
  std::string_view Shift() {
    std::string_view b = Lexeme();
    start_ = pos_;
    return b;
  }
  /// The text without the end marker.
  std::string_view Bytes() const { return std::string_view(buf_, len_); }

private:
  friend Input NewInput(ByteReader *r);
  friend Input NewInputBytes(std::string_view b);
  friend Input NewInputBorrowed(std::string_view b);

  const char *buf_; // text followed by the end marker
  ptrdiff_t pos_ = 0;
  ptrdiff_t len_ = 0; // length of the text, without the marker
  ptrdiff_t start_ = 0;
  lexbase::Err err_;              // the read error that ended filling the buffer
  std::unique_ptr<char[]> owned_; // set when the text had to be copied
};

/// An input over all of `r`'s bytes (none: an empty input). Bytes handed over by the reader
/// are borrowed and must outlive the input; they are copied only when no 0 byte follows them.
/// A failed read gives an empty input whose `Err()` is the read error.
Input NewInput(ByteReader *r);
/// An input over a copy of `b` followed by the end marker.
Input NewInputBytes(std::string_view b);
/// An input that borrows `b`, which must be followed in memory by a readable 0 byte.
Input NewInputBorrowed(std::string_view b);

/// A copy of `src` that does not refer to the input.
std::string Copy(std::string_view src);

} // namespace lexbase
