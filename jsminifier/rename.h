#pragma once
// Short names for the variables of a scope. Scopes are renamed top-down, each just before the
// code that uses it is written, so an inner scope sees the final names of everything outside
// it and never picks a name that would shadow an outer variable or a global it refers to.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "jssyntax/arena.h"
#include "jssyntax/scope.h"

namespace jsminifier {

/// Length of the alphabet for the first character of a generated name.
inline constexpr size_t identStartLen = 54;
/// Length of the alphabet for the following characters.
inline constexpr size_t identContinueLen = 64;

/// Gives the variables declared in a scope the shortest names that collide with nothing the
/// scope can see. One per minification; only `rename` changes after creation.
class renamer {
public:
  /// `arena` holds the generated names, which must live as long as the tree whose variables
  /// receive them.
  renamer(jssyntax::Arena &arena, bool rename, bool useCharFreq);

  /// Renames every variable declared in `scope`: parameters first in their order, then the
  /// others by decreasing use. Does nothing while `rename` is clear or for a scope that a
  /// direct eval may read (`HasEval`). A variable marked `KeepName` keeps its name, and so
  /// does one written as a shorthand whose name is a single character that nothing outside
  /// holds; no other variable of the scope is then given such a name.
  void renameScope(jssyntax::Scope &scope);

  /// The `index`-th generated name: the first character varies fastest, so the names run
  /// "e", "t", …, "J", "ee", "te", … in the frequency alphabet. The bytes live in the arena
  /// and are shared by every variable given that name.
  std::string_view getName(size_t index);

  /// Whether `name` may not be given to a variable of a scope whose outside variables are
  /// `undeclared`: it is a keyword of two or more characters, or the current name of one of
  /// those variables.
  bool isReserved(std::string_view name, const jssyntax::VarArray &undeclared) const;

  /// Alphabet for the first character (`identStartLen` bytes).
  std::string_view identStart;
  /// Alphabet for the following characters (`identContinueLen` bytes).
  std::string_view identContinue;
  /// Position of each byte of `identStart` in it; 0 for the bytes not in it.
  std::array<int, 256> identOrder{};
  /// Renaming is currently enabled. The function writers clear it for bodies that use `with`
  /// and restore it afterwards.
  bool rename;

private:
  // Whether `name` is a keyword or in the `outside_` snapshot (for names past the index).
  bool reservedIn(std::string_view name) const;
  // Makes the generated names up to `index` and a run beyond it, so that the names of a
  // large scope, asked for one at a time, are made a batch at a time; returns the name at
  // `index`.
  [[gnu::noinline]] std::string_view makeNames(size_t index);
  // The index for which `getName` gives `name`, or a value of `limit` or more when there is
  // none below `limit`.
  size_t nameIndex(std::string_view name, size_t limit) const;

  jssyntax::Arena &arena_;
  std::vector<std::string_view> names_;   // generated names by index, made on first request
  // Final names of the scope's outside variables that `outsideIndex_` does not cover.
  std::vector<std::string_view> outside_;
  std::vector<bool> keep_;                // which declared variables keep their names
  // Per generated-name index below its size: `stamp_` when an outside variable of the scope
  // being renamed holds that name. Testing a candidate name then costs no search through
  // `outside_`, and each scope takes a new stamp instead of clearing the marks of the last.
  std::vector<uint32_t> outsideIndex_;
  uint32_t stamp_ = 0;
  // Working storage for sorting a long declaration list, kept from scope to scope.
  std::vector<uint64_t> sortKeys_;
  std::vector<jssyntax::Var *> sortVars_;
  std::array<int16_t, 256> startPos_;    // position of each byte in `identStart`, or -1
  std::array<int16_t, 256> continuePos_; // position of each byte in `identContinue`, or -1
};

/// A renamer whose names come from `arena`. `rename` is the initial state of renaming;
/// `useCharFreq` selects the alphabets ordered by character frequency in typical code (which
/// compresses better) rather than alphabetically.
inline renamer newRenamer(jssyntax::Arena &arena, bool rename, bool useCharFreq) {
  return renamer(arena, rename, useCharFreq);
}

} // namespace jsminifier
