// Modules: which of a module's imported and exported variables keep their names when its top
// level is renamed, and the export lists that renaming the others needs.
//
// An import or export names a variable by a name another module sees. Renamed, the variable
// is spelled out beside that name (`import{name as e}`, `export{e as name}`), which costs the
// new name and " as " at each such place; kept, every other occurrence keeps the long name.
// Each variable gets what the estimate finds shorter.

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "jsminifier/state.h"

namespace jsminifier {

using namespace jssyntax;

namespace {

// What is known about one imported or exported variable.
struct moduleVar {
  /// Places where it is written beside an outside name equal to its own (`import{a}`,
  /// `export{a}`): each grows by the new name and " as " when it is renamed.
  int64_t pinned = 0;
  /// The `export` declaration that declares it, if any: renaming it means writing the
  /// declaration without `export` and listing the variable in an export list instead.
  ExportStmt *decl = nullptr;
  /// Places where a destructuring writes it as a shorthand (`{a}=o`): renamed, each grows by
  /// ":" and the new name.
  int64_t shorthand = 0;
  /// Its position among the top-level variables by decreasing use, which tells the length of
  /// the name it would get.
  size_t rank = 0;
  bool rename = false;
};

// The local variable a written alias stands for, if it is this module's own.
Var *declaredLocal(const Alias &a) {
  if (a.Local == nullptr) return nullptr;
  Var *v = a.Local->Final();
  return v->Decl == NoDecl ? nullptr : v;
}

// The variables an `export` declaration declares, left to right.
void exportedVars(ExportStmt *s, std::vector<Var *> &out) {
  if (auto *d = dyn_cast<VarDecl>(s->Decl)) {
    for (BindingElement &el : d->List)
      jsMinifier::bindingVars(el.Binding, out);
  } else if (auto *f = dyn_cast<FuncDecl>(s->Decl)) {
    if (f->Name != nullptr) out.push_back(f->Name->Final());
  } else if (auto *c = dyn_cast<ClassDecl>(s->Decl)) {
    if (c->Name != nullptr) out.push_back(c->Name->Final());
  }
}

// Calls `f` for each variable that the pattern `ibinding` binds as a shorthand (`{a}`). Patterns
// nest no deeper than the parser allows.
template <class F> void forEachShorthand(IBinding ibinding, F &&f) {
  if (auto *a = dyn_cast<BindingArray>(ibinding)) {
    for (const BindingElement &el : a->List)
      forEachShorthand(el.Binding, f);
  } else if (auto *o = dyn_cast<BindingObject>(ibinding)) {
    for (const BindingObjectItem &item : o->List) {
      auto *v = dyn_cast<Var>(item.Value.Binding);
      if (v != nullptr && item.Key->IsIdent(v->Name()))
        f(v->Final());
      else
        forEachShorthand(item.Value.Binding, f);
    }
  }
}

// An export list without `from`, the kind a declaration's names can join.
bool isLocalExportList(IStmt i) {
  auto *s = dyn_cast<ExportStmt>(i);
  return s != nullptr && !s->Decl && !s->Default && s->Module.empty();
}

} // namespace

void jsMinifier::prepareModule(AST &tree) {
  if (!renamer.rename || tree.Scope.HasWith || tree.Scope.HasEval) return;
  moduleScope = &tree.Scope;

  std::unordered_map<Var *, moduleVar> vars;
  std::vector<ExportStmt *> decls;
  std::vector<Var *> declared;
  for (IStmt stmt : tree.List) {
    if (auto *s = dyn_cast<ImportStmt>(stmt)) {
      if (s->List == nullptr) continue;
      for (const Alias &a : *s->List) {
        Var *v = declaredLocal(a);
        if (v == nullptr) continue;
        moduleVar &m = vars[v];
        // `import{a}` and `import{a as a}` name it by its outside name; a namespace or an
        // import under another name is written like any other occurrence.
        if (a.Name.empty() || a.Name == a.Binding) m.pinned++;
      }
    } else if (auto *s = dyn_cast<ExportStmt>(stmt)) {
      if (s->Decl && !s->Default) {
        declared.clear();
        exportedVars(s, declared);
        for (Var *v : declared)
          vars[v].decl = s;
        if (auto *d = dyn_cast<VarDecl>(s->Decl))
          for (BindingElement &el : d->List)
            forEachShorthand(el.Binding, [&vars](Var *v) { vars[v].shorthand++; });
        decls.push_back(s);
      } else if (isLocalExportList(stmt) && s->List != nullptr) {
        for (const Alias &a : *s->List) {
          Var *v = declaredLocal(a);
          if (v == nullptr) continue;
          moduleVar &m = vars[v];
          std::string_view local = a.Name.empty() ? a.Binding : a.Name;
          if (local == a.Binding) m.pinned++;
        }
      }
    }
  }
  if (vars.empty()) return;

  // The renamer hands out names by decreasing use; the position in that order gives the
  // length of the name each variable can expect. (Kept names and keywords move the others a
  // little, which the estimate ignores.)
  std::vector<Var *> order(tree.Scope.Declared.begin(), tree.Scope.Declared.end());
  std::stable_sort(order.begin(), order.end(),
                   [](const Var *a, const Var *b) { return a->Uses > b->Uses; });
  for (size_t k = 0; k < order.size(); k++) {
    auto it = vars.find(order[k]);
    if (it != vars.end()) it->second.rank = k;
  }

  // What renaming a variable saves over keeping its name, in bytes; `listed` adds the one
  // place where an export list would name it besides.
  auto gain = [this](const Var *v, const moduleVar &m, bool listed) {
    int64_t length = static_cast<int64_t>(v->Data.size());
    int64_t newLength = static_cast<int64_t>(renamer.getName(m.rank).size());
    int64_t pinned = m.pinned + (listed ? 1 : 0);
    int64_t others = std::max<int64_t>(static_cast<int64_t>(v->Uses) - m.pinned - m.shorthand, 0);
    return (length - newLength) * others - pinned * (newLength + 4) - m.shorthand * (newLength + 1);
  };

  // Nothing pins a default or namespace import, or one under another name: it is renamed
  // like any variable.
  for (auto &[v, m] : vars)
    if (m.decl == nullptr) m.rename = m.pinned == 0 || gain(v, m, false) > 0;

  // An `export` declaration keeps its keyword and all its names, or loses the keyword and
  // lists each of its names in an export list (`a` kept, `e as a` renamed). With a list to
  // join, that pays even for kept names: `export ` is longer than `,a` for short ones.
  ExportStmt *list = nullptr;
  for (IStmt i : tree.List)
    if (isLocalExportList(i)) list = cast<ExportStmt>(i);
  std::vector<ExportStmt *> detached;
  int64_t saved = 0;
  for (ExportStmt *s : decls) {
    declared.clear();
    exportedVars(s, declared);
    int64_t total = 7; // "export "
    for (Var *v : declared) {
      int64_t g = gain(v, vars[v], true);
      total += std::max<int64_t>(g, 0) - static_cast<int64_t>(v->Data.size()) - 1;
    }
    if (total > 0 && !declared.empty()) {
      detached.push_back(s);
      saved += total;
    }
  }
  // A new list costs `;export{}`.
  if (list == nullptr && saved <= 9) detached.clear();

  for (ExportStmt *s : detached) {
    declared.clear();
    exportedVars(s, declared);
    for (Var *v : declared) {
      moduleVar &m = vars[v];
      m.rename = gain(v, m, true) > 0;
      if (list == nullptr) {
        list = arena.New<ExportStmt>();
        tree.List.push_back(arena, IStmt(list));
      }
      if (list->List == nullptr) list->List = arena.New<ArenaVec<Alias>>();
      // The list names the variable by its name as written, the name importers know; the
      // entry is one more use of it.
      list->List->push_back(arena, Alias{std::string_view(), v->Data, v});
      v->Uses++;
    }
  }
  // Each such declaration stands on its own now, in the place of its `export` statement.
  for (size_t i = 0, k = 0; i < tree.List.size() && k < detached.size(); i++) {
    if (tree.List[i].get() != detached[k]) continue;
    tree.List[i] = IStmt::FromNode(detached[k]->Decl.get());
    k++;
  }

  for (auto &[v, m] : vars)
    if (!m.rename) v->KeepName = true;
}

} // namespace jsminifier
