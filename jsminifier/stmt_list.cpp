// Statement-list optimization: a list of statements rewritten into a shorter one that does the
// same, just before it is written. `if` statements fold into `&&`, `||` and `?:`; expression
// statements join with commas and move into the statement after them; declarations of one kind
// join; `return` and `throw` statements absorb the `if` statements before them; empty
// statements, dead `else` branches and a final `return` or `continue` that changes nothing go.
//
// Each list is walked once with a read and a write position, compacting it in place. Nested
// blocks and the branches of `if` are optimized with the list that holds them; the bodies of
// loops, functions, `try`, `switch` and labels when they are written.

#include <algorithm>
#include <utility>
#include <vector>

#include "jsminifier/expr_rewrites.h"
#include "jsminifier/levels.h"
#include "jsminifier/state.h"

namespace jsminifier {

using namespace jssyntax;

namespace {

// A `return` or `throw` that absorbs the `if` statements before it nests one conditional per
// `if`. Its value stops growing before it nests deeper than this: the output must parse again,
// in yasuo (1000 levels of expression) and in browsers, some of which give up after a few
// thousand.
constexpr int64_t kMaxChainDepth = 500;

UnaryExpr *notExpr(IExpr i) {
  auto *u = dyn_cast<UnaryExpr>(i);
  return u != nullptr && u->Op == NotToken ? u : nullptr;
}

// A condition as a test of truth only: `!!a` tests what `a` does, and `!!!a` what `!a` does.
// Taken off at once, not one `!` a time, so that the output minified again comes out the same:
// the `!` that remains may swap the branches of an `if` with its `else`.
IExpr truthTest(IExpr cond) {
  UnaryExpr *last = nullptr;
  bool negated = false;
  int nots = 0;
  for (IExpr e = cond;;) {
    if (auto *g = dyn_cast<GroupExpr>(e)) {
      e = g->X;
    } else if (UnaryExpr *n = notExpr(e)) {
      negated = !negated;
      nots++;
      last = n;
      e = n->X;
    } else {
      if (nots < 2) return cond;
      return negated ? IExpr(last) : e;
    }
  }
}

ExprStmt *newExprStmt(Arena &arena, IExpr value) {
  auto *s = arena.New<ExprStmt>();
  s->Value = value;
  return s;
}

EmptyStmt *newEmptyStmt(Arena &arena) {
  return arena.New<EmptyStmt>();
}

// `x op y`, each operand grouped as its side of `op` needs.
BinaryExpr *newBinary(Arena &arena, TokenType op, IExpr x, IExpr y) {
  auto *b = arena.New<BinaryExpr>();
  b->Op = op;
  b->X = groupExpr(arena, x, binaryLeftPrecMap[op]);
  b->Y = groupExpr(arena, y, binaryRightPrecMap[op]);
  return b;
}

// `void 0`.
UnaryExpr *newVoidZero(Arena &arena) {
  auto *zero = arena.New<LiteralExpr>();
  zero->TokenType = IntegerToken;
  zero->Data = zeroBytes;
  auto *u = arena.New<UnaryExpr>();
  u->Op = VoidToken;
  u->X = zero;
  return u;
}

bool isBareReturn(IStmt i) {
  auto *r = dyn_cast<ReturnStmt>(i);
  return r != nullptr && !r->Value;
}

// The value of `i` when it is a `return` with a value (`T` = `ReturnStmt`) or a `throw`.
template <class T> IExpr flowValue(IStmt i) {
  auto *s = dyn_cast<T>(i);
  return s != nullptr ? s->Value : IExpr();
}

// Whether `i` is a function declaration, also under labels (allowed in sloppy code). Such a
// function belongs to its block in strict code and modules, and even in sloppy code is only
// defined once the block runs: it keeps the braces around it.
bool isFuncDeclStmt(IStmt i) {
  while (auto *l = dyn_cast<LabelledStmt>(i))
    i = l->Value;
  return isa<FuncDecl>(i);
}

// Whether the block `b` declares a name of its own: a `let`, `const`, class or function
// declaration, whose scope the braces are.
bool declaresInBlock(const BlockStmt *b) {
  if (!b->Scope.Declared.empty()) return true;
  for (IStmt s : b->List)
    if (isFuncDeclStmt(s)) return true;
  return false;
}

// Whether `i` is a statement of a directive prologue as written: a "use strict" directive, or
// an expression statement of a string literal alone, which is a directive too when it opens a
// body (`"use client"`, `"use asm"`). Comments stand between them.
bool isPrologueStmt(IStmt i) {
  if (isa<DirectivePrologueStmt>(i) || isa<Comment>(i)) return true;
  auto *s = dyn_cast<ExprStmt>(i);
  if (s == nullptr) return false;
  auto *lit = dyn_cast<LiteralExpr>(s->Value);
  return lit != nullptr && lit->TokenType == StringToken;
}

// The depth of the expression `root`: the most nodes met on a way down from it, groups
// included. Function and class bodies are not entered: a parser counts their nesting afresh.
// `known`, when met, counts as `knownDepth` without being entered. Stops as soon as the depth
// passes `cap` and returns a value above it. An explicit stack: the depth is what is measured.
int64_t nestingDepth(IExpr root, IExpr known, int64_t knownDepth, int64_t cap) {
  // Kept from call to call: most expressions measured are small, and an allocation would cost
  // more than the walk.
  static thread_local std::vector<std::pair<IExpr, int64_t>> kept;
  std::vector<std::pair<IExpr, int64_t>> &stack = kept;
  stack.clear();
  int64_t deepest = 0;
  auto push = [&stack, &deepest, known](IExpr e, int64_t d) {
    if (!e) return;
    // Names and literals, most of what is met, hold nothing: they count where they stand,
    // without a turn on the stack. (`known` may be one; it goes the long way.)
    if ((isa<Var>(e) || isa<LiteralExpr>(e)) && e != known) {
      deepest = std::max(deepest, d);
      return;
    }
    stack.emplace_back(e, d);
  };
  push(root, 1);
  while (!stack.empty()) {
    auto [e, d] = stack.back();
    stack.pop_back();
    if (e == known) d += knownDepth - 1;
    deepest = std::max(deepest, d);
    if (deepest > cap) return deepest;
    if (e == known) continue;
    switch (e.kind()) {
    case NodeKind::GroupExpr:
      push(cast<GroupExpr>(e)->X, d + 1);
      break;
    case NodeKind::UnaryExpr:
      push(cast<UnaryExpr>(e)->X, d + 1);
      break;
    case NodeKind::BinaryExpr:
      push(cast<BinaryExpr>(e)->X, d + 1);
      push(cast<BinaryExpr>(e)->Y, d + 1);
      break;
    case NodeKind::CondExpr:
      push(cast<CondExpr>(e)->Cond, d + 1);
      push(cast<CondExpr>(e)->X, d + 1);
      push(cast<CondExpr>(e)->Y, d + 1);
      break;
    case NodeKind::CommaExpr:
      for (IExpr item : cast<CommaExpr>(e)->List)
        push(item, d + 1);
      break;
    case NodeKind::CallExpr:
      push(cast<CallExpr>(e)->X, d + 1);
      for (const Arg &a : cast<CallExpr>(e)->Args.List)
        push(a.Value(), d + 1);
      break;
    case NodeKind::NewExpr: {
      auto *n = cast<NewExpr>(e);
      push(n->X, d + 1);
      if (n->Args != nullptr)
        for (const Arg &a : n->Args->List)
          push(a.Value(), d + 1);
      break;
    }
    case NodeKind::DotExpr:
      push(cast<DotExpr>(e)->X, d + 1);
      break;
    case NodeKind::IndexExpr:
      push(cast<IndexExpr>(e)->X, d + 1);
      push(cast<IndexExpr>(e)->Y, d + 1);
      break;
    case NodeKind::TemplateExpr:
      push(cast<TemplateExpr>(e)->Tag, d + 1);
      for (const TemplatePart &p : cast<TemplateExpr>(e)->List)
        push(p.Expr, d + 1);
      break;
    case NodeKind::ArrayExpr:
      for (const Element &el : cast<ArrayExpr>(e)->List)
        push(el.Value(), d + 1);
      break;
    case NodeKind::ObjectExpr:
      for (const Property &p : cast<ObjectExpr>(e)->List) {
        if (!isa<MethodDecl>(p.Value)) push(p.Value, d + 1);
        push(p.Init, d + 1);
        if (p.Name != nullptr) push(p.Name->Computed, d + 1);
      }
      break;
    case NodeKind::YieldExpr:
      push(cast<YieldExpr>(e)->X, d + 1);
      break;
    case NodeKind::VarDecl:
      for (const BindingElement &el : cast<VarDecl>(e)->List)
        push(el.Default, d + 1);
      break;
    default: // names, literals, and functions and classes, whose insides count afresh
      break;
    }
  }
  return deepest;
}

// Whether `s` may be written ending in an `if` without `else`, which an `else` after it would
// take as its own: the writer then has to add braces. Blocks count as if they were written
// without braces, since a block of one statement is.
bool mayEndInBareIf(IStmt s) {
  for (;;) {
    if (!s) return false;
    switch (s.kind()) {
    case NodeKind::IfStmt: {
      auto *i = cast<IfStmt>(s);
      if (jsMinifier::isEmptyStmt(i->Else)) return true;
      s = i->Else;
      continue;
    }
    case NodeKind::BlockStmt: {
      auto *b = cast<BlockStmt>(s);
      if (b->List.empty()) return false;
      s = b->List.back();
      continue;
    }
    case NodeKind::ForStmt:
      s = cast<ForStmt>(s)->Body;
      continue;
    case NodeKind::ForInStmt:
      s = cast<ForInStmt>(s)->Body;
      continue;
    case NodeKind::ForOfStmt:
      s = cast<ForOfStmt>(s)->Body;
      continue;
    case NodeKind::WhileStmt:
      s = cast<WhileStmt>(s)->Body;
      continue;
    case NodeKind::WithStmt:
      s = cast<WithStmt>(s)->Body;
      continue;
    case NodeKind::LabelledStmt:
      s = cast<LabelledStmt>(s)->Value;
      continue;
    default:
      return false;
    }
  }
}

// The `if` statement `s`, whose branches are optimized, folded into a shorter statement where
// one does the same. Without `nest`, only folds that nest neither branch in a new expression
// are made.
IStmt foldIf(Arena &arena, IfStmt *s, bool nest) {
  bool hasIf = !jsMinifier::isEmptyStmt(s->Body), hasElse = !jsMinifier::isEmptyStmt(s->Else);
  s->Cond = truthTest(s->Cond);
  if (auto *l = dyn_cast<LiteralExpr>(innerExpr(s->Cond));
      l != nullptr && (l->TokenType == TrueToken || l->TokenType == FalseToken)) {
    // `true` and `false` are written `!0` and `!1`: judged as written, the branches swap in
    // this pass rather than in the next, which reads the `!`.
    auto *digit = arena.New<LiteralExpr>();
    digit->TokenType = IntegerToken;
    digit->Data = l->TokenType == TrueToken ? zeroBytes : oneBytes;
    auto *u = arena.New<UnaryExpr>();
    u->Op = NotToken;
    u->X = digit;
    s->Cond = u;
  }
  if (UnaryExpr *n = notExpr(s->Cond); n != nullptr && hasElse && !mayEndInBareIf(s->Else)) {
    // `if(!a)b;else c` is `if(a)c;else b`.
    s->Cond = n->X;
    std::swap(s->Body, s->Else);
    std::swap(hasIf, hasElse);
  }

  if (!hasIf && !hasElse) {
    if (hasSideEffects(s->Cond)) return newExprStmt(arena, s->Cond);
    return newEmptyStmt(arena);
  }
  if (!nest) return s;
  // A fold keeps the statement of a branch, which goes with the `if`, for the one it makes.
  if (!hasElse) {
    if (auto *body = dyn_cast<ExprStmt>(s->Body)) {
      if (UnaryExpr *n = notExpr(s->Cond)) // `if(!a)b()` is `a||b()`
        body->Value = newBinary(arena, OrToken, n->X, body->Value);
      else
        body->Value = newBinary(arena, AndToken, s->Cond, body->Value);
      return body;
    }
    if (auto *inner = dyn_cast<IfStmt>(s->Body);
        inner != nullptr && jsMinifier::isEmptyStmt(inner->Else)) {
      // `if(a)if(b)c` is `if(a&&b)c`.
      s->Cond = newBinary(arena, AndToken, s->Cond, inner->Cond);
      s->Body = inner->Body;
    }
    return s;
  }
  if (!hasIf) {
    if (auto *els = dyn_cast<ExprStmt>(s->Else)) { // `if(a);else b()` is `a||b()`
      els->Value = newBinary(arena, OrToken, s->Cond, els->Value);
      return els;
    }
    return s;
  }

  // Both branches.
  if (auto *body = dyn_cast<ExprStmt>(s->Body); body != nullptr && isa<ExprStmt>(s->Else)) {
    body->Value = condExpr(arena, s->Cond, body->Value, cast<ExprStmt>(s->Else)->Value);
    return body;
  }
  if (auto *r = dyn_cast<ReturnStmt>(s->Body); r != nullptr && isa<ReturnStmt>(s->Else)) {
    IExpr b = r->Value, e = cast<ReturnStmt>(s->Else)->Value;
    if (!b && !e)
      r->Value = commaExpr(arena, s->Cond, newVoidZero(arena));
    else if (b && e)
      r->Value = condExpr(arena, s->Cond, b, e);
    else
      return s;
    return r;
  }
  if (auto *t = dyn_cast<ThrowStmt>(s->Body); t != nullptr && isa<ThrowStmt>(s->Else)) {
    t->Value = condExpr(arena, s->Cond, t->Value, cast<ThrowStmt>(s->Else)->Value);
    return t;
  }
  return s;
}

// The expression that folding the `if` around `i` may nest deeper: the value of an expression
// statement, `return` or `throw`, the condition of an `if`.
IExpr carriedExpr(IStmt i) {
  if (!i) return {};
  switch (i.kind()) {
  case NodeKind::ExprStmt:
    return cast<ExprStmt>(i)->Value;
  case NodeKind::ReturnStmt:
    return cast<ReturnStmt>(i)->Value;
  case NodeKind::ThrowStmt:
    return cast<ThrowStmt>(i)->Value;
  case NodeKind::IfStmt:
    return cast<IfStmt>(i)->Cond;
  default:
    return {};
  }
}

// Puts the `n` statements at `stmts` right after `list[i]`, the statement being processed,
// and moves `i` so that it still points at that statement. The slots from `j` up to `i` are
// free (their statements were written or dropped); when they are too few, room is made with
// some to spare, so that a list that keeps growing is moved only a few times.
void insertAfter(Arena &arena, ArenaVec<IStmt> &list, uint32_t &i, uint32_t j, const IStmt *stmts,
                 uint32_t n) {
  if (i - j < n) {
    uint32_t extra = std::max(n - (i - j), list.size() / 4 + 4);
    std::vector<IStmt> room(extra);
    list.insert(arena, i, room.data(), room.data() + extra);
    i += extra;
  }
  list[i - n] = list[i];
  for (uint32_t k = 0; k < n; k++)
    list[i - n + 1 + k] = stmts[k];
  i -= n;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Predicates

bool jsMinifier::isFlowStmt(IStmt i) {
  return isa<ReturnStmt>(i) || isa<ThrowStmt>(i) || isa<BranchStmt>(i);
}

bool jsMinifier::isEmptyStmt(IStmt i) {
  if (!i) return true;
  if (isa<EmptyStmt>(i)) return true;
  // Blocks of empty blocks are rare and shallow; the loop covers the usual one-level case and
  // recursion handles the rest.
  if (auto *b = dyn_cast<BlockStmt>(i)) {
    for (IStmt s : b->List)
      if (!isEmptyStmt(s)) return false;
    return true;
  }
  return false;
}

IStmt jsMinifier::lastStmt(IStmt i) {
  // A loop: blocks may nest as deep as the tree.
  while (auto *b = dyn_cast<BlockStmt>(i)) {
    if (b->List.empty()) break;
    i = b->List.back();
  }
  return i;
}

// ---------------------------------------------------------------------------------------------
// Single statements

IStmt jsMinifier::optimizeStmt(IStmt i) {
  if (!i) return i;
  switch (i.kind()) {
  case NodeKind::IfStmt:
    return optimizeIfStmt(cast<IfStmt>(i));
  case NodeKind::VarDecl: {
    // A declaration whose keyword went to another one: its assignments, or nothing.
    auto *d = cast<VarDecl>(i);
    if (d->List.empty()) return newEmptyStmt(arena); // its names went to another declaration
    if (d->TokenType != ErrorToken) return i;
    if (!hasDefines(d)) return newEmptyStmt(arena);
    return newExprStmt(arena, assignmentsOf(d));
  }
  case NodeKind::BlockStmt:
    return optimizeBlockStmt(cast<BlockStmt>(i));
  default:
    return i;
  }
}

IExpr jsMinifier::assignmentsOf(VarDecl *d) {
  // A pattern has no expression form here: the declaration is written without keyword.
  for (const BindingElement &el : d->List)
    if (el.Default && !isa<Var>(el.Binding)) return d;
  IExpr value;
  for (const BindingElement &el : d->List) {
    if (!el.Default) continue; // declared by the declaration that kept the keyword
    auto *a = arena.New<BinaryExpr>();
    a->Op = EqToken;
    a->X = cast<Var>(el.Binding);
    a->Y = groupExpr(arena, el.Default, binaryRightPrecMap[EqToken]);
    value = value ? IExpr(commaExpr(arena, value, a)) : IExpr(a);
  }
  return value;
}

IStmt jsMinifier::optimizeIfStmt(IfStmt *s) {
  if (!isa<IfStmt>(s->Else)) {
    if (s->Body) s->Body = optimizeStmt(s->Body);
    if (s->Else) s->Else = optimizeStmt(s->Else);
    return foldIf(arena, s, true);
  }
  // An `else if` chain, which may be as long as the input: with a loop, in the order of a
  // recursion over the `else` branches. The bodies first, down the chain; then from the last
  // `if` up, each folded with what the one after it became. Folding one nests the other's
  // value a level deeper (`if(a)b();else if(c)d();else e()` is `a?b():c?d():e()`), so the
  // chain stops folding before that value nests deeper than the bound.
  std::vector<IfStmt *> links;
  for (IfStmt *l = s; l != nullptr; l = dyn_cast<IfStmt>(l->Else))
    links.push_back(l);
  for (IfStmt *l : links)
    if (l->Body) l->Body = optimizeStmt(l->Body);
  IfStmt *last = links.back();
  IStmt folded = last->Else ? optimizeStmt(last->Else) : last->Else;
  int64_t depth = -1; // of what `folded` carries, once measured
  for (size_t k = links.size(); k-- > 0;) {
    IfStmt *l = links[k];
    IExpr below = carriedExpr(folded);
    if (depth < 0) depth = nestingDepth(below, nullptr, 0, kMaxChainDepth);
    int64_t parts = std::max({depth, nestingDepth(l->Cond, nullptr, 0, kMaxChainDepth),
                              nestingDepth(carriedExpr(l->Body), nullptr, 0, kMaxChainDepth)});
    l->Else = folded;
    folded = foldIf(arena, l, parts + 3 <= kMaxChainDepth);
    depth = nestingDepth(carriedExpr(folded), below, depth, kMaxChainDepth);
  }
  return folded;
}

IStmt jsMinifier::optimizeBlockStmt(BlockStmt *b) {
  b->List = optimizeStmtList(b->List, defaultBlock);
  if (b->List.empty()) return newEmptyStmt(arena);
  if (b->List.size() > 1) return b;
  // One statement: the braces go unless they are the scope of a declaration. The statement
  // was optimized with the list, so it is returned as it is.
  IStmt s = b->List[0];
  if (isFuncDeclStmt(s)) return b;
  if (auto *c = dyn_cast<ClassDecl>(s)) {
    // Nothing can refer to a class declared alone in a block; it goes when defining it runs
    // no code.
    return hasSideEffects(c) ? IStmt(b) : IStmt(newEmptyStmt(arena));
  }
  if (auto *d = dyn_cast<VarDecl>(s);
      d != nullptr && (d->TokenType == LetToken || d->TokenType == ConstToken)) {
    // A `let` or `const` alone in a block: nothing refers to its names (unless its own
    // initializers do), so only the effects of the initializers remain. A pattern would read
    // properties or run an iterator: the block stays.
    CommaExpr *effects = nullptr;
    IExpr single;
    for (const BindingElement &el : d->List) {
      auto *v = dyn_cast<Var>(el.Binding);
      if (v == nullptr || v->Final()->Uses > 1) return b;
    }
    for (const BindingElement &el : d->List) {
      if (!el.Default || !hasSideEffects(el.Default)) continue;
      if (!single)
        single = el.Default;
      else
        effects = commaExpr(arena, effects != nullptr ? IExpr(effects) : single, el.Default);
    }
    if (effects != nullptr) return newExprStmt(arena, effects);
    if (single) return newExprStmt(arena, single);
    return newEmptyStmt(arena);
  }
  return s;
}

// ---------------------------------------------------------------------------------------------
// Lists

jsMinifier::mergeResult jsMinifier::mergeIntoNext(ExprStmt *left, IStmt &right) {
  switch (right.kind()) {
  case NodeKind::ExprStmt: {
    auto *r = cast<ExprStmt>(right);
    r->Value = commaExpr(arena, left->Value, r->Value);
    return absorbLeft;
  }
  case NodeKind::ReturnStmt: {
    auto *r = cast<ReturnStmt>(right);
    if (!r->Value) return keepBoth;
    r->Value = commaExpr(arena, left->Value, r->Value);
    return absorbLeft;
  }
  case NodeKind::ThrowStmt: {
    auto *r = cast<ThrowStmt>(right);
    r->Value = commaExpr(arena, left->Value, r->Value);
    return absorbLeft;
  }
  case NodeKind::ForStmt: {
    auto *r = cast<ForStmt>(right);
    auto *init = dyn_cast<VarDecl>(r->Init);
    if (!r->Init || (init != nullptr && init->List.empty())) {
      r->Init = left->Value;
      return absorbLeft;
    }
    if (init == nullptr) {
      // An expression: the statement runs first in the head as it did before it.
      r->Init = commaExpr(arena, left->Value, r->Init);
      return absorbLeft;
    }
    // Never into a `let` or `const` head, whose variables are made afresh for every turn.
    if (init->TokenType == VarToken || init->TokenType == ErrorToken)
      return mergeVarDeclExprStmt(init, left, true) ? absorbLeft : keepBoth;
    return keepBoth;
  }
  case NodeKind::WhileStmt:
    right = whileToFor(cast<WhileStmt>(right), left->Value);
    return absorbLeft;
  case NodeKind::SwitchStmt: {
    auto *r = cast<SwitchStmt>(right);
    r->Init = commaExpr(arena, left->Value, r->Init);
    return absorbLeft;
  }
  case NodeKind::WithStmt: {
    auto *r = cast<WithStmt>(right);
    r->Cond = commaExpr(arena, left->Value, r->Cond);
    return absorbLeft;
  }
  case NodeKind::IfStmt: {
    auto *r = cast<IfStmt>(right);
    r->Cond = commaExpr(arena, left->Value, r->Cond);
    return absorbLeft;
  }
  case NodeKind::VarDecl: {
    auto *r = cast<VarDecl>(right);
    if (r->TokenType != VarToken) return keepBoth;
    return mergeVarDeclExprStmt(r, left, true) ? absorbLeft : keepBoth;
  }
  default:
    return keepBoth;
  }
}

jsMinifier::mergeResult jsMinifier::mergeIntoNext(VarDecl *left, IStmt &right) {
  if (auto *r = dyn_cast<VarDecl>(right); r != nullptr && r->TokenType == left->TokenType) {
    // Appended to the left one, whose list then grows in place: a long run of declarations
    // costs no more than its elements. The right one, emptied, declares nothing any more.
    bool bare = false;
    for (const BindingElement &el : r->List) {
      left->List.push_back(arena, el);
      bare = bare || (!el.Default && isa<Var>(el.Binding));
    }
    r->List.clear();
    // Only a name without initializer is searched for later: without one, nothing moved that
    // a search would look for.
    if (bare) movedElements(r, left);
    return dropRight;
  }
  if (left->TokenType != VarToken) return keepBoth;
  switch (right.kind()) {
  case NodeKind::ExprStmt:
    // `var a;a=1` is `var a=1`: the declaration stays where it is.
    return mergeVarDeclExprStmt(left, cast<ExprStmt>(right), false) ? dropRight : keepBoth;
  case NodeKind::ForStmt: {
    auto *r = cast<ForStmt>(right);
    if (r->Init) {
      auto *init = dyn_cast<VarDecl>(r->Init);
      if (init == nullptr || (init->TokenType != VarToken && init->TokenType != ErrorToken))
        return keepBoth;
      // A keyword-less head without initializer only names variables declared elsewhere.
      if (init->TokenType == VarToken || hasDefines(init)) mergeVarDecls(left, init, false);
    }
    left->InFor = true;
    r->Init = left;
    return absorbLeft;
  }
  case NodeKind::WhileStmt:
    left->InFor = true;
    right = whileToFor(cast<WhileStmt>(right), left);
    return absorbLeft;
  default:
    return keepBoth;
  }
}

ForStmt *jsMinifier::whileToFor(WhileStmt *w, IExpr init) {
  auto *f = arena.New<ForStmt>();
  f->Init = init;
  f->Cond = w->Cond;
  f->Body = dyn_cast<BlockStmt>(w->Body);
  if (f->Body == nullptr) {
    // A block with a scope of its own that declares nothing holds the one statement.
    f->Body = arena.New<BlockStmt>();
    if (w->Body) f->Body->List.push_back(arena, w->Body);
  }
  return f;
}

bool jsMinifier::absorbIfBefore(IStmt &ifSlot, IStmt cur, int64_t &depth) {
  auto *s = cast<IfStmt>(ifSlot);
  if (isEmptyStmt(s->Body) == isEmptyStmt(s->Else)) return false;
  if (isBareReturn(cur)) {
    // `if(a)return;return` is `a;return`.
    if (isBareReturn(s->Body) || isBareReturn(s->Else)) ifSlot = newExprStmt(arena, s->Cond);
    return false;
  }
  IExpr *value = nullptr, b, e;
  if (auto *r = dyn_cast<ReturnStmt>(cur); r != nullptr && r->Value) {
    value = &r->Value;
    b = flowValue<ReturnStmt>(s->Body);
    e = flowValue<ReturnStmt>(s->Else);
  } else if (auto *t = dyn_cast<ThrowStmt>(cur)) {
    value = &t->Value;
    b = flowValue<ThrowStmt>(s->Body);
    e = flowValue<ThrowStmt>(s->Else);
  }
  if (value == nullptr || (!b && !e)) return false;

  // The conditional takes the place of the value, as long as it nests no deeper than the
  // bound: a conditional, a comma expression around it and a group around a branch are three
  // levels at most above the deepest of its parts.
  if (depth < 0) depth = nestingDepth(*value, nullptr, 0, kMaxChainDepth);
  int64_t branch = nestingDepth(b ? b : e, nullptr, 0, kMaxChainDepth);
  int64_t cond = nestingDepth(s->Cond, nullptr, 0, kMaxChainDepth);
  if (std::max({depth, branch, cond}) + 3 > kMaxChainDepth) return false;
  IExpr old = *value, x = b ? b : old, y = b ? old : e;
  *value = condExpr(arena, s->Cond, x, y);
  if (auto *c = dyn_cast<CondExpr>(*value)) {
    // Counted from its parts, whose depths are known and exact (all are within the bound),
    // rather than walked again: one level for the conditional, one for each group it added.
    int64_t dx = b ? branch : depth, dy = b ? depth : branch;
    depth = 1 + std::max({cond + (c->Cond != s->Cond), dx + (c->X != x), dy + (c->Y != y)});
  } else {
    // A comma expression whose last item became the conditional.
    depth = nestingDepth(*value, old, depth, kMaxChainDepth);
  }
  return true;
}

ArenaVec<IStmt> jsMinifier::optimizeStmtList(ArenaVec<IStmt> list, blockType bt) {
  if (list.empty()) return list;
  // The directive prologue of a body stays as it is: its strings joined with what follows
  // would no longer be directives. (A statement that moves up to it is no directive: the
  // writer puts a "use strict" that is none in parentheses.)
  uint32_t start = 0;
  if (bt == functionBlock)
    while (start < list.size() && isPrologueStmt(list[start]))
      start++;

  uint32_t i = start, j = start;
  while (i < list.size()) {
    // The parser was the last to touch these nodes, long ago in a long list: the one a few
    // places ahead is fetched while this one is worked on.
    if (i + kFetchAhead < list.size()) __builtin_prefetch(list[i + kFetchAhead].get());
    // A dead `else`: after a branch that ends in `return`, `throw`, `break` or `continue`,
    // its statements follow the `if` instead.
    if (auto *s = dyn_cast<IfStmt>(list[i]); s != nullptr && !isEmptyStmt(s->Else)) {
      if (UnaryExpr *n = notExpr(s->Cond); n != nullptr && isFlowStmt(lastStmt(s->Else))) {
        s->Cond = n->X;
        std::swap(s->Body, s->Else);
      }
      if (isFlowStmt(lastStmt(s->Body))) {
        IStmt els = s->Else;
        s->Else = nullptr;
        auto *b = dyn_cast<BlockStmt>(els);
        if (b != nullptr && !declaresInBlock(b)) {
          // Its names are those of the enclosing scope already, which renaming sees.
          if (b->Scope.Parent != nullptr) b->Scope.Unscope();
          insertAfter(arena, list, i, j, b->List.data(), b->List.size());
        } else {
          // One statement, or a block that is the scope of its declarations: at the top
          // level, where names stay, its `let x` would meet the program's own.
          insertAfter(arena, list, i, j, &els, 1);
        }
      }
    }

    IStmt stmt = optimizeStmt(list[i]);
    i++;
    if (isa<EmptyStmt>(stmt)) continue;

    if (j > start) {
      mergeResult r = keepBoth;
      IStmt left = list[j - 1];
      if (auto *e = dyn_cast<ExprStmt>(left))
        r = mergeIntoNext(e, stmt);
      else if (auto *d = dyn_cast<VarDecl>(left))
        r = mergeIntoNext(d, stmt);
      if (r == dropRight) continue;
      if (r == absorbLeft) j--;
    }
    list[j] = stmt;

    // A `return` or `throw` takes in the `if` statements before it that return or throw:
    // `if(a)return 1;if(b)return 2;return 3` is `return a?1:b?2:3`.
    int64_t depth = -1;
    while (j > start && isa<IfStmt>(list[j - 1]) && absorbIfBefore(list[j - 1], list[j], depth)) {
      list[j - 1] = list[j];
      j--;
    }
    j++;
  }
  list.truncate(j);

  // What the end of the list may drop.
  if (j > start) {
    IStmt &last = list[j - 1];
    if (bt == functionBlock) {
      if (auto *r = dyn_cast<ReturnStmt>(last)) {
        auto *comma = dyn_cast<CommaExpr>(innerExpr(r->Value));
        if (!r->Value || isUndefined(r->Value)) {
          list.pop_back();
        } else if (comma != nullptr && isUndefined(comma->List.back())) {
          // `return a(),void 0` is `a()`.
          comma->List.pop_back();
          last = newExprStmt(arena, comma->List.size() == 1 ? comma->List[0] : IExpr(comma));
        }
      }
    } else if (bt == iterationBlock) {
      auto *c = dyn_cast<BranchStmt>(last);
      if (c != nullptr && c->Type == ContinueToken && c->Label.empty()) list.pop_back();
    }
  }

  return list;
}

} // namespace jsminifier
