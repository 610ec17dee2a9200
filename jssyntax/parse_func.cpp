// Functions, methods and classes, parameter lists, property names, binding patterns, and the
// conversion of a parsed expression into a pattern when it turns out to be arrow parameters.

#include <string>

#include "jssyntax/parser_impl.h"

namespace jssyntax {

FuncDecl *Parser::parseFunc(bool async, bool expr) {
  next();
  FuncDecl *f = New<FuncDecl>();
  f->Async = async;
  if (tt == MulToken) {
    f->Generator = true;
    next();
  }

  // A declaration's name belongs to the enclosing function scope and is judged with the flags
  // outside the function; an expression's name is declared inside its own scope below.
  std::string_view name;
  bool named = false;
  if (expr) {
    named = IsIdentifier(tt) || tt == YieldToken || tt == AwaitToken;
    name = data;
  } else if (isIdentifierReference(tt)) {
    // In a block, strict code declares the function there, like `let`; sloppy code declares
    // it for the whole function as well, which one variable for both stands for.
    bool inBlock = scope->Func != scope;
    if (inBlock && !scope->Strict) sloppyBlockFuncs++;
    std::pair<Var *, bool> d =
        scope->Declare(inBlock && scope->Strict ? LexicalDecl : FunctionDecl, data);
    if (!d.second) {
      failDeclared(data);
      return f;
    }
    f->Name = d.first;
    named = true;
  }
  if (named) {
    next();
  } else if (!expr) {
    if (!deflt) {
      fail("function declaration", {IdentifierToken});
      return f;
    }
    if (tt != OpenParenToken) {
      fail("function declaration", {IdentifierToken, OpenParenToken});
      return f;
    }
  }

  Scope *parent = enterScope(&f->Body.Scope, true);
  scope->OwnArguments = true;
  {
    SaveAndRestore keepAwait(await, f->Async), keepYield(yield, f->Generator),
        keepRetrn(retrn, true);
    if (expr && named) {
      if (name == "arguments") {
        // The arguments object hides the function's own name inside it: the name is bound
        // by nothing the body can see, and stays as written.
        f->Name = detachedName(name);
      } else {
        f->Name = scope->Declare(ExprDecl, name).first;
      }
    }
    parseFuncParams("function declaration", f->Params);
    SaveAndRestore keepAllow(allowDirectivePrologue, true);
    SaveAndRestore keepLevel(exprLevel, 0);
    parseStmtList("function declaration", f->Body.List);
  }
  exitScope(parent);
  return f;
}

void Parser::parseFuncParams(const char *in, Params &p) {
  if (!consume(in, OpenParenToken)) return;
  ListBuilder<BindingElement> list(*this, p.List);
  for (;;) {
    if (tt == CloseParenToken || tt == ErrorToken) {
      if (tt != CloseParenToken) {
        fail(in);
        return;
      }
      next();
      break;
    }
    if (tt == EllipsisToken) {
      next();
      p.Rest = parseBinding(ArgumentDecl);
      if (!consume(in, CloseParenToken)) return;
      break;
    }
    BindingElement el;
    parseBindingDefault(ArgumentDecl, &el);
    list.push_back(el);
    if (tt != CommaToken) {
      if (tt != CloseParenToken) {
        fail(in);
        return;
      }
      next();
      break;
    }
    next();
  }
  // Parameters, and the names their defaults use, are told apart from the body's.
  scope->MarkFuncArgs();
}

// The parameters and body of a class or object-literal method, in the method's own scope.
void Parser::parseMethod(MethodDecl *m, const char *bodyIn) {
  Scope *parent = enterScope(&m->Body.Scope, true);
  scope->OwnArguments = true;
  {
    SaveAndRestore keepAwait(await, m->Async), keepYield(yield, m->Generator),
        keepRetrn(retrn, true);
    parseFuncParams("method definition", m->Params);
    SaveAndRestore keepAllow(allowDirectivePrologue, true);
    SaveAndRestore keepLevel(exprLevel, 0);
    parseStmtList(bodyIn, m->Body.List);
  }
  exitScope(parent);
}

// A name that no scope holds, counted once: it is written as it is and never renamed.
Var *Parser::detachedName(std::string_view name) {
  Var *v = New<Var>();
  v->Data = name;
  v->Uses = 1;
  v->Decl = ExprDecl;
  return v;
}

ClassDecl *Parser::parseAnyClass(bool expr) {
  next();
  ClassDecl *c = New<ClassDecl>();
  std::string_view name;
  if (IsIdentifier(tt) || tt == YieldToken || tt == AwaitToken) {
    name = data;
    if (!expr) {
      std::pair<Var *, bool> d = scope->Declare(LexicalDecl, name);
      if (!d.second) {
        failDeclared(name);
        return c;
      }
      c->Name = d.first;
    }
    next();
  } else if (!expr && !deflt) {
    fail("class declaration", {IdentifierToken});
    return c;
  }
  Scope *parent = enterScope(&c->Scope, false);
  scope->Strict = true; // all of a class is strict code
  if (expr && !name.empty()) {
    // An expression's name is bound inside the class only: its heritage, methods, initializers
    // and static blocks refer to the class by it, whatever an outer variable of that name
    // holds. The name is never changed (it is the class's `name`), so no variable of an
    // enclosing scope, which the class may refer to, may be renamed to it: every enclosing
    // scope lists it as taken, with no uses, so that no lookup finds it.
    c->Name = scope->Declare(ExprDecl, name).first;
    Var *taken = New<Var>();
    taken->Data = name;
    taken->Decl = ExprDecl;
    for (Scope *s = parent; s != nullptr; s = s->Parent)
      s->AddUndeclared(taken);
  }
  parseClassBody(c);
  exitScope(parent);
  return c;
}

// The heritage and the braced body of a class, in the class's scope.
void Parser::parseClassBody(ClassDecl *c) {
  if (tt == ExtendsToken) {
    next();
    c->Extends = parseExpression(OpLHS);
  }
  if (!consume("class declaration", OpenBraceToken)) return;
  ListBuilder<ClassElement> list(*this, c->List);
  for (;;) {
    if (tt == SemicolonToken) {
      next();
    } else if (tt == CloseBraceToken) {
      next();
      return;
    } else if (tt == ErrorToken) {
      fail("class declaration");
      return;
    } else {
      list.push_back(parseClassElement());
    }
  }
}

ClassElement Parser::parseClassElement() {
  ClassElement el;
  bool isStatic = false, isAsync = false, isGenerator = false, isGet = false, isSet = false;
  // A modifier word is kept while it may still be the member's own name.
  std::string_view word;
  bool haveWord = false;
  if (tt == StaticToken) {
    isStatic = true;
    word = data;
    haveWord = true;
    next();
    if (tt == OpenBraceToken) {
      // A static block is a function body of its own: its `var`s stay inside it.
      SaveAndRestore keepAwait(await, true), keepYield(yield, false), keepRetrn(retrn, false);
      BlockStmt *b = New<BlockStmt>();
      Scope *parent = enterScope(&b->Scope, true);
      parseStmtList("class static block", b->List);
      exitScope(parent);
      el.StaticBlock = b;
      return el;
    }
  }
  if (tt == MulToken) {
    isGenerator = true;
    next();
  } else if (tt == AsyncToken) {
    word = data;
    haveWord = true;
    next();
    if (prevLT && tt != OpenParenToken) {
      // No line break may follow the modifier: `async` on a line of its own names a field,
      // and what follows is the next member.
      el.Field.Static = isStatic;
      el.Field.Name.Literal.TokenType = IdentifierToken;
      el.Field.Name.Literal.Data = word;
      if (tt == EqToken) {
        next();
        el.Field.Init = parseExpression(OpAssign);
      }
      return el;
    }
    if (!prevLT) {
      isAsync = true;
      if (tt == MulToken) {
        haveWord = false;
        isGenerator = true;
        next();
      }
    } else if (isStatic) {
      // A static method named async whose parameters start on the next line: marking the
      // word as a modifier keeps `static` below.
      isAsync = true;
    }
  } else if (tt == GetToken || tt == SetToken) {
    (tt == GetToken ? isGet : isSet) = true;
    word = data;
    haveWord = true;
    next();
  }

  PropertyName name;
  bool isMethod = false;
  if (haveWord && tt == OpenParenToken) {
    // static(){}, async(){}, get(){}: the word names the method.
    name.Literal.TokenType = IdentifierToken;
    name.Literal.Data = word;
    if (isAsync || isGet || isSet)
      isAsync = isGet = isSet = false;
    else
      isStatic = false;
    isMethod = true;
  } else if (haveWord && (tt == CloseBraceToken || tt == SemicolonToken || tt == EqToken ||
                          (tt == MulToken && prevLT && (isGet || isSet)))) {
    // static = 1, get;: the word names the field. So does `get` or `set` at the end of a line
    // when a generator method follows: an accessor cannot be a generator.
    name.Literal.TokenType = IdentifierToken;
    name.Literal.Data = word;
    if (!isAsync && !isGet && !isSet) isStatic = false;
  } else {
    if (tt == PrivateIdentifierToken) {
      name.Literal.TokenType = PrivateIdentifierToken;
      name.Literal.Data = data;
      next();
    } else {
      parsePropertyName("method or field definition", &name);
    }
    isMethod = (haveWord && !isStatic) || tt == OpenParenToken;
  }

  if (!isMethod) {
    el.Field.Static = isStatic;
    el.Field.Name = name;
    if (tt == EqToken) {
      next();
      el.Field.Init = parseExpression(OpAssign);
    }
    return el;
  }
  MethodDecl *m = New<MethodDecl>();
  m->Static = isStatic;
  m->Async = isAsync;
  m->Generator = isGenerator;
  m->Get = isGet;
  m->Set = isSet;
  m->Name = name;
  parseMethod(m, "method function");
  el.Method = m;
  return el;
}

void Parser::parsePropertyName(const char *in, PropertyName *key) {
  if (IsIdentifierName(tt)) {
    key->Literal.TokenType = IdentifierToken;
    key->Literal.Data = data;
  } else if (tt == StringToken) {
    // A string key that is an identifier or a number in its standard form is written as one.
    std::string_view content = data.substr(1, data.size() - 2);
    if (AsIdentifierName(content)) {
      key->Literal.TokenType = IdentifierToken;
      key->Literal.Data = content;
    } else if (IsCanonicalNumber(content)) {
      key->Literal.TokenType = DecimalToken;
      key->Literal.Data = content;
    } else {
      key->Literal.TokenType = StringToken;
      key->Literal.Data = data;
    }
  } else if (IsNumeric(tt)) {
    key->Literal.TokenType = tt;
    key->Literal.Data = data;
  } else if (tt == OpenBracketToken) {
    // A computed key is an ordinary expression, also inside a list that may still be arrow
    // parameters: `({[a + "y"]: b} = c) => b` stays one.
    // Nested keys nest this frame, so the flags are saved in plain variables.
    next();
    bool oldAssume = assumeArrowFunc, oldIn = this->in;
    assumeArrowFunc = false;
    this->in = true;
    key->Computed = parseExpression(OpAssign);
    assumeArrowFunc = oldAssume;
    this->in = oldIn;
    consume(in, CloseBracketToken);
    return;
  } else {
    fail(in, {IdentifierToken, StringToken, NumericToken, OpenBracketToken});
    return;
  }
  next();
}

IBinding Parser::parseBinding(DeclType decl) {
  Node *b = nullptr;
  if (isIdentifierReference(tt)) {
    b = declareBinding(decl, data);
    if (b != nullptr) next();
  } else if (tt != OpenBracketToken && tt != OpenBraceToken) {
    fail("binding");
  } else {
    // Patterns nest without a limit of their own; they count towards the overall depth.
    depth++;
    if (depth > kMaxDepth)
      failTooDeep("too many nested expressions");
    else if (tt == OpenBracketToken)
      b = parseBindingArray(decl);
    else
      b = parseBindingObject(decl);
    depth--;
  }
  return IBinding::FromNode(b);
}

// Declares a bound name; null when the declaration is refused.
Var *Parser::declareBinding(DeclType decl, std::string_view name) {
  std::pair<Var *, bool> d = scope->Declare(decl, name);
  if (!d.second) failDeclared(name);
  return d.first;
}

Node *Parser::parseBindingArray(DeclType decl) {
  next();
  BindingArray *a = New<BindingArray>();
  ListBuilder<BindingElement> list(*this, a->List);
  if (tt == CommaToken) list.push_back(BindingElement{});
  while (tt != CloseBracketToken) {
    while (tt == CommaToken) {
      next();
      if (tt == CommaToken) list.push_back(BindingElement{});
    }
    if (tt == EllipsisToken) {
      next();
      a->Rest = parseBinding(decl);
      if (tt != CloseBracketToken) {
        fail("array binding pattern", {CloseBracketToken});
        return a;
      }
      break;
    }
    // Holes after the last element stay: each one steps the iterator once more.
    if (tt == CloseBracketToken) break;
    BindingElement el;
    parseBindingDefault(decl, &el);
    list.push_back(el);
    if (tt != CommaToken && tt != CloseBracketToken) {
      fail("array binding pattern", {CommaToken, CloseBracketToken});
      return a;
    }
  }
  next();
  return a;
}

// A binding and its optional default value, into `el`.
void Parser::parseBindingDefault(DeclType decl, BindingElement *el) {
  el->Binding = parseBinding(decl);
  if (tt == EqToken) {
    next();
    el->Default = parseExpression(OpAssign);
  }
}

Node *Parser::parseBindingObject(DeclType decl) {
  next();
  BindingObject *o = New<BindingObject>();
  ListBuilder<BindingObjectItem> list(*this, o->List);
  while (tt != CloseBraceToken) {
    if (tt == EllipsisToken) {
      next();
      if (!isIdentifierReference(tt)) {
        fail("object binding pattern", {IdentifierToken});
        return o;
      }
      o->Rest = declareBinding(decl, data);
      if (o->Rest == nullptr) return o;
      next();
      if (tt != CloseBraceToken) {
        fail("object binding pattern", {CloseBraceToken});
        return o;
      }
      break;
    }
    BindingObjectItem item;
    bool ok = parseBindingObjectItem(decl, &item);
    list.push_back(item);
    if (!ok) return o;
    if (tt == CommaToken) {
      next();
    } else if (tt != CloseBraceToken) {
      fail("object binding pattern", {CommaToken, CloseBraceToken});
      return o;
    }
  }
  next();
  return o;
}

bool Parser::parseBindingObjectItem(DeclType decl, BindingObjectItem *item) {
  PropertyName *key = New<PropertyName>();
  item->Key = key;
  if (!isIdentifierReference(tt)) {
    parsePropertyName("object binding pattern", key);
    if (!consume("object binding pattern", ColonToken)) return false;
    parseBindingDefault(decl, &item->Value);
    return true;
  }
  key->Literal.TokenType = IdentifierToken;
  key->Literal.Data = data;
  next();
  if (tt == ColonToken) {
    next();
    parseBindingDefault(decl, &item->Value);
    return true;
  }
  // Shorthand: the key keeps the name when the renamer rewrites the variable's bytes.
  Var *v = declareBinding(decl, key->Literal.Data);
  if (v == nullptr) return false;
  scope->MarkShorthand(v);
  key->Literal.Data = arena.Copy(key->Literal.Data);
  item->Value.Binding = v;
  if (tt == EqToken) {
    next();
    item->Value.Default = parseExpression(OpAssign);
  }
  return true;
}

BindingElement Parser::exprToBindingElement(IExpr expr) {
  if (BinaryExpr *b = dyn_cast<BinaryExpr>(expr); b != nullptr && b->Op == EqToken)
    return BindingElement{exprToBinding(b->X), b->Y};
  return BindingElement{exprToBinding(expr), nullptr};
}

// The names inside were declared as parameters while the list was parsed; this rebuilds the
// shape only.
IBinding Parser::exprToBinding(IExpr expr) {
  if (!expr) return nullptr;
  switch (expr.kind()) {
  case NodeKind::Var:
    return cast<Var>(expr);
  case NodeKind::ArrayExpr: {
    BindingArray *a = New<BindingArray>();
    a->List.reserve(arena, cast<ArrayExpr>(expr)->List.size());
    for (const Element &el : cast<ArrayExpr>(expr)->List) {
      if (el.Spread()) {
        a->Rest = exprToBinding(el.Value());
        break;
      }
      a->List.push_back(arena, exprToBindingElement(el.Value()));
    }
    return a;
  }
  case NodeKind::ObjectExpr: {
    BindingObject *o = New<BindingObject>();
    o->List.reserve(arena, cast<ObjectExpr>(expr)->List.size());
    for (const Property &p : cast<ObjectExpr>(expr)->List) {
      if (p.Spread) {
        o->Rest = dyn_cast<Var>(p.Value);
        if (o->Rest == nullptr) failMessage("invalid parameters in arrow function");
        break;
      }
      BindingObjectItem item;
      item.Key = p.Name;
      Var *v = dyn_cast<Var>(p.Value);
      if (p.Name == nullptr || (v != nullptr && p.Name->IsIdent(v->Name())))
        item.Value = BindingElement{exprToBinding(p.Value), p.Init};
      else
        item.Value = exprToBindingElement(p.Value);
      o->List.push_back(arena, item);
    }
    return o;
  }
  default:
    failMessage("invalid parameters in arrow function");
    return nullptr;
  }
}

} // namespace jssyntax
