#pragma once
// Token kinds shared by the lexer, parser, syntax tree and minifier, their texts and
// categories, the keyword and operator tables, identifier character classes, the operator
// precedence levels, and the tests on identifier and number texts that the parser and the
// minifier share. Everything here is constant and safe to read from any thread.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace jssyntax {

// The one list of token kinds: BASE(name, text, value) starts a category at its base value,
// KIND(name, text) takes the next value. Categories are told apart by bits of the value
// (see the Is* tests below), so each category's kinds must stay contiguous from its base.
#define JSSYNTAX_TOKENS(BASE, KIND)                                                                \
  BASE(Error, "Error", 0x000)                                                                      \
  KIND(Whitespace, "Whitespace")                                                                   \
  KIND(LineTerminator, "LineTerminator")                                                           \
  KIND(Comment, "Comment")                                                                         \
  KIND(CommentLineTerminator, "CommentLineTerminator") /* a comment holding a line break */        \
  KIND(String, "String")                                                                           \
  KIND(Template, "Template") /* a whole template without substitutions */                          \
  KIND(TemplateStart, "TemplateStart")                                                             \
  KIND(TemplateMiddle, "TemplateMiddle")                                                           \
  KIND(TemplateEnd, "TemplateEnd")                                                                 \
  KIND(RegExp, "RegExp")                                                                           \
  KIND(PrivateIdentifier, "PrivateIdentifier")                                                     \
  BASE(Numeric, "Numeric", 0x100)                                                                  \
  KIND(Decimal, "Decimal") /* has a fraction or an exponent */                                     \
  KIND(Binary, "Binary")                                                                           \
  KIND(Octal, "Octal")                                                                             \
  KIND(Hexadecimal, "Hexadecimal")                                                                 \
  KIND(Integer, "Integer") /* decimal digits only, or a big integer */                             \
  BASE(Punctuator, "Punctuator", 0x200)                                                            \
  KIND(OpenBrace, "{")                                                                             \
  KIND(CloseBrace, "}")                                                                            \
  KIND(OpenParen, "(")                                                                             \
  KIND(CloseParen, ")")                                                                            \
  KIND(OpenBracket, "[")                                                                           \
  KIND(CloseBracket, "]")                                                                          \
  KIND(Dot, ".")                                                                                   \
  KIND(Semicolon, ";")                                                                             \
  KIND(Comma, ",")                                                                                 \
  KIND(Question, "?")                                                                              \
  KIND(Colon, ":")                                                                                 \
  KIND(Arrow, "=>")                                                                                \
  KIND(Ellipsis, "...")                                                                            \
  BASE(Operator, "Operator", 0x600)                                                                \
  KIND(Eq, "=")                                                                                    \
  KIND(EqEq, "==")                                                                                 \
  KIND(EqEqEq, "===")                                                                              \
  KIND(Not, "!")                                                                                   \
  KIND(NotEq, "!=")                                                                                \
  KIND(NotEqEq, "!==")                                                                             \
  KIND(Lt, "<")                                                                                    \
  KIND(LtEq, "<=")                                                                                 \
  KIND(LtLt, "<<")                                                                                 \
  KIND(LtLtEq, "<<=")                                                                              \
  KIND(Gt, ">")                                                                                    \
  KIND(GtEq, ">=")                                                                                 \
  KIND(GtGt, ">>")                                                                                 \
  KIND(GtGtEq, ">>=")                                                                              \
  KIND(GtGtGt, ">>>")                                                                              \
  KIND(GtGtGtEq, ">>>=")                                                                           \
  KIND(Add, "+")                                                                                   \
  KIND(AddEq, "+=")                                                                                \
  KIND(Incr, "++")                                                                                 \
  KIND(Sub, "-")                                                                                   \
  KIND(SubEq, "-=")                                                                                \
  KIND(Decr, "--")                                                                                 \
  KIND(Mul, "*")                                                                                   \
  KIND(MulEq, "*=")                                                                                \
  KIND(Exp, "**")                                                                                  \
  KIND(ExpEq, "**=")                                                                               \
  KIND(Div, "/")                                                                                   \
  KIND(DivEq, "/=")                                                                                \
  KIND(Mod, "%")                                                                                   \
  KIND(ModEq, "%=")                                                                                \
  KIND(BitAnd, "&")                                                                                \
  KIND(BitOr, "|")                                                                                 \
  KIND(BitXor, "^")                                                                                \
  KIND(BitNot, "~")                                                                                \
  KIND(BitAndEq, "&=")                                                                             \
  KIND(BitOrEq, "|=")                                                                              \
  KIND(BitXorEq, "^=")                                                                             \
  KIND(And, "&&")                                                                                  \
  KIND(Or, "||")                                                                                   \
  KIND(Nullish, "??")                                                                              \
  KIND(AndEq, "&&=")                                                                               \
  KIND(OrEq, "||=")                                                                                \
  KIND(NullishEq, "?\?=") /* escaped: not a trigraph */                                            \
  KIND(OptChain, "?.")                                                                             \
  /* Unary and update operators: given by the parser, never by the lexer. */                       \
  KIND(Pos, "+")                                                                                   \
  KIND(Neg, "-")                                                                                   \
  KIND(PreIncr, "++")                                                                              \
  KIND(PreDecr, "--")                                                                              \
  KIND(PostIncr, "++")                                                                             \
  KIND(PostDecr, "--")                                                                             \
  BASE(Reserved, "Reserved", 0x800)                                                                \
  KIND(Await, "await")                                                                             \
  KIND(Break, "break")                                                                             \
  KIND(Case, "case")                                                                               \
  KIND(Catch, "catch")                                                                             \
  KIND(Class, "class")                                                                             \
  KIND(Const, "const")                                                                             \
  KIND(Continue, "continue")                                                                       \
  KIND(Debugger, "debugger")                                                                       \
  KIND(Default, "default")                                                                         \
  KIND(Delete, "delete")                                                                           \
  KIND(Do, "do")                                                                                   \
  KIND(Else, "else")                                                                               \
  KIND(Enum, "enum")                                                                               \
  KIND(Export, "export")                                                                           \
  KIND(Extends, "extends")                                                                         \
  KIND(False, "false")                                                                             \
  KIND(Finally, "finally")                                                                         \
  KIND(For, "for")                                                                                 \
  KIND(Function, "function")                                                                       \
  KIND(If, "if")                                                                                   \
  KIND(Import, "import")                                                                           \
  KIND(In, "in")                                                                                   \
  KIND(Instanceof, "instanceof")                                                                   \
  KIND(New, "new")                                                                                 \
  KIND(Null, "null")                                                                               \
  KIND(Return, "return")                                                                           \
  KIND(Super, "super")                                                                             \
  KIND(Switch, "switch")                                                                           \
  KIND(This, "this")                                                                               \
  KIND(Throw, "throw")                                                                             \
  KIND(True, "true")                                                                               \
  KIND(Try, "try")                                                                                 \
  KIND(Typeof, "typeof")                                                                           \
  KIND(Yield, "yield")                                                                             \
  KIND(Var, "var")                                                                                 \
  KIND(Void, "void")                                                                               \
  KIND(While, "while")                                                                             \
  KIND(With, "with")                                                                               \
  BASE(Identifier, "Identifier", 0x1000)                                                           \
  KIND(As, "as")                                                                                   \
  KIND(Async, "async")                                                                             \
  KIND(From, "from")                                                                               \
  KIND(Get, "get")                                                                                 \
  KIND(Implements, "implements")                                                                   \
  KIND(Interface, "interface")                                                                     \
  KIND(Let, "let")                                                                                 \
  KIND(Meta, "meta")                                                                               \
  KIND(Of, "of")                                                                                   \
  KIND(Package, "package")                                                                         \
  KIND(Private, "private")                                                                         \
  KIND(Protected, "protected")                                                                     \
  KIND(Public, "public")                                                                           \
  KIND(Set, "set")                                                                                 \
  KIND(Static, "static")                                                                           \
  KIND(Target, "target")

/// A token kind. The value's bits give its category: 0x100 numeric literal, 0x200
/// punctuator, 0x400 operator (operators start at 0x600, so they are punctuators too), 0x800
/// reserved word, 0x1000 identifier or contextual word; values below 0x100 are the basic
/// kinds. Unscoped so that `IdentifierToken` and friends read as plain names.
enum TokenType : uint16_t {
#define JSSYNTAX_TOKEN_BASE(name, text, value) name##Token = value,
#define JSSYNTAX_TOKEN_KIND(name, text) name##Token,
  JSSYNTAX_TOKENS(JSSYNTAX_TOKEN_BASE, JSSYNTAX_TOKEN_KIND)
#undef JSSYNTAX_TOKEN_BASE
#undef JSSYNTAX_TOKEN_KIND
};

// Values that the category tests, the text lists and other parts of the program rely on.
static_assert(PrivateIdentifierToken == 0xB);
static_assert(IntegerToken == 0x105);
static_assert(EllipsisToken == 0x20D);
static_assert(PosToken == 0x62D && PostDecrToken == 0x632);
static_assert(WithToken == 0x826);
static_assert(TargetToken == 0x1010);

/// A numeric literal kind.
constexpr bool IsNumeric(TokenType tt) {
  return (tt & 0x100) != 0;
}
/// An operator; every operator is a punctuator too. `ArrowToken` and `QuestionToken` are not.
constexpr bool IsOperator(TokenType tt) {
  return (tt & 0x400) != 0;
}
/// A reserved word.
constexpr bool IsReservedWord(TokenType tt) {
  return (tt & 0x800) != 0;
}
/// A plain identifier or a contextual word that is not reserved (`LetToken`, `AsyncToken`).
constexpr bool IsIdentifier(TokenType tt) {
  return (tt & 0x1000) != 0;
}
/// Any identifier name, reserved or not.
constexpr bool IsIdentifierName(TokenType tt) {
  return (tt & 0x1800) != 0;
}

/// The text of a token kind: the operator or word it stands for, or the kind's name for
/// kinds without fixed text ("Identifier", "String"). Texts are not unique (`PosToken` and
/// `AddToken` both give "+"). Values that are no kind give an absent text (null data).
constexpr std::string_view Bytes(TokenType tt) {
  switch (tt) {
#define JSSYNTAX_TOKEN_BASE(name, text, value)                                                     \
  case name##Token:                                                                                \
    return text;
#define JSSYNTAX_TOKEN_KIND(name, text)                                                            \
  case name##Token:                                                                                \
    return text;
    JSSYNTAX_TOKENS(JSSYNTAX_TOKEN_BASE, JSSYNTAX_TOKEN_KIND)
#undef JSSYNTAX_TOKEN_BASE
#undef JSSYNTAX_TOKEN_KIND
  }
  return std::string_view();
}

/// The text of `Bytes`, or "Invalid(N)" with the value in decimal for a value that is no kind.
std::string String(TokenType tt);

/// Operator precedence levels, lowest binding first. The parser parses an expression down to
/// a level; the minifier adds parentheses by comparing levels.
enum OpPrec : int {
  OpExpr, // comma expression
  OpAssign,
  OpCoalesce,
  OpOr,
  OpAnd,
  OpBitOr,
  OpBitXor,
  OpBitAnd,
  OpEquals,
  OpCompare,
  OpShift,
  OpAdd,
  OpMul,
  OpExp,
  OpUnary,
  OpUpdate,
  OpLHS,
  OpCall,
  OpNew,
  OpMember,
  OpPrimary,
};
static_assert(OpPrimary == 20);

/// The level's name ("OpAdd"), or "Invalid(N)" for any other value.
std::string String(OpPrec prec);

// The one list of binary operators: OP(name, level, left, right) gives the level of the
// expression that `name##Token` builds and the weakest levels its left and right operands may
// have. The parser reads operands down to these levels; the minifier groups an operand that
// binds more weakly. Left-associative operators take their own level on the left and the next
// stronger one on the right; the rows that differ say why. One rule stands outside the table:
// a `??` expression may also be the left operand of `??` (`a ?? b ?? c`), while `||` and `&&`
// beside `??` need parentheses.
#define JSSYNTAX_BINARY_OPERATORS(OP)                                                              \
  OP(Comma, OpExpr, OpExpr, OpAssign)                                                              \
  /* Assignments: a target on the left, right-associative. */                                      \
  OP(Eq, OpAssign, OpLHS, OpAssign)                                                                \
  OP(MulEq, OpAssign, OpLHS, OpAssign)                                                             \
  OP(DivEq, OpAssign, OpLHS, OpAssign)                                                             \
  OP(ModEq, OpAssign, OpLHS, OpAssign)                                                             \
  OP(ExpEq, OpAssign, OpLHS, OpAssign)                                                             \
  OP(AddEq, OpAssign, OpLHS, OpAssign)                                                             \
  OP(SubEq, OpAssign, OpLHS, OpAssign)                                                             \
  OP(LtLtEq, OpAssign, OpLHS, OpAssign)                                                            \
  OP(GtGtEq, OpAssign, OpLHS, OpAssign)                                                            \
  OP(GtGtGtEq, OpAssign, OpLHS, OpAssign)                                                          \
  OP(BitAndEq, OpAssign, OpLHS, OpAssign)                                                          \
  OP(BitXorEq, OpAssign, OpLHS, OpAssign)                                                          \
  OP(BitOrEq, OpAssign, OpLHS, OpAssign)                                                           \
  OP(AndEq, OpAssign, OpLHS, OpAssign)                                                             \
  OP(OrEq, OpAssign, OpLHS, OpAssign)                                                              \
  OP(NullishEq, OpAssign, OpLHS, OpAssign)                                                         \
  /* Both operands of `??` are bitwise-or expressions; see above for `??` chains. */               \
  OP(Nullish, OpCoalesce, OpBitOr, OpBitOr)                                                        \
  OP(Or, OpOr, OpOr, OpAnd)                                                                        \
  OP(And, OpAnd, OpAnd, OpBitOr)                                                                   \
  OP(BitOr, OpBitOr, OpBitOr, OpBitXor)                                                            \
  OP(BitXor, OpBitXor, OpBitXor, OpBitAnd)                                                         \
  OP(BitAnd, OpBitAnd, OpBitAnd, OpEquals)                                                         \
  OP(EqEq, OpEquals, OpEquals, OpCompare)                                                          \
  OP(NotEq, OpEquals, OpEquals, OpCompare)                                                         \
  OP(EqEqEq, OpEquals, OpEquals, OpCompare)                                                        \
  OP(NotEqEq, OpEquals, OpEquals, OpCompare)                                                       \
  OP(Lt, OpCompare, OpCompare, OpShift)                                                            \
  OP(LtEq, OpCompare, OpCompare, OpShift)                                                          \
  OP(Gt, OpCompare, OpCompare, OpShift)                                                            \
  OP(GtEq, OpCompare, OpCompare, OpShift)                                                          \
  OP(In, OpCompare, OpCompare, OpShift)                                                            \
  OP(Instanceof, OpCompare, OpCompare, OpShift)                                                    \
  OP(LtLt, OpShift, OpShift, OpAdd)                                                                \
  OP(GtGt, OpShift, OpShift, OpAdd)                                                                \
  OP(GtGtGt, OpShift, OpShift, OpAdd)                                                              \
  OP(Add, OpAdd, OpAdd, OpMul)                                                                     \
  OP(Sub, OpAdd, OpAdd, OpMul)                                                                     \
  OP(Mul, OpMul, OpMul, OpExp)                                                                     \
  OP(Div, OpMul, OpMul, OpExp)                                                                     \
  OP(Mod, OpMul, OpMul, OpExp)                                                                     \
  /* Right-associative; a unary left operand needs parentheses: `-a ** b` is an error. */          \
  OP(Exp, OpExp, OpUpdate, OpExp)

// The one list of unary operators: OP(name, level, operand) gives the level of the expression
// that `name##Token` builds and the weakest level its operand may have.
#define JSSYNTAX_UNARY_OPERATORS(OP)                                                               \
  OP(Not, OpUnary, OpUnary)                                                                        \
  OP(BitNot, OpUnary, OpUnary)                                                                     \
  OP(Typeof, OpUnary, OpUnary)                                                                     \
  OP(Void, OpUnary, OpUnary)                                                                       \
  OP(Delete, OpUnary, OpUnary)                                                                     \
  OP(Pos, OpUnary, OpUnary)                                                                        \
  OP(Neg, OpUnary, OpUnary)                                                                        \
  OP(Await, OpUnary, OpUnary)                                                                      \
  /* `++a ** 2` is an update expression raised to a power; `-a ** 2` is an error. */               \
  OP(PreIncr, OpUpdate, OpUnary)                                                                   \
  OP(PreDecr, OpUpdate, OpUnary)                                                                   \
  OP(PostIncr, OpUpdate, OpLHS)                                                                    \
  OP(PostDecr, OpUpdate, OpLHS)

/// The levels of a binary operator: of the expression it builds and the weakest its left and
/// right operands may have.
struct BinaryLevels {
  OpPrec Level;
  OpPrec Left;
  OpPrec Right;
};
/// The levels of a unary operator: of the expression it builds and the weakest its operand
/// may have.
struct UnaryLevels {
  OpPrec Level;
  OpPrec Operand;
};

/// Every binary operator, in the order of `JSSYNTAX_BINARY_OPERATORS`.
inline constexpr TokenType binaryOperators[] = {
#define JSSYNTAX_OPERATOR(name, ...) name##Token,
    JSSYNTAX_BINARY_OPERATORS(JSSYNTAX_OPERATOR)
#undef JSSYNTAX_OPERATOR
};
/// Every unary operator, in the order of `JSSYNTAX_UNARY_OPERATORS`.
inline constexpr TokenType unaryOperators[] = {
#define JSSYNTAX_OPERATOR(name, ...) name##Token,
    JSSYNTAX_UNARY_OPERATORS(JSSYNTAX_OPERATOR)
#undef JSSYNTAX_OPERATOR
};

/// Whether `tt` is a binary operator.
constexpr bool IsBinaryOperator(TokenType tt) {
  switch (tt) {
#define JSSYNTAX_OPERATOR(name, ...) case name##Token:
    JSSYNTAX_BINARY_OPERATORS(JSSYNTAX_OPERATOR)
#undef JSSYNTAX_OPERATOR
    return true;
  default:
    return false;
  }
}
/// The levels of binary operator `tt`; all `OpExpr` for a kind that is none.
constexpr BinaryLevels BinaryOpLevels(TokenType tt) {
  switch (tt) {
#define JSSYNTAX_OPERATOR(name, level, left, right)                                                \
  case name##Token:                                                                                \
    return {level, left, right};
    JSSYNTAX_BINARY_OPERATORS(JSSYNTAX_OPERATOR)
#undef JSSYNTAX_OPERATOR
  default:
    return {OpExpr, OpExpr, OpExpr};
  }
}
/// The levels of unary operator `tt`; all `OpExpr` for a kind that is none.
constexpr UnaryLevels UnaryOpLevels(TokenType tt) {
  switch (tt) {
#define JSSYNTAX_OPERATOR(name, level, operand)                                                    \
  case name##Token:                                                                                \
    return {level, operand};
    JSSYNTAX_UNARY_OPERATORS(JSSYNTAX_OPERATOR)
#undef JSSYNTAX_OPERATOR
  default:
    return {OpExpr, OpExpr};
  }
}

/// Every keyword: the reserved words `AwaitToken` to `WithToken` and the contextual words
/// `AsToken` to `TargetToken`, keyed by their exact lower-case text. Built at start-up.
extern const std::unordered_map<std::string_view, TokenType> Keywords;

namespace detail {
// A collision-free hash of the keywords into 256 slots, checked at compile time, so that
// looking up an identifier costs one table read and at most one comparison.
constexpr unsigned keywordSlot(std::string_view w) {
  return (static_cast<uint8_t>(w[0]) + static_cast<uint8_t>(w[1]) * 10u + w.size() * 21u) & 255;
}

/// Sixteen bytes, so that a slot is found with a shift and read within one cache line.
struct alignas(16) KeywordSlot {
  char text[10]; // NUL-padded
  uint8_t len;   // 0 for an empty slot
  TokenType tt;
};
static_assert(sizeof(KeywordSlot) == 16);

/// The `sizeof(T)` bytes at `p` as one value, for comparing a few bytes at once.
template <class T> inline T loadBytes(const char *p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

/// Whether the `n` bytes at `a` and `b` are equal, for 2 <= n <= 10, with two loads from
/// each that may overlap and never leave the `n` bytes.
inline bool sameShortText(const char *a, const char *b, size_t n) {
  if (n < 4)
    return ((loadBytes<uint16_t>(a) ^ loadBytes<uint16_t>(b)) |
            (loadBytes<uint16_t>(a + n - 2) ^ loadBytes<uint16_t>(b + n - 2))) == 0;
  if (n <= 8)
    return ((loadBytes<uint32_t>(a) ^ loadBytes<uint32_t>(b)) |
            (loadBytes<uint32_t>(a + n - 4) ^ loadBytes<uint32_t>(b + n - 4))) == 0;
  return ((loadBytes<uint64_t>(a) ^ loadBytes<uint64_t>(b)) |
          (loadBytes<uint64_t>(a + n - 8) ^ loadBytes<uint64_t>(b + n - 8))) == 0;
}

struct KeywordSlots {
  std::array<KeywordSlot, 256> slots{};
  /// For each first byte, bit n set when some keyword of n bytes begins with it: most names
  /// are told from every keyword by this one read.
  std::array<uint32_t, 256> lengths{};
  int count = 0;
  bool collides = false;
};

constexpr KeywordSlots buildKeywordSlots() {
  KeywordSlots ks;
  constexpr TokenType ranges[2][2] = {{AwaitToken, WithToken}, {AsToken, TargetToken}};
  for (auto [first, last] : ranges) {
    for (unsigned v = first; v <= last; v++) {
      TokenType tt = static_cast<TokenType>(v);
      std::string_view w = Bytes(tt);
      KeywordSlot &slot = ks.slots[keywordSlot(w)];
      ks.collides |= slot.len != 0;
      for (size_t i = 0; i < w.size(); i++)
        slot.text[i] = w[i];
      slot.len = static_cast<uint8_t>(w.size());
      ks.lengths[static_cast<uint8_t>(w[0])] |= 1u << w.size();
      slot.tt = tt;
      ks.count++;
    }
  }
  return ks;
}

inline constexpr KeywordSlots keywordSlots = buildKeywordSlots();
static_assert(!keywordSlots.collides, "pick other factors in keywordSlot");
static_assert(keywordSlots.count == 54);

/// `LookupKeyword` for a word of one byte or more. Keywords have 2 to 10 bytes; the length
/// bit is taken modulo 32, and a word of 34 bytes or more whose bit is set anyway is ruled out
/// by the slot's length.
inline TokenType lookupKeywordOfName(std::string_view word) {
  if (((keywordSlots.lengths[static_cast<uint8_t>(word[0])] >> (word.size() & 31)) & 1) == 0)
    return IdentifierToken;
  const KeywordSlot &slot = keywordSlots.slots[keywordSlot(word)];
  if (slot.len != word.size()) return IdentifierToken;
  return sameShortText(word.data(), slot.text, word.size()) ? slot.tt : IdentifierToken;
}
} // namespace detail

/// The keyword kind of `word`, or `IdentifierToken` when it is no keyword. Same answers as
/// `Keywords`, without a hash map; the lexer calls it for every identifier.
inline TokenType LookupKeyword(std::string_view word) {
  if (word.empty()) return IdentifierToken;
  return detail::lookupKeywordOfName(word);
}

/// 256-entry operator tables keyed by an operator's first byte: the operator alone, followed
/// by "=", doubled, and doubled then followed by "=". Bytes without an entry give
/// `ErrorToken`.
using OpTable = std::array<TokenType, 256>;
extern const OpTable opTokens;
extern const OpTable opEqTokens;
extern const OpTable opOpTokens;
extern const OpTable opOpEqTokens;

namespace detail {
constexpr std::array<bool, 256> asciiClass(bool digits) {
  std::array<bool, 256> t{};
  for (int c = 'a'; c <= 'z'; c++)
    t[c] = true;
  for (int c = 'A'; c <= 'Z'; c++)
    t[c] = true;
  t['$'] = true;
  t['_'] = true;
  if (digits)
    for (int c = '0'; c <= '9'; c++)
      t[c] = true;
  return t;
}
} // namespace detail

/// Bytes that may begin an ASCII identifier: $, A to Z, _ and a to z.
inline constexpr std::array<bool, 256> identifierStartTable = detail::asciiClass(false);
/// Bytes that may continue an ASCII identifier: those of `identifierStartTable` and 0 to 9.
inline constexpr std::array<bool, 256> identifierTable = detail::asciiClass(true);

/// Whether the first character of `b` (decoded as UTF-8) may continue an identifier: $,
/// backslash (an escape may follow), U+200C, U+200D or a Unicode identifier-continue character.
/// Empty gives false; a malformed sequence that holds a lead byte gives true, since the lexer
/// reads such bytes as one character with whatever follows. Tells the writer whether a space
/// must separate two texts.
bool IsIdentifierContinue(std::string_view b);
/// The same test on the last character of `b`.
bool IsIdentifierEnd(std::string_view b);
/// Writes into `out` the identifier (or private name) `raw` with its Unicode escape sequences
/// replaced by the characters they stand for, so that `\u0063` and `c` are one name. False,
/// with `out` unspecified, when an escape is malformed or stands for a character that may not
/// stand at its place in an identifier.
bool DecodeIdentifier(std::string_view raw, std::string &out);
/// Whether `b` is a non-empty ASCII identifier name without escapes.
bool AsIdentifierName(std::string_view b);
/// Whether `b` is a plain decimal literal: digits with at most one dot (12, 1.5, 1., .5), no
/// leading zero before further digits, no exponent, sign or separator.
bool AsDecimalLiteral(std::string_view b);
/// Whether `b` is a decimal literal accepted by `AsDecimalLiteral` that is also the text a
/// JavaScript engine gives for the number it denotes, so that the string key "b" and the
/// numeric key b name the same property: true for 0, 1, 10 and 1.5; false for 1.50, .5, 1.,
/// 0.5 (not accepted by `AsDecimalLiteral`) and integers too long for a double to hold exactly.
bool IsCanonicalNumber(std::string_view b);

} // namespace jssyntax
