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
  /// `w` must outlive the writer. Its results are not checked while writing; a failing sink
  /// reports its error again on the zero-length write of `finish`.
  explicit writer(lexbase::ByteWriter &w) : w_(w) {}
  writer(const writer &) = delete;
  writer &operator=(const writer &) = delete;

  // -------------------------------------------------------------------------------------------
  // Text

  /// Writes `b` (not empty), preceded by one space when a pending request needs it. Clears
  /// the space requests and what the next expression opens; a pending ";" stays pending.
  void write(std::string_view b);
  /// Writes the text of the operator `op`, binary, prefix or postfix, with what keeps it apart
  /// from its neighbours: a space before ">" after "-", a space before and after a word
  /// operator (`in`, `typeof`) where a name touches it, and a space before a following text
  /// that would merge with it (`a+ +b`, `a/ /re/`, `<! --b`). Returns whether `op` is a "!"
  /// written just after "<", where a following "--" is kept from forming "<!--".
  bool writeOperator(jssyntax::TokenType op);
  /// Writes a regular-expression literal, after a space where it would follow "<" with
  /// "/script".
  void writeRegExp(std::string_view b);
  /// Writes the "." of a member access; two after a number written as digits alone, whose
  /// decimal point the first one would be.
  void writeDot();
  /// Writes the "{" that opens a statement list or a class body; no ";" is due before the
  /// first statement in it.
  void openBlock();
  /// Writes the "}" that closes a statement list or a class body, which needs no ";" before
  /// it: a pending one is dropped.
  void closeBlock();
  /// Writes ";" as a statement of its own, in a body position that must not stay empty.
  void writeEmptyStmt();

  // -------------------------------------------------------------------------------------------
  // Separation requests

  /// Writes one space now when the last text could merge with a following identifier
  /// character: it ends in one, or it is a regular-expression literal (or "/=") whose flags
  /// would take the next word in. Used before the keywords "in", "of" and "instanceof".
  void writeSpaceAfterIdent();
  /// Requests a space before the next text if it begins with `c`.
  void writeSpaceBefore(char c) { spaceBefore_ = c; }
  /// Requests a space before the next text if it begins with an identifier character.
  void writeSpaceBeforeIdent() { needsSpace_ = true; }
  /// Records that the statement just written needs a ";" before any following statement.
  void requireSemicolon() { needsSemicolon_ = true; }
  /// Writes the pending ";", if any. The last text and a request for a space before a given
  /// byte stay as they are; a request for a space before a name is dropped.
  void writeSemicolon();

  // -------------------------------------------------------------------------------------------
  // What the next expression opens

  /// Announces that the next expression opens `e`, or lifts that with `expectAny`. The next
  /// text written ends it.
  void expect(expectExpr e) { expect_ = e; }
  /// What the next expression opens; `expectAny` once any text was written since `expect`.
  expectExpr expected() const { return expect_; }

  // -------------------------------------------------------------------------------------------
  // End

  /// Ends the output: a pending ";" is dropped, since nothing follows the last statement, and
  /// the sink is asked for its error with a write of zero bytes.
  lexbase::Err finish();

  /// Reusable buffer for rewriting a literal before it is written, so that no token allocates
  /// once its capacity has settled. Text from it may be passed to `write`, which keeps a copy
  /// of it, as the buffer is rewritten for the next literal.
  std::string &scratch() { return scratch_; }

private:
  lexbase::ByteWriter &w_;
  // The text of the last `write`; empty at the start. A copy in `prevCopy_` when the text
  // came from `scratch_`; otherwise a view of text that stays put (input, arena, constants).
  std::string_view prev_;
  std::string prevCopy_;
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
