#pragma once
// The output writer: the one way minified text leaves the minifier.
//
// The emitters never write a space or a ";" of their own accord, nor look at what was written
// before. They ask: for a text, an operator, a regular expression or a member dot, and for a
// space or a ";" should the next text need one. The writer turns a pending request into a byte
// only when the next text actually needs it, and it alone keeps tokens that would run together
// apart (`a- -b`, `a/ /re/`) and keeps `-->`, `<!--` and `</script`, which end or comment out an
// inline script, from forming.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "jssyntax/token.h"
#include "lexbase/errors.h"
#include "lexbase/io.h"
#include "lexbase/move_bytes.h"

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
  /// Leaves what was written in an in-memory sink, also without `finish`.
  ~writer();
  writer(const writer &) = delete;
  writer &operator=(const writer &) = delete;

  // -------------------------------------------------------------------------------------------
  // Text

  void write(std::string_view b) {
    const size_t n = b.size();
    // What could need a call goes out of line, so that the common write needs no registers
    // saved around one.
    if (pending_ != 0 || static_cast<size_t>(end_ - cur_) < n) return writeSlow(b);
    place(cur_, b);
  }
  /// Writes "," and then the text `b`, as `write(",")` and `write(b)` would, with one test
  /// of the pending requests and the room: list items take it, arrays of numbers most.
  void writeCommaAnd(std::string_view b) {
    const size_t n = b.size();
    if (pending_ != 0 || static_cast<size_t>(end_ - cur_) <= n) {
      write(std::string_view(",", 1));
      return write(b);
    }
    *cur_ = ',';
    place(cur_ + 1, b);
  }
  /// Writes the operator `op` and asks for the space its text needs before what follows.
  /// Returns whether the operand of a "!" must be written as it is: the "!" follows "<" and
  /// is kept from forming "<!--" by a space before a "-".
  bool writeOperator(jssyntax::TokenType op) {
    const operatorForm &f = operatorForms[operatorSlot(op)];
    if (f.guarded) return writeGuardedOperator(op);
    write(std::string_view(f.text, f.size));
    // `write` leaves no request pending: the operator's own is the only one.
    pending_ = f.request;
    return false;
  }
  void writeRegExp(std::string_view b);
  void writeDot() {
    // Only after a text that begins with a digit may the dot be read as a decimal point.
    if (prevLen_ != 0 && *prev_ >= '0' && *prev_ <= '9')
      return writeDotAfterDigit();
    write(std::string_view(".", 1));
  }
  /// Writes a member dot and then the name `b`, as `writeDot()` and `write(b)` would, with one
  /// test of the pending requests, the room and the text before: every `a.b` takes it.
  void writeDotAnd(std::string_view b) {
    const size_t n = b.size();
    if (pending_ != 0 || static_cast<size_t>(end_ - cur_) <= n ||
        (prevLen_ != 0 && *prev_ >= '0' && *prev_ <= '9')) {
      writeDot();
      return write(b);
    }
    *cur_ = '.';
    place(cur_ + 1, b);
  }
  void openBlock() {
    write(std::string_view("{", 1));
    needsSemicolon_ = false;
  }
  void closeBlock() {
    write(std::string_view("}", 1));
    needsSemicolon_ = false;
  }
  void writeEmptyStmt();

  // -------------------------------------------------------------------------------------------
  // Separation requests

  void writeSpaceAfterIdent();
  void writeSpaceBefore(char c) {
    pending_ = static_cast<uint16_t>((pending_ & kNeedsSpace) | static_cast<uint8_t>(c));
  }
  void writeSpaceBeforeIdent() { pending_ |= kNeedsSpace; }
  void requireSemicolon() { needsSemicolon_ = true; }
  void writeSemicolon() {
    if (!needsSemicolon_) return;
    putByte(';');
    needsSemicolon_ = false;
    pending_ &= static_cast<uint16_t>(~kNeedsSpace);
  }

  // -------------------------------------------------------------------------------------------
  // What the next expression opens

  void expect(expectExpr e) {
    expect_ = e;
    expectAt_ = cur_;
  }
  /// The value given to `expect` while nothing was written since; `expectAny` after a write.
  /// Told from the write position, so that a write needs no store of its own for it.
  expectExpr expected() const { return cur_ == expectAt_ ? expect_ : expectAny; }

  // -------------------------------------------------------------------------------------------
  // End

  /// Puts everything written into the sink (before it, an in-memory sink may lag behind) and
  /// reports the first error the sink gave.
  lexbase::Err finish();

  std::string &scratch() { return scratch_; }

private:
  /// Copies `b` to `dst`, inside the room, and makes it the last text.
  void place(char *dst, std::string_view b) {
    prev_ = dst;
    prevLen_ = b.size();
    cur_ = dst + b.size();
    lexbase::MoveBytes(dst, b.data(), b.size());
  }

  /// `pending_` holds the byte of `writeSpaceBefore` in its low 8 bits (0 for none) and
  /// `kNeedsSpace` for `writeSpaceBeforeIdent`, so that a write tests both at once.
  static constexpr uint16_t kNeedsSpace = 0x100;

  /// How `writeOperator` writes an operator, so that the common ones take a table read: its
  /// text and the space request it leaves (a `pending_` value). `guarded` sends the operators
  /// whose writing looks at the text before them ("!", `in`, `instanceof`, those that begin
  /// with ">") and kinds without an entry to `writeGuardedOperator`.
  struct operatorForm {
    char text[10];
    uint8_t size;
    bool guarded;
    uint16_t request;
  };
  /// Operators (0x600-0x63F) take slots 0-63, reserved words (0x800-0x83F) 64-127; every other
  /// kind takes the last slot, which is guarded.
  static constexpr size_t kOperatorSlots = 129;
  static constexpr size_t operatorSlot(jssyntax::TokenType tt) {
    unsigned v = tt;
    if (v - 0x600u < 0x40u) return v - 0x600u;
    if (v - 0x800u < 0x40u) return 0x40u + (v - 0x800u);
    return kOperatorSlots - 1;
  }
  static constexpr std::array<operatorForm, kOperatorSlots> makeOperatorForms();
  static const std::array<operatorForm, kOperatorSlots> operatorForms;
  /// `writeOperator` for a guarded slot.
  bool writeGuardedOperator(jssyntax::TokenType op);

  /// A byte that does not count as text: a requested space or a ";" between statements.
  void putByte(char c) {
    if (cur_ == end_) makeRoom(1);
    *cur_++ = c;
  }
  /// `writeDot` after a text that begins with a digit.
  void writeDotAfterDigit();
  /// `write` with a space request pending or too little room.
  void writeSlow(std::string_view b);
  /// The space the pending requests ask for before `b`, if `b` needs it.
  void writeSeparatingSpace(std::string_view b);
  /// Makes room for `n` more bytes at `cur_`. For a sink that is not in memory it first
  /// hands over what precedes the last text, and leaves room for exactly `n` bytes, so that
  /// the next write comes here again.
  void makeRoom(size_t n);
  void prepareRoom(size_t want);
  /// Puts the text of an in-memory sink back into its string.
  void giveBack();
  /// The last text; empty at the start.
  std::string_view prev() const { return std::string_view(prev_, prevLen_); }
  /// Where the last text starts, as an offset from `base_`, which stays true when the buffer
  /// moves.
  size_t prevOffset() const { return prevLen_ == 0 ? 0 : static_cast<size_t>(prev_ - base_); }

  lexbase::ByteWriter &w_;
  // The sink's own string when it is in memory. While texts are written it is swapped into
  // `buf_` (`adopted_`), and given back by `finish` or the destructor.
  std::string *sink_;
  bool adopted_ = false;
  // The output being written: `buf_` is kept longer than the text, which runs from `base_`
  // (its first byte) to `cur_`; `end_` is where the room ends. The last text is read back from
  // there, since what follows it depends on its bytes. For a sink that is not in memory `buf_`
  // holds only what was not handed over yet.
  std::string buf_;
  // The storage of `buf_` whose pages are known to be taken: `ready_` bytes from
  // `readyBase_`, its first byte when last looked at.
  const char *readyBase_ = nullptr;
  size_t ready_ = 0;
  char *base_ = nullptr;
  char *cur_ = nullptr;
  char *end_ = nullptr;
  // The last text: `prevLen_` bytes at `prev_`, a pointer into the buffer (moved with it), so
  // that a write records it without reading `base_`. Meaningless while `prevLen_` is 0.
  const char *prev_ = nullptr;
  size_t prevLen_ = 0;
  lexbase::Err err_; // the first error of a hand-over
  std::string scratch_;
  // The statement just written must be separated from a following statement by ";".
  bool needsSemicolon_ = false;
  // The space requests for the next text; see `kNeedsSpace`.
  uint16_t pending_ = 0;
  // What `expect` was given, and where the text ended then: it holds while the text ends
  // there. Every text the minifier writes has bytes, so every write moves the end (a write of
  // nothing would leave it); `makeRoom`, which may move the buffer under it, forgets it.
  expectExpr expect_ = expectAny;
  const char *expectAt_ = nullptr;
};

} // namespace jsminifier
