#pragma once
// Variables and lexical scopes. While it parses, the parser resolves every identifier to a
// shared `Var` record: each scope lists the variables it declares and the ones it uses without
// declaring, and when a scope closes its unresolved uses are linked to the enclosing scope's
// variables or passed on to it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "jssyntax/arena.h"
#include "jssyntax/node.h"

namespace jssyntax {

struct VarDecl;

/// How a variable is declared.
enum DeclType : uint8_t {
  NoDecl,       ///< not declared (yet): in the end a global
  VariableDecl, ///< `var`
  FunctionDecl, ///< the name of a function declaration
  ArgumentDecl, ///< a parameter of a function, method or arrow function
  LexicalDecl,  ///< `let`, `const` or a class declaration
  CatchDecl,    ///< a catch clause parameter
  ExprDecl,     ///< a function expression's name in its own scope; a class expression's name
};

/// The kind's name ("VariableDecl"), or "Invalid(N)" for any other value.
std::string String(DeclType decl);

/// One variable, shared by every tree node and scope list that refers to it. A record that
/// was resolved to another one keeps its own `Data` and `Uses` and points at it through
/// `Link`; only the record at the end of the chain is authoritative. A `Var` is both an
/// expression (an identifier) and a binding (a declared name).
struct Var : NodeOf<NodeKind::Var> {
  // The small fields come first, where they fill the room beside the kind tag: a large input
  // has hundreds of thousands of records, and 32 bytes rather than 40 is less memory to fault
  // in.

  /// The record of a use inside the body of a `with` statement (set when that body's scope
  /// closes). What the name stands for there may be a property of the object, whatever it
  /// is outside.
  bool InWith : 1 = false;
  /// The record that a sloppy function calling `eval` directly hands up for its uses of
  /// `undefined`, `NaN` or `Infinity` (set when the function's scope closes): the eval'd code
  /// may declare a `var` of that name in the function, which those uses would then read.
  bool InEvalFunc : 1 = false;
  /// The renamer leaves the name as written: a module's export (or import) whose name costs
  /// less kept than spelled out beside a short one, or a variable that code inside a `with`
  /// body refers to, where a new name could be read as a property of the object instead.
  /// Set on a use record, it passes to the record the use is linked to.
  bool KeepName : 1 = false;
  /// Written somewhere as a shorthand property or binding (`{a}`), where a name equal to the
  /// key saves writing both. Passes to the record a use is linked to, like `KeepName`. Set
  /// through `Scope::MarkShorthand`.
  bool Shorthand : 1 = false;
  DeclType Decl = NoDecl;
  /// Declarations and uses counted for the variable, including those of records linked to it.
  /// 32 bits: a 16-bit count wraps to 0 at 65,536 uses and the variable would look unused.
  uint32_t Uses = 0;
  /// The name as first written (a view into the input or the arena; escapes not decoded).
  std::string_view Data;
  /// The record this one was resolved to; absent while it is itself the variable.
  Var *Link = nullptr;

  /// The record at the end of the `Link` chain: the variable itself, which holds its name,
  /// declaration kind and use count. Linking never closes a cycle, so the walk ends.
  Var *Final() {
    Var *v = this;
    while (v->Link != nullptr)
      v = v->Link;
    return v;
  }
  const Var *Final() const { return const_cast<Var *>(this)->Final(); }
  /// The name of the final record. Whoever prints or compares a variable's name uses this,
  /// since a tree node may hold a linked record.
  std::string_view Name() const { return Final()->Data; }
  /// `Name()` as text.
  std::string String() const { return std::string(Name()); }
  /// Whether this use stands inside a `with` body: some record on the way to the variable
  /// was used there. Then not even a global `undefined` is sure to be the global.
  bool UsedInWith() const {
    for (const Var *v = this; v != nullptr; v = v->Link)
      if (v->InWith) return true;
    return false;
  }
  /// Whether this use stands in a sloppy function that calls `eval` directly, or in a scope
  /// inside one, and names `undefined`, `NaN` or `Infinity`: some record on the way to the
  /// variable is marked `InEvalFunc`.
  bool UsedBesideEval() const {
    for (const Var *v = this; v != nullptr; v = v->Link)
      if (v->InEvalFunc) return true;
    return false;
  }
};

/// An ordered list of variables. Reads see a dense array. Inside, a scope may leave holes
/// where it removed an entry from a long list, so that removals in the middle cost O(1); the
/// first positional read closes them (hence the `mutable` members). The list also counts
/// changes that a scope's lookup index cannot follow (`epoch_`): writable access to the
/// entries, erasures, clearing and closing holes; appends are followed without it. It also
/// keeps a 32-bit summary of the names it has held (`names_`), so that a scope can tell
/// that most names are not listed without reading a single entry.
class VarArray {
public:
  uint32_t size() const { return len_ - holes_; }
  bool empty() const { return size() == 0; }

  Var *const *begin() const {
    settle();
    return data_;
  }
  Var *const *end() const {
    settle();
    return data_ + len_;
  }
  Var *operator[](size_t i) const {
    settle();
    assert(i < len_);
    return data_[i];
  }
  Var *back() const { return (*this)[size() - 1]; }

  /// Writable access (the renamer sorts the list, the minifier drops entries): any of these
  /// makes the owning scope rebuild its index before the next lookup.
  Var **begin() {
    touch();
    return data_;
  }
  Var **end() {
    touch();
    return data_ + len_;
  }
  Var *&operator[](size_t i) {
    touch();
    assert(i < len_);
    return data_[i];
  }

  void push_back(Arena &arena, Var *v);
  /// Removes the entry at `i`; the others keep their order.
  void erase(size_t i);
  void clear();

  /// "[" + entries joined by ", " + "]"; an entry is "Var{<decl> <name> <links> <uses>}" for
  /// the record reached through `Link`, with the number of links followed.
  std::string String() const;

private:
  friend class Scope;
  // `push_back` for a caller that has the name's bit in `names_` at hand.
  void append(Arena &arena, Var *v, uint32_t nameBit);
  // Moves the entries to an array twice as long (4 slots for an absent one).
  [[gnu::noinline]] void grow(Arena &arena);
  uint32_t capacity() const { return (uint32_t{1} << capOrder_) >> 1; }
  void settle() const {
    if (holes_ != 0) compact();
  }
  void touch() {
    settle();
    epoch_++;
    names_ = ~uint32_t{0}; // the names may change behind the list's back
  }
  void compact() const;

  mutable Var **data_ = nullptr;
  mutable uint32_t len_ = 0; // slots in use, holes included
  // Null slots among the first len_. A list holds at most 2^26 slots (a scope with more
  // variables is refused, as when memory runs out), so the count fits beside the size of
  // the array, and the list keeps the size it had when it counted its slots in full.
  mutable uint32_t holes_ : 27 = 0;
  // The slots allocated: 2^(capOrder_ - 1), a power of two from 4 up; capOrder_ is 0 while
  // there is no array.
  static constexpr uint32_t kMaxCapOrder = 27;
  uint32_t capOrder_ : 5 = 0;
  mutable uint32_t epoch_ = 0; // bumped whenever existing slots change or move
  // One bit (see `nameBit` in scope.cpp) for each name of an entry appended since the list
  // was made: a name whose bit is clear is not listed. Only ever gains bits; writable access
  // sets them all, since whoever takes it may rename the entries.
  uint32_t names_ = 0;
};

/// A run of variables seen as a sortable sequence, most used first. Equal counts have no
/// order of their own. Works on the list in place: `VarsByUses(a.begin() + n, a.end())`.
static_assert(sizeof(Var) <= 4 * sizeof(void *), "see the order of the fields of Var");

struct VarsByUses {
  Var **First;
  Var **Last;

  VarsByUses(Var **first, Var **last) : First(first), Last(last) {}
  size_t Len() const { return static_cast<size_t>(Last - First); }
  void Swap(size_t i, size_t j) { std::swap(First[i], First[j]); }
  bool Less(size_t i, size_t j) const { return First[i]->Uses > First[j]->Uses; }
};

struct ScopeIndex;
struct ScopeExtra;
struct NameKey;

/// One lexical scope. Held by value in `BlockStmt`, `SwitchStmt` and `AST`; `Parent` and
/// `Func` point at scopes inside other nodes of the same tree, and the lists point at `Var`
/// records that live in the same arena.
///
/// Lookups behave as linear scans (`findDeclared` newest first, `findUndeclared` oldest
/// first). Once a list grows past a few dozen entries the scope keeps a name index for it, so
/// each operation stays O(1) on scopes with 10^5 variables. The index relies on two things:
/// whoever changes the names of listed variables takes writable access to the list first (the
/// renamer does, so lookups after renaming see the new names), and a scope record is not used
/// through two copies (copying it shares its lists and index).
class Scope {
public:
  /// Lists up to this many slots are scanned; a longer one is looked up through an index.
  static constexpr uint32_t kScanMax = 24;
  Scope *Parent = nullptr;
  /// The nearest enclosing function scope; the scope itself for a function or the global scope.
  Scope *Func = nullptr;
  /// The variables declared here, in declaration order.
  VarArray Declared;
  /// The variables referred to here without being declared here, in order of arrival: uses of
  /// names unknown at the time, names passed up by closed child scopes, and variables of an
  /// enclosing function declared from inside this block.
  VarArray Undeclared;
  /// On a loop scope: how many entries of `Declared` belong to the loop head.
  uint32_t NumForDecls = 0;
  /// On a function scope: how many entries of `Declared` are parameters.
  uint32_t NumFuncArgs = 0;
  /// How many entries of `Undeclared` stem from the loop head or the parameter list.
  uint32_t NumArgUses = 0;
  /// The function's body (or the program) holds a `with` statement outside nested functions.
  bool HasWith : 1 = false;
  /// The scope, or a scope inside it, calls `eval` directly: code that is only known when it
  /// runs may read any variable in reach of the call by its name, so the names declared here
  /// stay as written. Set by the parser on the scope of the call and passed to the enclosing
  /// scope when a scope closes.
  bool HasEval : 1 = false;
  /// Strict code: the scope is in a module, a class, or a function or script whose directive
  /// prologue says "use strict" (set there by the parser), or inside such a scope (taken over
  /// when the scope is opened). A function declared in a block of strict code belongs to the
  /// block.
  bool Strict : 1 = false;
  /// A function that is no arrow function: `arguments`, unless declared, names its own
  /// arguments object here and is not looked up in the enclosing scopes.
  bool OwnArguments : 1 = false;
  /// The body of a `with` statement. On closing, its uses are marked `InWith`; one that the
  /// enclosing scope does not know is linked to a new record there rather than handed up,
  /// so that the mark never reaches a use outside the body.
  bool WithObject : 1 = false;

private:
  // Some record that this scope or a closed scope inside it met may be a one-character name
  // written as a shorthand: only then does closing read the declarations for such names
  // (see `HasShorthandName`). Beside the flags above, in their padding.
  bool shorthandSeen_ : 1 = false;

public:
  /// Resets the record to an empty scope below `parent` (absent for the global scope) whose
  /// variables, lists and index are allocated in `arena`. `Func` becomes the scope itself
  /// when `isFunc` is set, else the parent's `Func` (absent without a parent); `Strict` is
  /// the parent's. A scope that
  /// is reset by hand and only given a `Parent` takes the parent's arena on first need.
  void Open(Arena &arena, Scope *parent, bool isFunc);

  /// Declares `name` with kind `decl`; `var` and function declarations go to the function
  /// scope and are listed as used by the blocks in between. Fails, changing nothing, with an
  /// absent record and false when the declaration conflicts with an earlier one.
  [[nodiscard]] std::pair<Var *, bool> Declare(DeclType decl, std::string_view name);
  /// Counts one use of `name` in this scope and returns its record. Only this scope is
  /// searched; enclosing scopes are consulted when this one closes. A use in a loop's body
  /// does not see the loop head's declarations at once: it is resolved to them when the scope
  /// closes, unless the body declares the name later.
  Var *Use(std::string_view name) {
    // A scope with a long list of declarations, such as the global scope of a long script,
    // looks the name up through its indexes, where its bit in a list's summary is of no use.
    return Declared.len_ > kScanMax ? useIndexed(name) : useScanned(name);
  }
  /// Marks the end of a loop head: the declarations and uses so far belong to it.
  void MarkForStmt();
  /// Marks the end of a parameter list: the declarations so far are parameters.
  void MarkFuncArgs();
  /// Marks the end of a catch clause's parameter: the names its defaults use are not taken
  /// over by the declarations of the block.
  void MarkCatchParam();
  /// On closing: resolves the unresolved uses against `Parent`, linking each to the parent's
  /// record of that name, or passing it up when the parent does not know the name either.
  void HoistUndeclared();
  /// Turns the declarations into uses of `Parent` and empties the scope (a parenthesized
  /// expression that was not an arrow function's parameter list).
  void UndeclareScope();
  /// Moves the declarations to `Parent` and empties the scope (a dissolved block).
  void Unscope();
  /// Appends `v` unless that very record is already in `Undeclared`.
  void AddUndeclared(Var *v);
  /// Removes `v`, the newest entry of `Undeclared`, which the latest `Use` created: the parser
  /// takes the use back when the name turns out to be an arrow function's parameter.
  void DropLastUndeclared(Var *v);

  /// The newest record of `Declared` named `name`, looking only at the entries after the loop
  /// head's (`NumForDecls`) when `skipForDeclared` is set.
  Var *findDeclared(std::string_view name, bool skipForDeclared);
  /// The oldest record of `Undeclared` named `name` that has uses, among the entries after
  /// those of the loop head or the parameters (`NumArgUses`): what the head uses is resolved
  /// on its own, apart from what the body uses.
  Var *findUndeclared(std::string_view name);

  /// On a function scope: every hoistable `var` declaration of the function, in source order.
  const ArenaVec<VarDecl *> &VarDecls() const;
  /// Appends `d` to `VarDecls`.
  void AddVarDecl(VarDecl *d);

  /// Marks `v`, a record that a lookup or declaration in this scope returned, as written as a
  /// shorthand (`Var::Shorthand`); the parser sets the flag this way, so that the scope knows.
  void MarkShorthand(Var *v) {
    v->Shorthand = true;
    if (v->Data.size() == 1) shorthandSeen_ = true;
  }

  /// Whether a variable declared here or in a scope inside is named by the one ASCII
  /// character `c` and written as a shorthand (`{a}`) somewhere (known once the scope has
  /// closed). The renamer keeps such a name, so it gives it to no variable here that code
  /// inside could refer to.
  bool HasShorthandName(unsigned char c) const;
  /// The answers of `HasShorthandName` in one mask: bit `c & 63` of word `c >> 6` for each
  /// ASCII code `c`. For the renamer, which asks about every name it tries.
  std::array<uint64_t, 2> ShorthandNames() const;

  /// "Scope{Declared: <list>, Undeclared: <list>}".
  std::string String() const;

private:
  /// Links the catch parameters named `name` between this scope and `target` (exclusive) to
  /// the function-level `v` that a `var` of the same name declared inside them.
  void linkCatchParams(Scope *target, std::string_view name, Var *v);
  Var *useIndexed(std::string_view name);
  Var *useIndexedSlow(std::string_view name, bool declaredMissed, uint32_t h);
  Var *useScanned(std::string_view name);
  Var *useUndeclared(std::string_view name, uint32_t bit);
  Var *countUse(Var *v, std::string_view name, NameKey &key);
  Var *findHeadDeclared(std::string_view name);
  Var *findDeclared(NameKey &key, bool skipForDeclared);
  Var *findUndeclared(NameKey &key);
  Var *findDeclaredIndexed(NameKey &key, uint32_t lower);
  Var *findUndeclaredIndexed(NameKey &key, uint32_t from);
  Var *syncDeclaredAndFind(NameKey &key, uint32_t lower);
  Var *syncUndeclaredAndFind(NameKey &key, uint32_t from);
  void resolveToHead();
  Arena &arena();
  Arena *findArena();
  void appendIndexed(VarArray &list, ScopeIndex *ix, Var *v, NameKey *key);
  void appendDeclared(Var *v, NameKey *key = nullptr);
  void appendUndeclared(Var *v, NameKey *key = nullptr);
  Var *takeUndeclared(NameKey &key);
  Var *takeListedUndeclared(NameKey &key);
  uint32_t argUsesSlot();
  void markArgUses();

  ScopeExtra &extra() { return extra_ != nullptr ? *extra_ : newExtra(); }
  ScopeExtra &newExtra();

  Arena *arena_ = nullptr;
  // What few scopes need (name indexes, shorthand names, a function's `var` declarations, a
  // cache for lists with holes), allocated on first need: most scopes are small blocks that
  // never use any of it, and every block, function and switch node holds a scope by value.
  ScopeExtra *extra_ = nullptr;
  // Links the record `w` to `v`, which stands for the same variable and takes over its uses.
  static void link(Var *w, Var *v);
  // The closed block scopes of a function, newest first: on the function scope the head of
  // the chain, on a block the next one (a function scope is never in a chain, a block never
  // heads one). A function that keeps its names (it uses `with`) looks through them when it
  // closes.
  Scope *closed_ = nullptr;
  void reserveKeptNames();
};

} // namespace jssyntax
