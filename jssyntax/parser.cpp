// The parser's frame: the entry point, token advancing, error reporting, scopes, the module
// level and the import and export declarations that only the module level reads.

#include "jssyntax/parser.h"
#include "jssyntax/parser_impl.h"
#include "lexbase/io.h"
#include "lexbase/syntax_error.h"

namespace jssyntax {

ParseResult Parse(lexbase::Input &r, Options o) {
  ParseResult res;
  res.Arena = std::make_unique<jssyntax::Arena>();
  // Real code takes three to eight bytes of tree per byte of text.
  res.Arena->ExpectBytes(r.Bytes().size() * 4);
  AST *ast = res.Arena->New<AST>();
  // The lexer holds the input while it reads, and hands it back with its position after.
  Parser p(std::move(r), *res.Arena, o);
  p.Run(ast);
  lexbase::Err lexErr = p.l.Err();
  r = std::move(p.r);
  if (!p.hasErr && !o.Module && p.sloppyBlockFuncs != 0 && ast->HasModuleSyntax) {
    // A function declared in a block before the first `import` or `export` was taken for
    // sloppy code's, which a module's is not: parse it again as a module from the start.
    lexbase::Input again = lexbase::NewInputBorrowed(r.Bytes());
    o.Module = true;
    return Parse(again, o);
  }

  if (p.hasErr) {
    lexbase::Reader whole(r.Bytes());
    ptrdiff_t offset = r.Offset() - static_cast<ptrdiff_t>(p.raw().size());
    res.Err = lexbase::NewError(&whole, offset, std::move(p.err));
    res.Arena.reset();
    return res;
  }
  if (lexErr && lexErr != lexbase::ErrEOF) {
    res.Err = lexErr;
    res.Arena.reset();
    return res;
  }
  res.Tree = ast;
  return res;
}

void Parser::Run(AST *ast) {
  if (o.Inline) {
    nextFirst();
    retrn = true;
    allowDirectivePrologue = true;
    enterScope(&ast->Scope, true);
    ListBuilder<IStmt> stmts(*this, ast->List);
    while (tt != ErrorToken)
      if (IStmt s = parseStmt(true)) stmts.push_back(s);
    return;
  }

  std::string_view shebang;
  if (r.Peek(0) == '#' && r.Peek(1) == '!') {
    r.Move(2);
    l.consumeSingleLineComment();
    shebang = r.Shift();
  }
  nextFirst();
  parseModule(ast);
  if (!shebang.empty()) {
    Comment *c = New<Comment>();
    c->Value = shebang;
    ast->List.insert(arena, 0, IStmt(c));
  }
}

namespace {

// Reads the token that starts at the input's position: most by the lexer's common path; the
// rest, with the comments and the white space it does not skip, by `nextRest`, out of line so
// that this path stays small.
[[gnu::always_inline]] inline void readToken(Parser &p) {
  TokenType t = p.l.NextCommon(p.data);
  if (t == ErrorToken) [[unlikely]] {
    p.nextRest();
    return;
  }
  p.tt = t;
}

// `Parser::next` after more than one byte of white space (mostly a line break and the next
// line's indentation), out of line so that the path without it saves no registers.
[[gnu::noinline]] void nextAfterSpace(Parser &p) {
  p.prevLT = p.l.SkipLongSpace();
  readToken(p);
}

} // namespace

void Parser::next() {
  // Once the lexer is done, its common paths decline every token, which brings `nextRest` to
  // the test for it: this path, taken for every token, needs none.
  if (!l.SkipShortSpace()) {
    nextAfterSpace(*this);
    return;
  }
  prevLT = false;
  readToken(*this);
}

[[gnu::noinline]] void Parser::nextRest() {
  if (lexDone) [[unlikely]] {
    // The first error, and the end of the input, are final: not even the white space that
    // `next` may have moved over before it got here counts.
    r.MoveTo(doneOffset);
    prevLT = false;
    tt = ErrorToken;
    return;
  }
  static_assert(WhitespaceToken == 1 && CommentLineTerminatorToken == 4);
  // No comment has come since the last token, so the lexer would know of a line terminator
  // before this one exactly when `prevLT` does.
  TokenType t = l.NextOther(data, prevLT);
  if (t > CommentLineTerminatorToken) {
    tt = t;
    return;
  }
  nextDeclined(t, prevLT);
}

// The first token, as `next` reads one. The start of the input counts as the end of a line,
// for a "-->" there.
void Parser::nextFirst() {
  prevLT = l.SkipSpace();
  TokenType t = l.NextCommon(data);
  if (t != ErrorToken) {
    tt = t;
    return;
  }
  t = l.NextOther(data, true);
  if (t > CommentLineTerminatorToken) {
    tt = t;
    return;
  }
  nextDeclined(t, true);
}

// `nextRest` for a comment (`first`, its text in `data`) or a token that neither common path
// reads (`first` is `ErrorToken`), with the comments and white space before the next token:
// apart, so that the operators and strings `nextRest` reads pay for none of the registers this
// loop needs. `lineStart` says whether the lexer would know of a line terminator before
// `first`; the loop keeps it as the lexer would, for `NextOther` and `NextDeclined`: a comment
// without a line terminator clears it, which `prevLT` keeps.
[[gnu::noinline]] void Parser::nextDeclined(TokenType first, bool lineStart) {
  // The common paths have just declined a token that is no comment; later ones may be common
  // again.
  Token t = first == ErrorToken ? l.NextDeclined(lineStart) : Token{first, data};
  for (;;) {
    if (t.tt > CommentLineTerminatorToken) {
      tt = t.tt;
      data = t.data;
      if ((tt == IdentifierToken || tt == PrivateIdentifierToken) && !l.Plain() &&
          data.find('\\') != std::string_view::npos)
        decodeName();
      return;
    }
    switch (t.tt) {
    case WhitespaceToken:
      break;
    case LineTerminatorToken:
      prevLT = lineStart = true;
      break;
    case CommentLineTerminatorToken:
    case CommentToken:
      lineStart = t.tt == CommentLineTerminatorToken;
      if (lineStart) prevLT = true;
      // Comments that open with "/*!" or "//!" are kept, licences mostly.
      if (t.data.size() > 2 && t.data[2] == '!') {
        Comment *c = New<Comment>();
        c->Value = t.data;
        comments.push_back(arena, IStmt(c));
      }
      break;
    default: // the end of the input or a lexical error
      stopLexing();
      tt = t.tt;
      data = t.data;
      return;
    }
    if (l.SkipSpace()) prevLT = lineStart = true;
    // As `next` reads, the common paths first.
    TokenType k = l.NextCommon(data);
    if (k != ErrorToken) {
      tt = k;
      return;
    }
    k = l.NextOther(data, lineStart);
    t = k == ErrorToken ? l.NextDeclined(lineStart) : Token{k, data};
  }
}

// A name written with escapes is the name they spell: `\u0063` and `c` are one variable, one
// property, one label, and the name is written the short way. A keyword keeps its escapes,
// since spelled plainly it would be read as the keyword; so does an escape that does not make
// an identifier character (the program is then invalid anyway).
void Parser::decodeName() {
  if (!DecodeIdentifier(data, nameBuf) || LookupKeyword(nameBuf) != IdentifierToken) return;
  escaped = data;
  data = decoded = arena.Copy(nameBuf);
}

void Parser::fail(const char *in, std::initializer_list<TokenType> expected) {
  if (hasErr) return;
  std::string msg;
  if (expected.size() == 0) {
    msg = "unexpected";
  } else {
    msg = "expected";
    size_t n = expected.size(), i = 0;
    for (TokenType e : expected) {
      if (i + 1 == n) break;
      if (i > 0) msg += ',';
      msg += ' ';
      msg += String(e);
      i++;
    }
    if (n >= 3)
      msg += ", or";
    else if (n == 2)
      msg += " or";
    msg += ' ';
    msg += String(*(expected.end() - 1));
    msg += " instead of";
  }
  if (tt != ErrorToken) {
    msg += ' ';
    msg += raw();
  } else if (lexbase::Err e = l.Err(); e == lexbase::ErrEOF) {
    msg += " EOF";
  } else if (e && e != r.Err()) {
    // The lexer's own errors are positioned errors; the input's are read errors.
    msg = static_cast<const lexbase::Error *>(e.get())->Message;
  }
  if (*in != 0) {
    msg += " in ";
    msg += in;
  }
  err = std::move(msg);
  hasErr = true;
  stopLexing();
  tt = ErrorToken;
}

void Parser::failMessage(std::string message) {
  if (hasErr) return;
  err = std::move(message);
  hasErr = true;
  stopLexing();
  tt = ErrorToken;
}

void Parser::failTooDeep(const char *message) {
  failMessage(message);
}

void Parser::failDeclared(std::string_view name) {
  std::string msg = "identifier ";
  msg += name;
  msg += " has already been declared";
  failMessage(std::move(msg));
}

void Parser::consumeFailed(const char *in, TokenType want) {
  fail(in, {want});
}

Scope *Parser::enterScope(Scope *s, bool isFunc) {
  Scope *parent = scope;
  s->Open(arena, parent, isFunc);
  scope = s;
  return parent;
}

void Parser::exitScope(Scope *parent) {
  scope->HoistUndeclared();
  scope = parent;
}

// `eval(…)` and `(eval)(…)` call eval directly when the name holds the built-in eval, which
// nothing here can rule out; `(0,eval)(…)`, `o.eval(…)` and `eval?.(…)` do not.
void Parser::noteNamedCallee(IExpr callee) {
  while (auto *g = dyn_cast<GroupExpr>(callee))
    callee = g->X;
  if (auto *v = dyn_cast<Var>(callee); v != nullptr && v->Data == "eval") scope->HasEval = true;
}

void Parser::parseModule(AST *ast) {
  enterScope(&ast->Scope, true);
  scope->Strict = o.Module;
  allowDirectivePrologue = true;
  ListBuilder<IStmt> stmts(*this, ast->List);
  while (tt != ErrorToken) {
    IStmt s;
    if (tt == ExportToken) {
      allowDirectivePrologue = false;
      scope->Strict = true; // a module from here on, if not from the start
      s = parseExportStmt();
      ast->HasModuleSyntax = true;
    } else if (tt == ImportToken) {
      allowDirectivePrologue = false;
      s = parseModuleImport();
      if (isa<ImportStmt>(s)) {
        scope->Strict = true;
        ast->HasModuleSyntax = true;
      }
    } else {
      s = parseStmt(true);
    }
    if (s) stmts.push_back(s);
  }
  stmts.Finish();
  if (!comments.empty()) {
    ast->List.insert(arena, 0, comments.begin(), comments.end());
    comments.clear();
  }
}

// `import` at the module level: a declaration, or an expression statement that starts with a
// dynamic import or with `import.meta`.
IStmt Parser::parseModuleImport() {
  std::string_view word = data;
  next();
  if (tt != OpenParenToken && tt != DotToken) return parseImportStmt();

  LevelGuard stmtGuard(stmtLevel, depth);
  ExprStmt *s = New<ExprStmt>();
  if (tt == OpenParenToken) {
    LiteralExpr *lit = New<LiteralExpr>();
    lit->TokenType = ImportToken;
    lit->Data = word;
    LevelGuard exprGuard(exprLevel, depth);
    s->Value = expr(parseExpressionSuffix(lit, OpExpr, OpCall));
  } else {
    // `import.meta` reads as it does anywhere else, suffixes and statement end included.
    next();
    if (!consume("import.meta expression", MetaToken)) return nullptr;
    LevelGuard exprGuard(exprLevel, depth);
    s->Value = expr(parseExpressionSuffix(New<ImportMetaExpr>(), OpExpr, OpMember));
    endStmt("expression");
  }
  if (!prevLT && tt == SemicolonToken) next();
  return s;
}

namespace {

// The names an import may bind.
bool isImportBinding(TokenType tt) {
  return IsIdentifier(tt) || tt == YieldToken;
}

} // namespace

// Declares a name an import binds: a binding of this module, immutable and hoisted like a
// `const` whose value another module provides. Null when the name is taken.
Var *Parser::declareImport(std::string_view name) {
  return declareBinding(LexicalDecl, name);
}

// Called after `import`: an optional clause with `from`, then the module specifier.
ImportStmt *Parser::parseImportStmt() {
  ImportStmt *s = New<ImportStmt>();
  if (tt != StringToken && !parseImportClause(s)) return s;
  s->Module = data;
  next();
  if (tt == WithToken && !parseImportAttributes("import statement", s->Attributes)) return s;
  if (tt == SemicolonToken) next();
  return s;
}

// `with { type: "json" }` after a module specifier, from `with` through the closing brace:
// keys are identifier names or strings, values strings, a trailing comma allowed. A module
// cannot hold a `with` statement, so `with` here always begins the clause. False when it
// failed.
bool Parser::parseImportAttributes(const char *in, ArenaVec<ImportAttribute> &list) {
  next();
  if (!consume(in, OpenBraceToken)) return false;
  while (tt != CloseBraceToken) {
    if (!IsIdentifierName(tt) && tt != StringToken) {
      fail(in, {IdentifierToken, StringToken, CloseBraceToken});
      return false;
    }
    ImportAttribute a;
    a.Key = data;
    next();
    if (!consume(in, ColonToken)) return false;
    if (tt != StringToken) {
      fail(in, {StringToken});
      return false;
    }
    a.Value = data;
    next();
    list.push_back(arena, a);
    if (tt == CommaToken) {
      next();
    } else if (tt != CloseBraceToken) {
      fail(in, {CommaToken, CloseBraceToken});
      return false;
    }
  }
  next();
  return true;
}

// What an import binds, through `from`: a default binding, namespace or named imports, or a
// default binding and then either after a comma. Leaves the module specifier as the current
// token; false when it failed.
bool Parser::parseImportClause(ImportStmt *s) {
  bool hasDefault = isImportBinding(tt);
  if (hasDefault) {
    s->Default = data;
    s->DefaultVar = declareImport(data);
    if (s->DefaultVar == nullptr) return false;
    next();
  }
  if (!hasDefault || tt == CommaToken) {
    if (hasDefault) next();
    if (tt == MulToken) {
      // `* as name`
      std::string_view star = data;
      next();
      if (!consume("import statement", AsToken)) return false;
      if (!isImportBinding(tt)) {
        fail("import statement", {IdentifierToken});
        return false;
      }
      Var *v = declareImport(data);
      if (v == nullptr) return false;
      s->List = New<ArenaVec<Alias>>();
      s->List->push_back(arena, Alias{star, data, v});
      next();
    } else if (tt == OpenBraceToken) {
      next();
      s->List = New<ArenaVec<Alias>>(); // present even when empty
      if (!parseAliasList(s->List, true)) return false;
    } else if (hasDefault) {
      fail("import statement", {MulToken, OpenBraceToken});
      return false;
    } else {
      fail("import statement", {StringToken, IdentifierToken, MulToken, OpenBraceToken});
      return false;
    }
  }
  if (!consume("import statement", FromToken)) return false;
  if (tt != StringToken) {
    fail("import statement", {StringToken});
    return false;
  }
  return true;
}

// The names of `import { … }` or `export { … }` after the brace, through the closing brace:
// `name` or `name as binding`, comma-separated; a trailing comma adds an all-empty `Alias`.
// An import binds identifiers only, an export may name anything, strings included. `list` is
// created with its first entry when absent. False when it failed.
bool Parser::parseAliasList(ArenaVec<Alias> *&list, bool isImport) {
  const char *in = isImport ? "import statement" : "export statement";
  while (IsIdentifierName(tt) || tt == StringToken) {
    Alias a;
    std::string_view name = data;
    TokenType nameTT = tt;
    next();
    if (tt == AsToken) {
      next();
      if (isImport && !isImportBinding(tt)) {
        fail(in, {IdentifierToken});
        return false;
      }
      if (!isImport && !IsIdentifierName(tt) && tt != StringToken) {
        fail(in, {IdentifierToken, StringToken});
        return false;
      }
      a.Name = name;
      a.Binding = data;
      if (isImport && (a.Local = declareImport(data)) == nullptr) return false;
      next();
    } else {
      if (isImport && !isImportBinding(nameTT)) {
        fail(in, {IdentifierToken, StringToken});
        return false;
      }
      a.Binding = name;
      if (isImport && (a.Local = declareImport(name)) == nullptr) return false;
    }
    if (list == nullptr) list = New<ArenaVec<Alias>>();
    list->push_back(arena, a);
    if (tt == CommaToken) {
      next();
      if (tt == CloseBraceToken) {
        list->push_back(arena, Alias{});
        break;
      }
    }
  }
  return consume(in, CloseBraceToken);
}

ExportStmt *Parser::parseExportStmt() {
  ExportStmt *s = New<ExportStmt>();
  next();
  SaveAndRestore keepAwait(await, true), keepYield(yield, false), keepDeflt(deflt, true);

  auto from = [&]() {
    next();
    if (tt != StringToken) {
      fail("export statement", {StringToken});
      return;
    }
    s->Module = data;
    next();
    if (tt == WithToken) parseImportAttributes("export statement", s->Attributes);
  };

  switch (tt) {
  case OpenBraceToken:
    next();
    if (!parseAliasList(s->List, false)) break;
    if (tt == FromToken) {
      from();
    } else if (s->List != nullptr) {
      // Without `from` the list exports this module's own variables: each local name is a
      // use of one, so renaming reaches it too.
      for (Alias &a : *s->List) {
        std::string_view local = a.Name.empty() ? a.Binding : a.Name;
        if (!local.empty() && local[0] != '"' && local[0] != '\'') a.Local = scope->Use(local);
      }
    }
    break;
  case MulToken: {
    std::string_view star = data;
    next();
    s->List = New<ArenaVec<Alias>>();
    if (tt == AsToken) {
      next();
      if (!IsIdentifierName(tt) && tt != StringToken) {
        fail("export statement", {IdentifierToken, StringToken});
        break;
      }
      s->List->push_back(arena, Alias{star, data});
      next();
    } else {
      s->List->push_back(arena, Alias{std::string_view(), star});
    }
    if (tt != FromToken) {
      fail("export statement", {FromToken});
      break;
    }
    from();
    break;
  }
  case ClassToken:
    s->Decl = parseAnyClass(false);
    break;
  case VarToken:
  case LetToken:
  case ConstToken: {
    TokenType declTT = tt;
    next();
    s->Decl = parseVarDecl(declTT, false);
    break;
  }
  case FunctionToken:
    s->Decl = parseFunc(false, false);
    break;
  case AsyncToken:
    next();
    if (tt != FunctionToken || prevLT) {
      fail("export statement", {FunctionToken});
      break;
    }
    s->Decl = parseFunc(true, false);
    break;
  case DefaultToken:
    next();
    s->Default = true;
    if (tt == FunctionToken) {
      s->Decl = parseFunc(false, false);
    } else if (tt == AsyncToken) {
      std::string_view word = data;
      next();
      if (tt == FunctionToken && !prevLT)
        s->Decl = parseFunc(true, false);
      else
        s->Decl = expr(parseAsyncExpression(OpAssign, word));
    } else if (tt == ClassToken) {
      s->Decl = parseAnyClass(false);
    } else {
      s->Decl = parseExpression(OpAssign);
    }
    break;
  default:
    fail("export statement", {MulToken, OpenBraceToken, VarToken, LetToken, ConstToken,
                              FunctionToken, AsyncToken, ClassToken, DefaultToken});
    break;
  }
  if (tt == SemicolonToken) next();
  return s;
}

} // namespace jssyntax
