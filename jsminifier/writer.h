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
    if (out_ == &own_) handOver();
    if (needsSpace_ || spaceBefore_ != 0) writeSeparatingSpace(b);
    prevStart_ = out_->size();
    prevLen_ = b.size();
    out_->append(b.data(), b.size());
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
  /// A byte that does not count as text: a requested space or a ";" between statements.
  void putByte(char c) { out_->push_back(c); }
  /// The space the pending requests ask for before `b`, if `b` needs it.
  void writeSeparatingSpace(std::string_view b);
  /// Hands what precedes the last text to a sink that is not in memory.
  void handOver();
  /// The last text; empty at the start.
  std::string_view prev() const { return std::string_view(out_->data() + prevStart_, prevLen_); }

  lexbase::ByteWriter &w_;
  // Where the output goes: the sink's own string when it is in memory, else `own_`, from which
  // each text is handed to the sink as the next one comes. The last text is read back from
  // there, since what follows it depends on its bytes.
  std::string own_;
  std::string *out_;
  size_t prevStart_ = 0;
  size_t prevLen_ = 0;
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
