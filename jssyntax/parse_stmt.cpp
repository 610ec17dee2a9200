// Statements, statement lists and blocks, loops, `switch` and `try`, and `var`, `let` and
// `const` declarations.

#include "jssyntax/parser_impl.h"

namespace jssyntax {

// Whether the statement's own grammar ends with ";" (which a line break may stand for): then a
// ";" on the next line is still its own, as in `if (a) b` + newline + `;else c`, and not an
// empty statement.
static bool endsWithSemicolon(const Node *s) {
  if (s == nullptr) return false;
  switch (s->Kind) {
  case NodeKind::ExprStmt:
  case NodeKind::VarDecl:
  case NodeKind::DoWhileStmt:
  case NodeKind::BranchStmt:
  case NodeKind::ReturnStmt:
  case NodeKind::ThrowStmt:
  case NodeKind::DebuggerStmt:
  case NodeKind::DirectivePrologueStmt:
    return true;
  default:
    return false;
  }
}

// The dispatcher sits on every level of statement recursion, so it keeps no locals of its
// own: each statement form is read by a helper of its own.
IStmt Parser::parseStmt(bool allowDeclaration) {
  stmtLevel++;
  depth++;
  Node *s = nullptr;
  if (stmtLevel > kMaxStmtLevel || depth > kMaxDepth) {
    failTooDeep("too many nested statements");
  } else {
    bool allowDirective = allowDirectivePrologue;
    allowDirectivePrologue = false;
    switch (tt) {
    case ErrorToken:
      s = New<EmptyStmt>();
      break;
    case OpenBraceToken:
      s = parseBlockStmt("block statement");
      break;
    case SemicolonToken:
      next();
      s = New<EmptyStmt>();
      break;
    case BreakToken:
    case ContinueToken:
      s = parseBranchStmt();
      break;
    case ClassToken:
    case ConstToken:
    case FunctionToken:
      s = parseDeclStmt(allowDeclaration);
      break;
    case VarToken:
      s = parseDeclStmt(true);
      break;
    case DebuggerToken:
      next();
      s = New<DebuggerStmt>();
      break;
    case DoToken:
      s = parseDoWhileStmt();
      break;
    case ForToken:
      s = parseForStmt();
      break;
    case IfToken:
      s = parseIfStmt();
      break;
    case SwitchToken:
      s = parseSwitchStmt();
      break;
    case ThrowToken:
      s = parseThrowStmt();
      break;
    case TryToken:
      s = parseTryStmt();
      break;
    case WhileToken:
      s = parseWhileStmt();
      break;
    case WithToken:
      s = parseWithStmt();
      break;
    case AsyncToken:
      s = parseAsyncStmt(allowDeclaration);
      break;
    case LetToken:
      s = parseLetStmt(allowDeclaration);
      break;
    case AwaitToken:
      if (awaitMayBeLabel()) {
        s = parseAwaitStmt();
        break;
      }
      [[fallthrough]];
    default:
      if (tt == ReturnToken && retrn)
        s = parseReturnStmt();
      else if (isIdentifierReference(tt))
        s = parseIdentifierStmt();
      else
        s = parseExprStmt(allowDirective);
      break;
    }
    if (tt == SemicolonToken && (!prevLT || endsWithSemicolon(s))) next();
  }
  stmtLevel--;
  depth--;
  return IStmt::FromNode(s);
}

// An expression statement, a declaration statement and a `let` or `async` statement end at a
// line break, at "}", at ";" or at the end of the input.
void Parser::endStmt(const char *in) {
  if (!prevLT && tt != ErrorToken && tt != CloseBraceToken && tt != SemicolonToken) fail(in);
}

Node *Parser::parseBranchStmt() {
  BranchStmt *s = New<BranchStmt>();
  s->Type = tt;
  next();
  if (!prevLT && (isIdentifierReference(tt) || awaitMayBeLabel())) {
    s->Label = data;
    next();
  }
  return s;
}

// `class`, `const`, `function` and `var`; all but `var` only where declarations may stand.
Node *Parser::parseDeclStmt(bool allowDeclaration) {
  if (!allowDeclaration) {
    fail("statement");
    return nullptr;
  }
  if (tt == ClassToken) return parseAnyClass(false);
  if (tt == FunctionToken) return parseFunc(false, false);
  TokenType declTT = tt;
  next();
  VarDecl *d = parseVarDecl(declTT, true);
  endStmt(declTT == VarToken ? "var statement" : "const declaration");
  return d;
}

Node *Parser::parseDoWhileStmt() {
  DoWhileStmt *s = New<DoWhileStmt>();
  next();
  s->Body = parseStmt(false);
  if (!consume("do-while statement", WhileToken)) return s;
  if (!consume("do-while statement", OpenParenToken)) return s;
  s->Cond = parseExpression(OpExpr);
  consume("do-while statement", CloseParenToken);
  return s;
}

// An `else if` chain is read with a loop: each link is the `else` of the one before, one level
// deeper in the tree, but every walk over the tree follows that chain with a loop too, so the
// chain counts as one level of statement nesting however long it is.
Node *Parser::parseIfStmt() {
  IfStmt *s = New<IfStmt>();
  IfStmt *link = s;
  int64_t links = 0;
  for (;;) {
    next();
    if (!consume("if statement", OpenParenToken)) break;
    link->Cond = expr(parseShortExpression(OpExpr));
    if (!consume("if statement", CloseParenToken)) break;
    link->Body = parseStmt(false);
    if (tt != ElseToken) break;
    next();
    if (tt != IfToken) {
      link->Else = parseStmt(false);
      break;
    }
    IfStmt *n = New<IfStmt>();
    link->Else = IStmt(n);
    link = n;
    links++;
  }
  // As after any statement, each `if` of the chain takes a ";" that follows on its line.
  for (; links > 0; links--)
    if (tt == SemicolonToken && !prevLT) next();
  return s;
}

Node *Parser::parseThrowStmt() {
  ThrowStmt *s = New<ThrowStmt>();
  next();
  if (prevLT)
    failMessage("unexpected newline in throw statement");
  else
    s->Value = parseExpression(OpExpr);
  return s;
}

Node *Parser::parseWithStmt() {
  WithStmt *s = New<WithStmt>();
  next();
  if (!consume("with statement", OpenParenToken)) return s;
  s->Cond = parseExpression(OpExpr);
  if (!consume("with statement", CloseParenToken)) return s;
  scope->Func->HasWith = true;
  Scope *parent = enterScope(&s->Scope, false);
  scope->WithObject = true;
  s->Body = parseStmt(false);
  exitScope(parent);
  return s;
}

Node *Parser::parseAsyncStmt(bool allowDeclaration) {
  std::string_view word = data;
  next();
  if (tt == ColonToken) return parseLabelledStmt(word);
  if (tt == FunctionToken && !prevLT) {
    if (!allowDeclaration) {
      fail("statement");
      return nullptr;
    }
    return parseFunc(true, false);
  }
  ExprStmt *s = New<ExprStmt>();
  s->Value = expr(parseAsyncExpression(OpExpr, word));
  endStmt("expression");
  return s;
}

Node *Parser::parseLetStmt(bool allowDeclaration) {
  std::string_view word = data;
  next();
  if (tt == ColonToken) return parseLabelledStmt(word);
  if (allowDeclaration && (IsIdentifier(tt) || tt == OpenBraceToken || tt == OpenBracketToken ||
                           tt == AwaitToken || tt == YieldToken)) {
    VarDecl *d = parseVarDecl(LetToken, false);
    endStmt("let declaration");
    return d;
  }
  if (tt == OpenBracketToken) {
    failMessage("unexpected let [ in single-statement context");
    return nullptr;
  }
  ExprStmt *s = New<ExprStmt>();
  s->Value = expr(parseIdentifierExpression(OpExpr, word));
  endStmt("expression");
  return s;
}

Node *Parser::parseReturnStmt() {
  ReturnStmt *s = New<ReturnStmt>();
  next();
  if (!prevLT && tt != ErrorToken && tt != CloseBraceToken && tt != SemicolonToken)
    s->Value = expr(parseShortExpression(OpExpr));
  return s;
}

// A labelled statement, or an expression statement that starts with an identifier.
Node *Parser::parseIdentifierStmt() {
  std::string_view word = data;
  next();
  if (tt == ColonToken) return parseLabelledStmt(word);
  ExprStmt *s = New<ExprStmt>();
  s->Value = expr(parseIdentifierExpression(OpExpr, word));
  endStmt("expression");
  return s;
}

// After the label and at its ":". A label stands before a statement, never before a lexical
// declaration: in `L: let` + newline + `x = 1` the `let` is a name and `x = 1` the next
// statement. Only a plain function declaration may be labelled (in sloppy code).
Node *Parser::parseLabelledStmt(std::string_view label) {
  LabelledStmt *s = New<LabelledStmt>();
  s->Label = label;
  next();
  SaveAndRestore keepDeflt(deflt);
  bool isFunc = tt == FunctionToken;
  if (isFunc) deflt = false;
  s->Value = parseStmt(isFunc);
  return s;
}

// `await` at the top level, where it is an operator in a module and a name in a script: a
// label when ":" follows, else an await expression.
Node *Parser::parseAwaitStmt() {
  std::string_view word = data;
  next();
  if (tt == ColonToken) return parseLabelledStmt(word);
  LevelGuard exprGuard(exprLevel, depth);
  UnaryLevels levels = UnaryOpLevels(AwaitToken);
  UnaryExpr *u = New<UnaryExpr>();
  u->Op = AwaitToken;
  u->X = parseExpression(levels.Operand);
  ExprStmt *s = New<ExprStmt>();
  s->Value = expr(parseExpressionSuffix(u, OpExpr, levels.Level));
  endStmt("expression");
  return s;
}

Node *Parser::parseExprStmt(bool allowDirective) {
  IExpr value = parseExpression(OpExpr);
  endStmt("expression");
  // The prologue is every string statement at the start of a body, whatever the string; the
  // one that reads "use strict" as written switches on strict mode even after others.
  if (LiteralExpr *lit = dyn_cast<LiteralExpr>(value);
      allowDirective && lit != nullptr && lit->TokenType == StringToken) {
    allowDirectivePrologue = true;
    if (lit->Data.size() == 12 && lit->Data.substr(1, 10) == "use strict") {
      DirectivePrologueStmt *d = New<DirectivePrologueStmt>();
      d->Value = lit->Data;
      scope->Strict = true;
      return d;
    }
  }
  ExprStmt *s = New<ExprStmt>();
  s->Value = value;
  return s;
}

void Parser::parseStmtList(const char *in, ArenaVec<IStmt> &list) {
  uint32_t pending = comments.size();
  if (!consume(in, OpenBraceToken)) return;
  // Many blocks hold one statement, which then takes no turn on the list stack.
  IStmt first;
  while (!first && tt != CloseBraceToken && tt != ErrorToken) first = parseStmt(true);
  if (tt == CloseBraceToken) {
    next();
    if (first) {
      if (list.data() == nullptr)
        list.assignShort(arena, &first, 1);
      else
        list.append(arena, &first, &first + 1);
    }
  } else {
    ListBuilder<IStmt> stmts(*this, list);
    if (first) stmts.push_back(first);
    while (tt != CloseBraceToken && tt != ErrorToken)
      if (IStmt s = parseStmt(true)) stmts.push_back(s);
    if (tt == ErrorToken) {
      fail("");
      return;
    }
    next();
    stmts.Finish();
  }
  // Preserved comments met inside the braces, the one after the closing brace included,
  // stand in front of the list's statements.
  if (comments.size() > pending) {
    list.insert(arena, 0, comments.begin() + pending, comments.end());
    comments.truncate(pending);
  }
}

BlockStmt *Parser::parseBlockStmt(const char *in) {
  BlockStmt *b = New<BlockStmt>();
  Scope *parent = enterScope(&b->Scope, false);
  parseStmtList(in, b->List);
  exitScope(parent);
  return b;
}

// One declarator of `parseVarDecl` into `el`; false after a failure. `first` says whether it
// is the list's first.
inline bool Parser::parseDeclarator(TokenType declTT, DeclType kind, bool first,
                                    BindingElement &el) {
  el.Binding = parseBinding(kind);
  if (tt == EqToken) {
    next();
    el.Default = expr(parseShortExpression(OpAssign));
    return true;
  }
  // Patterns need an initializer, except as the head of a for-in or for-of loop.
  if (el.Binding && !isa<Var>(el.Binding) && (in || !first)) {
    fail("var statement", {EqToken});
    return false;
  }
  if (declTT == ConstToken && (in || (tt != OfToken && tt != InToken))) {
    fail("const statement", {EqToken});
    return false;
  }
  return true;
}

VarDecl *Parser::parseVarDecl(TokenType declTT, bool canBeHoisted) {
  VarDecl *d = New<VarDecl>();
  d->TokenType = declTT;
  d->Scope = scope;
  DeclType kind = LexicalDecl;
  if (declTT == VarToken) {
    kind = VariableDecl;
    if (canBeHoisted) scope->Func->AddVarDecl(d);
  }
  BindingElement el;
  if (!parseDeclarator(declTT, kind, true, el)) return d;
  // Most declarations have one declarator: its list takes no turn on the list stack.
  if (tt != CommaToken) {
    d->List.assignShort(arena, &el, 1);
    return d;
  }
  ListBuilder<BindingElement> list(*this, d->List);
  list.push_back(el);
  do {
    next();
    el = BindingElement();
    if (!parseDeclarator(declTT, kind, false, el)) return d;
    list.push_back(el);
  } while (tt == CommaToken);
  return d;
}

// A loop's body goes straight into the loop's block, without a scope of its own.
void Parser::parseLoopBody(BlockStmt *body) {
  if (tt == OpenBraceToken) {
    parseStmtList("", body->List);
  } else if (tt == SemicolonToken) {
    next();
  } else if (IStmt s = parseStmt(false)) {
    body->List.reserve(arena, 1);
    body->List.push_back(arena, s);
  }
}

// The empty `var` declaration that stands as the initializer of a loop without one, listed
// with its function's declarations so that later ones can be hoisted into it.
VarDecl *Parser::newForVarDecl(Scope *declScope) {
  VarDecl *d = New<VarDecl>();
  d->TokenType = VarToken;
  d->Scope = declScope;
  d->InFor = true;
  scope->Func->AddVarDecl(d);
  return d;
}

Node *Parser::parseForStmt() {
  next();
  bool isAwait = false;
  if (await && tt == AwaitToken) {
    isAwait = true;
    next();
  }
  if (!consume("for statement", OpenParenToken)) return nullptr;

  BlockStmt *body = New<BlockStmt>();
  Scope *parent = enterScope(&body->Scope, false);
  in = false;
  IExpr init;
  if (tt == VarToken || tt == ConstToken || tt == LetToken) {
    TokenType declTT = tt;
    next();
    VarDecl *d = parseVarDecl(declTT, true);
    init = d;
    if (hasErr) {
      in = true;
      exitScope(parent);
      return nullptr;
    }
    if (tt != SemicolonToken) {
      if (d->List.size() != 1 || d->List[0].Default) fail("for statement");
    } else if (!d->List.empty() && !d->List[0].Default && !isa<Var>(d->List[0].Binding)) {
      fail("for statement");
    }
  } else if (isAwait) {
    init = parseExpression(OpLHS);
  } else if (tt != SemicolonToken) {
    init = parseExpression(OpExpr);
  }
  in = true;

  bool lhs = true;
  if (init) {
    switch (init.kind()) {
    case NodeKind::CommaExpr:
    case NodeKind::CondExpr:
    case NodeKind::YieldExpr:
    case NodeKind::ArrowFunc:
    case NodeKind::BinaryExpr:
    case NodeKind::UnaryExpr:
      lhs = false;
      break;
    default:
      break;
    }
  }

  Node *result = nullptr;
  if (lhs && tt == InToken) {
    if (isAwait) {
      fail("for statement", {OfToken});
    } else {
      ForInStmt *s = New<ForInStmt>();
      next();
      s->Init = init;
      s->Value = expr(parseShortExpression(OpExpr));
      s->Body = body;
      if (consume("for statement", CloseParenToken)) {
        scope->MarkForStmt();
        parseLoopBody(body);
      }
      if (VarDecl *d = dyn_cast<VarDecl>(init)) d->InForInOf = true;
      result = s;
    }
  } else if (lhs && tt == OfToken) {
    ForOfStmt *s = New<ForOfStmt>();
    next();
    s->Await = isAwait;
    s->Init = init;
    s->Value = expr(parseShortExpression(OpAssign));
    s->Body = body;
    if (consume("for statement", CloseParenToken)) {
      scope->MarkForStmt();
      parseLoopBody(body);
    }
    if (VarDecl *d = dyn_cast<VarDecl>(init)) d->InForInOf = true;
    result = s;
  } else if (tt != SemicolonToken) {
    if (lhs)
      fail("for statement", {InToken, OfToken, SemicolonToken});
    else
      fail("for statement", {SemicolonToken});
  } else if (isAwait) {
    fail("for statement", {OfToken});
  } else {
    ForStmt *s = New<ForStmt>();
    next();
    if (tt != SemicolonToken) s->Cond = expr(parseShortExpression(OpExpr));
    if (consume("for statement", SemicolonToken)) {
      if (tt != CloseParenToken) s->Post = expr(parseShortExpression(OpExpr));
      if (consume("for statement", CloseParenToken)) {
        scope->MarkForStmt();
        parseLoopBody(body);
      }
    }
    if (!init)
      init = newForVarDecl(&body->Scope);
    else if (VarDecl *d = dyn_cast<VarDecl>(init))
      d->InFor = true;
    s->Init = init;
    s->Body = body;
    result = s;
  }
  exitScope(parent);
  return result;
}

Node *Parser::parseWhileStmt() {
  next();
  if (!consume("while statement", OpenParenToken)) return nullptr;
  IExpr cond = expr(parseShortExpression(OpExpr));
  if (!consume("while statement", CloseParenToken)) return nullptr;
  IStmt body = parseStmt(false);
  if (!o.WhileToFor) {
    WhileStmt *s = New<WhileStmt>();
    s->Cond = cond;
    s->Body = body;
    return s;
  }
  ForStmt *s = New<ForStmt>();
  s->Init = newForVarDecl(scope);
  s->Cond = cond;
  if (BlockStmt *b = dyn_cast<BlockStmt>(body)) {
    s->Body = b;
  } else {
    // A block that was never entered: its scope stays all zero.
    s->Body = New<BlockStmt>();
    if (body) {
      s->Body->List.reserve(arena, 1);
      s->Body->List.push_back(arena, body);
    }
  }
  return s;
}

// Whether the current token ends the statements of a case clause.
inline bool Parser::endsClause() const {
  return tt == ErrorToken || tt == CloseBraceToken || tt == CaseToken || tt == DefaultToken;
}

Node *Parser::parseSwitchStmt() {
  next();
  if (!consume("switch statement", OpenParenToken)) return nullptr;
  SwitchStmt *s = New<SwitchStmt>();
  s->Init = expr(parseShortExpression(OpExpr));
  if (!consume("switch statement", CloseParenToken)) return s;
  if (!consume("switch statement", OpenBraceToken)) return s;
  Scope *parent = enterScope(&s->Scope, false);
  ListBuilder<CaseClause> clauses(*this, s->List);
  while (tt != CloseBraceToken) {
    CaseClause c;
    if (tt == ErrorToken) {
      fail("switch statement");
      break;
    } else if (tt == CaseToken) {
      c.TokenType = CaseToken;
      next();
      c.Cond = expr(parseShortExpression(OpExpr));
    } else if (tt == DefaultToken) {
      c.TokenType = DefaultToken;
      next();
    } else {
      fail("switch statement", {CaseToken, DefaultToken});
      break;
    }
    if (!consume("switch statement", ColonToken)) break;
    // Most clauses hold no statement or one, which then takes no turn on the list stack.
    IStmt first;
    while (!first && !endsClause()) first = parseStmt(true);
    if (endsClause()) {
      if (first) c.List.assignShort(arena, &first, 1);
    } else {
      ListBuilder<IStmt> stmts(*this, c.List);
      stmts.push_back(first);
      while (!endsClause())
        if (IStmt st = parseStmt(true)) stmts.push_back(st);
    }
    clauses.push_back(c);
  }
  next();
  exitScope(parent);
  return s;
}

Node *Parser::parseTryStmt() {
  TryStmt *s = New<TryStmt>();
  next();
  s->Body = parseBlockStmt("try statement");
  if (tt == CatchToken) {
    next();
    s->Catch = New<BlockStmt>();
    Scope *parent = enterScope(&s->Catch->Scope, false);
    if (tt == OpenParenToken) {
      next();
      s->Binding = parseBinding(CatchDecl);
      if (!consume("try-catch statement", CloseParenToken)) {
        exitScope(parent);
        return s;
      }
      // The parameter's defaults do not see the declarations of the block.
      scope->MarkCatchParam();
    }
    parseStmtList("try-catch statement", s->Catch->List);
    exitScope(parent);
  } else if (tt != FinallyToken) {
    fail("try statement", {CatchToken, FinallyToken});
    return s;
  }
  if (tt == FinallyToken) {
    next();
    s->Finally = parseBlockStmt("try-finally statement");
  }
  return s;
}

} // namespace jssyntax
