/*
 * One table of code points is run through all four character classes, so a row checks where a code
 * point must be absent as well as where it belongs. The rows cover the general categories, the
 * properties that add to or take from them, the edges of large ranges, and values that belong to
 * no class.
 */
#include "lexbase/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace lexbase {
namespace {

TEST(UnicodeTest, Classes) {
  struct Case {
    char32_t r;
    // In each row a code point that can start an identifier can also continue one, and both
    // identifier characters and space separators are graphic. A new row that breaks this pattern
    // deserves a second look.
    bool start, cont, space, graphic;
    // Printed when a check fails, since many of these code points have no visible form.
    const char *what;
  } cases[] = {
      {'a', true, true, false, true, "ASCII letter"},
      {'0', false, true, false, true, "ASCII digit"},
      {'_', false, true, false, true, "Pc"},
      {' ', false, false, true, true, "space"},
      {'\t', false, false, false, false, "tab"},
      {0x7F, false, false, false, false, "DEL"},
      {0x85, false, false, false, false, "next line control"},
      {0xA0, false, false, true, true, "no-break space"},
      {0xE9, true, true, false, true, "e acute"},
      {0x01C5, true, true, false, true, "Lt"},
      {0x02B0, true, true, false, true, "Lm"},
      {0x16EE, true, true, false, true, "Nl"},
      {0x0300, false, true, false, true, "Mn"},
      {0x0903, false, true, false, true, "Mc"},
      {0x0660, false, true, false, true, "Nd"},
      {0x203F, false, true, false, true, "Pc"},
      {0x00B7, false, true, false, true, "Other_ID_Continue (Po)"},
      {0x2118, true, true, false, true, "Other_ID_Start (Sm) also continues"},
      {0x309B, true, true, false, true, "Other_ID_Start (Sk) also continues"},
      {0x30FB, false, true, false, true, "katakana middle dot: Other_ID_Continue since 15.1"},
      {0xFF65, false, true, false, true, "halfwidth katakana middle dot: likewise"},
      {0x0897, false, true, false, true, "Arabic pepet: Mn since 16.0"},
      {0x2E2F, false, false, false, true, "vertical tilde: Lm but Pattern_Syntax"},
      {0x1680, false, false, true, true, "ogham space mark"},
      {0x2000, false, false, true, true, "en quad"},
      {0x200A, false, false, true, true, "hair space"},
      {0x202F, false, false, true, true, "narrow no-break space"},
      {0x205F, false, false, true, true, "medium mathematical space"},
      {0x3000, false, false, true, true, "ideographic space"},
      {0x200B, false, false, false, false, "zero width space (Cf)"},
      {0x2028, false, false, false, false, "line separator (Zl)"},
      {0xFEFF, false, false, false, false, "byte order mark (Cf)"},
      {0x1F600, false, false, false, true, "emoji (So)"},
      {0x4E00, true, true, false, true, "first CJK ideograph"},
      {0x9FA5, true, true, false, true, "CJK ideograph inside the range"},
      {0x9FFF, true, true, false, true, "last CJK ideograph"},
      {0xAC00, true, true, false, true, "first Hangul syllable"},
      {0xD55C, true, true, false, true, "Hangul syllable inside the range"},
      {0xD7A3, true, true, false, true, "last Hangul syllable"},
      {0xD7A4, false, false, false, false, "unassigned after Hangul"},
      {0x20000, true, true, false, true, "CJK extension B"},
      {0xD800, false, false, false, false, "surrogate"},
      {0xE000, false, false, false, false, "private use"},
      {0x0378, false, false, false, false, "unassigned"},
      {0x10FFFF, false, false, false, false, "last code point"},
      {0x110000, false, false, false, false, "beyond Unicode"},
  };
  // The lookup finds the first range that ends at or after the code point, then checks where that
  // range starts. So 0xD7A3 is found as the end of the Hangul range, while 0xD7A4 lands on a later
  // range that starts above it and is rejected. 0x110000 lies above the last range and is turned
  // away before the search.
  for (const Case &c : cases) {
    // The underscore is category Pc, so it continues an identifier but does not start one; a
    // grammar that lets names begin with it must accept it separately.
    EXPECT_EQ(IsIDStartRune(c.r), c.start) << c.what;
    EXPECT_EQ(IsIDContinueRune(c.r), c.cont) << c.what;
    // Only category Zs counts. Tab, U+0085, U+2028 and U+FEFF are all false here, so code that
    // treats one of them as white space has to test for it itself.
    EXPECT_EQ(IsSpaceSeparator(c.r), c.space) << c.what;
    // Controls, format characters, line separators, surrogates, private use and unassigned code
    // points are not graphic, though an ordinary space is.
    EXPECT_EQ(IsGraphic(c.r), c.graphic) << c.what;
  }
}

} // namespace
} // namespace lexbase
