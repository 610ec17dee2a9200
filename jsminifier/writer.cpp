// The output writer. Every text goes through `write`; the few bytes that must not count as the
// last text (a space a request asked for, a ";" between statements) go in with `putByte`. Both
// copy into room made ahead, so that the common write is a bounds check and a copy.

#include "jsminifier/writer.h"

#include <algorithm>
#include <cstring>

#include "jsminifier/bytes.h"
#include "lexbase/memory.h"

namespace jsminifier {

using namespace jssyntax;

namespace {

// The room an in-memory sink's string is grown by beyond the text at hand: small enough for
// the zero fill to stay cheap, large enough that it is seldom made.
constexpr size_t kRoom = 1024;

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

writer::writer(lexbase::ByteWriter &w) : w_(w), sink_(w.InMemoryBytes()) {
  if (sink_ != nullptr) {
    // No room yet: the first write adopts the sink's string.
    base_ = sink_->data();
    cur_ = end_ = base_ + sink_->size();
  }
}

writer::~writer() { giveBack(); }

void writer::giveBack() {
  if (!adopted_) return;
  size_t used = static_cast<size_t>(cur_ - base_);
  size_t prevStart = prevOffset();
  buf_.resize(used);
  sink_->swap(buf_);
  adopted_ = false;
  base_ = sink_->data();
  cur_ = end_ = base_ + used;
  prev_ = base_ + prevStart;
}

void writer::makeRoom(size_t n) {
  expect_ = expectAny;
  size_t used = static_cast<size_t>(cur_ - base_);
  size_t prevStart = prevOffset();
  if (sink_ != nullptr) {
    if (!adopted_) {
      buf_.clear();
      buf_.swap(*sink_);
      adopted_ = true;
    }
    // The string is resized, not just reserved, so that texts are copied in without its
    // length being kept up on the way; the bytes past `cur_` are cut off when it is given back.
    // The room is made a little at a time: the zeros it is filled with are written twice, and
    // a sink that reserved room for more than the output would otherwise have all of it touched.
    size_t want = used + n + kRoom;
    prepareRoom(want);
    buf_.resize(want);
    base_ = buf_.data();
    cur_ = base_ + used;
    end_ = base_ + buf_.size();
    prev_ = base_ + prevStart;
    return;
  }
  // A sink that is not in memory gets each text as the next one comes.
  if (prevStart != 0) {
    lexbase::Err err = w_.Write(std::string_view(base_, prevStart));
    if (err && !err_) err_ = std::move(err);
    std::memmove(base_, base_ + prevStart, used - prevStart);
    used -= prevStart;
  }
  if (buf_.size() < used + n) buf_.resize(std::max(used + n, 2 * buf_.size()));
  base_ = buf_.data();
  cur_ = base_ + used;
  end_ = cur_ + n;
  prev_ = base_;
}

// A sink that reserved room for a large output has megabytes of fresh memory behind its text.
// Ahead of the zero fill that first writes to it, its pages are taken a run at a time: one
// call for the run spares a trap into the system per page.
void writer::prepareRoom(size_t want) {
  if (buf_.data() != readyBase_) {
    // New storage: what it holds was copied in, so those pages are taken.
    readyBase_ = buf_.data();
    ready_ = buf_.size();
  }
  if (want <= ready_ || want > buf_.capacity()) return;
  size_t to = std::min(buf_.capacity(), want + lexbase::kPrepareAhead);
  lexbase::PrepareForWriting(buf_.data() + ready_, to - ready_);
  ready_ = to;
}

// Inline in `writeSlow`, its one caller, which every text after an operator or keyword takes.
inline void writer::writeSeparatingSpace(std::string_view b) {
  bool space;
  const char spaceBefore = static_cast<char>(pending_ & 0xff);
  if ((pending_ & kNeedsSpace) != 0) {
    if (!b.empty() && static_cast<uint8_t>(b[0]) < 0x80)
      space = identifierTable[static_cast<uint8_t>(b[0])] || b[0] == '\\';
    else
      space = IsIdentifierContinue(b);
    space = space || (spaceBefore != 0 && !b.empty() && b[0] == spaceBefore);
  } else {
    space = !b.empty() && b[0] == spaceBefore;
  }
  if (space) putByte(' ');
}

void writer::writeSlow(std::string_view b) {
  if (pending_ != 0) writeSeparatingSpace(b);
  pending_ = 0;
  if (static_cast<size_t>(end_ - cur_) < b.size()) makeRoom(b.size());
  write(b);
}

constexpr std::array<writer::operatorForm, writer::kOperatorSlots> writer::makeOperatorForms() {
  std::array<operatorForm, kOperatorSlots> forms{};
  for (size_t slot = 0; slot < kOperatorSlots; slot++) {
    operatorForm &f = forms[slot];
    f.guarded = true;
    if (slot == kOperatorSlots - 1) continue;
    auto tt = static_cast<TokenType>(slot < 0x40 ? 0x600 + slot : 0x800 + (slot - 0x40));
    std::string_view b = Bytes(tt);
    // The first value of each range names the category, not a kind.
    if (slot == 0 || slot == 0x40 || b.empty() || b.size() > sizeof f.text) continue;
    for (size_t k = 0; k < b.size(); k++)
      f.text[k] = b[k];
    f.size = static_cast<uint8_t>(b.size());
    f.guarded = tt == InToken || tt == InstanceofToken || tt == NotToken || b[0] == '>';
    switch (tt) {
    case AddToken:
    case PosToken:
      f.request = '+';
      break;
    case SubToken:
    case NegToken:
      f.request = '-';
      break;
    case DivToken:
      f.request = '/';
      break;
    case DeleteToken:
    case VoidToken:
    case TypeofToken:
    case AwaitToken:
      f.request = kNeedsSpace;
      break;
    default:
      break;
    }
  }
  return forms;
}

constinit const std::array<writer::operatorForm, writer::kOperatorSlots> writer::operatorForms =
    makeOperatorForms();

bool writer::writeGuardedOperator(TokenType op) {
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

void writer::writeDotAfterDigit() {
  if (allDigits(prev())) write(dotBytes);
  write(dotBytes);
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
  if (sink_ != nullptr) {
    giveBack();
  } else if (cur_ != base_) {
    lexbase::Err err = w_.Write(std::string_view(base_, static_cast<size_t>(cur_ - base_)));
    if (err && !err_) err_ = std::move(err);
    cur_ = end_ = base_;
    prev_ = base_;
    prevLen_ = 0;
  }
  lexbase::Err err = w_.Write(std::string_view());
  return err_ ? err_ : err;
}

} // namespace jsminifier
