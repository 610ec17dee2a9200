#include "jssyntax/token.h"

#include "lexbase/byteclass.h"
#include "lexbase/unicode.h"
#include "lexbase/utf8.h"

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

// Every kind, in value order, straight from the token list.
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
  return isIdentifierContinueRune(lexbase::DecodeRune(b).r);
}

bool IsIdentifierEnd(std::string_view b) {
  return isIdentifierContinueRune(lexbase::DecodeLastRune(b).r);
}

bool AsIdentifierName(std::string_view b) {
  if (b.empty() || !identifierStartTable[static_cast<uint8_t>(b[0])]) return false;
  for (size_t i = 1; i < b.size(); i++)
    if (!identifierTable[static_cast<uint8_t>(b[i])]) return false;
  return true;
}

bool AsDecimalLiteral(std::string_view b) {
  if (b.empty()) return false;
  size_t i = 0;
  if (!lexbase::IsDigit(b[0]) && (b[0] != '.' || b.size() == 1)) return false;
  if (b[0] == '0') return b.size() == 1;
  i = 1;
  while (i < b.size() && lexbase::IsDigit(b[i]))
    i++;
  if (i < b.size() && b[i] == '.' && b[0] != '.') {
    i++;
    while (i < b.size() && lexbase::IsDigit(b[i]))
      i++;
  }
  return i == b.size();
}

} // namespace jssyntax
