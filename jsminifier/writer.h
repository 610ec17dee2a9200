#pragma once
// The output writer: the one way minified text leaves the minifier.
//
// The emitters never write a space or a ";" of their own accord, nor look at what was written
// before. They ask: for a text, an operator, a regular expression or a member dot, and for a
// space or a ";" should the next text need one. The writer turns a pending request into a byte
// only when the next text actually needs it, and it alone keeps tokens that would run together
// apart (`a- -b`, `a/ /re/`) and keeps `-->`, `<!--` and `</script`, which end or comment out an
// inline script, from forming.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "jssyntax/token.h"
#include "lexbase/errors.h"
#include "lexbase/io.h"

namespace jsminifier {

/// What the next expression opens. Every `write` resets it, so a value other than
/// `expectAny` means nothing of that expression has been written yet.
enum expectExpr : int64_t {
  expectAny,      ///< no constraint
  expectExprStmt, ///< the start of an expression statement
  expectExprBody, ///< the whole body of an arrow function
};

/// Whether `b` begins with "/script" in any letter case. A regular-expression literal that
/// does must not follow a "<" directly: HTML ends a script element at "</script" whatever the
/// case of its letters.
bool startsWithScriptClose(std::string_view b);

/// Writes minified text to a sink, deciding the spaces and semicolons between texts from the
/// last text written and the pending requests. All of its state is its own.
class writer {
public:
  explicit writer(lexbase::ByteWriter &w);
  writer(const writer &) = delete;
  writer &operator=(const writer &) = delete;

  // -------------------------------------------------------------------------------------------
  // Text

  void write(std::string_view b) {
    // Room for the text and a space before it.
    if (!inMemory_ || cap_ - len_ <= b.size()) makeRoom(b.size() + 1);
    if (needsSpace_ || spaceBefore_ != 0) writeSeparatingSpace(b);
    prevStart_ = len_;
    copyBytes(buf_.get() + len_, b.data(), b.size());
    len_ += b.size();
    prevLen_ = b.size();
    needsSpace_ = false;
    expect_ = expectAny;
    spaceBefore_ = 0;
  }
  bool writeOperator(jssyntax::TokenType op);
  void writeRegExp(std::string_view b);
  void writeDot();
  void openBlock();
  void closeBlock();
  void writeEmptyStmt();

  // -------------------------------------------------------------------------------------------
  // Separation requests

  void writeSpaceAfterIdent();
  void writeSpaceBefore(char c) { spaceBefore_ = c; }
  void writeSpaceBeforeIdent() { needsSpace_ = true; }
  void requireSemicolon() { needsSemicolon_ = true; }
  void writeSemicolon() {
    if (!needsSemicolon_) return;
    putByte(';');
    needsSemicolon_ = false;
    needsSpace_ = false;
  }

  // -------------------------------------------------------------------------------------------
  // What the next expression opens

  void expect(expectExpr e) { expect_ = e; }
  expectExpr expected() const { return expect_; }

  // -------------------------------------------------------------------------------------------
  // End

  lexbase::Err finish();

  std::string &scratch() { return scratch_; }

private:
  /// Copies `n` bytes without a library call for the short texts that make up most output.
  /// Reads and writes only the `n` bytes (the source may end right before unmapped memory).
  static void copyBytes(char *dst, const char *src, size_t n) {
    if (n > 16) {
      std::memcpy(dst, src, n);
    } else if (n >= 8) {
      uint64_t a, b;
      std::memcpy(&a, src, 8);
      std::memcpy(&b, src + n - 8, 8);
      std::memcpy(dst, &a, 8);
      std::memcpy(dst + n - 8, &b, 8);
    } else if (n >= 4) {
      uint32_t a, b;
      std::memcpy(&a, src, 4);
      std::memcpy(&b, src + n - 4, 4);
      std::memcpy(dst, &a, 4);
      std::memcpy(dst + n - 4, &b, 4);
    } else if (n > 0) {
      char a = src[0], b = src[n / 2], c = src[n - 1];
      dst[0] = a;
      dst[n / 2] = b;
      dst[n - 1] = c;
    }
  }
  /// A byte that does not count as text: a requested space or a ";" between statements.
  void putByte(char c) {
    if (!inMemory_ || len_ == cap_) makeRoom(1);
    buf_[len_++] = c;
  }
  /// The space the pending requests ask for before `b`, if `b` needs it. Room for it is
  /// already made.
  void writeSeparatingSpace(std::string_view b);
  /// Hands what precedes the last text to the sink, and makes room for `n` more bytes.
  void makeRoom(size_t n);
  /// The last text; empty at the start.
  std::string_view prev() const { return std::string_view(buf_.get() + prevStart_, prevLen_); }

  lexbase::ByteWriter &w_;
  // Output not yet handed to the sink. An in-memory sink gets it in large pieces; any other sink
  // gets each text as the next one comes, as if written straight through. The last text stays
  // here after a hand-over, since what follows it depends on its bytes.
  std::unique_ptr<char[]> buf_;
  size_t len_ = 0;
  size_t cap_ = 0;
  size_t prevStart_ = 0;
  size_t prevLen_ = 0;
  bool inMemory_ = false;
  lexbase::Err err_; // the first error of a hand-over
  std::string scratch_;
  // The statement just written must be separated from a following statement by ";".
  bool needsSemicolon_ = false;
  // The next text needs a space before it if it begins with an identifier character.
  bool needsSpace_ = false;
  // When not 0, the next text needs a space before it if its first byte is this one.
  char spaceBefore_ = 0;
  expectExpr expect_ = expectAny;
};

} // namespace jsminifier
