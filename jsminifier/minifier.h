#pragma once
// The JavaScript minifier: its options, the entry the registry calls, and the working state of
// one minification, through which all minified text leaves.
//
// The writers never emit a space or a ";" of their own accord. They record requests
// (`needsSpace`, `spaceBefore`, `needsSemicolon`), and `write` and `writeSemicolon` turn a
// pending request into a byte only when the next text actually needs it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "jsminifier/rename.h"
#include "jssyntax/arena.h"
#include "jssyntax/ast.h"
#include "jssyntax/token.h"
#include "lexbase/errors.h"
#include "lexbase/io.h"
#include "lexbase/mediatype.h"
#include "registry/registry.h"

namespace jsminifier {

/// The registry entry for "text/javascript": minifies `r` into `w` with default options.
lexbase::Err Minify(registry::M &m, lexbase::ByteWriter &w, lexbase::ByteReader &r,
                    const lexbase::Params *params);

/// The options of a minification. Every field's zero value is the program's default. A plain
/// record: the registry holds the function `Minify`, which runs one with default options.
struct Minifier {
  /// Significant digits kept by number shortening; 0 keeps all.
  int64_t Precision = 0;
  /// No variable is renamed.
  bool KeepVarNames = false;
  /// New names come from the alphabetic alphabet instead of the frequency-ordered one.
  bool useAlphabetVarNames = false;
  /// The ECMAScript edition year the output may rely on; 0 means the newest.
  int64_t Version = 0;

  /// Parses all of `r`, rewrites the tree and writes the shortest equivalent program to `w`.
  /// Returns the syntax error (nothing is written then), or the error the sink reports for a
  /// final write of zero bytes. `params` may set "inline" to "1" for inline-script mode.
  lexbase::Err Minify(registry::M &m, lexbase::ByteWriter &w, lexbase::ByteReader &r,
                      const lexbase::Params *params) const;

  /// Whether the output may use a feature of ECMAScript edition `version` (a year).
  bool minVersion(int64_t version) const { return Version == 0 || version <= Version; }
};

/// The kind of a statement list, for the list optimizer and the block writers.
enum blockType : int64_t {
  defaultBlock,   ///< a plain block, a `switch` case, a `try`, `catch` or `finally` body
  functionBlock,  ///< a function body or the whole program
  iterationBlock, ///< a loop body
};

/// What the next expression opens. Every `write` resets it, so a value other than
/// `expectAny` means nothing of that expression has been written yet.
enum expectExpr : int64_t {
  expectAny,      ///< no constraint
  expectExprStmt, ///< the start of an expression statement
  expectExprBody, ///< the whole body of an arrow function
};

// The fixed texts the writers emit and the optimizer compares with.
inline constexpr std::string_view spaceBytes = " ";
inline constexpr std::string_view newlineBytes = "\n";
inline constexpr std::string_view starBytes = "*";
inline constexpr std::string_view colonBytes = ":";
inline constexpr std::string_view semicolonBytes = ";";
inline constexpr std::string_view commaBytes = ",";
inline constexpr std::string_view dotBytes = ".";
inline constexpr std::string_view ellipsisBytes = "...";
inline constexpr std::string_view openBraceBytes = "{";
inline constexpr std::string_view closeBraceBytes = "}";
inline constexpr std::string_view openParenBytes = "(";
inline constexpr std::string_view closeParenBytes = ")";
inline constexpr std::string_view openBracketBytes = "[";
inline constexpr std::string_view closeBracketBytes = "]";
inline constexpr std::string_view openParenBracketBytes = "({";
inline constexpr std::string_view closeParenOpenBracketBytes = "){";
inline constexpr std::string_view notBytes = "!";
inline constexpr std::string_view questionBytes = "?";
inline constexpr std::string_view equalBytes = "=";
inline constexpr std::string_view optChainBytes = "?.";
inline constexpr std::string_view arrowBytes = "=>";
inline constexpr std::string_view zeroBytes = "0";
inline constexpr std::string_view oneBytes = "1";
inline constexpr std::string_view letBytes = "let";
inline constexpr std::string_view getBytes = "get";
inline constexpr std::string_view setBytes = "set";
inline constexpr std::string_view asyncBytes = "async";
inline constexpr std::string_view functionBytes = "function";
inline constexpr std::string_view staticBytes = "static";
inline constexpr std::string_view ifOpenBytes = "if(";
inline constexpr std::string_view elseBytes = "else";
inline constexpr std::string_view withOpenBytes = "with(";
inline constexpr std::string_view doBytes = "do";
inline constexpr std::string_view whileOpenBytes = "while(";
inline constexpr std::string_view forOpenBytes = "for(";
inline constexpr std::string_view forAwaitOpenBytes = "for await(";
inline constexpr std::string_view inBytes = "in";
inline constexpr std::string_view ofBytes = "of";
inline constexpr std::string_view switchOpenBytes = "switch(";
inline constexpr std::string_view throwBytes = "throw";
inline constexpr std::string_view tryBytes = "try";
inline constexpr std::string_view catchBytes = "catch";
inline constexpr std::string_view finallyBytes = "finally";
inline constexpr std::string_view importBytes = "import";
inline constexpr std::string_view exportBytes = "export";
inline constexpr std::string_view fromBytes = "from";
inline constexpr std::string_view returnBytes = "return";
inline constexpr std::string_view classBytes = "class";
inline constexpr std::string_view asSpaceBytes = "as ";
inline constexpr std::string_view asyncSpaceBytes = "async ";
inline constexpr std::string_view spaceDefaultBytes = " default";
inline constexpr std::string_view spaceExtendsBytes = " extends";
inline constexpr std::string_view yieldBytes = "yield";
inline constexpr std::string_view newBytes = "new";
inline constexpr std::string_view openNewBytes = "(new";
inline constexpr std::string_view newTargetBytes = "new.target";
inline constexpr std::string_view importMetaBytes = "import.meta";
inline constexpr std::string_view nanBytes = "NaN";
inline constexpr std::string_view undefinedBytes = "undefined";
inline constexpr std::string_view infinityBytes = "Infinity";
inline constexpr std::string_view nullBytes = "null";
inline constexpr std::string_view voidZeroBytes = "void 0";
inline constexpr std::string_view groupedVoidZeroBytes = "(void 0)";
inline constexpr std::string_view oneDivZeroBytes = "1/0";
inline constexpr std::string_view groupedOneDivZeroBytes = "(1/0)";
inline constexpr std::string_view notZeroBytes = "!0";
inline constexpr std::string_view groupedNotZeroBytes = "(!0)";
inline constexpr std::string_view notOneBytes = "!1";
inline constexpr std::string_view groupedNotOneBytes = "(!1)";
inline constexpr std::string_view debuggerBytes = "debugger";
inline constexpr std::string_view regExpScriptBytes = "/script>";

/// Whether `b` begins with "/script" in any letter case. A regular-expression literal that
/// does must not follow a "<" directly: HTML ends a script element at "</script" whatever the
/// case of its letters.
bool startsWithScriptClose(std::string_view b);

/// The working state of one minification: the options, the sink, the separation requests
/// pending between the writers, and the renamer. All emission and optimization routines are
/// its methods. Created after a successful parse and dropped when the output is complete.
class jsMinifier {
public:
  /// `arena` is the parse's arena, where new nodes and names go; everything given must
  /// outlive the state.
  jsMinifier(const Minifier &o, lexbase::ByteWriter &w, jsminifier::renamer &renamer,
             jssyntax::Arena &arena)
      : o(o), w(w), renamer(renamer), arena(arena) {}
  jsMinifier(const jsMinifier &) = delete;
  jsMinifier &operator=(const jsMinifier &) = delete;

  /// The options (not owned).
  const Minifier &o;
  /// The destination (not owned). Its results are not checked while writing; a failing sink
  /// reports its error on the final zero-length write.
  lexbase::ByteWriter &w;
  /// The text of the last `write`; empty at the start.
  std::string_view prev;
  /// The statement just written must be separated from a following statement by ";".
  bool needsSemicolon = false;
  /// The next text needs a space before it if it begins with an identifier character.
  bool needsSpace = false;
  /// What the next expression opens.
  jsminifier::expectExpr expectExpr = expectAny;
  /// A "(" was opened at the start of the current statement or arrow body, which the
  /// statement or arrow-function writer must close.
  bool groupedStmt = false;
  /// Inside the head of a `for` statement, where an `in` operator must be enclosed.
  bool inFor = false;
  /// When not 0, the next text needs a space before it if its first byte is this one.
  char spaceBefore = 0;
  /// The variable renamer.
  jsminifier::renamer &renamer;

  /// The parse's arena: new nodes made while rewriting the tree live as long as the tree.
  jssyntax::Arena &arena;
  /// Reusable buffer for rewriting a literal before it is written (no allocation per token
  /// once its capacity has settled). Text written from it may be passed to `write`: the
  /// writer keeps its own copy in `prev`, since the buffer is reused for the next literal.
  std::string scratch;

  // -------------------------------------------------------------------------------------------
  // Output primitives

  /// Writes `b` (not empty), preceded by one space when a pending request needs it. Clears
  /// `needsSpace`, `spaceBefore` and `expectExpr`.
  void write(std::string_view b);
  /// Writes one space now when the last text could merge with a following identifier
  /// character: it ends in one, or it is a regular-expression literal (or "/=") whose flags
  /// would take the next word in. Used before the keywords "in", "of" and "instanceof".
  void writeSpaceAfterIdent();
  /// Requests a space before the next text if it begins with `c`.
  void writeSpaceBefore(char c) { spaceBefore = c; }
  /// Requests a space before the next text if it begins with an identifier character.
  void writeSpaceBeforeIdent() { needsSpace = true; }
  /// Records that the statement just written needs a ";" before any following statement.
  void requireSemicolon() { needsSemicolon = true; }
  /// Writes the pending ";", if any; `prev` and the other requests stay as they are.
  void writeSemicolon();

  // -------------------------------------------------------------------------------------------
  // Later passes

  // Declaration hoisting and merging. A `var` belongs to its whole function, so all keywords
  // but one can go: the declaration that keeps its keyword (the target) gains the names
  // declared elsewhere, and the others become keyword-less declarations (`TokenType` is
  // `ErrorToken`): assignments that are written without keyword and whose elements without
  // initializer write nothing.

  /// Appends to `out` the variables `ibinding` declares, left to right; default values are not
  /// searched. An absent binding gives nothing.
  static void bindingVars(jssyntax::IBinding ibinding, std::vector<jssyntax::Var *> &out);
  /// The bytes it takes to name the variables of `ibinding` once more in another declaration:
  /// a one-character name and a comma each, as renaming is expected to give, or their names
  /// and a comma where names stay (`hoistKeepsNames`).
  int64_t countHoistLength(jssyntax::IBinding ibinding) const;
  /// The body being hoisted keeps its names: it is the top level, renaming is off for it, or
  /// `KeepVarNames` is set.
  bool hoistKeepsNames = false;
  /// Gathers the `var` declarations of a function body (or the program) into one, before its
  /// names are changed. Changes the declarations in place and records each hoisted variable
  /// as used in the scopes between the target and the function scope, so that renaming sees
  /// it where it is now declared. Leaves the body alone when hoisting could change what a name
  /// refers to or when the best target is a `for`-`in`/`for`-`of` head or too long.
  void hoistVars(jssyntax::BlockStmt *body);
  /// Adds the element `binding = value` (`value` may be absent) to `decl`: at the front when
  /// `forward` (the assignment stood before the declaration), else at the end. When `decl`
  /// has a keyword, a declaration without initializer of the same variables elsewhere in the
  /// function is dropped, as `decl` now declares them.
  void addDefinition(jssyntax::VarDecl *decl, jssyntax::IBinding binding, jssyntax::IExpr value,
                     bool forward);
  /// Moves every element of `src` into `dst` (in front of its elements when `forward`), keeping
  /// their order, and empties `src`. The elements without initializer of a keyword-less `src`
  /// are dropped: the hoisting target declares those names already.
  void mergeVarDecls(jssyntax::VarDecl *dst, jssyntax::VarDecl *src, bool forward);
  /// Draws the assignments to variables of `decl`'s function at the near end of `exprStmt`
  /// (its last items when `forward`, its first otherwise) into `decl`: `var a;a=1,f()` becomes
  /// `var a=1;f()`. Returns whether the whole statement was absorbed; a partly merged one keeps
  /// its remaining items.
  bool mergeVarDeclExprStmt(jssyntax::VarDecl *decl, jssyntax::ExprStmt *exprStmt, bool forward);
  /// Whether some element of `v` has an initializer.
  static bool hasDefines(const jssyntax::VarDecl *v);
  /// The optimized form of a statement list of kind `bt`; callers replace their list by the
  /// result. Until the optimizer exists this returns `list` unchanged, which is always
  /// correct.
  jssyntax::ArenaVec<jssyntax::IStmt> optimizeStmtList(jssyntax::ArenaVec<jssyntax::IStmt> list,
                                                       blockType bt);

  // -------------------------------------------------------------------------------------------
  // Emission: statements, declarations, expressions

  /// Writes one statement; an absent one writes nothing.
  void minifyStmt(jssyntax::IStmt i);
  /// Writes "{", the statements of `stmt`, "}". The scope is renamed by the caller.
  void minifyBlockStmt(jssyntax::BlockStmt *stmt);
  /// Writes a loop body whose list is already optimized, with braces only when needed.
  void minifyBlockAsStmt(jssyntax::BlockStmt *blockStmt);
  /// Optimizes and writes a statement used as a body of kind `bt`.
  void minifyStmtOrBlock(jssyntax::IStmt i, blockType bt);
  /// Writes one name pair of an `import` or `export` list.
  void minifyAlias(const jssyntax::Alias &alias);

  /// Writes a function; `inExpr` when it stands in an expression.
  void minifyFuncDecl(jssyntax::FuncDecl *decl, bool inExpr);
  /// Writes a class or object method.
  void minifyMethodDecl(jssyntax::MethodDecl *decl);
  /// Writes an arrow function.
  void minifyArrowFunc(jssyntax::ArrowFunc *decl);
  /// Writes a parameter list; `removeUnused` drops trailing parameters never referred to.
  void minifyParams(jssyntax::Params &params, bool removeUnused);
  /// Writes a call's argument list.
  void minifyArguments(jssyntax::Args &args);
  /// Writes a declaration, or for a keyword-less one a comma list; `onlyDefines` skips the
  /// keyword-less elements without initializer.
  void minifyVarDecl(jssyntax::VarDecl *decl, bool onlyDefines);
  /// Writes a class.
  void minifyClassDecl(jssyntax::ClassDecl *decl);
  /// Writes a property key.
  void minifyPropertyName(jssyntax::PropertyName &name);
  /// Writes one member of an object literal.
  void minifyProperty(jssyntax::Property &property);
  /// Writes a binding with its default.
  void minifyBindingElement(jssyntax::BindingElement &element);
  /// Writes a binding: a variable or a destructuring pattern.
  void minifyBinding(jssyntax::IBinding ibinding);

  /// Writes an expression (an absent one writes nothing) so that it parses at level `prec`
  /// or tighter where it stands.
  void minifyExpr(jssyntax::IExpr i, jssyntax::OpPrec prec);

  /// Whether `i` is absent, an empty statement, or a block of nothing but such statements.
  static bool isEmptyStmt(jssyntax::IStmt i);
  /// Whether the text of `i` ends in an `if` without `else`, which an `else` written after it
  /// would attach to. Conservative: every such `if` counts, even one the statement-list
  /// optimizer could still fold into an expression.
  bool endsInIf(jssyntax::IStmt i);

  /// The expression whose text comes first in the text of `i`: the left operand of a binary
  /// or conditional expression, the object of a member access or call, and so on, looking
  /// through groups. Used where a statement or a `for` head must not begin with certain words.
  static jssyntax::IExpr leftmostExpr(jssyntax::IExpr i);

  /// What an undefined-or-null test recognises: `v` tested against both `undefined` and
  /// `null`, by `==` (or by `!=` when `negated`).
  struct undefinedOrNullMatch {
    jssyntax::Var *v = nullptr;
    bool negated = false;
    bool matched = false;
  };
  // Expression optimization, applied by `minifyExpr` to every node it writes. The rewrites are
  // not built yet: these leave the tree as it is, which is always correct, only longer.
  /// The expression to write in place of the conditional `expr` at level `prec`.
  jssyntax::IExpr optimizeCondExpr(jssyntax::CondExpr *expr, jssyntax::OpPrec prec);
  /// The expression to write in place of the unary `expr` at level `prec`.
  jssyntax::IExpr optimizeUnaryExpr(jssyntax::UnaryExpr *expr, jssyntax::OpPrec prec);
  /// Folds the string literals of a `+` chain together, in place; may leave `X` absent.
  void mergeBinaryExpr(jssyntax::BinaryExpr *expr);
  /// Recognises `a===undefined||a===null` and its negated and mirrored forms.
  undefinedOrNullMatch isUndefinedOrNullVar(jssyntax::IExpr i);

  // End of emission.
  // -------------------------------------------------------------------------------------------

private:
  // Holds `prev` when the last text came from `scratch`, which is reused.
  std::string prevCopy_;
};

} // namespace jsminifier
