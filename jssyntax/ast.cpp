/*
 * Checks at compile time that the tree's record types can live in an arena and be moved as raw
 * bytes, and that handles stay pointer-sized; nothing here runs, and a type that breaks a rule
 * stops the build.
 */
#include "jssyntax/ast.h"

#include <type_traits>

namespace jssyntax {

// Nodes live in the arena, which never runs destructors, and lists move them with memmove.
template <class... T> constexpr bool plainRecords() {
  // Both traits need complete types, hence the check sits after the full header; one failing type
  // makes the whole fold false.
  return ((std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>)&&...);
}
// A `std::string` or `std::vector` member would fail here; text is held as views and lists as
// `ArenaVec`.
static_assert(plainRecords<BlockStmt, EmptyStmt, ExprStmt, IfStmt, DoWhileStmt, WhileStmt, ForStmt,
                           ForInStmt, ForOfStmt, CaseClause, SwitchStmt, BranchStmt, ReturnStmt,
                           WithStmt, LabelledStmt, ThrowStmt, TryStmt, DebuggerStmt, Alias,
                           ImportStmt, ExportStmt, DirectivePrologueStmt, Comment, VarDecl>());
static_assert(
    plainRecords<LiteralExpr, Element, ArrayExpr, Property, ObjectExpr, PropertyName, TemplatePart,
                 TemplateExpr, GroupExpr, IndexExpr, DotExpr, NewTargetExpr, ImportMetaExpr, Arg,
                 Args, NewExpr, CallExpr, UnaryExpr, BinaryExpr, CondExpr, YieldExpr, CommaExpr>());
static_assert(
    plainRecords<BindingElement, Params, BindingArray, BindingObjectItem, BindingObject, ArrowFunc,
                 FuncDecl, MethodDecl, Field, ClassElement, ClassDecl, AST, Var, Scope>());
// Handles are stored by value in nodes and lists, so a second field or a virtual function in one
// would enlarge them all.
static_assert(sizeof(IStmt) == sizeof(void *) && sizeof(IExpr) == sizeof(void *));

} // namespace jssyntax
