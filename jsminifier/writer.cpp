// The output writer. Every text goes through `write`; the few bytes that must not count as the
// last text (a space a request asked for, a ";" between statements) go to the sink directly.

#include "jsminifier/writer.h"

#include <functional>

#include "jsminifier/bytes.h"

namespace jsminifier {

using namespace jssyntax;

namespace {

// Whether every byte of `b` is a decimal digit: a "." after such a number would be read as its
// decimal point.
bool allDigits(std::string_view b) {
  if (b.empty()) return false;
  for (char c : b)
    if (c < '0' || c > '9') return false;
  return true;
}

} // namespace

bool startsWithScriptClose(std::string_view b) {
  constexpr std::string_view script = "/script";
  if (b.size() < script.size()) return false;
  for (size_t i = 0; i < script.size(); i++) {
    char c = b[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != script[i]) return false;
  }
  return true;
}

void writer::write(std::string_view b) {
  if ((needsSpace_ && IsIdentifierContinue(b)) ||
      (spaceBefore_ != 0 && !b.empty() && b[0] == spaceBefore_))
    w_.Write(spaceBytes);
  w_.Write(b);

  // `scratch_` is rewritten for the next literal, possibly before `prev_` is looked at again,
  // so text from it is kept as a copy; all other text (input, arena, constants) stays put.
  std::less<const char *> before;
  const char *first = scratch_.data();
  if (!b.empty() && !before(b.data(), first) && before(b.data(), first + scratch_.capacity())) {
    prevCopy_.assign(b);
    prev_ = prevCopy_;
  } else {
    prev_ = b;
  }
  needsSpace_ = false;
  expect_ = expectAny;
  spaceBefore_ = 0;
}

bool writer::writeOperator(TokenType op) {
  std::string_view b = Bytes(op);
  char last = prev_.empty() ? 0 : prev_.back();
  if (op == InToken || op == InstanceofToken) writeSpaceAfterIdent();
  // "-->" would close an HTML comment in an inline script.
  if (b[0] == '>' && last == '-') w_.Write(spaceBytes);
  write(b);
  switch (op) {
  case AddToken:
  case PosToken:
    writeSpaceBefore('+');
    return false;
  case SubToken:
  case NegToken:
    writeSpaceBefore('-');
    return false;
  case DivToken:
    writeSpaceBefore('/');
    return false;
  case InToken:
  case InstanceofToken:
  case DeleteToken:
  case VoidToken:
  case TypeofToken:
  case AwaitToken:
    writeSpaceBeforeIdent();
    return false;
  case NotToken:
    // "<!--" would open an HTML comment in an inline script.
    if (last != '<') return false;
    writeSpaceBefore('-');
    return true;
  default:
    return false;
  }
}

void writer::writeRegExp(std::string_view b) {
  // "</script" would end an inline script element, in any letter case.
  if (!prev_.empty() && prev_.back() == '<' && startsWithScriptClose(b)) w_.Write(spaceBytes);
  write(b);
}

void writer::writeDot() {
  if (allDigits(prev_)) write(dotBytes);
  write(dotBytes);
}

void writer::openBlock() {
  write(openBraceBytes);
  needsSemicolon_ = false;
}

void writer::closeBlock() {
  write(closeBraceBytes);
  needsSemicolon_ = false;
}

void writer::writeEmptyStmt() {
  write(semicolonBytes);
  needsSemicolon_ = false;
}

void writer::writeSpaceAfterIdent() {
  // A regular-expression literal would take a following word in as flags; "/=" is caught as
  // well, which costs a space but is harmless.
  if (IsIdentifierEnd(prev_) || (prev_.size() > 1 && prev_[0] == '/')) w_.Write(spaceBytes);
}

void writer::writeSemicolon() {
  if (!needsSemicolon_) return;
  w_.Write(semicolonBytes);
  needsSemicolon_ = false;
  needsSpace_ = false;
}

lexbase::Err writer::finish() {
  needsSemicolon_ = false;
  return w_.Write(std::string_view());
}

} // namespace jsminifier
