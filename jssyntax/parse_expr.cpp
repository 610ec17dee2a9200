// Expressions by precedence climbing, and arrow functions recognized without backtracking: a
// parenthesized list is parsed once, in a tentative function scope, as if it were a parameter
// list, and then either becomes the arrow function's parameters or is turned back into an
// ordinary expression with its scope repaired.

#include <algorithm>

#include "jssyntax/parser_impl.h"

namespace jssyntax {

// parseExpression, parseOperand and parseExpressionSuffix sit on every level of expression
// recursion, so they keep hardly any locals of their own: each operand form and each operator
// is read by a helper of its own. The helpers on that path save the `in` and `assumeArrowFunc`
// flags in plain variables, not in `SaveAndRestore` guards, which would add a reference to
// every frame of the recursion; function and arrow bodies, entered once per function, use the
// guards.

namespace {

// Whether the token after an operand ends the expression, so that `parseExpressionSuffix`
// would hand the operand back at once: most operands are followed by such a token (a closing
// bracket, ";", or an operator weaker than the level being read).
inline bool endsOperand(TokenType t, OpPrec prec) {
  return prec > ContinuesAt(t);
}

// What the expression loop does with the token after what it has read so far: each kind's
// step comes from a table indexed by the kind, so that the loop takes one read and one jump
// to find it.
enum class SuffixStep : uint8_t {
  End, // the expression ends before the token
  Template,
  Call,
  Index,
  Dot,
  Comma,
  Cond,
  Arrow,
  Postfix,
  OptChain,
  In,
  // Any other binary operator: `Binary + k` for the one with `binaryLevels.levels[k]`.
  Binary,
};

// The binary operators other than `in`, in one short list: a token's step is `Binary` plus its
// index here, so that the loop finds the levels without `SuffixOf`.
struct BinaryLevelsList {
  TokenType tokens[64];
  SuffixLevels levels[64];
  int count = 0;
};
constexpr BinaryLevelsList buildBinaryLevels() {
  BinaryLevelsList b{};
  for (unsigned v = 0; v <= TargetToken; v++) {
    const TokenType t = TokenType(v);
    if (t == InToken || t == CommaToken || !IsBinaryOperator(t)) continue;
    b.tokens[b.count] = t;
    b.levels[b.count] = SuffixOf(t);
    b.count++;
  }
  return b;
}
constexpr BinaryLevelsList binaryLevels = buildBinaryLevels();
static_assert(int(SuffixStep::Binary) + binaryLevels.count <= 256);

constexpr SuffixStep suffixStepOfKind(TokenType t) {
  switch (t) {
  case TemplateToken:
  case TemplateStartToken:
    return SuffixStep::Template;
  case OpenParenToken:
    return SuffixStep::Call;
  case OpenBracketToken:
    return SuffixStep::Index;
  case DotToken:
    return SuffixStep::Dot;
  case CommaToken:
    return SuffixStep::Comma;
  case QuestionToken:
    return SuffixStep::Cond;
  case ArrowToken:
    return SuffixStep::Arrow;
  case IncrToken:
  case DecrToken:
    return SuffixStep::Postfix;
  case OptChainToken:
    return SuffixStep::OptChain;
  case InToken:
    return SuffixStep::In;
  default:
    for (int k = 0; k < binaryLevels.count; k++)
      if (binaryLevels.tokens[k] == t) return SuffixStep(int(SuffixStep::Binary) + k);
    return SuffixStep::End;
  }
}

constexpr detail::ByKind<SuffixStep> suffixSteps = detail::byKind(suffixStepOfKind);

inline SuffixStep suffixStepOf(TokenType t) {
  return suffixSteps.at[t];
}

// The level of a member access or tagged template on an operand of level `precLeft`: after
// a call, an optional chain or `super(…)` it is at call level.
inline OpPrec memberLevel(OpPrec precLeft) {
  return precLeft < OpMember ? OpCall : OpMember;
}

} // namespace

// `parseExpression(OpAssign)` for an item of a list, an argument or an array element: a name
// or a literal followed by "," or the list's end, as most items are, is read without the
// calls, at the nesting level `parseExpression` would give it. `room` says whether that level
// is within the limits (`hasItemRoom`), which the list works out once for all its items.
inline Node *Parser::parseItem(bool room) {
  Node *e;
  if (!room || !parseSimpleOperand(e)) return parseExpression(OpAssign).get();
  // An item is most often followed by the "," before the next one.
  if (tt != CommaToken && !endsOperand(tt, OpAssign)) e = continueOperand(e, OpAssign);
  return e;
}

IExpr Parser::parseExpression(OpPrec prec) {
  exprLevel++;
  depth++;
  Node *e = nullptr;
  if (exprLevel > kMaxExprLevel || depth > kMaxDepth) {
    failTooDeep("too many nested expressions");
  } else if (parseSimpleOperand(e)) {
    // The most common operands first.
    if (!endsOperand(tt, prec)) e = parseSuffixWithin(e, prec, OpPrimary);
  } else {
    e = parseOtherOperand(prec);
  }
  exprLevel--;
  depth--;
  return expr(e);
}

// `parseExpression` for an expression that starts with no simple operand, apart so that the
// common path keeps a small frame.
Node *Parser::parseOtherOperand(OpPrec prec) {
  if (tt == OpenParenToken && prec < OpCoalesce)
    return parseParenthesizedExpression(prec, std::string_view(), false);
  // Its suffixes are read at the level of what `async` turns out to start.
  if (tt == AsyncToken) return parseAsyncOperand(prec);
  OpPrec precLeft = OpPrimary;
  Node *e = parseOperand(prec, &precLeft);
  // The levels are back where `parseExpression` found them within the limits, so an operand
  // the next token ends needs no call.
  if (e != nullptr && !endsOperand(tt, prec)) e = parseSuffixWithin(e, prec, precLeft);
  return e;
}

// The operand an expression starts with, other than a plain identifier, `async` and a
// parenthesized list that may be arrow parameters; `*precLeft` receives its level when it is
// not primary.
Node *Parser::parseOperand(OpPrec prec, OpPrec *precLeft) {
  bool oldIn = in;
  Node *e = nullptr;
  switch (OperandStartOf(tt)) {
  case OperandStart::RegExp:
    if (!rescanRegExp()) return nullptr;
    return parseLiteral();
  case OperandStart::Literal:
    return parseLiteral();
  case OperandStart::Template:
    in = true;
    e = parseTemplateLiteral(OpPrimary);
    break;
  case OperandStart::PrivateName:
    return parsePrivateInOperand(prec);
  case OperandStart::Object:
    in = true;
    e = parseObjectLiteral();
    break;
  case OperandStart::Group:
    return parseGroupExpr();
  case OperandStart::Array:
    in = true;
    e = parseArrayLiteral();
    break;
  case OperandStart::Unary:
    return parseUnaryExpr(prec, precLeft);
  case OperandStart::Yield:
    return parseYieldExpr(prec, precLeft);
  case OperandStart::Class:
    in = true;
    e = parseAnyClass(true);
    break;
  case OperandStart::Function:
    in = true;
    e = parseFunc(false, true);
    break;
  case OperandStart::Import:
    return parseImportExpr(prec, precLeft);
  case OperandStart::New:
    return parseNewExpr(precLeft);
  case OperandStart::Super:
    return parseSuperExpr(prec, precLeft);
  case OperandStart::Name: // read by `parseSimpleOperand`, or by the caller for `async`
  case OperandStart::None:
    fail("expression");
    return nullptr;
  }
  in = oldIn;
  return e;
}

// Re-reads the "/" or "/=" that starts an operand as a regular expression.
bool Parser::rescanRegExp() {
  Token t = l.RegExp();
  tt = t.tt;
  data = t.data;
  if (tt != ErrorToken) return true;
  stopLexing();
  fail("regular expression");
  return false;
}

Node *Parser::parseLiteral() {
  LiteralExpr *lit = New<LiteralExpr>();
  lit->TokenType = tt;
  lit->Data = data;
  next();
  return lit;
}

// `#x in obj`: a private name stands only as the left operand of `in`.
Node *Parser::parsePrivateInOperand(OpPrec prec) {
  if (prec > OpCompare || !in) {
    fail("expression");
    return nullptr;
  }
  Node *lit = parseLiteral();
  if (tt != InToken) {
    fail("relational expression", {InToken});
    return nullptr;
  }
  return lit;
}

// A parenthesized expression where no arrow function can start.
Node *Parser::parseGroupExpr() {
  next();
  GroupExpr *g = New<GroupExpr>();
  bool oldIn = in;
  in = true;
  g->X = parseExpression(OpExpr);
  in = oldIn;
  if (!consume("expression", CloseParenToken)) return nullptr;
  return g;
}

Node *Parser::parseUnaryExpr(OpPrec prec, OpPrec *precLeft) {
  TokenType op = tt;
  switch (tt) {
  case AddToken:
    op = PosToken;
    break;
  case SubToken:
    op = NegToken;
    break;
  case IncrToken:
    op = PreIncrToken;
    break;
  case DecrToken:
    op = PreDecrToken;
    break;
  case AwaitToken:
    if (!await) {
      Var *v = scope->Use(data);
      next();
      return v;
    }
    break;
  default:
    break;
  }
  UnaryLevels levels = UnaryOpLevels(op);
  if (prec > levels.Level) {
    fail("expression");
    return nullptr;
  }
  next();
  UnaryExpr *u = New<UnaryExpr>();
  u->Op = op;
  u->X = expr(parseShortExpression(levels.Operand));
  *precLeft = levels.Level;
  return u;
}

Node *Parser::parseYieldExpr(OpPrec prec, OpPrec *precLeft) {
  if (!yield) {
    Var *v = scope->Use(data);
    next();
    return v;
  }
  if (prec > OpAssign) {
    fail("expression");
    return nullptr;
  }
  next();
  YieldExpr *y = New<YieldExpr>();
  if (!prevLT) {
    if (tt == MulToken) {
      y->Generator = true;
      next();
      y->X = parseExpression(OpAssign);
    } else if (tt != CloseBraceToken && tt != CloseParenToken && tt != CloseBracketToken &&
               tt != SemicolonToken && tt != CommaToken && tt != ColonToken &&
               tt != TemplateMiddleToken && tt != TemplateEndToken) {
      // A template's `}` comes as the next part of the template: `${yield}` has no operand.
      y->X = parseExpression(OpAssign);
    }
  }
  *precLeft = OpAssign;
  return y;
}

Node *Parser::parseImportExpr(OpPrec prec, OpPrec *precLeft) {
  LiteralExpr *lit = New<LiteralExpr>();
  lit->TokenType = ImportToken;
  lit->Data = data;
  next();
  if (tt == DotToken) {
    next();
    if (!consume("import.meta expression", MetaToken)) return nullptr;
    *precLeft = OpMember;
    return New<ImportMetaExpr>();
  }
  if (tt == OpenParenToken) {
    if (prec > OpCall) {
      fail("expression");
      return nullptr;
    }
    *precLeft = OpCall;
    return lit;
  }
  fail("import expression", {OpenParenToken});
  return nullptr;
}

Node *Parser::parseNewExpr(OpPrec *precLeft) {
  next();
  if (tt == DotToken) {
    next();
    if (!consume("new.target expression", TargetToken)) return nullptr;
    *precLeft = OpMember;
    return New<NewTargetExpr>();
  }
  NewExpr *n = New<NewExpr>();
  n->X = parseExpression(OpNew);
  *precLeft = OpNew;
  if (tt == OpenParenToken) {
    // `new C()` and `new C` are the same: only arguments are kept.
    Args *args = New<Args>();
    bool oldIn = in;
    in = true;
    parseArguments(args);
    in = oldIn;
    if (!args->List.empty()) n->Args = args;
    *precLeft = OpMember;
  }
  return n;
}

Node *Parser::parseSuperExpr(OpPrec prec, OpPrec *precLeft) {
  Node *lit = parseLiteral();
  if (prec > OpCall) {
    if (tt != DotToken && tt != OpenBracketToken) {
      fail("super expression", {OpenBracketToken, DotToken});
      return nullptr;
    }
    *precLeft = OpMember;
  } else {
    if (tt != DotToken && tt != OpenBracketToken && tt != OpenParenToken) {
      fail("super expression", {OpenBracketToken, OpenParenToken, DotToken});
      return nullptr;
    }
    *precLeft = OpCall;
  }
  return lit;
}

Node *Parser::parseAsyncOperand(OpPrec prec) {
  std::string_view word = data;
  next();
  bool oldIn = in;
  in = true;
  Node *e = parseAsyncExpression(prec, word);
  in = oldIn;
  return e;
}

// Every step of the loop makes the tree one level deeper, but only some count toward the
// nesting limit. A chain of binary operators (`a+b+c`), member accesses, calls and tagged
// templates (`a.b().c[d]`) grows along one spine, which every walk over the tree follows with a
// loop rather than by recursion: such a chain counts as one level however long it is. The
// other steps (a conditional, an arrow function, a postfix operator, the start of a comma
// sequence) happen at most once each in one loop and count like nested expressions; appending
// to a comma sequence adds nothing, as the sequence is one flat list.
Node *Parser::parseExpressionSuffix(Node *left, OpPrec prec, OpPrec precLeft) {
  if (exprLevel > kMaxExprLevel || depth > kMaxDepth) {
    failTooDeep("too many nested expressions");
    return nullptr;
  }
  return parseSuffixWithin(left, prec, precLeft);
}

// `parseExpressionSuffix` for a caller that has just seen both levels within their limits, as
// `parseExpression` and the paths that read an operand in its place do.
Node *Parser::parseSuffixWithin(Node *left, OpPrec prec, OpPrec precLeft) {
  // Neither level moves while the loop runs: only `steps` grows, and it is checked where it
  // grows, after the step it counts, since the steps of a chain leave it as it is. The room
  // left is worked out there too, as most calls take no such step.
  int64_t steps = 0;
  for (;;) {
    SuffixLevels op; // a binary operator's levels
    const SuffixStep step = suffixStepOf(tt);
    switch (step) {
    case SuffixStep::End:
      return left;
    case SuffixStep::Template:
      if (precLeft < OpCall) break;
      left = parseTaggedTemplate(left, precLeft);
      precLeft = memberLevel(precLeft);
      continue;
    case SuffixStep::Call:
      if (prec > OpCall) return left;
      if (precLeft < OpCall) break;
      left = parseCallExpr(left);
      precLeft = OpCall;
      continue;
    case SuffixStep::Index:
      if (precLeft < OpCall) break;
      precLeft = memberLevel(precLeft);
      left = parseIndexExpr(left, precLeft);
      continue;
    case SuffixStep::Dot:
      if (precLeft < OpCall) break;
      precLeft = memberLevel(precLeft);
      left = parseDotExpr(left, precLeft);
      continue;
    case SuffixStep::Comma: {
      if (prec > OpExpr) return left;
      // A sequence is one flat list: going on with one adds no step.
      const bool extends = isa<CommaExpr>(left);
      left = parseCommaExpr(left);
      precLeft = OpExpr;
      if (extends) continue;
      goto counted;
    }
    case SuffixStep::Cond:
      if (prec > OpAssign) return left;
      if (precLeft < OpCoalesce) break;
      left = parseCondExpr(left);
      precLeft = OpAssign;
      goto counted;
    case SuffixStep::Arrow:
      if (prec > OpAssign) return left;
      if (precLeft < OpPrimary || !isa<Var>(left) || prevLT) break;
      left = parseIdentifierArrowFunc(cast<Var>(left));
      precLeft = OpAssign;
      goto counted;
    case SuffixStep::Postfix: {
      UnaryLevels postfix = UnaryOpLevels(tt == IncrToken ? PostIncrToken : PostDecrToken);
      if (prevLT || prec > postfix.Level) return left;
      if (precLeft < postfix.Operand) break;
      left = parsePostfixExpr(left);
      precLeft = postfix.Level;
      goto counted;
    }
    case SuffixStep::OptChain:
      if (prec > OpCall) return left;
      if (precLeft < OpCall) break;
      left = parseOptionalChain(left);
      precLeft = OpCall;
      continue;
    case SuffixStep::In:
      if (!in) return left;
      op = SuffixOf(InToken);
      goto binary;
    default: // `SuffixStep::Binary` and the steps after it
      op = binaryLevels.levels[int(step) - int(SuffixStep::Binary)];
      goto binary;
    }
    // The operator needs a stronger left operand than the one built so far. After a line
    // break it starts the next statement instead, as in `f = () => {}` followed by a line
    // `(g)()`; where no statement may end or start there, that fails all the same.
    if (prevLT) return left;
    fail("expression");
    return nullptr;

  binary : {
    // The levels come from the operator table. A `??` chain goes on with another `??`,
    // which the table's left level for `??` (keeping out `||` and `&&`) does not say.
    if (prec > op.Level) return left;
    OpPrec need = tt == NullishToken && precLeft == OpCoalesce ? OpCoalesce : OpPrec(op.Left);
    if (precLeft < need) {
      if (prevLT) return left;
      fail("expression");
      return nullptr;
    }
    left = parseBinaryExpr(left, OpPrec(op.Right));
    precLeft = OpPrec(op.Level);
    continue;
  }

  counted:
    if (++steps > std::min(kMaxExprLevel - exprLevel, kMaxDepth - depth)) break;
  }
  failTooDeep("too many nested expressions");
  return nullptr;
}

Node *Parser::parseTaggedTemplate(Node *tag, OpPrec precLeft) {
  bool oldIn = in;
  in = true;
  TemplateExpr *t = parseTemplateLiteral(precLeft);
  in = oldIn;
  t->Tag = expr(tag);
  return t;
}

[[gnu::always_inline]] inline Node *Parser::parseCallExpr(Node *callee) {
  CallExpr *c = New<CallExpr>();
  c->X = expr(callee);
  noteCallee(c->X);
  bool oldIn = in;
  in = true;
  parseArguments(&c->Args);
  in = oldIn;
  return c;
}

Node *Parser::parseIndexExpr(Node *object, OpPrec member) {
  next();
  IndexExpr *ix = New<IndexExpr>();
  ix->X = expr(object);
  ix->Prec = member;
  bool oldIn = in;
  in = true;
  ix->Y = expr(parseShortExpression(OpExpr));
  in = oldIn;
  consume("index expression", CloseBracketToken);
  return ix;
}

[[gnu::always_inline]] inline Node *Parser::parseDotExpr(Node *object, OpPrec member) {
  if (l.NextName(data)) [[likely]] {
    // A plain name, keyword or not: neither it nor the line break before it (there is none)
    // needs to be kept as the current token, which the next one replaces at once.
    DotExpr *d = New<DotExpr>();
    d->X = expr(object);
    d->Y = data;
    d->Prec = member;
    next();
    return d;
  }
  next();
  if (!IsIdentifierName(tt) && tt != PrivateIdentifierToken) {
    fail("dot expression", {IdentifierToken});
    return object;
  }
  DotExpr *d = New<DotExpr>();
  d->X = expr(object);
  d->Y = data;
  d->Prec = member;
  next();
  return d;
}

// A sequence `a, b, c` is one flat list, read here to its end: after an element only another
// "," can go on with it.
Node *Parser::parseCommaExpr(Node *left) {
  CommaExpr *c = dyn_cast<CommaExpr>(left);
  if (c == nullptr) c = New<CommaExpr>();
  ListBuilder<IExpr> list(*this, c->List);
  if (c != left) list.push_back(expr(left));
  do {
    next();
    list.push_back(parseExpression(OpAssign));
  } while (tt == CommaToken);
  return c;
}

Node *Parser::parseCondExpr(Node *cond) {
  next();
  CondExpr *c = New<CondExpr>();
  c->Cond = expr(cond);
  bool oldIn = in;
  in = true;
  c->X = expr(parseShortExpression(OpAssign));
  in = oldIn;
  if (consume("conditional expression", ColonToken)) c->Y = expr(parseShortExpression(OpAssign));
  return c;
}

[[gnu::always_inline]] inline Node *Parser::parseBinaryExpr(Node *left, OpPrec right) {
  BinaryExpr *b = New<BinaryExpr>();
  b->Op = tt;
  b->X = expr(left);
  next();
  if (!assumeArrowFunc) {
    b->Y = expr(parseShortExpression(right));
    return b;
  }
  // In a list that may be arrow parameters, the right operand is an ordinary expression: its
  // literals are no patterns and its names are uses. Only `[…] = x` and `{…} = x` can still be
  // a pattern with a default value.
  bool pattern = b->Op == EqToken && (isa<ArrayExpr>(left) || isa<ObjectExpr>(left));
  assumeArrowFunc = false;
  b->Y = parseExpression(right);
  assumeArrowFunc = pattern;
  return b;
}

Node *Parser::parsePostfixExpr(Node *operand) {
  UnaryExpr *u = New<UnaryExpr>();
  u->Op = tt == IncrToken ? PostIncrToken : PostDecrToken;
  u->X = expr(operand);
  next();
  return u;
}

Node *Parser::parseOptionalChain(Node *left) {
  next();
  switch (tt) {
  case TemplateToken:
  case TemplateStartToken: {
    TemplateExpr *t = parseTemplateLiteral(OpCall);
    t->Tag = expr(left);
    t->Optional = true;
    return t;
  }
  case OpenParenToken: {
    CallExpr *c = New<CallExpr>();
    c->X = expr(left);
    parseArguments(&c->Args);
    c->Optional = true;
    return c;
  }
  case OpenBracketToken: {
    next();
    IndexExpr *ix = New<IndexExpr>();
    ix->X = expr(left);
    ix->Y = parseExpression(OpExpr);
    ix->Prec = OpCall;
    ix->Optional = true;
    consume("optional chaining expression", CloseBracketToken);
    return ix;
  }
  default:
    if (IsIdentifierName(tt) || tt == PrivateIdentifierToken) {
      DotExpr *d = New<DotExpr>();
      d->X = expr(left);
      d->Y = data;
      d->Prec = OpCall;
      d->Optional = true;
      next();
      return d;
    }
    fail("optional chaining expression",
         {IdentifierToken, OpenParenToken, OpenBracketToken, TemplateToken});
    return left;
  }
}

TemplateExpr *Parser::parseTemplateLiteral(OpPrec precLeft) {
  TemplateExpr *t = New<TemplateExpr>();
  t->Prec = precLeft < OpMember ? OpCall : OpMember;
  ListBuilder<TemplatePart> parts(*this, t->List);
  for (;;) {
    if (tt == TemplateStartToken || tt == TemplateMiddleToken) {
      TemplatePart part;
      part.Value = data;
      next();
      part.Expr = expr(parseShortExpression(OpExpr));
      parts.push_back(part);
    } else if (tt == TemplateToken || tt == TemplateEndToken) {
      t->Tail = data;
      next();
      return t;
    } else {
      fail("template literal", {TemplateToken});
      return t;
    }
  }
}

void Parser::parseArguments(Args *args) {
  next();
  // Most calls pass no argument or one: their list takes no turn on the list stack.
  if (tt == CloseParenToken) {
    next();
    return;
  }
  if (tt == ErrorToken) {
    consume("arguments", CloseParenToken);
    return;
  }
  const bool room = hasItemRoom();
  bool rest = tt == EllipsisToken;
  if (rest) next();
  Arg a(expr(parseItem(room)), rest);
  if (tt == CloseParenToken) {
    next();
    args->List.assignShort(arena, &a, 1);
    return;
  }
  ListBuilder<Arg> list(*this, args->List);
  list.push_back(a);
  for (;;) {
    if (tt != CommaToken) {
      fail("arguments", {CommaToken, CloseParenToken});
      break;
    }
    next();
    if (tt == CloseParenToken || tt == ErrorToken) break;
    rest = tt == EllipsisToken;
    if (rest) next();
    list.push_back(Arg(expr(parseItem(room)), rest));
    if (tt == CloseParenToken) break;
  }
  consume("arguments", CloseParenToken);
}

ArrayExpr *Parser::parseArrayLiteral() {
  ArrayExpr *a = New<ArrayExpr>();
  next();
  // Built in place rather than with a `ListBuilder`: an array literal may hold millions of
  // elements, which the builder would write twice, on its stack and then in the arena.
  bool prevComma = true;
  const bool room = hasItemRoom();
  for (;;) {
    if (tt == ErrorToken) {
      fail("expression");
      return a;
    }
    if (tt == CloseBracketToken) {
      next();
      return a;
    }
    if (tt == CommaToken) {
      if (prevComma) a->List.push_back(arena, Element{});
      next();
      prevComma = true;
      continue;
    }
    const bool spread = tt == EllipsisToken;
    if (spread) next();
    // Outside a list that may be arrow parameters an element is an ordinary expression.
    Node *value = assumeArrowFunc ? parseAssignExprOrParam() : parseItem(room);
    a->List.push_back(arena, Element(expr(value), spread));
    if (spread && tt != CloseBracketToken) assumeArrowFunc = false;
    if (tt == CommaToken) {
      // The comma after an element, the commonest case, read here: a hole only comes after.
      next();
      prevComma = true;
      if (assumeArrowFunc || !room) continue;
      // A table of numbers or strings, each followed by a comma: read as `parseItem` reads
      // them, without the loop's tests for the other elements.
      while (IsNumeric(tt) || tt == StringToken) {
        LiteralExpr *lit = New<LiteralExpr>();
        lit->TokenType = tt;
        lit->Data = data;
        if (l.SkipComma()) {
          // The comma right after the literal needs no token of its own.
          a->List.push_back(arena, Element{lit});
          nextInTable();
          continue;
        }
        next();
        Node *e = lit;
        if (tt != CommaToken) {
          if (!endsOperand(tt, OpAssign)) e = continueOperand(e, OpAssign);
          a->List.push_back(arena, Element{expr(e)});
          prevComma = false;
          break;
        }
        a->List.push_back(arena, Element{expr(e)});
        next();
      }
      continue;
    }
    prevComma = false;
  }
}

// `next` in a table of literals, right after a comma: a number there is read first.
void Parser::nextInTable() {
  if (const TokenType t = l.NextNumber(data); t != ErrorToken) [[likely]] {
    prevLT = false;
    tt = t;
    return;
  }
  next();
}

ObjectExpr *Parser::parseObjectLiteral() {
  ObjectExpr *obj = New<ObjectExpr>();
  next();
  ListBuilder<Property> list(*this, obj->List);
  for (;;) {
    if (tt == CloseBraceToken) {
      next();
      return obj;
    }
    if (tt == ErrorToken) {
      fail("object literal", {CloseBraceToken});
      return obj;
    }
    Property p;
    bool ok = parseProperty(&p);
    list.push_back(p);
    if (!ok) return obj;
    if (tt == CommaToken) {
      next();
    } else if (tt != CloseBraceToken) {
      fail("object literal");
      return obj;
    }
  }
}

// One property of an object literal; false when it failed.
bool Parser::parseProperty(Property *p) {
  if (tt == EllipsisToken) {
    next();
    p->Spread = true;
    p->Value = expr(parseAssignExprOrParam());
    if (!isa<Var>(p->Value) || tt != CloseBraceToken) assumeArrowFunc = false;
    return true;
  }

  // Modifiers first; a modifier word may turn out to be the key itself.
  bool isAsync = false, isGenerator = false, isGet = false, isSet = false;
  std::string_view word;
  bool haveWord = false;
  PropertyName *key = New<PropertyName>();
  if (tt == MulToken) {
    next();
    isGenerator = true;
  } else if (tt == AsyncToken) {
    word = data;
    haveWord = true;
    next();
    if (prevLT) {
      key->Literal.TokenType = IdentifierToken;
      key->Literal.Data = word;
      haveWord = false;
    } else {
      isAsync = true;
      if (tt == MulToken) {
        next();
        isGenerator = true;
        haveWord = false;
      }
    }
  } else if (tt == GetToken || tt == SetToken) {
    (tt == GetToken ? isGet : isSet) = true;
    word = data;
    haveWord = true;
    next();
  }
  if (haveWord && !isGenerator &&
      (tt == CloseBraceToken || tt == OpenParenToken || tt == CommaToken || tt == ColonToken ||
       tt == EqToken)) {
    key->Literal.TokenType = IdentifierToken;
    key->Literal.Data = word;
    isAsync = isGet = isSet = false;
  }
  if (!key->IsSet()) {
    parsePropertyName("object literal", key);
    if (!key->IsSet()) return false;
  }

  if (tt == OpenParenToken) {
    MethodDecl *m = New<MethodDecl>();
    m->Async = isAsync;
    m->Generator = isGenerator;
    m->Get = isGet;
    m->Set = isSet;
    m->Name = *key;
    parseMethod(m, "method definition");
    assumeArrowFunc = false;
    p->Value = m;
    return true;
  }
  p->Name = key;
  if (tt == ColonToken) {
    next();
    p->Value = expr(parseAssignExprOrParam());
    return true;
  }

  // A shorthand {a}, or the cover form {a = b} of a destructuring target.
  if (key->IsComputed() || !isIdentifierReference(key->Literal.TokenType)) {
    fail("object literal", {ColonToken, OpenParenToken});
    return false;
  }
  std::string_view name = key->Literal.Data;
  // The key keeps the name when the renamer rewrites the variable's bytes.
  key->Literal.Data = arena.Copy(name);
  p->Shorthand = true;
  if (assumeArrowFunc) {
    std::pair<Var *, bool> d = scope->Declare(ArgumentDecl, name);
    if (d.second) {
      p->Value = d.first;
    } else {
      p->Value = scope->Use(name);
      assumeArrowFunc = false;
    }
  } else {
    p->Value = scope->Use(name);
  }
  scope->MarkShorthand(cast<Var>(p->Value));
  if (tt == EqToken) {
    next();
    bool old = assumeArrowFunc;
    assumeArrowFunc = false;
    p->Init = parseExpression(OpAssign);
    assumeArrowFunc = old;
  }
  return true;
}

Node *Parser::parseAssignExprOrParam() {
  if (assumeArrowFunc && isIdentifierReference(tt)) {
    std::string_view word = data;
    bool isAsync = tt == AsyncToken;
    next();
    if (tt == CloseBraceToken || tt == CloseParenToken || tt == CloseBracketToken ||
        tt == CommaToken || tt == EqToken) {
      std::pair<Var *, bool> d = scope->Declare(ArgumentDecl, word);
      if (d.second) {
        // A default value after "=" is an ordinary expression.
        assumeArrowFunc = false;
        Node *e = parseExpressionSuffix(d.first, OpAssign, OpPrimary);
        assumeArrowFunc = true;
        return e;
      }
    }
    assumeArrowFunc = false;
    if (isAsync) return parseAsyncExpression(OpAssign, word);
    return parseIdentifierExpression(OpAssign, word);
  }
  if (tt != OpenBracketToken && tt != OpenBraceToken) assumeArrowFunc = false;
  return parseShortExpression(OpAssign);
}

Node *Parser::parseParenthesizedExpression(OpPrec prec, std::string_view async, bool isAsync) {
  next();
  ArrowFunc *f = New<ArrowFunc>();
  Scope *parent = enterScope(&f->Body.Scope, true);
  bool oldAssume = assumeArrowFunc, oldIn = in;
  assumeArrowFunc = true;
  in = true;
  // The elements with the rest flag of each: arrow parameters, a group's expressions or the
  // arguments of async(…).
  Args elements; // copied into the tree only as the arguments of async(…)
  Args *list = &elements;
  bool anyRest = parseParenList(list, isAsync);
  bool stillAssumed = assumeArrowFunc;
  assumeArrowFunc = oldAssume;
  in = oldIn;
  if (tt != CloseParenToken) {
    fail("expression");
    exitScope(parent);
    return nullptr;
  }
  next();

  if (!prevLT && tt == ArrowToken && stillAssumed) {
    parseArrowFuncRest(f, list, isAsync);
    exitScope(parent);
    return parseExpressionSuffix(f, prec, OpAssign);
  }
  if (!isAsync && (list->List.empty() || anyRest)) {
    if (stillAssumed || !anyRest)
      fail("arrow function", {ArrowToken});
    else
      fail("expression");
    exitScope(parent);
    return nullptr;
  }
  // Not an arrow function: the tentative parameters become uses of the enclosing scope.
  exitScope(parent);
  f->Body.Scope.UndeclareScope();
  if (isAsync) {
    CallExpr *c = New<CallExpr>();
    c->X = scope->Use(async);
    c->Args = *list;
    return parseExpressionSuffix(c, prec, OpCall);
  }
  return parseExpressionSuffix(groupOf(list), prec, OpPrimary);
}

// The elements of a parenthesized list up to its closing parenthesis; true when one of them
// is a rest element.
bool Parser::parseParenList(Args *list, bool isAsync) {
  if (tt == CloseParenToken || tt == ErrorToken) return false;
  bool rest = tt == EllipsisToken;
  if (rest) next();
  Arg a(expr(parseAssignExprOrParam()), rest);
  // Most lists hold one element: it takes no turn on the list stack.
  if (tt != CommaToken) {
    list->List.assignShort(arena, &a, 1);
    return rest;
  }
  bool prevRest = rest, anyRest = rest;
  ListBuilder<Arg> args(*this, list->List);
  args.push_back(a);
  next();
  while (tt != CloseParenToken && tt != ErrorToken) {
    if (prevRest) {
      // Only async(…) takes further elements after a rest element: as call arguments.
      assumeArrowFunc = false;
      if (!isAsync) {
        fail("arrow function", {CloseParenToken});
        break;
      }
    }
    rest = tt == EllipsisToken;
    if (rest) {
      next();
      anyRest = true;
    }
    args.push_back(Arg(expr(parseAssignExprOrParam()), rest));
    prevRest = rest;
    if (tt != CommaToken) break;
    next();
  }
  return anyRest;
}

// The parameters and body of an arrow function whose parenthesized list has been read.
void Parser::parseArrowFuncRest(ArrowFunc *f, Args *list, bool isAsync) {
  SaveAndRestore keepAwait(await, isAsync), keepYield(yield, false);
  f->Async = isAsync;
  f->Params.List.reserve(arena, list->List.size());
  for (const Arg &a : list->List) {
    if (a.Rest())
      f->Params.Rest = exprToBinding(a.Value());
    else
      f->Params.List.push_back(arena, exprToBindingElement(a.Value()));
  }
  parseArrowFuncBody(f);
}

// A parenthesized list that is an expression: one element, or a sequence.
GroupExpr *Parser::groupOf(Args *list) {
  GroupExpr *g = New<GroupExpr>();
  if (list->List.size() == 1) {
    g->X = list->List[0].Value();
    return g;
  }
  CommaExpr *c = New<CommaExpr>();
  c->List.reserve(arena, list->List.size());
  for (const Arg &a : list->List)
    c->List.push_back(arena, a.Value());
  g->X = c;
  return g;
}

Node *Parser::parseAsyncExpression(OpPrec prec, std::string_view async) {
  if (!prevLT && tt == FunctionToken)
    return parseExpressionSuffix(parseFunc(true, true), prec, OpPrimary);
  if (!prevLT && prec <= OpAssign) {
    if (tt != OpenParenToken && !IsIdentifier(tt) && tt != YieldToken && tt != AwaitToken)
      return parseExpressionSuffix(scope->Use(async), prec, OpPrimary);
    if (tt == AwaitToken || (tt == YieldToken && yield)) {
      fail("arrow function");
      return nullptr;
    }
    if (tt == OpenParenToken) return parseParenthesizedExpression(prec, async, true);
    return parseExpressionSuffix(parseAsyncArrowFunc(), prec, OpAssign);
  }
  return parseExpressionSuffix(scope->Use(async), prec, OpPrimary);
}

ArrowFunc *Parser::parseAsyncArrowFunc() {
  ArrowFunc *f = New<ArrowFunc>();
  Scope *parent = enterScope(&f->Body.Scope, true);
  SaveAndRestore keepAwait(await, true), keepYield(yield, false);
  // The caller saw an identifier, or `yield` where it is no operator.
  std::pair<Var *, bool> d = scope->Declare(ArgumentDecl, data);
  if (d.second) {
    f->Params.List.reserve(arena, 1);
    f->Params.List.push_back(arena, BindingElement{d.first, nullptr});
  }
  next();
  f->Async = true;
  parseArrowFuncBody(f);
  exitScope(parent);
  return f;
}

ArrowFunc *Parser::parseIdentifierArrowFunc(Var *v) {
  ArrowFunc *f = New<ArrowFunc>();
  Scope *parent = enterScope(&f->Body.Scope, true);
  SaveAndRestore keepAwait(await, false), keepYield(yield, false);
  Var *param;
  if (v->Uses > 1) {
    // The name was known before: take back this use and declare a parameter of its own.
    v->Uses--;
    param = scope->Declare(ArgumentDecl, arena.Copy(v->Data)).first;
  } else {
    // The record was made by this very use: move it into the arrow function's scope.
    parent->DropLastUndeclared(v);
    v->Decl = ArgumentDecl;
    scope->Declared.push_back(arena, v);
    param = v;
  }
  f->Params.List.reserve(arena, 1);
  f->Params.List.push_back(arena, BindingElement{param, nullptr});
  parseArrowFuncBody(f);
  exitScope(parent);
  return f;
}

void Parser::parseArrowFuncBody(ArrowFunc *f) {
  if (tt != ArrowToken) {
    fail("arrow function", {ArrowToken});
    return;
  }
  if (prevLT) {
    fail("expression");
    return;
  }
  next();
  scope->MarkFuncArgs();
  if (tt == OpenBraceToken) {
    SaveAndRestore keepIn(in, true), keepRetrn(retrn, true),
        keepAllow(allowDirectivePrologue, true);
    SaveAndRestore keepLevel(exprLevel, 0);
    parseStmtList("arrow function", f->Body.List);
    return;
  }
  ReturnStmt *ret = New<ReturnStmt>();
  ret->Value = expr(parseShortExpression(OpAssign));
  f->Body.List.reserve(arena, 1);
  f->Body.List.push_back(arena, IStmt(ret));
}

} // namespace jssyntax
