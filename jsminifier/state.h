#pragma once
// The working state of one minification. Private to the minifier: only `minifier.h` is its
// interface.

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "jsminifier/bytes.h"
#include "jsminifier/minifier.h"
#include "jsminifier/pointer_set.h"
#include "jsminifier/rename.h"
#include "jsminifier/writer.h"
#include "jssyntax/arena.h"
#include "jssyntax/ast.h"
#include "jssyntax/token.h"
#include "lexbase/errors.h"
#include "lexbase/io.h"
#include "lexbase/save_restore.h"

namespace jsminifier {

/// The kind of a statement list, for the list optimizer and the block writers.
enum blockType : int64_t {
  defaultBlock,   ///< a plain block, a `switch` case, a `try`, `catch` or `finally` body
  functionBlock,  ///< a function body or the whole program
  iterationBlock, ///< a loop body
};

/// How many places ahead a pass over a long list of nodes asks for the node it will reach:
/// far enough for the fetch from memory to end before the pass gets there, near enough for
/// the line to be still in the cache then.
constexpr uint32_t kFetchAhead = 8;

/// Everything after the parse: writes the program `tree`, parsed into `arena`, minified with
/// the options `o` to `w`. The tree is rewritten on the way and not fit to be written again.
/// Returns the error the sink reports for a final write of zero bytes.
lexbase::Err minifyTree(const Minifier &o, jssyntax::AST *tree, jssyntax::Arena &arena,
                        lexbase::ByteWriter &w);

/// The working state of one minification: the options, the writer through which all text
/// leaves, the flags the statement and expression writers pass each other, and the renamer.
/// All emission and optimization routines are its methods. Created after a successful parse
/// and dropped when the output is complete.
class jsMinifier : public writer {
public:
  /// `arena` is the parse's arena, where new nodes and names go; everything given must
  /// outlive the state.
  jsMinifier(const Minifier &o, lexbase::ByteWriter &w, jsminifier::renamer &renamer,
             jssyntax::Arena &arena)
      : writer(w), o(o), renamer(renamer), arena(arena) {}

  /// The options (not owned).
  const Minifier &o;
  /// A "(" was opened at the start of the current statement or arrow body, which the
  /// statement or arrow-function writer must close.
  bool groupedStmt = false;
  /// Inside the head of a `for` statement, where an `in` operator must be enclosed.
  bool inFor = false;
  /// The variable renamer.
  jsminifier::renamer &renamer;
  /// The parse's arena: new nodes made while rewriting the tree live as long as the tree.
  jssyntax::Arena &arena;

  // -------------------------------------------------------------------------------------------
  // Pass order

  /// Readies a statement list for writing, just before its text is written, when every
  /// enclosing scope has its final names. The passes run in this order: the `var`
  /// declarations of a function body or the program are gathered (`hoistVars`); the list is
  /// optimized as kind `bt` (a class's static block as `functionBlock`: it is a function body
  /// of its own); for a `catch` body, whose binding `catchBinding` points at, the binding is
  /// dropped when nothing refers to it, which is known only once the body is optimized and
  /// must be settled before names are handed out; last, the variables of the scope are
  /// renamed, except the program's, which other scripts see.
  void prepareBody(jssyntax::BlockStmt &body, blockType bt,
                   jssyntax::IBinding *catchBinding = nullptr);
  /// The same for the clauses of a `switch`, which share one scope.
  void prepareBody(jssyntax::SwitchStmt &s);
  /// The same for a plain block or an `if` branch, whose list was optimized (as a
  /// `defaultBlock`) with the list that holds the block: only its names are left to do.
  void prepareBlock(jssyntax::BlockStmt &block);

  // Modules. A module's top-level variables are seen by no other script, only through its
  // imports and exports, so its top-level scope is renamed like a function's.

  /// Readies a module's top level for renaming, before anything else touches it: decides for
  /// each imported and exported variable whether it keeps its name (`KeepName`) or is renamed
  /// and spelled out beside its outside name (`import{name as e}`, `export{e as name}`),
  /// whichever the estimate finds shorter, and turns `export` declarations whose names go
  /// into plain declarations listed in an export list. Sets `moduleScope` when the top level
  /// is to be renamed.
  void prepareModule(jssyntax::AST &tree);
  /// The top-level scope of a module whose top level is renamed (renaming is on and the
  /// module uses no `with`); absent for a script, whose top-level names other scripts see.
  const jssyntax::Scope *moduleScope = nullptr;

  // Labels. A label is seen only by the `break` and `continue` statements of its own body,
  // never by a nested function and never by a variable, so each takes the shortest name that
  // no label around it in the same function has.

  /// Starts the body of the label `label`: returns the name it is written with.
  std::string_view enterLabel(std::string_view label);
  /// Ends the body of the innermost label.
  void exitLabel();
  /// The name a `break` or `continue` writes for `label`: that of the innermost label so
  /// called around it in the same function, or `label` itself when there is none.
  std::string_view labelName(std::string_view label) const;
  /// The labels around the statement being written, innermost last, with the names given.
  struct labelEntry {
    std::string_view label, name;
    size_t index; ///< of `name` among the renamer's generated names
  };
  std::vector<labelEntry> labels;
  /// Where the labels of the function being written start in `labels`: those below belong to
  /// enclosing functions and are out of reach. Function writers set it around each body.
  size_t labelBase = 0;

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
  /// The body being hoisted keeps its names: it is a script's top level, renaming is off for
  /// it, or `KeepVarNames` is set.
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

  // Statement-list optimization (stmt_list.cpp). A pure rewrite of the tree: statements are
  // replaced by shorter ones that do the same, nodes are shared rather than copied.

  /// The optimized form of a statement list of kind `bt`. Reuses the storage of `list`, whose
  /// contents it overwrites: callers replace their list by the result. Nested blocks and `if`
  /// branches are optimized with it; the bodies of loops, functions, `try`, `switch`, labels
  /// and `with` are not, they are readied when written.
  jssyntax::ArenaVec<jssyntax::IStmt> optimizeStmtList(jssyntax::ArenaVec<jssyntax::IStmt> list,
                                                       blockType bt);
  /// The replacement of one statement (possibly `i` itself, possibly an empty statement): an
  /// `if` folded into an expression or merged `return`/`throw`, a keyword-less declaration as
  /// its assignments, a block without braces it does not need.
  jssyntax::IStmt optimizeStmt(jssyntax::IStmt i);
  /// Whether `i` ends the flow of its list: `return`, `throw`, `break` or `continue`.
  static bool isFlowStmt(jssyntax::IStmt i);
  /// The statement whose end is the end of `i`: the last statement of a block, found through
  /// nested blocks; `i` itself otherwise.
  static jssyntax::IStmt lastStmt(jssyntax::IStmt i);
  /// Whether `i` is absent, an empty statement, or a block of nothing but such statements.
  static bool isEmptyStmt(jssyntax::IStmt i);

  // -------------------------------------------------------------------------------------------
  // Emission: statements, declarations, expressions

  /// Writes one statement; an absent one writes nothing. With `elseFollows` an `else` is written
  /// right after it, which an `if` without `else` at its end would take for its own: that `if`
  /// is written in braces. Decided as the statement is written, when the bodies it ends in are
  /// readied and it is known which of them keep their braces.
  void minifyStmt(jssyntax::IStmt i, bool elseFollows = false);
  /// Writes "{", the statements of `stmt`, "}". The caller readies the list first.
  void minifyBlockStmt(jssyntax::BlockStmt *stmt);
  /// Writes a loop body whose list is readied already, with braces only when needed.
  /// `elseFollows` as for `minifyStmt`.
  void minifyBlockAsStmt(jssyntax::BlockStmt *blockStmt, bool elseFollows = false);
  /// Readies and writes a statement used as a body of kind `bt`. `elseFollows` as for
  /// `minifyStmt`.
  void minifyStmtOrBlock(jssyntax::IStmt i, blockType bt, bool elseFollows = false);
  /// Writes one name pair of an `import` or `export` list.
  void minifyAlias(const jssyntax::Alias &alias);

  /// Writes a function; `inExpr` when it stands in an expression.
  void minifyFuncDecl(jssyntax::FuncDecl *decl, bool inExpr);
  /// Writes a class or object method.
  void minifyMethodDecl(jssyntax::MethodDecl *decl);
  /// Writes an arrow function.
  void minifyArrowFunc(jssyntax::ArrowFunc *decl);
  /// Writes a parameter list. With the scope of the function (`funcScope`), trailing
  /// parameters never referred to are dropped where that changes nothing a caller can see.
  void minifyParams(jssyntax::Params &params, const jssyntax::Scope *funcScope);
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
  /// A link of a chain being written (`a+b+c`, `a.b().c`): what it writes after its left part.
  /// Such a chain may be as long as the input, so the writer walks it with a loop and keeps
  /// its links in `chain`; each walk uses the entries above those it found there.
  struct chainLink {
    jssyntax::Node *node;
    jssyntax::IExpr y;      ///< a binary link's right operand, as written
    jssyntax::TokenType op; ///< a binary link's operator, as written
    bool paren;             ///< a binary link closes a parenthesis after its right operand
  };
  /// The links of the chains being written, a stack. Every member access, call and binary
  /// operator written passes through it, so a push is a bounds check and a store, and the
  /// storage, kept for the whole minification, grows out of line.
  class chainStack {
  public:
    size_t size() const { return size_; }
    /// Pushes the link `{node, y, op, paren}`, stored field by field: a whole record built
    /// first would be copied through the stack, its small fields read back wider than they
    /// were written.
    void push(jssyntax::Node *node, jssyntax::IExpr y, jssyntax::TokenType op, bool paren) {
      if (size_ == capacity_) grow();
      chainLink &link = links_[size_++];
      link.node = node;
      link.y = y;
      link.op = op;
      link.paren = paren;
    }
    chainLink pop() { return links_[--size_]; }

  private:
    [[gnu::noinline]] void grow() {
      links_.resize(std::max<size_t>(64, 2 * links_.size()));
      capacity_ = links_.size();
    }
    std::vector<chainLink> links_;
    size_t size_ = 0;
    // `links_.size()`, kept apart: the vector works it out with a division by the size of a
    // link.
    size_t capacity_ = 0;
  };
  chainStack chain;

  /// The expression whose text comes first in the text of `i`: the left operand of a binary
  /// or conditional expression, the object of a member access or call, and so on, looking
  /// through groups. Used where a statement or a `for` head must not begin with certain words.
  static jssyntax::IExpr leftmostExpr(jssyntax::IExpr i);

  // -------------------------------------------------------------------------------------------
  // Expression rewrites, applied by the expression writer to every node it writes

  /// What an undefined-or-null test recognises: `v` tested against both `undefined` and
  /// `null`, by `==` (or by `!=` when `negated`).
  struct undefinedOrNullMatch {
    jssyntax::Var *v = nullptr;
    bool negated = false;
    bool matched = false;
  };
  // Expression optimization, applied by `minifyExpr` to every node it writes
  // (expr_rewrites.cpp; the analyses behind it are declared in expr_rewrites.h).
  /// The expression to write in place of the conditional `expr` at level `prec`.
  jssyntax::IExpr optimizeCondExpr(jssyntax::CondExpr *expr, jssyntax::OpPrec prec);
  /// The same for a conditional that parentheses enclose at a position of level `outer`. From
  /// `OpUnary` up (a callee, a tag, an object, the operand of `delete` or `typeof`) the result
  /// is never a bare variable, member access or optional chain, which would be used there as
  /// a reference rather than as the value the parentheses gave.
  jssyntax::IExpr optimizeGroupedCondExpr(jssyntax::CondExpr *expr, jssyntax::OpPrec outer);
  /// The expression to write in place of the unary `expr` at level `prec`.
  jssyntax::IExpr optimizeUnaryExpr(jssyntax::UnaryExpr *expr, jssyntax::OpPrec prec);
  /// Folds the string literals of a `+` chain together, in place; may leave `X` absent.
  void mergeBinaryExpr(jssyntax::BinaryExpr *expr);
  /// Recognises `a===undefined||a===null` and its negated and mirrored forms.
  undefinedOrNullMatch isUndefinedOrNullVar(jssyntax::IExpr i);

  /// A binary expression as it is written, whose operator and operands may differ from the
  /// node's.
  struct binaryForm {
    jssyntax::TokenType op;
    jssyntax::IExpr x, y;
  };
  /// The shortest form of the binary `e` whose left operand is written as `x`: `v==null`
  /// (`v!=null`) for `v` tested against both `undefined` and `null`, and `==` (`!=`) in place
  /// of `===` (`!==`) between a `typeof` and a string, which are then of one type. The second
  /// is stored back into `e`.
  binaryForm shortenBinary(jssyntax::BinaryExpr *e, jssyntax::IExpr x);
  /// Whether `shortenBinary` may change anything for the operator `op`: only comparisons by
  /// equality and `&&`/`||` have shorter forms. Inline, so that the other operators, most of
  /// those written, make no call.
  static bool hasShorterForm(jssyntax::TokenType op) {
    switch (op) {
    case jssyntax::EqEqToken:
    case jssyntax::NotEqToken:
    case jssyntax::EqEqEqToken:
    case jssyntax::NotEqEqToken:
    case jssyntax::AndToken:
    case jssyntax::OrToken:
      return true;
    default:
      return false;
    }
  }
  /// A number of one digit that is falsy ("0") or truthy ("1") as the literal `x` is, written
  /// in its place after "!"; empty when `x` is no string, regular-expression or decimal
  /// literal.
  static std::string_view truthDigit(jssyntax::IExpr x);

  // End of emission.
  // -------------------------------------------------------------------------------------------

private:
  /// What `claimNames` knows of the elements without initializer of one function's `var`
  /// declarations.
  struct bareNames {
    /// The variables some declaration names without initializer: the only ones
    /// `claimNames` needs to look for elsewhere. A variable stays listed when its element
    /// goes, until a search finds none.
    pointerSet vars;
    /// Made on the first search through the function's declarations: the position of each
    /// in `Scope::VarDecls`, and the positions of those that may hold such an element (a
    /// superset, kept up to date as elements are added and moved). A search then looks
    /// through these few, in the same order as through all.
    bool indexed = false;
    /// The position of each declaration: made in one pass, with no allocation per
    /// declaration, for functions of thousands of declarations.
    pointerIndex order;
    std::set<uint32_t> holders;
    /// The position of `decl` in `order`, or -1 when it is not listed.
    int64_t position(const jssyntax::VarDecl *decl) const;
  };
  /// The record of the function with scope `func`, gathered on first need, once the function
  /// is hoisted.
  bareNames &bareVars(const jssyntax::Scope *func);
  /// `decl`, a declaration of the function of `bare`, may now hold an element without
  /// initializer.
  static void noteHolder(bareNames &bare, const jssyntax::VarDecl *decl);
  /// Makes `decl` the declaration of the variables of `binding`, about to get the element
  /// `binding = value`: a declaration of them without initializer elsewhere goes. Returns
  /// false when the element would add nothing (a name `decl` declares already).
  bool claimNames(jssyntax::VarDecl *decl, jssyntax::IBinding binding, jssyntax::IExpr value);
  /// Empties `src` into `out`, in order, with the names claimed for `dst`; the elements
  /// without initializer of a keyword-less `src` are dropped, as `addDefinition` would.
  void claimElements(jssyntax::VarDecl *dst, jssyntax::VarDecl *src,
                     std::vector<jssyntax::BindingElement> &out);
  /// The elements of `from` were appended to `to`, a declaration of the same function.
  void movedElements(const jssyntax::VarDecl *from, const jssyntax::VarDecl *to);
  std::unordered_map<const jssyntax::Scope *, bareNames> bareVars_;
  /// The function `bareVars` was last asked about, and its record.
  const jssyntax::Scope *lastBareFunc_ = nullptr;
  bareNames *lastBare_ = nullptr;
  /// The variables the hoisting target declares, gathered by `hoistVars`, which declarations
  /// lose their keyword, and the elements going in front of and behind the target's; kept
  /// from call to call for their storage.
  pointerSet hoistKnown_;
  std::vector<uint8_t> hoistMarked_;
  std::vector<jssyntax::BindingElement> hoistFront_, hoistBack_;
  /// Storage for the elements moving between declarations (`claimElements`, `mergeVarDecls`,
  /// `mergeVarDeclExprStmt`), kept from call to call.
  std::vector<jssyntax::BindingElement> claimedScratch_, mergeScratch_;
  std::vector<uint32_t> groupStarts_;

  // Parts of the statement-list optimizer.
  jssyntax::IStmt optimizeIfStmt(jssyntax::IfStmt *s);
  /// The assignments of the keyword-less declaration `d`, which has an initializer: plain
  /// assignments (`a=1,b=2`), which need no parentheses where a declaration would, or `d`
  /// itself when it destructures.
  jssyntax::IExpr assignmentsOf(jssyntax::VarDecl *d);
  jssyntax::IStmt optimizeBlockStmt(jssyntax::BlockStmt *b);
  /// What merging a statement with the one after it did.
  enum mergeResult {
    keepBoth,   ///< nothing
    absorbLeft, ///< the left statement went into the right one, which takes its place
    dropRight,  ///< the right statement went into the left one
  };
  /// Merges the expression statement `left` into `right`, which may be replaced.
  mergeResult mergeIntoNext(jssyntax::ExprStmt *left, jssyntax::IStmt &right);
  /// Merges the declaration `left` with `right`, which may be replaced.
  mergeResult mergeIntoNext(jssyntax::VarDecl *left, jssyntax::IStmt &right);
  /// A `for` loop with the head `init` that runs as `w` does.
  jssyntax::ForStmt *whileToFor(jssyntax::WhileStmt *w, jssyntax::IExpr init);
  /// Takes the `if` in `ifSlot`, which has one branch, into the `return` or `throw` `cur` after
  /// it when that branch returns or throws too, making its value a conditional; `depth` is
  /// the depth of that value, or -1 while not yet known. Returns whether it did. An `if` that
  /// returns nothing before a `return` that returns nothing becomes its condition instead.
  bool absorbIfBefore(jssyntax::IStmt &ifSlot, jssyntax::IStmt cur, int64_t &depth);
};

} // namespace jsminifier
