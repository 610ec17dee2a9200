#include "jssyntax/token.h"

#include "lexbase/unicode.h"

namespace jssyntax {

std::string String(TokenType tt) {
  std::string_view b = Bytes(tt);
  if (b.data() == nullptr) return "Invalid(" + std::to_string(static_cast<unsigned>(tt)) + ")";
  return std::string(b);
}

std::string String(OpPrec prec) {
  static constexpr const char *names[] = {
      "OpExpr",   "OpAssign", "OpCoalesce", "OpOr",    "OpAnd", "OpBitOr",  "OpBitXor",
      "OpBitAnd", "OpEquals", "OpCompare",  "OpShift", "OpAdd", "OpMul",    "OpExp",
      "OpUnary",  "OpUpdate", "OpLHS",      "OpCall",  "OpNew", "OpMember", "OpPrimary"};
  static_assert(std::size(names) == OpPrimary + 1);
  int v = static_cast<int>(prec);
  if (v < 0 || v > OpPrimary) return "Invalid(" + std::to_string(v) + ")";
  return names[v];
}

namespace {

constexpr bool isKeyword(TokenType tt) {
  return (tt > ReservedToken && tt <= WithToken) || (tt > IdentifierToken && tt <= TargetToken);
}

// Every keyword kind, in value order, straight from the token list.
constexpr TokenType allKinds[] = {
#define JSSYNTAX_TOKEN_BASE(name, text, value) name##Token,
#define JSSYNTAX_TOKEN_KIND(name, text) name##Token,
    JSSYNTAX_TOKENS(JSSYNTAX_TOKEN_BASE, JSSYNTAX_TOKEN_KIND)
#undef JSSYNTAX_TOKEN_BASE
#undef JSSYNTAX_TOKEN_KIND
};

constexpr OpTable opTable(std::initializer_list<std::pair<char, TokenType>> entries) {
  OpTable t{};
  for (auto &e : entries)
    t[static_cast<uint8_t>(e.first)] = e.second;
  return t;
}

// Decodes the UTF-8 character starting at `s` (at most `n` bytes); a malformed or truncated
// sequence gives U+FFFD. Sets `len` to the bytes used.
char32_t decodeRune(const unsigned char *s, size_t n, size_t &len) {
  len = 1;
  unsigned char c = s[0];
  if (c < 0x80) return c;
  int need;
  char32_t r;
  char32_t min;
  if (c >= 0xC2 && c < 0xE0) {
    need = 1, r = c & 0x1F, min = 0x80;
  } else if (c >= 0xE0 && c < 0xF0) {
    need = 2, r = c & 0x0F, min = 0x800;
  } else if (c >= 0xF0 && c < 0xF5) {
    need = 3, r = c & 0x07, min = 0x10000;
  } else {
    return 0xFFFD;
  }
  if (n < static_cast<size_t>(need) + 1) return 0xFFFD;
  for (int i = 1; i <= need; i++) {
    if ((s[i] & 0xC0) != 0x80) return 0xFFFD;
    r = (r << 6) | (s[i] & 0x3F);
  }
  if (r < min || r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) return 0xFFFD;
  len = need + 1;
  return r;
}

bool isIdentifierContinueRune(char32_t r) {
  if (r < 0x80) return identifierTable[r] || r == '\\';
  return r == 0x200C || r == 0x200D || lexbase::IsIDContinueRune(r);
}

} // namespace

const std::unordered_map<std::string_view, TokenType> Keywords = [] {
  std::unordered_map<std::string_view, TokenType> m;
  for (TokenType tt : allKinds)
    if (isKeyword(tt)) m.emplace(Bytes(tt), tt);
  return m;
}();

const OpTable opTokens = opTable({{'=', EqToken},
                                  {'!', NotToken},
                                  {'<', LtToken},
                                  {'>', GtToken},
                                  {'+', AddToken},
                                  {'-', SubToken},
                                  {'*', MulToken},
                                  {'/', DivToken},
                                  {'%', ModToken},
                                  {'&', BitAndToken},
                                  {'|', BitOrToken},
                                  {'^', BitXorToken},
                                  {'~', BitNotToken},
                                  {'?', QuestionToken}});
const OpTable opEqTokens = opTable({{'=', EqEqToken},
                                    {'!', NotEqToken},
                                    {'<', LtEqToken},
                                    {'>', GtEqToken},
                                    {'+', AddEqToken},
                                    {'-', SubEqToken},
                                    {'*', MulEqToken},
                                    {'/', DivEqToken},
                                    {'%', ModEqToken},
                                    {'&', BitAndEqToken},
                                    {'|', BitOrEqToken},
                                    {'^', BitXorEqToken}});
const OpTable opOpTokens = opTable({{'<', LtLtToken},
                                    {'+', IncrToken},
                                    {'-', DecrToken},
                                    {'*', ExpToken},
                                    {'&', AndToken},
                                    {'|', OrToken},
                                    {'?', NullishToken}});
const OpTable opOpEqTokens = opTable({{'<', LtLtEqToken},
                                      {'*', ExpEqToken},
                                      {'&', AndEqToken},
                                      {'|', OrEqToken},
                                      {'?', NullishEqToken}});

bool IsIdentifierContinue(std::string_view b) {
  size_t len;
  char32_t r = b.empty()
                   ? 0xFFFD
                   : decodeRune(reinterpret_cast<const unsigned char *>(b.data()), b.size(), len);
  return isIdentifierContinueRune(r);
}

bool IsIdentifierEnd(std::string_view b) {
  if (b.empty()) return isIdentifierContinueRune(0xFFFD);
  // Back up over at most three continuation bytes to the lead byte of the last character.
  size_t i = b.size() - 1;
  size_t lim = b.size() >= 4 ? b.size() - 4 : 0;
  while (i > lim && (static_cast<unsigned char>(b[i]) & 0xC0) == 0x80)
    i--;
  size_t len;
  char32_t r = decodeRune(reinterpret_cast<const unsigned char *>(b.data()) + i, b.size() - i, len);
  if (i + len != b.size())
    r = 0xFFFD; // the last byte is not part of the character decoded before it
  return isIdentifierContinueRune(r);
}

bool AsIdentifierName(std::string_view b) {
  if (b.empty() || !identifierStartTable[static_cast<uint8_t>(b[0])]) return false;
  for (size_t i = 1; i < b.size(); i++)
    if (!identifierTable[static_cast<uint8_t>(b[i])]) return false;
  return true;
}

bool AsDecimalLiteral(std::string_view b) {
  if (b.empty()) return false;
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  size_t i = 0;
  if (!isDigit(b[0]) && (b[0] != '.' || b.size() == 1)) return false;
  if (b[0] == '0') return b.size() == 1;
  i = 1;
  while (i < b.size() && isDigit(b[i]))
    i++;
  if (i < b.size() && b[i] == '.' && b[0] != '.') {
    i++;
    while (i < b.size() && isDigit(b[i]))
      i++;
  }
  return i == b.size();
}

} // namespace jssyntax
