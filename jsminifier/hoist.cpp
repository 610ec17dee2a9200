// Declaration hoisting and merging.
//
// A `var` belongs to its whole function, wherever in the body it stands, so one declaration
// per function is enough. `hoistVars` picks the declaration that keeps its keyword (the
// target: the one whose keyword costs least to keep, by a score of the bytes each choice
// saves), adds to it the names declared elsewhere, and leaves the other declarations without
// keyword: plain assignments, which write nothing for an element without initializer. It runs
// before any name of the body changes. The merge helpers let the statement-list optimizer draw
// neighbouring assignments into a declaration: `var a;a=1` becomes `var a=1`.

#include <utility>
#include <vector>

#include "jsminifier/state.h"

namespace jsminifier {

using namespace jssyntax;

namespace {

// A target longer than this is left alone: every hoisted name would be looked for in it.
constexpr uint32_t kMaxHoistTarget = 10000;

bool isPattern(IBinding b) {
  return isa<BindingObject>(b) || isa<BindingArray>(b);
}

// Calls `f` for every variable `ibinding` declares, left to right. Patterns nest no deeper
// than the parser allows.
template <class F> void forEachBindingVar(IBinding ibinding, F &&f) {
  if (!ibinding) return;
  if (auto *v = dyn_cast<Var>(ibinding)) {
    f(v);
  } else if (auto *a = dyn_cast<BindingArray>(ibinding)) {
    for (const BindingElement &el : a->List)
      forEachBindingVar(el.Binding, f);
    forEachBindingVar(a->Rest, f);
  } else if (auto *o = dyn_cast<BindingObject>(ibinding)) {
    for (const BindingObjectItem &item : o->List)
      forEachBindingVar(item.Value.Binding, f);
    if (o->Rest != nullptr) f(o->Rest);
  }
}

// Whether a loop head declaration must keep its keyword: without it, a variable named `let`
// would begin a `let` declaration, and `for(async of` an arrow function.
bool headNeedsKeyword(const VarDecl *d) {
  for (const BindingElement &el : d->List)
    if (auto *v = dyn_cast<Var>(el.Binding)) {
      std::string_view name = v->Name();
      if (name == letBytes || name == asyncBytes) return true;
    }
  return false;
}

// Whether declaring `v` in `target` could clash with a name declared between the target and
// its function: a `let`, `const`, class or catch parameter of that name in an enclosing block
// would make `var v` there a redeclaration, or bind it to the wrong variable where names are
// not changed. A function declaration may stand in such a block without being listed there.
bool clashesAtTarget(const VarDecl *target, Var *v) {
  Scope *func = target->Scope->Func;
  if (target->Scope == func) return false;
  if (v->Decl == FunctionDecl) return true;
  for (Scope *s = target->Scope; s != nullptr && s != func; s = s->Parent) {
    Var *r = s->findDeclared(v->Data, false);
    if (r != nullptr && r->Final() != v) return true;
  }
  return false;
}

// A declaration longer than this is not searched for a name to drop: every definition drawn
// into another declaration would look through it and shift it. The name then stays declared
// there as well, which changes nothing but a few bytes.
constexpr uint32_t kMaxBareSearch = 4000;

// Removes from `d` an element that declares exactly `v` without initializer. Returns whether
// there was one. Inline and testing the initializer first: a merge may search every
// declaration of a long function body, most of whose elements have initializers.
inline bool dropBareElement(VarDecl *d, const Var *v) {
  ArenaVec<BindingElement> &list = d->List;
  const uint32_t n = list.size();
  if (n > kMaxBareSearch) return false;
  const BindingElement *els = list.begin();
  for (uint32_t k = 0; k < n; k++) {
    if (els[k].Default) continue;
    auto *b = dyn_cast<Var>(els[k].Binding);
    if (b != nullptr && b->Final() == v) {
      list.erase(k);
      return true;
    }
  }
  return false;
}

// `e` when it assigns with "=" to a `var` variable of the function whose scope is `func`, else
// null. A variable of an enclosing function must not be drawn in: declaring it here would make
// a new local.
BinaryExpr *varAssignment(IExpr e, Scope *func) {
  auto *b = dyn_cast<BinaryExpr>(e);
  if (b == nullptr || b->Op != EqToken) return nullptr;
  auto *x = dyn_cast<Var>(b->X);
  if (x == nullptr) return nullptr;
  Var *v = x->Final();
  if (v->Decl != VariableDecl || func->findDeclared(v->Data, false) != v) return nullptr;
  return b;
}

} // namespace

void jsMinifier::bindingVars(IBinding ibinding, std::vector<Var *> &out) {
  forEachBindingVar(ibinding, [&out](Var *v) { out.push_back(v); });
}

int64_t jsMinifier::countHoistLength(IBinding ibinding) const {
  int64_t n = 0;
  bool keep = hoistKeepsNames;
  forEachBindingVar(
      ibinding, [&n, keep](Var *v) { n += keep ? static_cast<int64_t>(v->Name().size()) + 1 : 2; });
  return n;
}

bool jsMinifier::hasDefines(const VarDecl *v) {
  for (const BindingElement &el : v->List)
    if (el.Default) return true;
  return false;
}

namespace {

// About the bytes saved by dropping the keyword of `d` and naming its variables in the target
// instead. The declaration that saves least keeps its keyword and becomes the target; one that
// would grow (a negative score) keeps it too. Brings the first destructuring element with
// initializer to the front when only elements without initializer stand before it: a keyword
// needs no space before "[" or "{", and the move evaluates nothing out of order.
int64_t scoreDecl(const jsMinifier &m, VarDecl *d) {
  int64_t score = 3;
  bool metPattern = false, earlierDefault = false;
  uint32_t objects = 0, defines = 0;
  ArenaVec<BindingElement> &list = d->List;
  for (uint32_t j = 0; j < list.size(); j++) {
    BindingElement el = list[j];
    if (!el.Default) continue;
    if (isPattern(el.Binding)) {
      if (!metPattern && j != 0 && !earlierDefault) std::swap(list[j], list[0]);
      metPattern = true;
      if (isa<BindingObject>(el.Binding)) objects++;
    }
    score -= m.countHoistLength(el.Binding);
    defines++;
    earlierDefault = true;
  }
  if (!metPattern) score++; // `a=1` drops the whole keyword and its space
  if (defines == 0 && d->InFor) score--;
  // Alone in a statement, `{a}=b` needs parentheses.
  if (objects > 0 && !d->InFor && objects == defines) score -= 2;
  return score;
}

} // namespace

void jsMinifier::hoistVars(BlockStmt *body) {
  const ArenaVec<VarDecl *> &decls = body->Scope.VarDecls();
  const uint32_t n = decls.size();
  if (n < 2) return;
  hoistKeepsNames = o.KeepVarNames || !renamer.rename ||
                    (body->Scope.Parent == nullptr && &body->Scope != moduleScope);

  // Choose the target: the lowest score, the earlier one on ties, never a for-in/of head.
  std::vector<uint8_t> &marked = hoistMarked_;
  marked.assign(n, 1);
  uint32_t best = 0;
  int64_t bestScore = 0;
  for (uint32_t i = 0; i < n; i++) {
    // Declarations of a long body lie far apart, out of the cache since the parse: the one a
    // few places ahead is fetched, and its elements once it has come in.
    if (i + kFetchAhead < n) __builtin_prefetch(decls[i + kFetchAhead]);
    if (i + kFetchAhead / 2 < n) __builtin_prefetch(decls[i + kFetchAhead / 2]->List.begin());
    VarDecl *d = decls[i];
    if (d->InForInOf) {
      // Never the target. Its keyword goes unless naming its variables in the target costs
      // more than "var" and the space it may need.
      int64_t saved = 0;
      for (const BindingElement &el : d->List)
        saved += (isPattern(el.Binding) ? 3 : 4) - countHoistLength(el.Binding);
      if (saved < 0 || headNeedsKeyword(d) || hasDefines(d)) marked[i] = 0;
      continue;
    }
    int64_t score = scoreDecl(*this, d);
    if (i == 0 || score < bestScore || decls[best]->InForInOf) {
      best = i;
      bestScore = score;
    }
    if (score < 0 || (d->InFor && headNeedsKeyword(d))) marked[i] = 0;
  }
  VarDecl *target = decls[best];
  if (target->InForInOf || target->List.size() > kMaxHoistTarget) return;
  marked[best] = 0;

  pointerSet &known = hoistKnown_;
  known.reset(target->List.size() + n);
  for (const BindingElement &el : target->List)
    forEachBindingVar(el.Binding, [&known](Var *v) { known.insert(v->Final()); });

  // A declaration with a name that would clash at the target keeps its keyword. In the
  // function's own scope nothing stands between the target and the function: no name clashes,
  // and the declarations are not looked through once more.
  for (uint32_t i = 0; i < n && target->Scope != target->Scope->Func; i++) {
    if (!marked[i]) continue;
    for (const BindingElement &el : decls[i]->List) {
      forEachBindingVar(el.Binding, [&](Var *v) {
        Var *f = v->Final();
        if (!known.contains(f) && clashesAtTarget(target, f)) marked[i] = 0;
      });
      if (!marked[i]) break;
    }
  }

  // Names of declarations before the target go in front of its elements, in order; those
  // after it go behind.
  std::vector<BindingElement> &front = hoistFront_, &back = hoistBack_;
  front.clear();
  back.clear();
  for (uint32_t i = 0; i < n; i++) {
    if (!marked[i]) continue;
    VarDecl *d = decls[i];
    d->TokenType = ErrorToken;
    std::vector<BindingElement> &group = i < best ? front : back;
    for (const BindingElement &el : d->List) {
      bool defines = static_cast<bool>(el.Default);
      forEachBindingVar(el.Binding, [&](Var *v) {
        Var *f = v->Final();
        if (!known.insert(f)) return;
        group.push_back(BindingElement{v, nullptr});
        // The scopes between the target and the function now see the name used.
        for (Scope *s = target->Scope; s != nullptr && s->Func != s; s = s->Parent)
          s->AddUndeclared(f);
        if (defines) f->Uses++; // declared in the target and assigned where it was
      });
    }
  }
  if (!front.empty() || !back.empty()) {
    ArenaVec<BindingElement> list;
    list.reserve(arena, static_cast<uint32_t>(front.size() + target->List.size() + back.size()));
    for (const BindingElement &el : front)
      list.push_back(arena, el);
    for (const BindingElement &el : target->List)
      list.push_back(arena, el);
    for (const BindingElement &el : back)
      list.push_back(arena, el);
    target->List = list;
  }

  // A pattern at the front of a declaration needs no space after the keyword, and the writer
  // keeps an initialized pattern there. Bring the first pattern forward when only names
  // without initializer stand before it, so that no initializer runs out of order.
  ArenaVec<BindingElement> &list = target->List;
  for (uint32_t k = 0; k < list.size(); k++) {
    if (!list[k].Binding || isa<Var>(list[k].Binding)) {
      if (list[k].Default) break;
      continue;
    }
    if (k != 0) std::swap(list[k], list[0]);
    break;
  }
}

jsMinifier::bareNames &jsMinifier::bareVars(const Scope *func) {
  // Merges come in runs within one function: its record is kept at hand. (The map's elements
  // stay where they are as it grows.)
  if (func == lastBareFunc_) return *lastBare_;
  auto [it, added] = bareVars_.try_emplace(func);
  lastBareFunc_ = func;
  lastBare_ = &it->second;
  if (added) {
    for (const VarDecl *d : func->VarDecls())
      if (!d->InForInOf)
        for (const BindingElement &el : d->List)
          if (auto *v = dyn_cast<Var>(el.Binding); v != nullptr && !el.Default)
            it->second.vars.insert(v->Final());
  }
  return it->second;
}

int64_t jsMinifier::bareNames::position(const VarDecl *decl) const {
  return order.find(decl);
}

void jsMinifier::noteHolder(bareNames &bare, const VarDecl *decl) {
  if (!bare.indexed) return;
  if (int64_t at = bare.position(decl); at >= 0)
    bare.holders.insert(static_cast<uint32_t>(at));
  else
    bare.indexed = false; // made again, from the declarations as they are, when next needed
}

void jsMinifier::movedElements(const VarDecl *from, const VarDecl *to) {
  if (from->Scope == nullptr || from->Scope->Func == nullptr) return;
  auto it = bareVars_.find(from->Scope->Func);
  if (it == bareVars_.end() || !it->second.indexed) return;
  bareNames &bare = it->second;
  int64_t at = bare.position(from);
  if (at >= 0 && bare.holders.count(static_cast<uint32_t>(at)) != 0) noteHolder(bare, to);
}

namespace {

bool holdsBareElement(const VarDecl *d) {
  for (const BindingElement &el : d->List)
    if (!el.Default && isa<Var>(el.Binding)) return true;
  return false;
}

} // namespace

bool jsMinifier::claimNames(VarDecl *decl, IBinding binding, IExpr value) {
  // Most variables are named without initializer nowhere: no declaration needs searching.
  Scope *func = decl->Scope->Func;
  bareNames &bare = bareVars(func);
  if (decl->TokenType != ErrorToken) {
    if (!value) {
      // Declaring a name once more adds nothing.
      auto *v = dyn_cast<Var>(binding);
      if (v != nullptr && bare.vars.contains(v->Final())) {
        const Var *f = v->Final();
        for (const BindingElement &el : decl->List) {
          auto *b = dyn_cast<Var>(el.Binding);
          if (b != nullptr && !el.Default && b->Final() == f) return false;
        }
      }
    }
    // The declaration now declares these names: a bare declaration of them elsewhere goes.
    forEachBindingVar(binding, [&](Var *v) {
      Var *f = v->Final();
      if (!bare.vars.contains(f)) return;
      bool dropped = dropBareElement(decl, f);
      if (!dropped && value) {
        if (!bare.indexed) {
          // A function can have thousands of declarations and few that hold such elements:
          // list those once rather than look through all of them for every name.
          bare.holders.clear();
          const ArenaVec<VarDecl *> &decls = func->VarDecls();
          bare.order.reset(decls.size());
          for (uint32_t i = 0; i < decls.size(); i++) {
            bare.order.insert(decls[i], i);
            if (!decls[i]->InForInOf && holdsBareElement(decls[i])) bare.holders.insert(i);
          }
          bare.indexed = true;
        }
        for (uint32_t i : bare.holders)
          if (dropBareElement(func->VarDecls()[i], f)) {
            dropped = true;
            break;
          }
        if (!dropped) bare.vars.erase(f); // there is none left to look for
      }
      if (dropped && f->Uses > 0) f->Uses--;
    });
  }
  if (!value) {
    if (auto *v = dyn_cast<Var>(binding)) {
      bare.vars.insert(v->Final());
      noteHolder(bare, decl);
    }
  }
  return true;
}

void jsMinifier::addDefinition(VarDecl *decl, IBinding binding, IExpr value, bool forward) {
  if (!claimNames(decl, binding, value)) return;
  BindingElement el{binding, value};
  if (forward)
    decl->List.insert(arena, 0, el);
  else
    decl->List.push_back(arena, el);
}

void jsMinifier::claimElements(VarDecl *dst, VarDecl *src, std::vector<BindingElement> &out) {
  // Taken out of `src` first: claiming names for `dst` may drop elements of other
  // declarations. (Claiming names merges nothing, so the storage is free again here.)
  std::vector<BindingElement> &elements = claimedScratch_;
  elements.assign(src->List.begin(), src->List.end());
  src->List.clear();
  bool keywordless = src->TokenType == ErrorToken;
  for (const BindingElement &el : elements) {
    if (keywordless && !el.Default) continue;
    if (claimNames(dst, el.Binding, el.Default)) out.push_back(el);
  }
}

void jsMinifier::mergeVarDecls(VarDecl *dst, VarDecl *src, bool forward) {
  std::vector<BindingElement> &elements = mergeScratch_;
  elements.clear();
  claimElements(dst, src, elements);
  // In front of `dst`'s elements in one move, or after them.
  uint32_t at = forward ? 0 : dst->List.size();
  dst->List.insert(arena, at, elements.data(), elements.data() + elements.size());
}

bool jsMinifier::mergeVarDeclExprStmt(VarDecl *decl, ExprStmt *exprStmt, bool forward) {
  if (decl->InForInOf) return false;
  Scope *func = decl->Scope->Func;
  IExpr value = exprStmt->Value;
  if (auto *src = dyn_cast<VarDecl>(value)) {
    if (src->TokenType != ErrorToken) return false;
    mergeVarDecls(decl, src, forward);
    return true;
  }
  if (BinaryExpr *a = varAssignment(value, func)) {
    addDefinition(decl, cast<Var>(a->X), a->Y, forward);
    return true;
  }
  auto *comma = dyn_cast<CommaExpr>(value);
  if (comma == nullptr) return false;
  // Take items from the end next to the declaration while they can be drawn in. Those that
  // go in front of its elements are gathered, each item's group in order, and put there in
  // one move: one by one, a long run would shift the list once for every item.
  ArenaVec<IExpr> &items = comma->List;
  const uint32_t n = items.size();
  uint32_t merged = 0;
  // The groups, one after another in `taken`, each starting where `starts` says. Kept from
  // call to call for their storage: claiming names merges nothing, so no call nests in another.
  std::vector<BindingElement> &taken = mergeScratch_;
  std::vector<uint32_t> &starts = groupStarts_;
  taken.clear();
  starts.clear();
  for (; merged < n; merged++) {
    IExpr item = forward ? items[n - 1 - merged] : items[merged];
    const auto start = static_cast<uint32_t>(taken.size());
    if (auto *src = dyn_cast<VarDecl>(item); src != nullptr && src->TokenType == ErrorToken) {
      claimElements(decl, src, taken);
    } else if (BinaryExpr *a = varAssignment(item, func)) {
      if (claimNames(decl, cast<Var>(a->X), a->Y)) taken.push_back({cast<Var>(a->X), a->Y});
    } else {
      break;
    }
    if (!forward) {
      for (uint32_t k = start; k < taken.size(); k++)
        decl->List.push_back(arena, taken[k]);
      taken.resize(start);
    } else if (taken.size() != start) {
      starts.push_back(start);
    }
  }
  if (!starts.empty()) {
    // The last group taken stood first: the groups go in front in reverse, each in its order.
    std::vector<BindingElement> &front = claimedScratch_;
    front.clear();
    for (size_t g = starts.size(); g-- > 0;) {
      const size_t end = g + 1 < starts.size() ? starts[g + 1] : taken.size();
      front.insert(front.end(), taken.begin() + starts[g], taken.begin() + end);
    }
    decl->List.insert(arena, 0, front.data(), front.data() + front.size());
  }
  if (merged == n) return true;
  if (merged == 0) return false;
  if (forward)
    items.truncate(n - merged);
  else
    items.erase(0, merged);
  if (items.size() == 1) exprStmt->Value = items[0];
  return false;
}

} // namespace jsminifier
