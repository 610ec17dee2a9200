#include "lexbase/input.h"

#include <cstring>
#include <utility>

namespace lexbase {

namespace {

// The buffer of every empty input and of every input whose read failed: the end marker alone.
// It is never written.
const char nullBuffer[1] = {0};

constexpr size_t kReadChunk = 4096;

} // namespace

Input::Input() : buf_(nullBuffer) {}

Input::Input(Input &&o) noexcept
    : buf_(std::exchange(o.buf_, nullBuffer)), pos_(std::exchange(o.pos_, 0)),
      len_(std::exchange(o.len_, 0)), start_(std::exchange(o.start_, 0)), err_(std::move(o.err_)),
      owned_(std::move(o.owned_)) {}

Input &Input::operator=(Input &&o) noexcept {
  if (this != &o) {
    buf_ = std::exchange(o.buf_, nullBuffer);
    len_ = std::exchange(o.len_, 0);
    pos_ = std::exchange(o.pos_, 0);
    start_ = std::exchange(o.start_, 0);
    err_ = std::move(o.err_);
    owned_ = std::move(o.owned_);
  }
  return *this;
}

Rune Input::PeekRune(ptrdiff_t pos) const {
  // The remainder counts from the current position, not from the lead byte; for pos == 0 (the
  // only use in this program) it keeps every byte read inside the buffer.
  const ptrdiff_t rem = len_ - pos_;
  return DecodeRuneLoose(std::string_view(buf_ + pos_ + pos, rem > 0 ? rem : 1));
}

Err Input::PeekErr(ptrdiff_t pos) const {
  if (err_) {
    return err_;
  }
  if (pos_ + pos >= len_) {
    return ErrEOF;
  }
  return nullptr;
}

Input NewInput(ByteReader *r) {
  if (r == nullptr) {
    return Input();
  }
  std::string_view bytes;
  bool terminated = false;
  if (r->HandOver(&bytes, &terminated)) {
    return terminated ? NewInputBorrowed(bytes) : NewInputBytes(bytes);
  }

  // Read into one allocation that keeps a spare byte for the end marker, so that the text is
  // not copied a second time.
  size_t cap = kReadChunk;
  size_t n = 0;
  std::unique_ptr<char[]> buf(new char[cap]);
  for (;;) {
    if (cap - n < 2) {
      std::unique_ptr<char[]> grown(new char[cap * 2]);
      std::memcpy(grown.get(), buf.get(), n);
      buf = std::move(grown);
      cap *= 2;
    }
    ReadResult res = r->Read(std::span<char>(buf.get() + n, cap - n - 1));
    n += res.n;
    if (res.err == ErrEOF) {
      break;
    }
    if (res.err) {
      Input in;
      in.err_ = res.err;
      return in;
    }
  }
  Input in;
  if (n == 0) {
    return in;
  }
  buf[n] = 0;
  in.buf_ = buf.get();
  in.len_ = static_cast<ptrdiff_t>(n);
  in.owned_ = std::move(buf);
  return in;
}

Input NewInputBytes(std::string_view b) {
  Input in;
  if (b.empty()) {
    return in;
  }
  in.owned_.reset(new char[b.size() + 1]);
  std::memcpy(in.owned_.get(), b.data(), b.size());
  in.owned_[b.size()] = 0;
  in.buf_ = in.owned_.get();
  in.len_ = static_cast<ptrdiff_t>(b.size());
  return in;
}

Input NewInputBorrowed(std::string_view b) {
  Input in;
  if (b.empty()) {
    return in;
  }
  in.buf_ = b.data();
  in.len_ = static_cast<ptrdiff_t>(b.size());
  return in;
}

std::string Copy(std::string_view src) {
  return std::string(src);
}

} // namespace lexbase
