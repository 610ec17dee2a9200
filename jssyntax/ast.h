#pragma once
// The syntax tree the parser builds and the minifier rewrites in place.
//
// Nodes are plain records with public fields, allocated in the parse's `Arena` and never
// destroyed one by one; each starts with its kind tag (`NodeKind`) and is reached through a
// nullable handle: `IStmt`, `IExpr` or `IBinding`. Consumers switch on `kind()` and downcast
// with `cast`/`dyn_cast`. Apart from `Var` records, which are shared, every node is held by
// exactly one parent. Byte strings are views into the input (or the arena) holding a token's
// exact source text. Child lists are `ArenaVec`s; an empty list and an absent one mean the same,
// except for the alias lists of imports and exports, which are pointers.
//
// Every node and record answers `String()` (a debugging rendering); inside those members the
// token-kind and declaration-kind texts must be called as `jssyntax::String(...)`, because the
// member hides the free functions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "jssyntax/arena.h"
#include "jssyntax/node.h"
#include "jssyntax/scope.h"
#include "jssyntax/token.h"

namespace jssyntax {

struct BindingElement;
struct PropertyName;

// ---------------------------------------------------------------------------------------------
// Statements

/// A list of statements with its own scope: braced blocks, and the bodies of functions, loops,
/// `try` parts and class static blocks (whose scope is then the construct's).
struct BlockStmt : NodeOf<NodeKind::BlockStmt> {
  ArenaVec<IStmt> List;
  jssyntax::Scope Scope;
  std::string String() const;
};

/// A lone ";", also what a statement request at the end of the input gives.
struct EmptyStmt : NodeOf<NodeKind::EmptyStmt> {
  std::string String() const;
};

struct ExprStmt : NodeOf<NodeKind::ExprStmt> {
  IExpr Value;
  std::string String() const;
};

struct IfStmt : NodeOf<NodeKind::IfStmt> {
  IExpr Cond;
  IStmt Body;
  IStmt Else; ///< absent without `else`
  std::string String() const;
};

struct DoWhileStmt : NodeOf<NodeKind::DoWhileStmt> {
  IExpr Cond;
  IStmt Body;
  std::string String() const;
};

/// Only built when the parser does not turn `while` loops into `for` loops.
struct WhileStmt : NodeOf<NodeKind::WhileStmt> {
  IExpr Cond;
  IStmt Body;
  std::string String() const;
};

struct ForStmt : NodeOf<NodeKind::ForStmt> {
  /// A `VarDecl` or any expression; the parser puts an empty `var` declaration here when the
  /// source has none, so later declarations can be hoisted into it.
  IExpr Init;
  IExpr Cond; ///< absent when omitted
  IExpr Post; ///< absent when omitted
  /// Never absent: the loop's scope (head included) and the body's statements.
  BlockStmt *Body = nullptr;
  std::string String() const;
};

struct ForInStmt : NodeOf<NodeKind::ForInStmt> {
  IExpr Init; ///< a one-element `VarDecl` without initializer, or a left-hand-side expression
  IExpr Value;
  BlockStmt *Body = nullptr;
  std::string String() const;
};

struct ForOfStmt : NodeOf<NodeKind::ForOfStmt> {
  bool Await = false; ///< `for await`
  IExpr Init;
  IExpr Value;
  BlockStmt *Body = nullptr;
  std::string String() const;
};

/// One clause of a `switch`.
struct CaseClause {
  jssyntax::TokenType TokenType = ErrorToken; ///< `CaseToken` or `DefaultToken`
  IExpr Cond;                                 ///< absent for `default`
  ArenaVec<IStmt> List;
  /// "case" or "default".
  std::string_view Bytes() const { return jssyntax::Bytes(TokenType); }
  std::string String() const;
};

struct SwitchStmt : NodeOf<NodeKind::SwitchStmt> {
  IExpr Init;
  ArenaVec<CaseClause> List;
  jssyntax::Scope Scope; ///< one scope for all clauses
  std::string String() const;
};

struct BranchStmt : NodeOf<NodeKind::BranchStmt> {
  TokenType Type = ErrorToken; ///< `BreakToken` or `ContinueToken`
  std::string_view Label;      ///< empty without a label
  std::string String() const;
};

struct ReturnStmt : NodeOf<NodeKind::ReturnStmt> {
  IExpr Value; ///< absent for a bare `return`
  std::string String() const;
};

struct WithStmt : NodeOf<NodeKind::WithStmt> {
  IExpr Cond;
  IStmt Body;
  /// The scope around the body, in which every name that is not declared inside may be a
  /// property of the object (`WithObject` is set). It declares nothing itself.
  jssyntax::Scope Scope;
  std::string String() const;
};

struct LabelledStmt : NodeOf<NodeKind::LabelledStmt> {
  std::string_view Label;
  IStmt Value;
  std::string String() const;
};

struct ThrowStmt : NodeOf<NodeKind::ThrowStmt> {
  IExpr Value;
  std::string String() const;
};

/// At least one of `Catch` and `Finally` is present.
struct TryStmt : NodeOf<NodeKind::TryStmt> {
  BlockStmt *Body = nullptr;
  IBinding Binding; ///< the catch parameter, declared in `Catch`'s scope; may be absent
  BlockStmt *Catch = nullptr;
  BlockStmt *Finally = nullptr;
  std::string String() const;
};

struct DebuggerStmt : NodeOf<NodeKind::DebuggerStmt> {
  std::string String() const;
};

/// One name pair of an import or export clause. In an import `Name` is the imported name and
/// `Binding` the local one, in an export the other way round. `* as ns` is {"*", "ns"}, a bare
/// `export *` is {"", "*"}; a trailing comma in braces adds an alias with both names empty.
struct Alias {
  std::string_view Name; ///< empty without `as`
  std::string_view Binding;
  /// The module's own variable the alias names: an import's local binding, or the local
  /// name of an export list without `from`. Absent in a list with `from`, which names
  /// another module's bindings only. Its current name, not `Name` or `Binding`, is what the
  /// writer prints on the local side.
  Var *Local = nullptr;
  std::string String() const;
};

/// One entry of the `with { … }` clause after a module specifier, such as `type: "json"`.
struct ImportAttribute {
  std::string_view Key;   ///< an identifier name, or a string with its quotes
  std::string_view Value; ///< a string with its quotes
  std::string String() const;
};

struct ImportStmt : NodeOf<NodeKind::ImportStmt> {
  /// The named or namespace imports. Absent and empty differ here: `import {} from "m"` has an
  /// empty list, `import "m"` and `import d from "m"` none.
  ArenaVec<Alias> *List = nullptr;
  std::string_view Default;  ///< the default import's local name, or empty
  Var *DefaultVar = nullptr; ///< the variable `Default` declares; absent without it
  std::string_view Module;   ///< with its quotes
  /// The attributes of `with { … }`; empty without the clause or with an empty one, which
  /// mean the same.
  ArenaVec<ImportAttribute> Attributes;
  std::string String() const;
};

struct ExportStmt : NodeOf<NodeKind::ExportStmt> {
  ArenaVec<Alias> *List = nullptr; ///< clause and star forms; absent otherwise and for `export {}`
  std::string_view Module;         ///< with its quotes; empty without `from`
  ArenaVec<ImportAttribute> Attributes; ///< of the module after `from`, as for an import
  bool Default = false;                 ///< `export default`
  /// The declaration or default expression; absent for the clause and star forms.
  IExpr Decl;
  std::string String() const;
};

/// A "use strict" directive, quotes included.
struct DirectivePrologueStmt : NodeOf<NodeKind::DirectivePrologueStmt> {
  std::string_view Value;
  std::string String() const;
};

/// A preserved comment with its delimiters, or a first line starting with "#!".
struct Comment : NodeOf<NodeKind::Comment> {
  std::string_view Value;
  std::string String() const;
};

/// A `var`, `let` or `const` declaration; a statement, and an expression where it is a loop's
/// initializer or an export's declaration. After hoisting the minifier may set `TokenType` to
/// `ErrorToken` for a declaration without keyword.
struct VarDecl : NodeOf<NodeKind::VarDecl> {
  jssyntax::TokenType TokenType = ErrorToken;
  bool InFor = false;     ///< the initializer of a `for (;;)`
  bool InForInOf = false; ///< the left side of a `for-in` or `for-of`
  ArenaVec<BindingElement> List;
  jssyntax::Scope *Scope = nullptr; ///< the scope current at the declaration
  /// "var", "let" or "const". Written for every declaration the output holds, so the three
  /// words are told apart directly rather than by the table of every token's text.
  std::string_view Bytes() const {
    if (TokenType == VarToken) return "var";
    if (TokenType == LetToken) return "let";
    if (TokenType == ConstToken) return "const";
    return jssyntax::Bytes(TokenType);
  }
  std::string String() const;
};

// ---------------------------------------------------------------------------------------------
// Expressions

/// A view of a token's text held in 12 bytes: its length comes before the pointer and the
/// record is aligned to 4 only, so that it fits beside a node's kind tag and token type and a
/// literal takes 16 bytes rather than 24 (a large array of numbers holds millions of them).
/// Reads and writes like a `std::string_view`, which it converts to and from. Texts are shorter
/// than 4 GiB: the lexer's offsets are 32-bit too.
struct ShortText {
  ShortText() = default;
  ShortText(std::string_view s) : Size(static_cast<uint32_t>(s.size())), Ptr(s.data()) {}
  ShortText(const char *s) : ShortText(std::string_view(s)) {}
  operator std::string_view() const { return std::string_view(Ptr, Size); }

  const char *data() const { return Ptr; }
  size_t size() const { return Size; }
  bool empty() const { return Size == 0; }
  char operator[](size_t i) const { return std::string_view(*this)[i]; }
  char front() const { return std::string_view(*this).front(); }
  char back() const { return std::string_view(*this).back(); }
  std::string_view substr(size_t pos, size_t n = std::string_view::npos) const {
    return std::string_view(*this).substr(pos, n);
  }
  friend bool operator==(ShortText a, ShortText b) {
    return std::string_view(a) == std::string_view(b);
  }
  friend bool operator==(ShortText a, std::string_view b) { return std::string_view(a) == b; }
  friend bool operator==(ShortText a, const char *b) { return std::string_view(a) == b; }

  uint32_t Size = 0;
  const char *Ptr = nullptr;
} __attribute__((packed, aligned(4)));
static_assert(sizeof(ShortText) == 12 && alignof(ShortText) == 4);

/// A literal; also the name after "." and a property key, which are never renamed. Aligned to
/// 8 so that the pointer of `Data`, at offset 8, is too.
struct alignas(8) LiteralExpr : NodeOf<NodeKind::LiteralExpr> {
  jssyntax::TokenType TokenType = ErrorToken;
  ShortText Data; ///< the source text (quotes, slashes and flags included)
  /// The text of the token kind.
  std::string_view Bytes() const { return jssyntax::Bytes(TokenType); }
  std::string String() const;
};
static_assert(sizeof(LiteralExpr) == 16);

/// An expression handle and one flag (a spread or a rest) in the room of a pointer: the flag
/// is the low bit, which every node's address leaves free. Array elements and call arguments
/// are lists of these, and a large array literal holds millions of them.
class FlaggedExpr {
public:
  FlaggedExpr() = default;
  FlaggedExpr(IExpr value, bool flag = false)
      : bits_(reinterpret_cast<uintptr_t>(value.get()) | uintptr_t(flag)) {}

  IExpr Value() const { return IExpr::FromNode(reinterpret_cast<Node *>(bits_ & ~uintptr_t(1))); }
  /// Replaces the expression, keeping the flag.
  void SetValue(IExpr value) { bits_ = reinterpret_cast<uintptr_t>(value.get()) | (bits_ & 1); }

protected:
  bool flag() const { return (bits_ & 1) != 0; }

private:
  uintptr_t bits_ = 0;
};

/// An array literal's element: `Value()` is absent for a hole; `Spread()` for `...x`.
struct Element : FlaggedExpr {
  using FlaggedExpr::FlaggedExpr;
  bool Spread() const { return flag(); }
  std::string String() const;
};
static_assert(sizeof(Element) == 8);

struct ArrayExpr : NodeOf<NodeKind::ArrayExpr> {
  ArenaVec<Element> List;
  std::string String() const;
};

struct Property {
  bool Spread = false;
  /// Written `{a}` in the source. Tells `{__proto__}` (an own property) from
  /// `{__proto__: __proto__}` (which sets the prototype).
  bool Shorthand = false;
  PropertyName *Name = nullptr; ///< absent for a spread and for a method
  IExpr Value;                  ///< a `MethodDecl` for methods; the `Var` of a shorthand property
  IExpr Init;                   ///< only for the cover form `name = expression`
  std::string String() const;
};

struct ObjectExpr : NodeOf<NodeKind::ObjectExpr> {
  ArenaVec<Property> List;
  std::string String() const;
};

/// A property key: a literal, or a computed `[expression]` (then `Literal` is empty).
struct PropertyName {
  LiteralExpr Literal;
  IExpr Computed;

  bool IsComputed() const { return static_cast<bool>(Computed); }
  bool IsSet() const { return IsComputed() || Literal.TokenType != ErrorToken; }
  /// Not computed, an identifier name, and exactly `data`.
  bool IsIdent(std::string_view data) const {
    return !IsComputed() && Literal.TokenType == IdentifierToken && Literal.Data == data;
  }
  std::string String() const;
};

struct TemplatePart {
  std::string_view Value; ///< the template token opening the substitution
  IExpr Expr;
  std::string String() const;
};

struct TemplateExpr : NodeOf<NodeKind::TemplateExpr> {
  bool Optional = false;
  OpPrec Prec = OpExpr; ///< `OpMember` or `OpCall`
  IExpr Tag;            ///< absent for an untagged template
  ArenaVec<TemplatePart> List;
  std::string_view Tail;
  std::string String() const;
};

struct GroupExpr : NodeOf<NodeKind::GroupExpr> {
  IExpr X;
  std::string String() const;
};

struct IndexExpr : NodeOf<NodeKind::IndexExpr> {
  bool Optional = false;
  OpPrec Prec = OpExpr;
  IExpr X;
  IExpr Y;
  std::string String() const;
};

/// `X.Y`. Member accesses are among the commonest nodes: the precedence takes 8 bits and the
/// name a `ShortText`, so that both fit beside the kind tag and the node takes 24 bytes.
struct DotExpr : NodeOf<NodeKind::DotExpr> {
  bool Optional = false;
  OpPrec Prec : 8 = OpExpr;
  ShortText Y; ///< an identifier name, or a private name with its "#"
  IExpr X;
  std::string String() const;
};
static_assert(sizeof(DotExpr) == 24);

struct NewTargetExpr : NodeOf<NodeKind::NewTargetExpr> {
  std::string String() const;
};

struct ImportMetaExpr : NodeOf<NodeKind::ImportMetaExpr> {
  std::string String() const;
};

/// A call argument or an element of a parenthesized list; `Rest()` for `...x`.
struct Arg : FlaggedExpr {
  using FlaggedExpr::FlaggedExpr;
  bool Rest() const { return flag(); }
  std::string String() const;
};
static_assert(sizeof(Arg) == 8);

struct Args {
  ArenaVec<Arg> List;
  std::string String() const;
};

struct NewExpr : NodeOf<NodeKind::NewExpr> {
  IExpr X;
  jssyntax::Args *Args = nullptr; ///< only with at least one argument
  std::string String() const;
};

struct CallExpr : NodeOf<NodeKind::CallExpr> {
  bool Optional = false;
  IExpr X;
  jssyntax::Args Args;
  std::string String() const;
};

/// Prefix "+"/"-" are `PosToken`/`NegToken`, "++"/"--" the `Pre`/`Post` kinds.
struct UnaryExpr : NodeOf<NodeKind::UnaryExpr> {
  TokenType Op = ErrorToken;
  IExpr X;
  std::string String() const;
};

struct BinaryExpr : NodeOf<NodeKind::BinaryExpr> {
  TokenType Op = ErrorToken;
  IExpr X;
  IExpr Y;
  std::string String() const;
};

struct CondExpr : NodeOf<NodeKind::CondExpr> {
  IExpr Cond;
  IExpr X;
  IExpr Y;
  std::string String() const;
};

struct YieldExpr : NodeOf<NodeKind::YieldExpr> {
  bool Generator = false; ///< `yield*`
  IExpr X;                ///< absent for a bare `yield`
  std::string String() const;
};

/// A sequence of at least two expressions, flat.
struct CommaExpr : NodeOf<NodeKind::CommaExpr> {
  ArenaVec<IExpr> List;
  std::string String() const;
};

// ---------------------------------------------------------------------------------------------
// Bindings, functions and classes

struct BindingElement {
  IBinding Binding; ///< absent for a hole
  IExpr Default;
  std::string String() const;
};

struct Params {
  ArenaVec<BindingElement> List;
  IBinding Rest;
  std::string String() const;
};

struct BindingArray : NodeOf<NodeKind::BindingArray> {
  ArenaVec<BindingElement> List;
  IBinding Rest;
  std::string String() const;
};

struct BindingObjectItem {
  PropertyName *Key = nullptr;
  BindingElement Value;
  std::string String() const;
};

struct BindingObject : NodeOf<NodeKind::BindingObject> {
  ArenaVec<BindingObjectItem> List;
  Var *Rest = nullptr;
  std::string String() const;
};

struct ArrowFunc : NodeOf<NodeKind::ArrowFunc> {
  bool Async = false;
  jssyntax::Params Params;
  /// The function scope; an expression body is a one-element list holding a `ReturnStmt`.
  BlockStmt Body;
  std::string String() const;
};

/// A function declaration or expression.
struct FuncDecl : NodeOf<NodeKind::FuncDecl> {
  bool Async = false;
  bool Generator = false;
  Var *Name = nullptr; ///< absent for anonymous functions
  jssyntax::Params Params;
  BlockStmt Body;
  std::string String() const;
};

/// A method of a class or object literal.
struct MethodDecl : NodeOf<NodeKind::MethodDecl> {
  bool Static = false;
  bool Async = false;
  bool Generator = false;
  bool Get = false;
  bool Set = false;
  PropertyName Name;
  jssyntax::Params Params;
  BlockStmt Body;
  std::string String() const;
};

struct Field {
  bool Static = false;
  PropertyName Name;
  IExpr Init;
  std::string String() const;
};

/// A static block, a method, or (when neither pointer is set) the field in `Field`.
struct ClassElement {
  /// Its scope is a function scope: a `var` inside belongs to the block alone.
  BlockStmt *StaticBlock = nullptr;
  MethodDecl *Method = nullptr;
  jssyntax::Field Field;
  std::string String() const;
};

/// A class declaration or expression.
struct ClassDecl : NodeOf<NodeKind::ClassDecl> {
  /// A declaration's name belongs to the enclosing scope; an expression's to `Scope` alone.
  Var *Name = nullptr;
  IExpr Extends;
  ArenaVec<ClassElement> List;
  /// The scope of the heritage and the body, where the class's own name is bound: an
  /// expression's name is declared here, so that `class C { static c = new C }` names the
  /// class and not an outer `C`. A declaration's name is the enclosing scope's variable,
  /// which stands for the class inside as well.
  jssyntax::Scope Scope;
  std::string String() const;
};

// ---------------------------------------------------------------------------------------------

/// The result of a parse: the top-level statements and the global scope, whose `Parent` is
/// absent and whose `Func` is itself. Scopes of the tree point at it, so it must not move.
struct AST : BlockStmt {
  /// Some top-level statement is an `import` or `export` declaration: the tree is a module.
  /// (`import.meta`, a dynamic `import()` or a top-level `await` alone do not make one.) Set by
  /// the parser as it reads them, so that nobody walks a long statement list to find out.
  bool HasModuleSyntax = false;
};

} // namespace jssyntax
