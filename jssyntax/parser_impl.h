#pragma once
// The parser's working state, shared by its sources (frame and module, statements,
// expressions, functions and bindings). Not part of the library's interface: include
// "jssyntax/parser.h" instead.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "jssyntax/arena.h"
#include "jssyntax/ast.h"
#include "jssyntax/lexer.h"
#include "jssyntax/parser.h"
#include "lexbase/input.h"
#include "lexbase/save_restore.h"

namespace jssyntax {

using lexbase::SaveAndRestore;

/// Nesting limits. Statements and expressions are bounded separately, as the grammar counts
/// them. A chain (`a+b+c`, `a.b().c`, `else if`) is no nesting however long it is: the parser
/// reads it with a loop and every walk over the tree follows it with a loop, so it counts as
/// one level. `kMaxDepth` bounds statements, expressions and binding patterns together and never
/// restarts: `exprLevel` starts again at 0 in every function body, so without it 1000 nested
/// statements could each hold 1000 levels of expression. Real code stays far below it
/// (typescript.js reaches 53); 1500 leaves room for the full 1000 statements with a few hundred
/// expression levels inside. The recursive functions keep small frames, so that the deepest
/// accepted input takes at most 0.5 MB of stack in a release build and 1.6 MB in a debug build
/// with AddressSanitizer (BM_Stack in bench/parse_bench.cpp), leaving most of an 8 MB stack
/// to a recursive walk over the tree such as the minifier's.
inline constexpr int64_t kMaxStmtLevel = 1000;
inline constexpr int64_t kMaxExprLevel = 1000;
inline constexpr int64_t kMaxDepth = 1500;

/// What the expression loop needs to know of the token after an operand, kept in one small
/// table so that the loop reads it with one load instead of a chain of tests.
struct SuffixLevels {
  /// The weakest level an expression being read may have for this token to go on with it:
  /// when the level asked for is stronger, the operand read so far is the whole expression.
  /// -1 for a token that always ends it.
  int8_t Continues;
  bool Binary; ///< a binary operator, with these levels (as `BinaryOpLevels` gives them):
  int8_t Level;
  int8_t Left;
  int8_t Right;
};

namespace detail {
// Punctuators and operators are the kinds with the 0x200 bit (see `TokenType`); this index
// packs them into 128 slots: punctuators first, operators from 0x40.
constexpr unsigned punctSlot(TokenType t) {
  return (t & 0x3F) | ((t & 0x400) >> 4);
}
static_assert(EllipsisToken - PunctuatorToken < 0x40 && PostDecrToken - OperatorToken < 0x40);

constexpr SuffixLevels suffixOf(TokenType t) {
  SuffixLevels s{-1, false, 0, 0, 0};
  switch (t) {
  case OpenParenToken:
  case OptChainToken:
    s.Continues = OpCall;
    break;
  case OpenBracketToken:
  case DotToken:
  case TemplateToken:
  case TemplateStartToken:
    s.Continues = OpPrimary;
    break;
  case QuestionToken:
  case ArrowToken:
    s.Continues = OpAssign;
    break;
  case IncrToken:
    s.Continues = UnaryOpLevels(PostIncrToken).Level;
    break;
  case DecrToken:
    s.Continues = UnaryOpLevels(PostDecrToken).Level;
    break;
  default:
    if (IsBinaryOperator(t)) {
      BinaryLevels b = BinaryOpLevels(t);
      s = {static_cast<int8_t>(b.Level), true, static_cast<int8_t>(b.Level),
           static_cast<int8_t>(b.Left), static_cast<int8_t>(b.Right)};
    }
  }
  return s;
}

struct PunctSuffixTable {
  SuffixLevels slots[128];
};

constexpr PunctSuffixTable buildPunctSuffixTable() {
  PunctSuffixTable t{};
  for (auto &s : t.slots)
    s = SuffixLevels{-1, false, 0, 0, 0};
  for (unsigned v = PunctuatorToken; v <= EllipsisToken; v++)
    t.slots[punctSlot(TokenType(v))] = suffixOf(TokenType(v));
  for (unsigned v = OperatorToken; v <= PostDecrToken; v++)
    t.slots[punctSlot(TokenType(v))] = suffixOf(TokenType(v));
  return t;
}
inline constexpr PunctSuffixTable punctSuffixes = buildPunctSuffixTable();
} // namespace detail

/// The `SuffixLevels` of token `t`.
constexpr SuffixLevels SuffixOf(TokenType t) {
  if ((t & 0x200) != 0) return detail::punctSuffixes.slots[detail::punctSlot(t)];
  // The other kinds that go on with an expression: two words and a template.
  if (t == InToken || t == InstanceofToken) return {OpCompare, true, OpCompare, OpCompare, OpShift};
  if (t == TemplateToken || t == TemplateStartToken) return {OpPrimary, false, 0, 0, 0};
  return {-1, false, 0, 0, 0};
}

namespace detail {
/// A value for every token kind, indexed by the kind itself and worked out at compile time:
/// a test the parser makes on most tokens then costs one read, without a switch or the
/// packing of `punctSlot`.
template <class T> struct ByKind {
  T at[TargetToken + 1];
};
template <class T> constexpr ByKind<T> byKind(T (*of)(TokenType)) {
  ByKind<T> t{};
  for (unsigned v = 0; v <= TargetToken; v++)
    t.at[v] = of(TokenType(v));
  return t;
}
static_assert(TargetToken == 0x1010, "the tables end at the last kind");

inline constexpr ByKind<int8_t> continuesTable =
    byKind<int8_t>([](TokenType t) { return SuffixOf(t).Continues; });
} // namespace detail

/// `SuffixOf(t).Continues`, with one read.
inline int8_t ContinuesAt(TokenType t) {
  return detail::continuesTable.at[t];
}

namespace detail {
constexpr bool suffixTableAgrees() {
  constexpr unsigned ranges[][2] = {{ErrorToken, PrivateIdentifierToken},
                                    {NumericToken, IntegerToken},
                                    {PunctuatorToken, EllipsisToken},
                                    {OperatorToken, PostDecrToken},
                                    {ReservedToken, WithToken},
                                    {IdentifierToken, TargetToken}};
  for (auto [first, last] : ranges) {
    for (unsigned v = first; v <= last; v++) {
      TokenType t = static_cast<TokenType>(v);
      SuffixLevels a = SuffixOf(t), b = suffixOf(t);
      if (a.Continues != b.Continues || a.Binary != IsBinaryOperator(t) ||
          (a.Binary && (a.Level != BinaryOpLevels(t).Level ||
                        a.Left != BinaryOpLevels(t).Left || a.Right != BinaryOpLevels(t).Right)))
        return false;
    }
  }
  return true;
}
static_assert(suffixTableAgrees());
} // namespace detail

/// What the first token of an operand starts, from a table indexed by the token kind, so that
/// `parseSimpleOperand` and `parseOperand` take one read to find it.
enum class OperandStart : uint8_t {
  None, // no operand starts with this token
  Name, // a name other than `async`, which may start an arrow function
  Literal,
  RegExp, // "/" or "/=", read again as a regular expression
  Template,
  PrivateName,
  Object,
  Group,
  Array,
  Unary,
  Yield,
  Class,
  Function,
  Import,
  New,
  Super,
};

namespace detail {
constexpr OperandStart operandStartOfKind(TokenType t) {
  if (IsIdentifier(t) && t != AsyncToken) return OperandStart::Name;
  if (IsNumeric(t)) return OperandStart::Literal;
  switch (t) {
  case DivToken:
  case DivEqToken:
    return OperandStart::RegExp;
  case StringToken:
  case RegExpToken:
  case TrueToken:
  case FalseToken:
  case NullToken:
  case ThisToken:
    return OperandStart::Literal;
  case TemplateToken:
  case TemplateStartToken:
    return OperandStart::Template;
  case PrivateIdentifierToken:
    return OperandStart::PrivateName;
  case OpenBraceToken:
    return OperandStart::Object;
  case OpenParenToken:
    return OperandStart::Group;
  case OpenBracketToken:
    return OperandStart::Array;
  case NotToken:
  case BitNotToken:
  case DeleteToken:
  case TypeofToken:
  case VoidToken:
  case AddToken:
  case SubToken:
  case IncrToken:
  case DecrToken:
  case AwaitToken:
    return OperandStart::Unary;
  case YieldToken:
    return OperandStart::Yield;
  case ClassToken:
    return OperandStart::Class;
  case FunctionToken:
    return OperandStart::Function;
  case ImportToken:
    return OperandStart::Import;
  case NewToken:
    return OperandStart::New;
  case SuperToken:
    return OperandStart::Super;
  default:
    return OperandStart::None;
  }
}

inline constexpr ByKind<OperandStart> operandStarts = byKind(operandStartOfKind);
} // namespace detail

inline OperandStart OperandStartOf(TokenType t) {
  return detail::operandStarts.at[t];
}


/// Raises a nesting counter pair for the lifetime of the guard.
class LevelGuard {
public:
  LevelGuard(int64_t &level, int64_t &depth) : level_(level), depth_(depth) {
    level_++;
    depth_++;
  }
  ~LevelGuard() {
    level_--;
    depth_--;
  }
  LevelGuard(const LevelGuard &) = delete;
  LevelGuard &operator=(const LevelGuard &) = delete;

private:
  int64_t &level_;
  int64_t &depth_;
};

/// A stack of trivially copyable elements on which `ListBuilder`s build lists. It keeps its
/// storage from list to list, so only the finished lists take arena memory.
template <class T> class ListStack {
public:
  ListStack() = default;
  ~ListStack() { std::free(base_); }
  ListStack(const ListStack &) = delete;
  ListStack &operator=(const ListStack &) = delete;

  size_t size() const { return static_cast<size_t>(top_ - base_); }
  const T *at(size_t i) const { return base_ + i; }
  void push_back(const T &x) {
    if (top_ == end_) [[unlikely]]
      grow();
    *top_++ = x;
  }
  void truncate(size_t n) { top_ = base_ + n; }

private:
  void grow() {
    size_t n = size(), cap = end_ == base_ ? 64 : 2 * static_cast<size_t>(end_ - base_);
    static_assert(std::is_trivially_copyable_v<T>);
    void *p = std::realloc(static_cast<void *>(base_), cap * sizeof(T));
    if (p == nullptr) {
      // As the arena does: say why before giving up.
      std::fputs("out of memory\n", stderr);
      std::abort();
    }
    base_ = static_cast<T *>(p);
    top_ = base_ + n;
    end_ = base_ + cap;
  }

  T *base_ = nullptr;
  T *top_ = nullptr;
  T *end_ = nullptr;
};

/// The parser's list stacks, one per element type.
class ListStacks {
public:
  template <class T> ListStack<T> &Of() { return std::get<ListStack<T>>(stacks_); }

private:
  std::tuple<ListStack<IStmt>, ListStack<IExpr>, ListStack<Property>, ListStack<Arg>, ListStack<BindingElement>,
             ListStack<BindingObjectItem>, ListStack<CaseClause>, ListStack<ClassElement>,
             ListStack<TemplatePart>>
      stacks_;
};

/// The state of one parse. Field names follow the grammar's own: `tt` and `data` are the
/// current token, `in`, `await`, `yield`, `deflt` and `retrn` the context flags.
class Parser {
public:
  Parser(lexbase::Input &&input, Arena &arena, Options o)
      : l(NewLexer(std::move(input))), r(l.In()), arena(arena), o(o) {}
  // `r` refers into `l`: a copy would read its input through the original's.
  Parser(const Parser &) = delete;
  Parser &operator=(const Parser &) = delete;

  /// Fills `ast` from the input; the first error is left in `err`.
  void Run(AST *ast);

  Lexer l;
  lexbase::Input &r; ///< `l`'s input
  Arena &arena;
  Options o;

  bool hasErr = false;
  std::string err; ///< the first error's message
  std::string_view data;
  /// The current token as written: differs from `data` for a name written with escapes,
  /// which `data` then holds decoded, in a copy of its own. Errors quote and point at this
  /// text. Worked out on demand so that reading a token stores one view, not two.
  std::string_view raw() const { return data.data() == decoded.data() ? escaped : data; }
  std::string_view decoded; ///< the last name decoded by `decodeName`, as `data` held it
  std::string_view escaped; ///< that name as written
  TokenType tt = ErrorToken;
  /// The lexer returned `ErrorToken`, or the parse failed: the lexer is not asked again.
  /// Set only through `stopLexing`.
  bool lexDone = false;
  bool prevLT = false;
  bool in = true;
  bool await = true;
  bool yield = false;
  bool deflt = false;
  bool retrn = false;
  bool assumeArrowFunc = false;
  bool allowDirectivePrologue = false;
  ArenaVec<IStmt> comments; ///< preserved comments not yet placed
  int64_t stmtLevel = 0;
  int64_t exprLevel = 0;
  int64_t depth = 0; ///< statements, expressions and patterns together; never restarts
  Scope *scope = nullptr;
  /// Functions declared in blocks of code not known to be strict, for `Parse` to tell whether
  /// a module must be parsed again as strict code from its start.
  uint32_t sloppyBlockFuncs = 0;
  std::string nameBuf; ///< room for decoding a name written with escapes
  ListStacks lists;    ///< where lists are built; see `ListBuilder`

  /// Where the input stood when `lexDone` was set: `next` keeps it there.
  ptrdiff_t doneOffset = 0;

  // Frame and module (parser.cpp).
  /// Sets `lexDone`, and has the lexer's common paths decline every token from now on, so
  /// that `next` reaches `nextRest`, which tests `lexDone`.
  void stopLexing() {
    if (!lexDone) doneOffset = r.Offset();
    lexDone = true;
    l.Stop();
  }
  void next();
  void nextInTable();
  void nextRest();
  void nextFirst();
  void nextDeclined(TokenType first, bool lineStart);
  void decodeName();
  void fail(const char *in, std::initializer_list<TokenType> expected = {});
  void failMessage(std::string message);
  /// `failMessage` for the nesting limits, out of line so that the recursive functions that
  /// check them do not build the message's string in their own code.
  void failTooDeep(const char *message);
  void failDeclared(std::string_view name);
  /// Reads past the current token when it is `want`; otherwise fails, quoting `in`.
  bool consume(const char *in, TokenType want) {
    if (tt == want) [[likely]] {
      next();
      return true;
    }
    consumeFailed(in, want);
    return false;
  }
  void consumeFailed(const char *in, TokenType want);
  Scope *enterScope(Scope *s, bool isFunc);
  void exitScope(Scope *parent);
  /// Marks the current scope when `callee`, about to be called, makes a direct eval. Only a
  /// name, perhaps in parentheses, can be one: other callees are told apart by their kind.
  void noteCallee(IExpr callee) {
    Node *n = callee.get();
    if (n != nullptr && (n->Kind == NodeKind::Var || n->Kind == NodeKind::GroupExpr))
      noteNamedCallee(callee);
  }
  void noteNamedCallee(IExpr callee);
  bool isIdentifierReference(TokenType t) const {
    return IsIdentifier(t) || (t == YieldToken && !yield) || (t == AwaitToken && !await);
  }
  /// The current token is an `await` outside every function. The program may be a script,
  /// where `await` is a name and so may be a label (`await: for (;;) break await`).
  bool awaitMayBeLabel() const {
    return tt == AwaitToken && scope != nullptr && scope->Func != nullptr &&
           scope->Func->Parent == nullptr;
  }
  void parseModule(AST *ast);
  IStmt parseModuleImport();
  ImportStmt *parseImportStmt();
  bool parseImportClause(ImportStmt *s);
  Var *declareImport(std::string_view name);
  bool parseAliasList(ArenaVec<Alias> *&list, bool isImport);
  bool parseImportAttributes(const char *in, ArenaVec<ImportAttribute> &list);
  ExportStmt *parseExportStmt();
  template <class T> T *New() { return arena.New<T>(); }
  static IExpr expr(Node *n) { return IExpr::FromNode(n); }

  // Statements (parse_stmt.cpp).
  IStmt parseStmt(bool allowDeclaration);
  Node *parseBranchStmt();
  Node *parseDeclStmt(bool allowDeclaration);
  Node *parseDoWhileStmt();
  Node *parseIfStmt();
  Node *parseThrowStmt();
  Node *parseWithStmt();
  Node *parseAsyncStmt(bool allowDeclaration);
  Node *parseLetStmt(bool allowDeclaration);
  Node *parseReturnStmt();
  Node *parseIdentifierStmt();
  Node *parseLabelledStmt(std::string_view label);
  Node *parseAwaitStmt();
  Node *parseExprStmt(bool allowDirective);
  void endStmt(const char *in);
  void parseStmtList(const char *in, ArenaVec<IStmt> &list);
  BlockStmt *parseBlockStmt(const char *in);
  bool parseDeclarator(TokenType declTT, DeclType kind, bool first, BindingElement &el);
  VarDecl *parseVarDecl(TokenType declTT, bool canBeHoisted);
  Node *parseForStmt();
  void parseLoopBody(BlockStmt *body);
  Node *parseWhileStmt();
  Node *parseSwitchStmt();
  bool endsClause() const;
  Node *parseTryStmt();
  VarDecl *newForVarDecl(Scope *declScope);

  // Expressions (parse_expr.cpp).
  IExpr parseExpression(OpPrec prec);
  Node *parseOtherOperand(OpPrec prec);
  bool parseSimpleOperand(Node *&e);
  /// Whether `parseItem` may read an item without going to `parseExpression`, which is the
  /// one to report the nesting limit. Neither level moves from one item of a list to the next.
  bool hasItemRoom() const { return exprLevel < kMaxExprLevel && depth < kMaxDepth; }
  Node *parseItem(bool room);
  Node *parseShortExpression(OpPrec prec);
  Node *continueOperand(Node *e, OpPrec prec);
  Node *parseOperand(OpPrec prec, OpPrec *precLeft);
  bool rescanRegExp();
  Node *parseLiteral();
  Node *parsePrivateInOperand(OpPrec prec);
  Node *parseGroupExpr();
  Node *parseUnaryExpr(OpPrec prec, OpPrec *precLeft);
  Node *parseYieldExpr(OpPrec prec, OpPrec *precLeft);
  Node *parseImportExpr(OpPrec prec, OpPrec *precLeft);
  Node *parseNewExpr(OpPrec *precLeft);
  Node *parseSuperExpr(OpPrec prec, OpPrec *precLeft);
  Node *parseAsyncOperand(OpPrec prec);
  Node *parseExpressionSuffix(Node *left, OpPrec prec, OpPrec precLeft);
  Node *parseSuffixWithin(Node *left, OpPrec prec, OpPrec precLeft);
  Node *parseTaggedTemplate(Node *tag, OpPrec precLeft);
  Node *parseCallExpr(Node *callee);
  Node *parseIndexExpr(Node *object, OpPrec member);
  Node *parseDotExpr(Node *object, OpPrec member);
  Node *parseCommaExpr(Node *left);
  Node *parseCondExpr(Node *cond);
  Node *parseBinaryExpr(Node *left, OpPrec right);
  Node *parsePostfixExpr(Node *operand);
  Node *parseIdentifierExpression(OpPrec prec, std::string_view ident);
  Node *parseAsyncExpression(OpPrec prec, std::string_view async);
  Node *parseParenthesizedExpression(OpPrec prec, std::string_view async, bool isAsync);
  bool parseParenList(Args *list, bool isAsync);
  void parseArrowFuncRest(ArrowFunc *f, Args *list, bool isAsync);
  GroupExpr *groupOf(Args *list);
  Node *parseAssignExprOrParam();
  ArrayExpr *parseArrayLiteral();
  ObjectExpr *parseObjectLiteral();
  bool parseProperty(Property *p);
  TemplateExpr *parseTemplateLiteral(OpPrec precLeft);
  void parseArguments(Args *args);
  ArrowFunc *parseAsyncArrowFunc();
  ArrowFunc *parseIdentifierArrowFunc(Var *v);
  void parseArrowFuncBody(ArrowFunc *f);
  Node *parseOptionalChain(Node *left);

  // Functions, classes and bindings (parse_func.cpp).
  FuncDecl *parseFunc(bool async, bool expr);
  void parseFuncParams(const char *in, Params &p);
  void parseMethod(MethodDecl *m, const char *bodyIn);
  Var *detachedName(std::string_view name);
  ClassDecl *parseAnyClass(bool expr);
  void parseClassBody(ClassDecl *c);
  ClassElement parseClassElement();
  void parsePropertyName(const char *in, PropertyName *key);
  IBinding parseBinding(DeclType decl);
  Var *declareBinding(DeclType decl, std::string_view name);
  void parseBindingDefault(DeclType decl, BindingElement *el);
  Node *parseBindingArray(DeclType decl);
  Node *parseBindingObject(DeclType decl);
  bool parseBindingObjectItem(DeclType decl, BindingObjectItem *item);
  BindingElement exprToBindingElement(IExpr expr);
  IBinding exprToBinding(IExpr expr);
};

/// Builds the list `list` of a node: the elements go on top of the parser's stack for their
/// type while the list is read, and the list gets storage of its exact size in the arena when
/// the builder finishes, at the latest when it goes out of scope. Growing a list in the arena
/// itself would leave every outgrown copy behind, and unused room at the end of the last one.
/// A list read inside another one of the same type stacks on top of it and is finished before
/// the outer list takes its next element, so elements must be built apart and then pushed,
/// never built in place on the stack.
///
/// A long list goes to the arena in parts of `Arena::kBigAllocation` bytes, as each fills
/// up: its storage there is then a big allocation, which grows in place, and only one part
/// at a time takes room on the stack.
template <class T> class ListBuilder {
public:
  ListBuilder(Parser &p, ArenaVec<T> &list)
      : arena_(p.arena), list_(list), stack_(p.lists.Of<T>()), mark_(stack_.size()) {}
  ~ListBuilder() { Finish(); }
  ListBuilder(const ListBuilder &) = delete;
  ListBuilder &operator=(const ListBuilder &) = delete;

  void push_back(const T &x) {
    stack_.push_back(x);
    if (++count_ == kPart) [[unlikely]]
      Finish();
  }
  bool empty() const { return count_ == 0 && list_.empty(); }

  /// Moves the elements on the stack to the list. Only needed before the builder's scope
  /// ends when the list must be complete earlier (say, before the record holding it is
  /// copied).
  void Finish() {
    if (count_ == 0) return;
    const T *first = stack_.at(mark_);
    // Most lists are finished once, into a list with no storage yet, and are shorter than a
    // part: they take storage of their exact size without the checks for growing.
    if (list_.data() == nullptr && count_ < kPart)
      list_.assignShort(arena_, first, static_cast<uint32_t>(count_));
    else
      list_.append(arena_, first, first + count_);
    stack_.truncate(mark_);
    count_ = 0;
  }

private:
  static constexpr size_t kPart = (Arena::kBigAllocation + sizeof(T) - 1) / sizeof(T);

  Arena &arena_;
  ArenaVec<T> &list_;
  ListStack<T> &stack_;
  size_t mark_;      // where the list starts on the stack
  size_t count_ = 0; // its elements there
};

// Reads into `e` the commonest operands: a name (not `async`, which may start an arrow
// function) or a literal. False, reading nothing, for any other token.
inline bool Parser::parseSimpleOperand(Node *&e) {
  const OperandStart start = OperandStartOf(tt);
  if (start == OperandStart::Name) {
    e = scope->Use(data);
    next();
    return true;
  }
  if (start == OperandStart::Literal) {
    e = parseLiteral();
    return true;
  }
  return false;
}

// The rest of an expression at `prec` whose first operand `e` was read in place of a
// `parseExpression` call, one nesting level down as that call would have it. Its callers have
// made sure that level is within the limits (`hasItemRoom`).
inline Node *Parser::continueOperand(Node *e, OpPrec prec) {
  exprLevel++;
  depth++;
  e = parseSuffixWithin(e, prec, OpPrimary);
  exprLevel--;
  depth--;
  return e;
}

// An expression at `prec` that starts with the name `ident`, already read. Inline: an
// expression statement that starts with a name, the commonest statement, comes through here.
inline Node *Parser::parseIdentifierExpression(OpPrec prec, std::string_view ident) {
  return parseExpressionSuffix(scope->Use(ident), prec, OpPrimary);
}

// `parseExpression(prec)` where the expression is most often a lone name or literal (the right
// side of an operator, an initializer, a returned value): that case is read without the call,
// at the nesting level `parseExpression` would give it.
inline Node *Parser::parseShortExpression(OpPrec prec) {
  Node *e;
  if (!hasItemRoom() || !parseSimpleOperand(e)) return parseExpression(prec).get();
  if (prec <= ContinuesAt(tt)) e = continueOperand(e, prec);
  return e;
}

} // namespace jssyntax
