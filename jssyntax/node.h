#pragma once
// Kind tags of the syntax tree and the three node handles (statement, expression, binding),
// with checked downcasts in place of RTTI.

#include <cassert>
#include <cstdint>
#include <string>

namespace jssyntax {

/// The concrete type of a node. Ordered so that each handle's members are one contiguous
/// range: statements from `BlockStmt` to `ClassDecl`, expressions from `VarDecl` to `Var`,
/// bindings from `Var` to `BindingObject`. `VarDecl`, `FuncDecl` and `ClassDecl` are both
/// statements and expressions, `Var` both an expression and a binding.
enum class NodeKind : uint8_t {
  // Statements only.
  BlockStmt,
  EmptyStmt,
  ExprStmt,
  IfStmt,
  DoWhileStmt,
  WhileStmt,
  ForStmt,
  ForInStmt,
  ForOfStmt,
  SwitchStmt,
  BranchStmt,
  ReturnStmt,
  WithStmt,
  LabelledStmt,
  ThrowStmt,
  TryStmt,
  DebuggerStmt,
  ImportStmt,
  ExportStmt,
  DirectivePrologueStmt,
  Comment,
  // Statements and expressions.
  VarDecl,
  FuncDecl,
  ClassDecl,
  // Expressions only.
  MethodDecl,
  LiteralExpr,
  ArrayExpr,
  ObjectExpr,
  TemplateExpr,
  GroupExpr,
  IndexExpr,
  DotExpr,
  NewTargetExpr,
  ImportMetaExpr,
  NewExpr,
  CallExpr,
  UnaryExpr,
  BinaryExpr,
  CondExpr,
  YieldExpr,
  ArrowFunc,
  CommaExpr,
  // Expressions and bindings.
  Var,
  // Bindings only.
  BindingArray,
  BindingObject,
};

constexpr bool IsStmtKind(NodeKind k) {
  return k <= NodeKind::ClassDecl;
}
constexpr bool IsExprKind(NodeKind k) {
  return k >= NodeKind::VarDecl && k <= NodeKind::Var;
}
constexpr bool IsBindingKind(NodeKind k) {
  return k >= NodeKind::Var;
}
static_assert(IsStmtKind(NodeKind::ClassDecl) && IsExprKind(NodeKind::ClassDecl));
static_assert(!IsStmtKind(NodeKind::MethodDecl) && IsExprKind(NodeKind::MethodDecl));
static_assert(IsExprKind(NodeKind::Var) && IsBindingKind(NodeKind::Var));
static_assert(!IsExprKind(NodeKind::BindingArray) && IsBindingKind(NodeKind::BindingObject));

/// The `case` labels of the kinds an expression handle never holds: statements only and
/// bindings only. Switches over an expression's kind that name every kind, so that the
/// compiler reports a kind left out, list these in one place: `JSSYNTAX_NON_EXPR_CASES:`.
#define JSSYNTAX_NON_EXPR_CASES                                                                    \
  case NodeKind::BlockStmt:                                                                        \
  case NodeKind::EmptyStmt:                                                                        \
  case NodeKind::ExprStmt:                                                                         \
  case NodeKind::IfStmt:                                                                           \
  case NodeKind::DoWhileStmt:                                                                      \
  case NodeKind::WhileStmt:                                                                        \
  case NodeKind::ForStmt:                                                                          \
  case NodeKind::ForInStmt:                                                                        \
  case NodeKind::ForOfStmt:                                                                        \
  case NodeKind::SwitchStmt:                                                                       \
  case NodeKind::BranchStmt:                                                                       \
  case NodeKind::ReturnStmt:                                                                       \
  case NodeKind::WithStmt:                                                                         \
  case NodeKind::LabelledStmt:                                                                     \
  case NodeKind::ThrowStmt:                                                                        \
  case NodeKind::TryStmt:                                                                          \
  case NodeKind::DebuggerStmt:                                                                     \
  case NodeKind::ImportStmt:                                                                       \
  case NodeKind::ExportStmt:                                                                       \
  case NodeKind::DirectivePrologueStmt:                                                            \
  case NodeKind::Comment:                                                                          \
  case NodeKind::BindingArray:                                                                     \
  case NodeKind::BindingObject

/// The common head of every node: its kind tag, set once at construction.
struct Node {
  NodeKind Kind;
};

/// Base of the node type with kind `K`: sets the tag, and gives the type its `kKind` for the
/// checked downcasts. Node types derive from it and stay plain records. Aligned to 2 at least,
/// so that the low bit of a node's address is free to carry a flag beside a handle.
template <NodeKind K> struct alignas(2) NodeOf : Node {
  static constexpr NodeKind kKind = K;
  constexpr NodeOf() : Node{K} {}
};

/// A nullable reference to a node whose kind passes `Member`. Converts implicitly from a
/// pointer to any node type of that family, so a `VarDecl*` fits both `IStmt` and `IExpr`;
/// a kind from another family does not compile. Trivially copyable; zero is empty.
template <bool (*Member)(NodeKind)> class Handle {
public:
  constexpr Handle() = default;
  constexpr Handle(std::nullptr_t) {}
  template <class T>
  requires(Member(T::kKind)) constexpr Handle(T *n) : n_(n) {
    static_assert(alignof(T) >= 2, "a node's low address bit must be free (see NodeOf)");
  }
  /// A handle to `n`, which must be absent or of a kind of this family.
  static Handle FromNode(Node *n) {
    assert(n == nullptr || Member(n->Kind));
    Handle h;
    h.n_ = n;
    return h;
  }
  static constexpr bool Contains(NodeKind k) { return Member(k); }

  explicit operator bool() const { return n_ != nullptr; }
  Node *get() const { return n_; }
  /// The kind of the node; the handle must not be empty.
  NodeKind kind() const {
    assert(n_ != nullptr);
    return n_->Kind;
  }
  friend bool operator==(Handle a, Handle b) { return a.n_ == b.n_; }
  friend bool operator==(Handle a, std::nullptr_t) { return a.n_ == nullptr; }

  /// The debug rendering of the node; the handle must not be empty.
  std::string String() const;

private:
  Node *n_ = nullptr;
};

/// A statement node (or none).
using IStmt = Handle<IsStmtKind>;
/// An expression node (or none).
using IExpr = Handle<IsExprKind>;
/// A binding target: a variable or a destructuring pattern (or none).
using IBinding = Handle<IsBindingKind>;

namespace detail {
inline Node *nodeOf(Node *n) {
  return n;
}
inline const Node *nodeOf(const Node *n) {
  return n;
}
template <bool (*M)(NodeKind)> Node *nodeOf(Handle<M> h) {
  return h.get();
}
template <class T, class From> struct CastResult { using type = T *; };
template <class T, class From> struct CastResult<T, const From *> { using type = const T *; };
template <class T, class H> constexpr bool canHold() {
  if constexpr (requires { H::Contains(T::kKind); })
    return H::Contains(T::kKind);
  else
    return true;
}
} // namespace detail

/// Whether `h` (a handle or a node pointer) is present and refers to a `T`.
template <class T, class H> bool isa(H h) {
  static_assert(detail::canHold<T, H>(), "this handle never holds that node type");
  auto *n = detail::nodeOf(h);
  return n != nullptr && n->Kind == T::kKind;
}

/// `h` as a `T`; `h` must refer to a `T`.
template <class T, class H> typename detail::CastResult<T, H>::type cast(H h) {
  assert(isa<T>(h));
  using R = typename detail::CastResult<T, H>::type;
  return static_cast<R>(detail::nodeOf(h));
}

/// `h` as a `T`, or null when `h` is empty or refers to another type.
template <class T, class H> typename detail::CastResult<T, H>::type dyn_cast(H h) {
  return isa<T>(h) ? cast<T>(h) : nullptr;
}

} // namespace jssyntax
