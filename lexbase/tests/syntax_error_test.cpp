#include "lexbase/syntax_error.h"

#include <gtest/gtest.h>

#include <string>

namespace lexbase {
namespace {

const std::string kDot = "\xC2\xB7";         // U+00B7, shown for what is not graphic
const std::string kLineSep = "\xE2\x80\xA8"; // U+2028
const std::string kParaSep = "\xE2\x80\xA9"; // U+2029

std::string caret(int spaces) {
  return std::string(spaces, ' ') + "^";
}

TEST(ErrorTest, WholeText) {
  Reader r("var x = \\;");
  auto err = NewError(&r, 8, "unexpected \\");
  EXPECT_EQ(err->Line, 1);
  EXPECT_EQ(err->Column, 9);
  EXPECT_EQ(err->Text(), "unexpected \\ on line 1 and column 9\n"
                         "    1: var x = \\;\n" +
                             caret(15));
}

TEST(ErrorTest, MessageIsKeptAsWritten) {
  Reader r("x");
  EXPECT_EQ(NewError(&r, 0, "100% sure")->Message, "100% sure");
  EXPECT_EQ(Format("unexpected %s in %s at %d", "}", "block", 42), "unexpected } in block at 42");
}

TEST(ErrorTest, NewErrorLexerUsesCurrentPosition) {
  Input in = NewInputBytes("a\nbc d");
  in.Move(5);
  in.Skip();
  auto err = NewErrorLexer(in, "bad");
  EXPECT_EQ(err->Text(), "bad on line 2 and column 4\n    2: bc d\n" + caret(10));
}

TEST(PositionTest, LinesAndColumns) {
  struct Case {
    std::string text;
    ptrdiff_t offset;
    int64_t line, col;
  } cases[] = {
      {"a\r\nb", 3, 2, 1},
      {"a\r\nb", 2, 1, 2}, // on the LF of CR LF: placed on the CR
      {"a\rb", 2, 2, 1},
      {"a\nb", 2, 2, 1},
      {"a\n\nb", 3, 3, 1},
      {"a" + kLineSep + "b", 4, 2, 1},
      {"a" + kParaSep + "b", 4, 2, 1},
      {"a\xC3\xA9", 1, 1, 2},
      {"a\xC3\xA9", 2, 1, 2}, // inside the é: points at its first byte
      {"a\xC3\xA9", 3, 1, 3},
      {"\x80\x80x", 2, 1, 3}, // bytes that begin no valid sequence count one each
      {"ab\ncd", 100, 2, 3},  // past the end: just after the last character
      {"", 7, 1, 1},
      {"abc", -1, 1, 1},
  };
  for (const Case &c : cases) {
    Reader r(c.text);
    Place p = Position(&r, c.offset);
    EXPECT_EQ(p.line, c.line) << c.text << " @" << c.offset;
    EXPECT_EQ(p.col, c.col) << c.text << " @" << c.offset;
  }
}

TEST(PositionTest, Context) {
  struct Case {
    std::string text;
    ptrdiff_t offset;
    std::string context;
  } cases[] = {
      {"", 0, "    1: \n" + caret(7)},
      {"ab\rcd", 1, "    1: ab\n" + caret(8)},      // the line ends at CR
      {"x\r\nab\ncd", 4, "    2: ab\n" + caret(8)}, // and at LF
      // U+2028 does not end the context line and, like a tab, shows as a middle dot.
      {"a" + kLineSep + "b", 1, "    1: a" + kDot + "b\n" + caret(8)},
      {"\tx", 1, "    1: " + kDot + "x\n" + caret(8)},
      {std::string("a\0b", 3), 2, "    1: a" + kDot + "b\n" + caret(9)},
      {"\x80z", 1, "    1: \xEF\xBF\xBDz\n" + caret(8)}, // an invalid byte shows as U+FFFD
      {std::string(11, '\n') + "x", 11, "   12: x\n" + caret(7)},
  };
  for (const Case &c : cases) {
    Reader r(c.text);
    EXPECT_EQ(Position(&r, c.offset).context, c.context) << c.text;
  }
}

TEST(PositionTest, LongLinesAreCutAroundTheFault) {
  std::string line;
  for (int i = 0; i < 100; i++) {
    line += static_cast<char>('A' + i % 26);
  }
  struct Case {
    int col; // 1-based column of the fault
    int shownCol; // where the caret stands in the cut excerpt
    std::string shown;
  } cases[] = {
      {10, 10, line.substr(0, 57) + "..."},
      {40, 40, line.substr(0, 57) + "..."},
      {41, 24, "..." + line.substr(20, 41) + "..."},
      {50, 24, "..." + line.substr(29, 41) + "..."},
      {77, 24, "..." + line.substr(56)},
      {90, 37, "..." + line.substr(56)},
      {101, 48, "..." + line.substr(56)}, // just after the last character
  };
  for (const Case &c : cases) {
    Reader r(line);
    Place p = Position(&r, c.col - 1);
    EXPECT_EQ(p.col, c.col) << "the reported column is the true one";
    EXPECT_EQ(p.context, "    1: " + c.shown + "\n" + caret(c.shownCol + 6)) << c.col;
  }

  // The limit and the cut count code points, not bytes.
  std::string sixty(60, 'x');
  Reader exact(sixty);
  EXPECT_EQ(Position(&exact, 59).context, "    1: " + sixty + "\n" + caret(66));
  std::string e;
  for (int i = 0; i < 61; i++) {
    e += "\xC3\xA9";
  }
  Reader wide(e);
  EXPECT_EQ(Position(&wide, 0).context, "    1: " + e.substr(0, 2 * 57) + "...\n" + caret(7));
}

TEST(PrintableTest, Cases) {
  struct Case {
    char32_t r;
    std::string want;
  } cases[] = {
      {'a', "a"},
      {'/', "/"},
      {' ', " "},
      {0xA0, "\xC2\xA0"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0, "0x00"},
      {0x1F, "0x1F"},
      {0x7F, "0x7F"},
      {0x85, "U+0085"},
      {0x200B, "U+200B"},
      {0x10FFFF, "U+10FFFF"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Printable(c.r), c.want) << static_cast<uint32_t>(c.r);
  }
}

} // namespace
} // namespace lexbase
