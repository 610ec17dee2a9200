#include "jssyntax/token.h"

#include <charconv>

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

// Whether `b` is the text a JavaScript engine gives for the double `d`: the shortest digits
// that read back as `d`, in plain notation from 1e-6 up to 1e21 and with an exponent outside.
bool isNumberText(double d, std::string_view b) {
  if (d == 0) return b == "0";
  char sci[32];
  auto res = std::to_chars(sci, sci + sizeof sci, d, std::chars_format::scientific);
  std::string_view s(sci, res.ptr - sci); // d.ddde±XX
  size_t e = s.find('e');
  char digits[24];
  int k = 0;
  for (char c : s.substr(0, e))
    if (c != '.') digits[k++] = c;
  int exp = 0;
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp);
  int n = exp + 1;                     // digits before the decimal point
  if (n > 21 || n <= -6) return false; // written with an exponent: never a plain decimal
  char text[48];
  int len = 0;
  if (n <= 0) {
    text[len++] = '0';
    text[len++] = '.';
    for (int i = 0; i < -n; i++)
      text[len++] = '0';
    for (int i = 0; i < k; i++)
      text[len++] = digits[i];
  } else {
    for (int i = 0; i < n; i++)
      text[len++] = i < k ? digits[i] : '0';
    if (k > n) {
      text[len++] = '.';
      for (int i = n; i < k; i++)
        text[len++] = digits[i];
    }
  }
  return b == std::string_view(text, len);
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

namespace {

// The last character of `b` as the lexer reads it (`DecodeRuneLoose` from the start). Text
// that holds no lead byte (0xC0 and above) near its end decodes the same strictly.
lexbase::Rune lastRuneLoose(std::string_view b) {
  const size_t tail = b.size() < 4 ? 0 : b.size() - 4;
  bool lead = false;
  for (size_t i = tail; i < b.size(); i++)
    lead |= static_cast<uint8_t>(b[i]) >= 0xC0;
  if (!lead) return lexbase::DecodeLastRune(b);
  lexbase::Rune r{lexbase::kRuneError, 0};
  for (size_t i = 0; i < b.size(); i += r.n)
    r = lexbase::DecodeRuneLoose(b.substr(i));
  return r;
}

} // namespace

// Both tests read the text as the lexer will when it reads the output again, so that a
// malformed sequence is judged by the character the lexer makes of it. A sequence cut short
// may take in whatever follows: it always gets its space.
bool IsIdentifierContinue(std::string_view b) {
  if (b.empty()) return false;
  const lexbase::Rune r = lexbase::DecodeRuneLoose(b);
  return r.r == lexbase::kRuneError || isIdentifierContinueRune(r.r);
}

bool IsIdentifierEnd(std::string_view b) {
  if (b.empty()) return false;
  const lexbase::Rune r = lastRuneLoose(b);
  if (r.r == lexbase::kRuneError && r.n > 0 && static_cast<uint8_t>(b[b.size() - r.n]) >= 0xC0)
    return true;
  return isIdentifierContinueRune(r.r);
}

bool DecodeIdentifier(std::string_view raw, std::string &out) {
  out.clear();
  size_t i = 0;
  if (!raw.empty() && raw[0] == '#') {
    out += '#';
    i = 1;
  }
  const size_t start = i;
  while (i < raw.size()) {
    const uint8_t c = static_cast<uint8_t>(raw[i]);
    if (c >= 0xC0) {
      // The lexer reads a lead byte with the bytes after it as one character even when they
      // are malformed, so a backslash inside such a character starts no escape.
      const size_t n = static_cast<size_t>(lexbase::DecodeRuneLoose(raw.substr(i)).n);
      out.append(raw.substr(i, n));
      i += n;
      continue;
    }
    if (c != '\\') {
      out += raw[i++];
      continue;
    }
    // The lexer let only well-formed escapes through: \uXXXX or \u{X…}.
    if (i + 2 >= raw.size() || raw[i + 1] != 'u') return false;
    size_t j = i + 2, end;
    bool braced = raw[j] == '{';
    if (braced) {
      j++;
      end = raw.find('}', j);
      if (end == std::string_view::npos) return false;
    } else {
      end = j + 4;
      if (end > raw.size()) return false;
    }
    if (j == end) return false;
    char32_t r = 0;
    for (; j < end; j++) {
      if (!lexbase::IsHexDigit(raw[j])) return false;
      if (r > 0x10FFFF) return false; // keeps the value from overflowing
      r = r * 16 + static_cast<char32_t>(lexbase::HexValue(raw[j]));
    }
    bool first = i == start;
    bool ok = r < 0x80 ? (first ? identifierStartTable[r] : identifierTable[r])
                       : r <= 0x10FFFF && !(r >= 0xD800 && r <= 0xDFFF) &&
                             (first ? lexbase::IsIDStartRune(r)
                                    : r == 0x200C || r == 0x200D || lexbase::IsIDContinueRune(r));
    if (!ok) return false;
    lexbase::AppendRune(out, r);
    i = end + (braced ? 1 : 0);
  }
  return true;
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

bool IsCanonicalNumber(std::string_view b) {
  if (!AsDecimalLiteral(b)) return false;
  double d = 0;
  auto res = std::from_chars(b.data(), b.data() + b.size(), d);
  if (res.ec != std::errc() || res.ptr != b.data() + b.size()) return false;
  return isNumberText(d, b);
}

} // namespace jssyntax
