// Function, class and binding emission: the constructs that statements and expressions share.
// Every function, method and arrow-function body is handed to `prepareBody` here, just before
// it is written.

#include <algorithm>
#include <utility>

#include "jsminifier/literals.h"
#include "jsminifier/state.h"

namespace jsminifier {

using namespace jssyntax;

namespace {

// Whether the variables of a function body are renamed, for as long as it is written: not in
// a body that uses `with`, whatever the enclosing body does.
bool renamesIn(const jsMinifier &m, const BlockStmt &body) {
  return !body.Scope.HasWith && !m.o.KeepVarNames;
}

// Writes a word that modifies a function or property (`static`, `async`, `get`, `set`): a name
// after it needs a space, a "*", "(" or "[" does not.
void writeModifier(jsMinifier &m, std::string_view word) {
  m.write(word);
  m.writeSpaceBeforeIdent();
}

// Whether dropping a parameter's default cannot change what a call does.
bool defaultIsInert(IExpr def) {
  return !def || isa<LiteralExpr>(def);
}

// Whether the function whose scope is `scope` is sloppy code that reads its own arguments
// object (in its body, a parameter default or an arrow function inside it) or declares a
// variable of that name, which starts out holding the object. Strict code never ties the
// object to the parameters.
bool readsSloppyArguments(const Scope &scope) {
  if (!scope.OwnArguments || scope.Strict) return false;
  for (const Var *v : scope.Undeclared)
    if (v->Decl == NoDecl && v->Uses > 0 && v->Data == "arguments") return true;
  for (const Var *v : scope.Declared)
    if (v->Data == "arguments") return true;
  return false;
}

bool isSimpleParam(const BindingElement &el) {
  return !el.Default && isa<Var>(el.Binding);
}

// Drops the trailing parameters that nothing refers to, as far as no caller can tell:
// - a function's `length` counts the parameters before the first one with a default (callers
//   dispatch on it: a web framework takes a handler of four parameters for an error handler),
//   so only those from there on may go;
// - a default that could do something when evaluated stays, and so does everything before it;
// - where sloppy code reads `arguments`, a list with a default or a pattern must keep one:
//   there a simple list ties the arguments object to the parameters, so that assigning one
//   changes the other.
// A list with a rest parameter stays whole.
void dropUnusedParams(Params &params, const Scope &scope) {
  ArenaVec<BindingElement> &list = params.List;
  if (params.Rest || scope.HasEval) return; // eval'd code may read any of them
  uint32_t counted = 0;
  while (counted < list.size() && !list[counted].Default)
    counted++;
  int readsArguments = -1; // not looked up yet
  while (list.size() > counted) {
    const BindingElement &last = list.back();
    auto *v = dyn_cast<Var>(last.Binding);
    if (v == nullptr || v->Uses > 1 || !defaultIsInert(last.Default)) break;
    if (!isSimpleParam(last)) {
      if (readsArguments < 0) readsArguments = readsSloppyArguments(scope) ? 1 : 0;
      if (readsArguments == 1 &&
          std::all_of(list.begin(), list.end() - 1,
                      [](const BindingElement &el) { return isSimpleParam(el); }))
        break;
    }
    list.pop_back();
  }
}

// The renamer's alphabet position of a one-letter variable name; -1 for any other binding.
int letterOrder(const renamer &r, const BindingElement &el) {
  auto *v = dyn_cast<Var>(el.Binding);
  if (v == nullptr || v->Name().size() != 1) return -1;
  return r.identOrder[static_cast<uint8_t>(v->Name()[0])];
}

// Orders the elements of a `var` declaration so that the output compresses better: those
// without initializer first, and among them each run of one-letter names in the renamer's
// alphabet, a longer name staying between the runs it separates. A destructuring with
// initializer that stands first is not passed. Apart from that everything keeps its order.
void orderVarElements(const renamer &r, ArenaVec<BindingElement> &list) {
  BindingElement *first = list.begin(), *last = list.end();
  if (first != last && first->Default && !isa<Var>(first->Binding)) first++;
  // Lists nearly always come in order already: checked first, they cost no temporary buffer,
  // which the stable algorithms take even for a list they leave as it is.
  auto bare = [](const BindingElement &el) { return !el.Default; };
  BindingElement *initialized = std::is_partitioned(first, last, bare)
                                    ? std::partition_point(first, last, bare)
                                    : std::stable_partition(first, last, bare);
  auto byLetter = [&r](const BindingElement &a, const BindingElement &b) {
    return letterOrder(r, a) < letterOrder(r, b);
  };
  for (BindingElement *run = first; run != initialized;) {
    BindingElement *end = run;
    while (end != initialized && letterOrder(r, *end) >= 0)
      end++;
    if (!std::is_sorted(run, end, byLetter)) std::stable_sort(run, end, byLetter);
    run = end == initialized ? end : end + 1;
  }
}

// Writes the literal key text of `lit`: a string in its shortest quotes, anything else as is.
void writeLiteralKey(jsMinifier &m, const LiteralExpr &lit) {
  if (lit.TokenType == StringToken) {
    m.scratch().assign(lit.Data);
    m.write(minifyString(m.scratch(), false));
    return;
  }
  m.write(lit.Data);
}

} // namespace

void jsMinifier::minifyFuncDecl(FuncDecl *decl, bool inExpr) {
  lexbase::SaveAndRestore renames(renamer.rename, renamesIn(*this, decl->Body));
  lexbase::SaveAndRestore ownLabels(labelBase, labels.size()); // no label reaches inside
  // A function expression's name lives in the body's scope, renamed here; a declaration's in
  // the enclosing one, renamed already.
  prepareBody(decl->Body, functionBlock);
  if (decl->Async) writeModifier(*this, asyncBytes);
  write(functionBytes);
  if (decl->Generator) write(starBytes);
  if (Var *name = decl->Name) {
    const Var *v = name->Final();
    // A function expression whose name is never referred to loses it, unless a direct eval
    // inside may name it.
    if (!inExpr || v->Uses > 1 || decl->Body.Scope.HasEval) {
      if (!decl->Generator) write(spaceBytes);
      write(v->Data);
    }
  }
  minifyParams(decl->Params, &decl->Body.Scope);
  minifyBlockStmt(&decl->Body);
}

void jsMinifier::minifyMethodDecl(MethodDecl *decl) {
  lexbase::SaveAndRestore renames(renamer.rename, renamesIn(*this, decl->Body));
  lexbase::SaveAndRestore ownLabels(labelBase, labels.size()); // no label reaches inside
  prepareBody(decl->Body, functionBlock);
  if (decl->Static) writeModifier(*this, staticBytes);
  if (decl->Async) writeModifier(*this, asyncBytes);
  if (decl->Generator)
    write(starBytes);
  else if (decl->Get)
    writeModifier(*this, getBytes);
  else if (decl->Set)
    writeModifier(*this, setBytes);
  minifyPropertyName(decl->Name);
  // A setter keeps its one parameter.
  minifyParams(decl->Params, decl->Set ? nullptr : &decl->Body.Scope);
  minifyBlockStmt(&decl->Body);
}

void jsMinifier::minifyArrowFunc(ArrowFunc *decl) {
  lexbase::SaveAndRestore renames(renamer.rename, renamesIn(*this, decl->Body));
  lexbase::SaveAndRestore ownLabels(labelBase, labels.size()); // no label reaches inside
  prepareBody(decl->Body, functionBlock);
  if (decl->Async) writeModifier(*this, asyncBytes);

  Params &params = decl->Params;
  dropUnusedParams(params, decl->Body.Scope);
  if (!params.Rest && params.List.size() == 1 && !params.List[0].Default &&
      (!params.List[0].Binding || isa<Var>(params.List[0].Binding))) {
    minifyBindingElement(params.List[0]);
  } else {
    lexbase::SaveAndRestore notInFor(inFor, false);
    minifyParams(params, nullptr);
  }
  write(arrowBytes);

  ArenaVec<IStmt> &list = decl->Body.List;
  bool exprBody =
      !list.empty() && isa<ReturnStmt>(list.back()) && cast<ReturnStmt>(list.back())->Value;
  for (uint32_t k = 0; exprBody && k + 1 < list.size(); k++)
    exprBody = isa<ExprStmt>(list[k]);
  if (exprBody) {
    // The statements become one expression: `a=>(f(a),a+1)`.
    IExpr value = cast<ReturnStmt>(list.back())->Value;
    if (list.size() > 1) {
      auto *comma = arena.New<CommaExpr>();
      comma->List.reserve(arena, list.size());
      for (uint32_t k = 0; k + 1 < list.size(); k++)
        comma->List.push_back(arena, cast<ExprStmt>(list[k])->Value);
      comma->List.push_back(arena, value);
      value = comma;
    }
    // The parentheses are only asked of the writer, which keeps nothing of them once the body
    // is written: no node in the arena is needed.
    GroupExpr group;
    group.X = value;
    expect(expectExprBody);
    minifyExpr(&group, OpAssign);
    expect(expectAny);
    if (groupedStmt) {
      write(closeParenBytes);
      groupedStmt = false;
    }
    return;
  }
  if (!list.empty()) {
    auto *ret = dyn_cast<ReturnStmt>(list.back());
    if (ret != nullptr && !ret->Value) list.pop_back();
  }
  // Statements of the body stand outside any `for` head this function may be written in.
  lexbase::SaveAndRestore notInFor(inFor, false);
  minifyBlockStmt(&decl->Body);
}

void jsMinifier::minifyParams(Params &params, const Scope *funcScope) {
  if (funcScope != nullptr) dropUnusedParams(params, *funcScope);
  write(openParenBytes);
  bool first = true;
  for (BindingElement &el : params.List) {
    if (!first) write(commaBytes);
    first = false;
    minifyBindingElement(el);
  }
  if (params.Rest) {
    if (!first) write(commaBytes);
    write(ellipsisBytes);
    minifyBinding(params.Rest);
  }
  write(closeParenBytes);
}

void jsMinifier::minifyVarDecl(VarDecl *decl, bool onlyDefines) {
  if (decl->List.empty()) return;
  if (decl->TokenType == ErrorToken) {
    // Left by hoisting: the assignments of a declaration whose keyword went elsewhere.
    bool first = true;
    for (BindingElement &el : decl->List) {
      if (onlyDefines && !el.Default) continue;
      if (!first) {
        write(commaBytes);
      } else if (expected() != expectAny && isa<BindingObject>(el.Binding)) {
        // At the start of a statement "{" would open a block.
        write(openParenBytes);
        groupedStmt = true;
      }
      first = false;
      minifyBindingElement(el);
    }
    return;
  }
  if (decl->TokenType == VarToken && decl->List.size() > 1) orderVarElements(renamer, decl->List);
  write(decl->Bytes());
  writeSpaceBeforeIdent();
  bool first = true;
  for (BindingElement &el : decl->List) {
    if (!first) write(commaBytes);
    first = false;
    minifyBindingElement(el);
  }
}

void jsMinifier::minifyClassDecl(ClassDecl *decl) {
  write(classBytes);
  if (decl->Name != nullptr) {
    write(spaceBytes);
    write(decl->Name->Name());
  }
  if (decl->Extends) {
    write(spaceExtendsBytes);
    writeSpaceBeforeIdent();
    minifyExpr(decl->Extends, OpLHS);
  }
  openBlock();
  for (ClassElement &el : decl->List) {
    writeSemicolon();
    if (el.StaticBlock != nullptr) {
      // A function body of its own: its `var`s are gathered there and its names given there.
      lexbase::SaveAndRestore renames(renamer.rename, renamesIn(*this, *el.StaticBlock));
      lexbase::SaveAndRestore ownLabels(labelBase, labels.size()); // no label reaches inside
      prepareBody(*el.StaticBlock, functionBlock);
      write(staticBytes);
      minifyBlockStmt(el.StaticBlock);
    } else if (el.Method != nullptr) {
      minifyMethodDecl(el.Method);
    } else {
      if (el.Field.Static) writeModifier(*this, staticBytes);
      minifyPropertyName(el.Field.Name);
      if (el.Field.Init) {
        write(equalBytes);
        minifyExpr(el.Field.Init, OpAssign);
      }
      requireSemicolon(); // fields are separated by ";", methods and blocks are not
    }
  }
  closeBlock();
}

namespace {
constexpr std::string_view protoStringBytes = "\"__proto__\"";
} // namespace

void jsMinifier::minifyPropertyName(PropertyName &name) {
  if (name.IsComputed()) {
    write(openBracketBytes);
    minifyExpr(name.Computed, OpAssign);
    write(closeBracketBytes);
    return;
  }
  writeLiteralKey(*this, name.Literal);
}

void jsMinifier::minifyProperty(Property &property) {
  if (property.Spread) {
    write(ellipsisBytes);
  } else if (property.Name != nullptr) {
    auto *v = dyn_cast<Var>(property.Value);
    // A plain `__proto__: value` sets the prototype while the shorthand `{__proto__}` makes an
    // own property, so neither form may turn into the other.
    const bool proto = property.Name->IsIdent("__proto__") && !property.Init;
    if (proto && property.Shorthand && v != nullptr && v->Name() != "__proto__") {
      write(openBracketBytes);
      write(protoStringBytes);
      write(closeBracketBytes);
      write(colonBytes);
      minifyExpr(property.Value, OpAssign);
      return;
    }
    if (v != nullptr && property.Name->IsIdent(v->Name()) && !(proto && !property.Shorthand)) {
      // Shorthand: the name is the variable's. Written as the name itself, so that a
      // shorthand `undefined` stays a name rather than becoming `void 0`.
      write(v->Name());
      if (property.Init) {
        write(equalBytes);
        minifyExpr(property.Init, OpAssign);
      }
      return;
    }
    minifyPropertyName(*property.Name);
    write(colonBytes);
  }
  minifyExpr(property.Value, OpAssign);
  if (property.Init) {
    write(equalBytes);
    minifyExpr(property.Init, OpAssign);
  }
}

void jsMinifier::minifyBindingElement(BindingElement &element) {
  if (!element.Binding) return;
  if (auto *v = dyn_cast<Var>(element.Binding)) {
    // Most bindings are names, written here without a call.
    write(v->Name());
  } else {
    // A plain local, not a `lexbase::SaveAndRestore` guard: nested patterns recurse through
    // here level by level.
    bool inFor = this->inFor;
    this->inFor = false;
    minifyBinding(element.Binding);
    this->inFor = inFor;
  }
  if (element.Default) {
    write(equalBytes);
    minifyExpr(element.Default, OpAssign);
  }
}

void jsMinifier::minifyBinding(IBinding ibinding) {
  if (!ibinding) return;
  switch (ibinding.kind()) {
  case NodeKind::Var:
    return write(cast<Var>(ibinding)->Name());
  case NodeKind::BindingArray: {
    auto *b = cast<BindingArray>(ibinding);
    write(openBracketBytes);
    bool first = true;
    for (BindingElement &el : b->List) {
      if (!first) write(commaBytes);
      first = false;
      minifyBindingElement(el);
    }
    // A final hole counts: `[a,,]` skips two elements.
    if (!b->List.empty() && !b->List.back().Binding && !b->Rest) write(commaBytes);
    if (b->Rest) {
      if (!b->List.empty()) write(commaBytes);
      write(ellipsisBytes);
      minifyBinding(b->Rest);
    }
    write(closeBracketBytes);
    return;
  }
  case NodeKind::BindingObject: {
    auto *b = cast<BindingObject>(ibinding);
    write(openBraceBytes);
    bool first = true;
    for (BindingObjectItem &item : b->List) {
      if (!first) write(commaBytes);
      first = false;
      auto *v = dyn_cast<Var>(item.Value.Binding);
      if (item.Key->IsComputed() || v == nullptr || !item.Key->IsIdent(v->Name())) {
        minifyPropertyName(*item.Key);
        write(colonBytes);
      }
      minifyBindingElement(item.Value);
    }
    if (b->Rest != nullptr) {
      if (!b->List.empty()) write(commaBytes);
      write(ellipsisBytes);
      write(b->Rest->Name());
    }
    write(closeBraceBytes);
    return;
  }
  default:
    return;
  }
}

} // namespace jsminifier
