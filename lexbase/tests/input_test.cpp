/*
 * The tests build an `Input` from no source, from a `Reader`, from a source that only streams and
 * from plain bytes, and then work its cursor. An input has a lexeme start and a current position:
 * `Move` and `Rewind` change the position, `Lexeme` is the text between the two, and `Shift` and
 * `Skip` bring the start up to the position. A 0 from `Peek` can be the end, a failure or a NUL in
 * the text, so the tests read `Err` along with it.
 */
#include "lexbase/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lexbase {
namespace {

// A source that cannot hand its bytes over: it gives them out `chunk` bytes at a time and then
// ends with `end` (ErrEOF for a normal end).
class StreamReader final : public ByteReader {
public:
  // `chunk` must be above 0: with 0, `Read` would return no bytes and no error before the end, and
  // a caller that reads until an error would loop forever.
  StreamReader(std::string text, size_t chunk, Err end)
      : text_(std::move(text)), chunk_(chunk), end_(std::move(end)) {}
  ReadResult Read(std::span<char> dst) override {
    // The final error comes alone, in the call after the one that gave the last bytes. A caller
    // must therefore read on after a short read.
    if (pos_ == text_.size()) {
      return {0, end_};
    }
    // With 9 bytes of text and a chunk of 4, successive calls give 4, 4 and 1 bytes, if the
    // destination has room for them.
    size_t n = std::min({dst.size(), chunk_, text_.size() - pos_});
    text_.copy(dst.data(), n, pos_);
    pos_ += n;
    return {n, nullptr};
  }

private:
  std::string text_;
  size_t pos_ = 0;
  size_t chunk_;
  Err end_;
};

TEST(InputTest, EmptyInputs) {
  Reader empty("");
  StreamReader emptyStream("", 16, ErrEOF);
  Input fromNone = NewInput(nullptr);
  Input fromEmpty = NewInput(&empty);
  Input fromStream = NewInput(&emptyStream);
  Input fromBytes = NewInputBytes("");
  for (const Input *in : {&fromNone, &fromEmpty, &fromStream, &fromBytes}) {
    EXPECT_EQ(in->Peek(0), 0);
    EXPECT_EQ(in->Err(), ErrEOF);
    EXPECT_EQ(in->Bytes(), "");
    // At the end the code point is 0, not U+FFFD, so it agrees with the 0 from `Peek`.
    EXPECT_EQ(in->PeekRune(0).r, 0u);
  }
}

TEST(InputTest, FailedReadDropsTextAndKeepsError) {
  Err failure = NewTextError("disk on fire");
  // All nine bytes are delivered before the failure arrives, so the empty result below shows that
  // text already read is thrown away.
  StreamReader r("some text", 4, failure);
  Input in = NewInput(&r);
  EXPECT_EQ(in.Bytes(), "");
  EXPECT_EQ(in.Peek(0), 0);
  EXPECT_EQ(in.Err(), failure);
  // The failure is reported for positions ahead of the cursor too.
  EXPECT_EQ(in.PeekErr(5), failure);
}

TEST(InputTest, StreamedTextIsReadWhole) {
  // Longer than one read buffer and fed in odd-sized chunks.
  std::string text;
  for (int i = 0; text.size() < 20000; i++) {
    // Consecutive numbers make each stretch of the text different, so a lost, repeated or swapped
    // chunk would show in the comparison.
    text += std::to_string(i) + ",";
  }
  StreamReader r(text, 777, ErrEOF);
  Input in = NewInput(&r);
  EXPECT_EQ(in.Bytes(), text);
  in.Move(static_cast<ptrdiff_t>(text.size()));
  EXPECT_EQ(in.Peek(0), 0);
  EXPECT_EQ(in.Err(), ErrEOF);
}

TEST(InputTest, BorrowsTerminatedBytesAndCopiesOthers) {
  std::string owned = "let x = 1";
  Reader terminated(owned);
  Input borrowed = NewInput(&terminated);
  // Equal addresses mean that the input points into `owned`, which must outlive it. This works
  // because a std::string keeps a NUL after its last character.
  EXPECT_EQ(borrowed.Bytes().data(), owned.data());

  std::string_view part = std::string_view(owned).substr(0, 3); // "let", followed by ' '
  Reader unterminated(part);
  Input copied = NewInput(&unterminated);
  // A NUL put after "let" in place would overwrite the space in `owned`, so this text needs a
  // buffer of its own.
  EXPECT_NE(copied.Bytes().data(), owned.data());
  EXPECT_EQ(copied.Bytes(), "let");
  EXPECT_EQ(copied.Peek(3), 0);
  EXPECT_EQ(copied.PeekErr(3), ErrEOF);
  // Index 2 is the 't', the last byte; index 3 is the first position past the text.
  EXPECT_EQ(copied.PeekErr(2), nullptr);

  // Moving an input keeps its buffer and cursor, so views taken before stay valid.
  copied.Move(2);
  std::string_view lexeme = copied.Lexeme();
  Input moved = std::move(copied);
  EXPECT_EQ(moved.Lexeme(), "le");
  EXPECT_EQ(lexeme, "le");
  EXPECT_EQ(moved.Offset(), 2);
}

TEST(InputTest, NulInsideTextIsNotTheEnd) {
  // The explicit length keeps the NUL in the view; built from the bare literal, the view would
  // stop after "a".
  Input in = NewInputBytes(std::string_view("a\0b", 3));
  in.Move(1);
  EXPECT_EQ(in.Peek(0), 0);
  EXPECT_EQ(in.Err(), nullptr);
  // The cursor goes from index 1 to 3, the length. `Peek` gives 0 at both places and only `Err`
  // tells them apart.
  in.Move(2);
  EXPECT_EQ(in.Peek(0), 0);
  EXPECT_EQ(in.Err(), ErrEOF);
}

TEST(InputTest, PeekRune) {
  struct Case {
    std::string text;
    ptrdiff_t at; // position moved to before peeking
    char32_t r;
    int n;
  } cases[] = {
      {"\xC3\xA9", 0, 0xE9, 2},
      {"a\xE9", 1, 0xFFFD, 1}, // lone lead byte at the very end
      {"\xE2\x80\xA8", 0, 0x2028, 3},
      {"\xF0\x9F\x98\x80", 0, 0x1F600, 4},
      {"\xE2\x80", 0, 0xFFFD, 2}, // cut short by the end
      {"\x80x", 0, 0x80, 1},    // stray continuation byte
      {"a", 1, 0, 1},           // the end marker
      {"z", 0, 'z', 1},
  };
  for (const Case &c : cases) {
    Input in = NewInputBytes(c.text);
    in.Move(c.at);
    // The expected values follow the loose decoding of `DecodeRuneLoose`: C3 A9 gives 3 << 6 |
    // 0x29 = 0xE9, while a lone 0x80 stands for itself instead of becoming U+FFFD.
    Rune got = in.PeekRune(0);
    EXPECT_EQ(got.r, c.r) << c.text;
    EXPECT_EQ(got.n, c.n) << c.text;
  }
}

TEST(InputTest, CursorOperations) {
  Input in = NewInputBytes("abcdef");
  in.Move(2);
  EXPECT_EQ(in.Shift(), "ab");
  // `Pos` counts from the lexeme start and `Offset` from the start of the text, so after `Shift`
  // they are 0 and 2.
  EXPECT_EQ(in.Pos(), 0);
  EXPECT_EQ(in.Offset(), 2);
  in.Move(3);
  // `Peek` counts from the cursor, which is at 5, so -1 is the byte just passed, at index 4.
  EXPECT_EQ(in.Peek(-1), 'e');
  EXPECT_EQ(in.Lexeme(), "cde");
  in.Rewind(0);
  EXPECT_EQ(in.Offset(), 2);
  // The argument of `Rewind` is a position within the lexeme, not a number of bytes to go back: 1
  // puts the cursor at 2 + 1 = 3.
  in.Rewind(1);
  EXPECT_EQ(in.Lexeme(), "c");
  in.Skip();
  EXPECT_EQ(in.Lexeme(), "");
  EXPECT_EQ(in.Offset(), 3);

  Input utf = NewInputBytes("\xC3\xA9x");
  utf.MoveRune();
  EXPECT_EQ(utf.Offset(), 2);
  // `Bytes` is the whole text, wherever the cursor stands.
  EXPECT_EQ(utf.Bytes(), "\xC3\xA9x");
}

TEST(ReaderTest, Read) {
  Reader r("hello");
  std::vector<char> dst(3);
  ReadResult res = r.Read(std::span<char>(dst.data(), 0));
  EXPECT_EQ(res.n, 0u);
  EXPECT_EQ(res.err, nullptr);

  res = r.Read(dst);
  EXPECT_EQ(res.n, 3u);
  EXPECT_EQ(res.err, nullptr);
  EXPECT_EQ(std::string(dst.data(), 3), "hel");
  // Only two bytes are left, and they come without an error; the end is reported by the next call.
  res = r.Read(dst);
  EXPECT_EQ(res.n, 2u);
  EXPECT_EQ(std::string(dst.data(), 2), "lo");
  res = r.Read(dst);
  EXPECT_EQ(res.n, 0u);
  EXPECT_EQ(res.err, ErrEOF);
  res = r.Read(std::span<char>(dst.data(), 0)); // empty destination at the end: no error
  EXPECT_EQ(res.n, 0u);
  EXPECT_EQ(res.err, nullptr);

  // Reading does not use up what `Bytes` and `Len` report.
  EXPECT_EQ(r.Bytes(), "hello");
  EXPECT_EQ(r.Len(), 5u);

  // Reading a buffer into itself leaves it as it was.
  std::string same = "xyz";
  Reader self(same);
  res = self.Read(std::span<char>(same.data(), same.size()));
  EXPECT_EQ(res.n, 3u);
  EXPECT_EQ(same, "xyz");
}

TEST(InputTest, CopyDetachesFromInput) {
  Input in = NewInputBytes("name");
  in.Move(4);
  std::string name = Copy(in.Lexeme());
  EXPECT_EQ(name, "name");
  // The lexeme is a view into the input's buffer, so a different address proves that the copy has
  // its own storage.
  EXPECT_NE(name.data(), in.Lexeme().data());
}

} // namespace
} // namespace lexbase
