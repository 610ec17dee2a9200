#pragma once
// Unicode character classes, generated from the Unicode Character Database (see
// tools/gen_unicode_tables.mjs). They are right for every code point, but the lexer tests only
// code points decoded from bytes of 0xC0 and above; ASCII goes through its own 256-entry
// tables.

namespace lexbase {

/// General categories Lu, Ll, Lt, Lm, Lo, Nl, or the property Other_ID_Start, less
/// Pattern_Syntax: the Unicode ID_Start property.
bool IsIDStartRune(char32_t r);
/// General categories Lu, Ll, Lt, Lm, Lo, Nl, Mn, Mc, Nd, Pc, or the property
/// Other_ID_Start or Other_ID_Continue, less Pattern_Syntax: the Unicode ID_Continue property.
bool IsIDContinueRune(char32_t r);
/// General category Zs.
bool IsSpaceSeparator(char32_t r);
/// General categories L, M, N, P, S or Zs.
bool IsGraphic(char32_t r);

} // namespace lexbase
