#pragma once
// The JavaScript parser: turns the text of an `Input` into a syntax tree whose identifiers are
// resolved to scoped variables, or into the first syntax error, positioned in the source.

#include <memory>
#include <string>
#include <string_view>

#include "jssyntax/arena.h"
#include "jssyntax/ast.h"
#include "lexbase/errors.h"
#include "lexbase/input.h"

namespace jssyntax {

struct Options {
  /// Put every `while` loop into the tree as a `ForStmt` with an empty `var` initializer, so
  /// that declarations can later be hoisted into it.
  bool WhileToFor = false;
  /// Parse an inline script: a plain statement list where `return` is allowed and `import`
  /// and `export` declarations are not recognized.
  bool Inline = false;
  /// Parse a module: strict code from the first line on, whatever comes before its first
  /// `import` or `export` declaration. Without it, a program turns strict at that declaration
  /// and is parsed again as a module when it held functions declared in blocks before it.
  bool Module = false;
};

/// What `Parse` gives: a tree and the arena it lives in, or an error and no tree. The tree's
/// byte strings are views into the parsed `Input`, which the caller keeps alive as long as it
/// uses the tree. The arena and the tree stay at fixed addresses when the result is moved
/// (scopes point at the tree's root scope and at the arena).
struct [[nodiscard]] ParseResult {
  std::unique_ptr<jssyntax::Arena> Arena;
  AST *Tree = nullptr; ///< absent when `Err` is set
  lexbase::Err Err;    ///< a positioned `lexbase::Error`, or the input's read error
};

/// Parses all of `r`. Syntax errors come back as a positioned error whose message follows the
/// parser's grammar ("unexpected } in expression", "expected ( instead of x in if statement").
ParseResult Parse(lexbase::Input &r, Options o);

} // namespace jssyntax
