// Function, class and binding emission: the constructs that statements and expressions share.
// Every function, method and arrow-function body is hoisted, optimized and renamed here, just
// before it is written.

#include <utility>

#include "jsminifier/literals.h"
#include "jsminifier/minifier.h"

namespace jsminifier {

using namespace jssyntax;

namespace {

// Sets the renamer's `rename` flag for one function body and puts the old value back after it:
// a body that uses `with` keeps its names, whatever the enclosing body does.
class renameFor {
public:
  renameFor(jsMinifier &m, const BlockStmt &body) : r_(m.renamer), old_(m.renamer.rename) {
    r_.rename = !body.Scope.HasWith && !m.o.KeepVarNames;
  }
  ~renameFor() { r_.rename = old_; }
  renameFor(const renameFor &) = delete;
  renameFor &operator=(const renameFor &) = delete;

private:
  renamer &r_;
  bool old_;
};

// Whether dropping a parameter's default cannot change what a call does.
bool defaultIsInert(IExpr def) {
  return !def || isa<LiteralExpr>(def);
}

// The ordering of `var` elements: those without initializer first, ordered among themselves by
// the renamer's alphabet when their names are one byte; an initialized pattern at the front of
// the list is not passed. Reads the position of `b`, as the sort swaps elements in place.
struct varOrder {
  const renamer &r;
  ArenaVec<BindingElement> &list;

  bool less(size_t i, size_t j) const {
    const BindingElement &a = list[i], &b = list[j];
    if (!a.Default && !b.Default) {
      auto *va = dyn_cast<Var>(a.Binding), *vb = dyn_cast<Var>(b.Binding);
      if (va == nullptr || vb == nullptr) return false;
      std::string_view na = va->Name(), nb = vb->Name();
      return na.size() == 1 && nb.size() == 1 &&
             r.identOrder[static_cast<uint8_t>(na[0])] < r.identOrder[static_cast<uint8_t>(nb[0])];
    }
    return !a.Default && b.Default && (j != 0 || isa<Var>(b.Binding));
  }
  void swap(size_t i, size_t j) { std::swap(list[i], list[j]); }

  // A stable sort by swaps: insertion sort on runs of 20, then in-place merges of the runs
  // (symmetric merging with rotations). The ordering depends on positions, so only a sort that
  // compares elements where they currently stand gives the intended order.
  void sort() {
    size_t n = list.size();
    constexpr size_t kRun = 20;
    size_t a = 0, b = kRun;
    for (; b <= n; a = b, b += kRun)
      insertionSort(a, b);
    insertionSort(a, n);
    for (size_t run = kRun; run < n; run *= 2) {
      a = 0;
      for (b = 2 * run; b <= n; a = b, b += 2 * run)
        symMerge(a, a + run, b);
      if (a + run < n) symMerge(a, a + run, n);
    }
  }
  void insertionSort(size_t a, size_t b) {
    for (size_t i = a + 1; i < b; i++)
      for (size_t j = i; j > a && less(j, j - 1); j--)
        swap(j, j - 1);
  }
  // Merges the sorted runs [a, m) and [m, b).
  void symMerge(size_t a, size_t m, size_t b) {
    if (m - a == 1) {
      size_t i = m, j = b;
      while (i < j) {
        size_t h = (i + j) / 2;
        if (less(h, a))
          i = h + 1;
        else
          j = h;
      }
      for (size_t k = a; k + 1 < i; k++)
        swap(k, k + 1);
      return;
    }
    if (b - m == 1) {
      size_t i = a, j = m;
      while (i < j) {
        size_t h = (i + j) / 2;
        if (!less(m, h))
          i = h + 1;
        else
          j = h;
      }
      for (size_t k = m; k > i; k--)
        swap(k, k - 1);
      return;
    }
    size_t mid = (a + b) / 2, n = mid + m;
    size_t start, r;
    if (m > mid) {
      start = n - b;
      r = mid;
    } else {
      start = a;
      r = m;
    }
    size_t p = n - 1;
    while (start < r) {
      size_t c = (start + r) / 2;
      if (!less(p - c, c))
        start = c + 1;
      else
        r = c;
    }
    size_t end = n - start;
    if (start < m && m < end) rotate(start, m, end);
    if (a < start && start < mid) symMerge(a, start, mid);
    if (mid < end && end < b) symMerge(mid, end, b);
  }
  // Exchanges the blocks [a, m) and [m, b).
  void rotate(size_t a, size_t m, size_t b) {
    size_t i = m - a, j = b - m;
    while (i != j) {
      if (i > j) {
        swapRange(m - i, m, j);
        i -= j;
      } else {
        swapRange(m - i, m + j - i, i);
        j -= i;
      }
    }
    swapRange(m - i, m, i);
  }
  void swapRange(size_t a, size_t b, size_t n) {
    for (size_t k = 0; k < n; k++)
      swap(a + k, b + k);
  }
};

// Writes the literal key text of `lit`: a string in its shortest quotes, anything else as is.
void writeLiteralKey(jsMinifier &m, const LiteralExpr &lit) {
  if (lit.TokenType == StringToken) {
    m.scratch.assign(lit.Data);
    m.write(minifyString(m.scratch, false));
    return;
  }
  m.write(lit.Data);
}

} // namespace

void jsMinifier::minifyFuncDecl(FuncDecl *decl, bool inExpr) {
  renameFor scope(*this, decl->Body);
  hoistVars(&decl->Body);
  decl->Body.List = optimizeStmtList(decl->Body.List, functionBlock);
  if (decl->Async) write(asyncSpaceBytes);
  write(functionBytes);
  if (decl->Generator) write(starBytes);
  // A function expression's name lives in its own scope; a declaration's in the enclosing one,
  // renamed already.
  if (inExpr) renamer.renameScope(decl->Body.Scope);
  if (Var *name = decl->Name) {
    const Var *v = name;
    while (v->Link != nullptr)
      v = v->Link;
    // A function expression whose name is never referred to loses it.
    if (!inExpr || v->Uses > 1) {
      if (!decl->Generator) write(spaceBytes);
      write(v->Data);
    }
  }
  if (!inExpr) renamer.renameScope(decl->Body.Scope);
  minifyParams(decl->Params, true);
  minifyBlockStmt(&decl->Body);
}

void jsMinifier::minifyMethodDecl(MethodDecl *decl) {
  renameFor scope(*this, decl->Body);
  hoistVars(&decl->Body);
  decl->Body.List = optimizeStmtList(decl->Body.List, functionBlock);
  if (decl->Static) {
    write(staticBytes);
    writeSpaceBeforeIdent();
  }
  if (decl->Async) {
    write(asyncBytes);
    if (decl->Generator)
      write(starBytes);
    else
      writeSpaceBeforeIdent();
  } else if (decl->Generator) {
    write(starBytes);
  } else if (decl->Get) {
    write(getBytes);
    writeSpaceBeforeIdent();
  } else if (decl->Set) {
    write(setBytes);
    writeSpaceBeforeIdent();
  }
  minifyPropertyName(decl->Name);
  renamer.renameScope(decl->Body.Scope);
  minifyParams(decl->Params, !decl->Set); // a setter keeps its one parameter
  minifyBlockStmt(&decl->Body);
}

void jsMinifier::minifyArrowFunc(ArrowFunc *decl) {
  renameFor scope(*this, decl->Body);
  hoistVars(&decl->Body);
  decl->Body.List = optimizeStmtList(decl->Body.List, functionBlock);
  renamer.renameScope(decl->Body.Scope);
  if (decl->Async) write(asyncBytes);

  Params &params = decl->Params;
  if (!params.Rest && params.List.size() == 1 && !params.List[0].Default &&
      (!params.List[0].Binding || isa<Var>(params.List[0].Binding))) {
    if (decl->Async && params.List[0].Binding) write(spaceBytes);
    minifyBindingElement(params.List[0]);
  } else {
    bool inFor = this->inFor;
    this->inFor = false;
    minifyParams(params, true);
    this->inFor = inFor;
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
    auto *group = arena.New<GroupExpr>();
    group->X = value;
    expectExpr = expectExprBody;
    minifyExpr(group, OpAssign);
    expectExpr = expectAny;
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
  bool inFor = this->inFor;
  this->inFor = false;
  minifyBlockStmt(&decl->Body);
  this->inFor = inFor;
}

void jsMinifier::minifyParams(Params &params, bool removeUnused) {
  if (removeUnused && !params.Rest) {
    // Trailing parameters never referred to are dropped, unless their default could do
    // something when evaluated.
    ArenaVec<BindingElement> &list = params.List;
    while (!list.empty()) {
      const BindingElement &last = list.back();
      auto *v = dyn_cast<Var>(last.Binding);
      if (v == nullptr || v->Uses > 1 || !defaultIsInert(last.Default)) break;
      list.pop_back();
    }
  }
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

void jsMinifier::minifyArguments(Args &args) {
  write(openParenBytes);
  bool first = true;
  for (Arg &a : args.List) {
    if (!first) write(commaBytes);
    first = false;
    if (a.Rest) write(ellipsisBytes);
    minifyExpr(a.Value, OpAssign);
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
      } else if (expectExpr != expectAny && isa<BindingObject>(el.Binding)) {
        // At the start of a statement "{" would open a block.
        write(openParenBytes);
        groupedStmt = true;
      }
      first = false;
      minifyBindingElement(el);
    }
    return;
  }
  if (decl->TokenType == VarToken && decl->List.size() > 1) varOrder{renamer, decl->List}.sort();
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
  write(openBraceBytes);
  needsSemicolon = false;
  for (ClassElement &el : decl->List) {
    writeSemicolon();
    if (el.StaticBlock != nullptr) {
      write(staticBytes);
      minifyBlockStmt(el.StaticBlock);
    } else if (el.Method != nullptr) {
      minifyMethodDecl(el.Method);
    } else {
      if (el.Field.Static) {
        write(staticBytes);
        writeSpaceBeforeIdent();
      }
      minifyPropertyName(el.Field.Name);
      if (el.Field.Init) {
        write(equalBytes);
        minifyExpr(el.Field.Init, OpAssign);
      }
      requireSemicolon(); // fields are separated by ";", methods and blocks are not
    }
  }
  write(closeBraceBytes);
  needsSemicolon = false;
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
  bool inFor = this->inFor;
  this->inFor = false;
  minifyBinding(element.Binding);
  this->inFor = inFor;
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
