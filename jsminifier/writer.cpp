// The output writer. Every text goes through `write`; the few bytes that must not count as the
// last text (a space a request asked for, a ";" between statements) go in with `putByte`.

#include "jsminifier/writer.h"

#include <cstring>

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

writer::writer(lexbase::ByteWriter &w) : w_(w), out_(w.InMemoryBytes()) {
  if (out_ == nullptr) out_ = &own_;
}

void writer::writeSeparatingSpace(std::string_view b) {
  bool space;
  if (needsSpace_) {
    if (!b.empty() && static_cast<uint8_t>(b[0]) < 0x80)
      space = identifierTable[static_cast<uint8_t>(b[0])] || b[0] == '\\';
    else
      space = IsIdentifierContinue(b);
    space = space || (spaceBefore_ != 0 && !b.empty() && b[0] == spaceBefore_);
  } else {
    space = !b.empty() && b[0] == spaceBefore_;
  }
  if (space) out_->push_back(' ');
}

void writer::handOver() {
  if (prevStart_ == 0) return;
  lexbase::Err err = w_.Write(std::string_view(own_.data(), prevStart_));
  if (err && !err_) err_ = std::move(err);
  own_.erase(0, prevStart_);
  prevStart_ = 0;
}

bool writer::writeOperator(TokenType op) {
  std::string_view b = Bytes(op);
  std::string_view prev = this->prev();
  char last = prev.empty() ? 0 : prev.back();
  if (op == InToken || op == InstanceofToken) writeSpaceAfterIdent();
  // "-->" would close an HTML comment in an inline script.
  if (b[0] == '>' && last == '-') putByte(' ');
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
  std::string_view prev = this->prev();
  if (!prev.empty() && prev.back() == '<' && startsWithScriptClose(b)) putByte(' ');
  write(b);
}

void writer::writeDot() {
  if (allDigits(prev())) write(dotBytes);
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
  std::string_view prev = this->prev();
  if (IsIdentifierEnd(prev) || (prev.size() > 1 && prev[0] == '/')) putByte(' ');
}

lexbase::Err writer::finish() {
  needsSemicolon_ = false;
  if (out_ == &own_ && !own_.empty()) {
    lexbase::Err err = w_.Write(own_);
    if (err && !err_) err_ = std::move(err);
    own_.clear();
    prevStart_ = prevLen_ = 0;
  }
  lexbase::Err err = w_.Write(std::string_view());
  return err_ ? err_ : err;
}

} // namespace jsminifier
