// The debugging rendering of the syntax tree: every statement as Stmt(...), declarations as
// Decl(...), bindings as Binding(...), and every compound expression in parentheses, so the
// tree's shape can be read without knowing the grammar. Not JavaScript, and never on the
// minification path.
//
// All renderings append to one output string instead of concatenating the texts of the
// children, so that a deep tree costs linear time. The recursion follows the tree, whose
// depth the parser bounds, except along chains, which the parser lets grow without bound:
// binary operators, member accesses, calls and tagged templates down their left operand,
// conditionals down their last branch and `else if` down the `else`. Those are rendered with a
// loop (see writeChain).

#include <vector>

#include "jssyntax/ast.h"

namespace jssyntax {
namespace {

// Declared first because the renderers and this dispatcher call each other: a renderer hands a
// child of unknown kind to the dispatcher, which picks the overload for the child's real type.
void write(std::string &out, const Node *n);

// A handle renders as whatever node it holds. When get() yields null, the dispatcher appends
// nothing, so callers test a handle only when the text around it depends on the child being there.
template <bool (*M)(NodeKind)> void write(std::string &out, Handle<M> h) {
  write(out, h.get());
}

void write(std::string &out, TokenType tt) {
  out += jssyntax::String(tt);
}

// An ordinary function sees just the overloads declared above it, and some callers come before the
// definitions: the BindingObjectItem overload, for instance, uses the PropertyName one defined
// further down.
void write(std::string &out, const BindingElement &e);
void write(std::string &out, const PropertyName &n);
void write(std::string &out, const Params &p);
void write(std::string &out, const MethodDecl &m);

/// " " + rendering for each statement of `list`.
void writeList(std::string &out, const ArenaVec<IStmt> &list) {
  // The space goes in front of each statement rather than between them, so an empty list adds
  // nothing and the caller writes no separator of its own.
  for (IStmt s : list) {
    out += ' ';
    write(out, s);
  }
}

/// The rendering of a block body: "Stmt({", each statement after a space, " })". A missing
/// body renders as an empty one.
void writeBlock(std::string &out, const BlockStmt *b) {
  // The closing text starts with a space, so an empty body gives "Stmt({ })" and a body holding
  // `a;` gives "Stmt({ Stmt(a) })".
  out += "Stmt({";
  if (b != nullptr) writeList(out, b->List);
  out += " })";
}

/// Whether the text appended since `from` is enclosed in parentheses at both ends.
bool parenthesized(const std::string &out, size_t from) {
  // The size test comes first so that out[from] is not read when nothing was appended. Just the
  // two end characters are compared; whether they belong to the same pair is not checked.
  return out.size() > from && out[from] == '(' && out.back() == ')';
}

/// Whether `n` is a `Var` whose own text is the plain identifier `key` (a shorthand).
bool isShorthandVar(const Node *n, const PropertyName *key) {
  const Var *v = dyn_cast<Var>(n);
  // The comparison uses Data, while the Var renderer writes Name(). Callers drop the key when this
  // returns true, so the text that remains is Name().
  return v != nullptr && key != nullptr && key->IsIdent(v->Data);
}

// With both parts set this gives "a as b", and a namespace import, whose Name is "*", gives "* as
// b". An empty Name leaves the binding alone.
void write(std::string &out, const Alias &a) {
  if (!a.Name.empty()) {
    out += a.Name;
    out += " as ";
  }
  out += a.Binding;
}

/// The brace clause of an import or export: " {", the aliases, " }".
void writeAliasClause(std::string &out, const ArenaVec<Alias> &list) {
  out += " {";
  for (uint32_t i = 0; i < list.size(); i++) {
    if (i > 0) out += " ,";
    // An entry with an empty Binding still gets its comma but no text, so a list of `a` followed
    // by such an entry renders as " { a , }".
    if (!list[i].Binding.empty()) {
      out += ' ';
      write(out, list[i]);
    }
  }
  out += " }";
}

void write(std::string &out, const ImportAttribute &a) {
  out += a.Key;
  out += ": ";
  out += a.Value;
}

/// " with { key: value , … }" when there are attributes.
void writeAttributes(std::string &out, const ArenaVec<ImportAttribute> &list) {
  if (list.empty()) return;
  out += " with {";
  for (uint32_t i = 0; i < list.size(); i++) {
    if (i > 0) out += " ,";
    out += ' ';
    write(out, list[i]);
  }
  out += " }";
}

// The leading space is part of the clause, which is why the switch loop adds no separator and why
// CaseClause::String() also starts with a space. Cond is absent for a clause without a test
// expression, and the statements then follow the token directly.
void write(std::string &out, const CaseClause &c) {
  out += " Clause(";
  write(out, c.TokenType);
  if (c.Cond) {
    out += ' ';
    write(out, c.Cond);
  }
  writeList(out, c.List);
  out += ')';
}

void write(std::string &out, const BindingElement &e) {
  out += "Binding(";
  // An element without a binding, such as a hole in an array pattern, renders as "Binding()". Its
  // default is looked at only when there is a binding.
  if (e.Binding) {
    write(out, e.Binding);
    if (e.Default) {
      out += " = ";
      write(out, e.Default);
    }
  }
  out += ')';
}

void write(std::string &out, const BindingObjectItem &item) {
  out += ' ';
  // The key is left out when it would repeat the variable: `{a}` gives " Binding(a)", while `{a:
  // b}` gives " a: Binding(b)". The leading space belongs to the item, so the loop over the
  // pattern's items writes bare commas.
  if (item.Key != nullptr && !isShorthandVar(item.Value.Binding.get(), item.Key)) {
    write(out, *item.Key);
    out += ": ";
  }
  write(out, item.Value);
}

void write(std::string &out, const Params &p) {
  out += "Params(";
  for (uint32_t i = 0; i < p.List.size(); i++) {
    if (i > 0) out += ", ";
    write(out, p.List[i]);
  }
  // Rest is a bare binding and not a BindingElement, so the "Binding(" wrapper is written by hand
  // here. The comma depends on there being parameters before it: `(a, ...b)` gives
  // "Params(Binding(a), ...Binding(b))" and `(...b)` gives "Params(...Binding(b))".
  if (p.Rest) {
    if (!p.List.empty()) out += ", ";
    out += "...Binding(";
    write(out, p.Rest);
    out += ')';
  }
  out += ')';
}

void write(std::string &out, const PropertyName &n) {
  if (!n.IsComputed()) {
    out += n.Literal.Data;
    return;
  }
  // The brackets take the place of the expression's own outer parentheses.
  out += '[';
  size_t from = out.size();
  write(out, n.Computed);
  if (out.size() > from && out[from] == '(') {
    out.erase(from, 1);
    out.pop_back();
  }
  out += ']';
}

void write(std::string &out, const MethodDecl &m) {
  out += "Method(";
  // Each modifier brings its leading space; the first one's is dropped.
  size_t from = out.size();
  if (m.Static) out += " static";
  if (m.Async) out += " async";
  if (m.Generator) out += " *";
  if (m.Get) out += " get";
  if (m.Set) out += " set";
  out += ' ';
  write(out, m.Name);
  out += ' ';
  write(out, m.Params);
  out += ' ';
  writeBlock(out, &m.Body);
  // The character at `from` is sure to be a space: it comes from the first modifier or, with no
  // modifiers, from the separator before the name. So `static async m(){}` ends up as
  // "Method(static async m Params() Stmt({ }))" and a plain `m(){}` as "Method(m Params() Stmt({
  // }))".
  out.erase(from, 1);
  out += ')';
}

void write(std::string &out, const Field &f) {
  out += "Field(";
  if (f.Static) out += "static ";
  write(out, f.Name);
  if (f.Init) {
    out += " = ";
    write(out, f.Init);
  }
  out += ')';
}

void write(std::string &out, const ClassElement &e) {
  // The order of the tests decides what the element is: a static block first, then a method, and
  // with both pointers null the element is taken to be a field.
  if (e.StaticBlock != nullptr) {
    out += "Static(";
    writeBlock(out, e.StaticBlock);
    out += ')';
  } else if (e.Method != nullptr) {
    write(out, *e.Method);
  } else {
    write(out, e.Field);
  }
}

void write(std::string &out, const Element &e) {
  // A hole in an array literal has no value and renders as nothing; the commas around it come from
  // the ArrayExpr renderer.
  if (!e.Value()) return;
  if (e.Spread()) out += "...";
  write(out, e.Value());
}

void write(std::string &out, const Property &p) {
  if (p.Name != nullptr) {
    // A shorthand `{a}` prints "a" once instead of "a: a". A property without a name prints its
    // value alone, after "..." if it is a spread.
    if (isShorthandVar(p.Value.get(), p.Name)) {
      write(out, p.Value);
    } else {
      write(out, *p.Name);
      out += ": ";
      write(out, p.Value);
    }
  } else {
    if (p.Spread) out += "...";
    write(out, p.Value);
  }
  // The initializer is independent of the branches above, so a shorthand with a default, `{a =
  // 1}`, gives "a = 1".
  if (p.Init) {
    out += " = ";
    write(out, p.Init);
  }
}

void write(std::string &out, const TemplatePart &p) {
  // The text and the expression are joined with nothing in between: this code adds no template
  // delimiters, so whatever delimiters appear in the output come from the stored text.
  out += p.Value;
  write(out, p.Expr);
}

void write(std::string &out, const Arg &a) {
  if (a.Rest()) out += "...";
  write(out, a.Value());
}

void write(std::string &out, const Args &a) {
  out += '(';
  for (uint32_t i = 0; i < a.List.size(); i++) {
    if (i > 0) out += ", ";
    write(out, a.List[i]);
  }
  out += ')';
}

// Statements -----------------------------------------------------------------------------------

void write(std::string &out, const BlockStmt &n) {
  writeBlock(out, &n);
}

void write(std::string &out, const EmptyStmt &) {
  out += "Stmt()";
}

void write(std::string &out, const ExprStmt &n) {
  out += "Stmt";
  // The expression is rendered straight after "Stmt" and inspected afterwards, since only its text
  // shows whether it brought parentheses. `a+b;` yields "(a+b)" and needs nothing more, giving
  // "Stmt(a+b)"; `a;` yields "a" and gets a pair added, giving "Stmt(a)". As a group also writes
  // its own pair, `(a);` and `a;` render alike.
  size_t from = out.size();
  write(out, n.Value);
  // An expression that brings its own parentheses lends them to the statement.
  if (!parenthesized(out, from)) {
    out.insert(from, 1, '(');
    out += ')';
  }
}

// Declared here because the overloads for chain nodes forward to it, while its definition has to
// follow the two helpers it is built from.
void writeChain(std::string &out, const Node *n);

void write(std::string &out, const IfStmt &n) {
  writeChain(out, &n);
}

void write(std::string &out, const DoWhileStmt &n) {
  out += "Stmt(do ";
  write(out, n.Body);
  out += " while ";
  write(out, n.Cond);
  out += ')';
}

void write(std::string &out, const WhileStmt &n) {
  out += "Stmt(while ";
  write(out, n.Cond);
  out += ' ';
  write(out, n.Body);
  out += ')';
}

void write(std::string &out, const ForStmt &n) {
  out += "Stmt(for";
  // The parser's placeholder for a missing initializer is an empty declaration.
  const VarDecl *decl = dyn_cast<VarDecl>(n.Init);
  // An initializer that is no VarDecl is printed, and a VarDecl only if it declares something.
  // Without the List test the placeholder would show up as a Decl(...) with no bindings.
  if (n.Init && (decl == nullptr || !decl->List.empty())) {
    out += ' ';
    write(out, n.Init);
  }
  // Both semicolons are written whether or not their neighbours exist, so that the position of
  // each clause stays readable: `for(;;){}` gives "Stmt(for ; ; Stmt({ }))".
  out += " ;";
  if (n.Cond) {
    out += ' ';
    write(out, n.Cond);
  }
  out += " ;";
  if (n.Post) {
    out += ' ';
    write(out, n.Post);
  }
  out += ' ';
  writeBlock(out, n.Body);
  out += ')';
}

void write(std::string &out, const ForInStmt &n) {
  out += "Stmt(for ";
  write(out, n.Init);
  out += " in ";
  write(out, n.Value);
  out += ' ';
  writeBlock(out, n.Body);
  out += ')';
}

void write(std::string &out, const ForOfStmt &n) {
  out += "Stmt(for";
  if (n.Await) out += " await";
  out += ' ';
  write(out, n.Init);
  out += " of ";
  write(out, n.Value);
  out += ' ';
  writeBlock(out, n.Body);
  out += ')';
}

void write(std::string &out, const SwitchStmt &n) {
  out += "Stmt(switch ";
  write(out, n.Init);
  // No separator is needed here, as each clause begins with its own space.
  for (const CaseClause &c : n.List)
    write(out, c);
  out += ')';
}

void write(std::string &out, const BranchStmt &n) {
  out += "Stmt(";
  write(out, n.Type);
  if (!n.Label.empty()) {
    out += ' ';
    out += n.Label;
  }
  out += ')';
}

void write(std::string &out, const ReturnStmt &n) {
  out += "Stmt(return";
  if (n.Value) {
    out += ' ';
    write(out, n.Value);
  }
  out += ')';
}

void write(std::string &out, const WithStmt &n) {
  out += "Stmt(with ";
  write(out, n.Cond);
  out += ' ';
  write(out, n.Body);
  out += ')';
}

void write(std::string &out, const LabelledStmt &n) {
  out += "Stmt(";
  out += n.Label;
  out += " : ";
  write(out, n.Value);
  out += ')';
}

void write(std::string &out, const ThrowStmt &n) {
  out += "Stmt(throw ";
  write(out, n.Value);
  out += ')';
}

void write(std::string &out, const TryStmt &n) {
  out += "Stmt(try ";
  writeBlock(out, n.Body);
  if (n.Catch != nullptr) {
    out += " catch";
    // A catch without a parameter gets no "Binding(...)" at all, so `try{}catch{}` gives "Stmt(try
    // Stmt({ }) catch Stmt({ }))". As with a rest parameter, the binding is bare and the wrapper
    // is written by hand.
    if (n.Binding) {
      out += " Binding(";
      write(out, n.Binding);
      out += ')';
    }
    out += ' ';
    writeBlock(out, n.Catch);
  }
  if (n.Finally != nullptr) {
    out += " finally ";
    writeBlock(out, n.Finally);
  }
  out += ')';
}

void write(std::string &out, const DebuggerStmt &) {
  out += "Stmt(debugger)";
}

// A null List means there is no clause after the default name, whereas an empty one still prints "
// { }". `import a, * as b` from a module gives "Stmt(import a , * as b from ", then the module
// text and the attributes.
void write(std::string &out, const ImportStmt &n) {
  out += "Stmt(import";
  if (!n.Default.empty()) {
    out += ' ';
    out += n.Default;
    if (n.List != nullptr) out += " ,";
  }
  // A namespace import is stored as a single alias named "*"; it is printed without the braces
  // that other lists get.
  if (n.List != nullptr && n.List->size() == 1 && (*n.List)[0].Name == "*") {
    out += ' ';
    write(out, (*n.List)[0]);
  } else if (n.List != nullptr) {
    writeAliasClause(out, *n.List);
  }
  // An import made only for its side effects has neither names nor a list, so the module follows
  // "import" directly without "from".
  if (!n.Default.empty() || n.List != nullptr) out += " from";
  out += ' ';
  out += n.Module;
  writeAttributes(out, n.Attributes);
  out += ')';
}

void write(std::string &out, const ExportStmt &n) {
  out += "Stmt(export";
  // An exported declaration or default value has no alias list or module to print, so this branch
  // closes the statement itself and returns.
  if (n.Decl) {
    if (n.Default) out += " default";
    out += ' ';
    write(out, n.Decl);
    out += ')';
    return;
  }
  // The star takes two forms: `* as b` has "*" as its Name, while a bare `*` has an empty Name and
  // "*" as its Binding. Both are printed without braces. Unlike in an import, an empty list prints
  // nothing.
  if (n.List != nullptr && n.List->size() == 1 &&
      ((*n.List)[0].Name == "*" || ((*n.List)[0].Name.empty() && (*n.List)[0].Binding == "*"))) {
    out += ' ';
    write(out, (*n.List)[0]);
  } else if (n.List != nullptr && !n.List->empty()) {
    writeAliasClause(out, *n.List);
  }
  if (!n.Module.empty()) {
    out += " from ";
    out += n.Module;
  }
  writeAttributes(out, n.Attributes);
  out += ')';
}

void write(std::string &out, const DirectivePrologueStmt &n) {
  out += "Stmt(";
  out += n.Value;
  out += ')';
}

void write(std::string &out, const Comment &n) {
  out += "Stmt(";
  out += n.Value;
  out += ')';
}

void write(std::string &out, const VarDecl &n) {
  out += "Decl(";
  write(out, n.TokenType);
  // Bindings are separated by a space alone, without commas: `let a = 1, b` gives "Decl(let
  // Binding(a = 1) Binding(b))".
  for (const BindingElement &e : n.List) {
    out += ' ';
    write(out, e);
  }
  out += ')';
}

void write(std::string &out, const FuncDecl &n) {
  out += n.Async ? "Decl(async function" : "Decl(function";
  if (n.Generator) out += '*';
  // The name is null for an anonymous function. It is taken from Data directly and not through the
  // Var renderer, which writes Name(); ClassDecl does the same.
  if (n.Name != nullptr) {
    out += ' ';
    out += n.Name->Data;
  }
  out += ' ';
  write(out, n.Params);
  out += ' ';
  writeBlock(out, &n.Body);
  out += ')';
}

void write(std::string &out, const ClassDecl &n) {
  out += "Decl(class";
  if (n.Name != nullptr) {
    out += ' ';
    out += n.Name->Data;
  }
  if (n.Extends) {
    out += " extends ";
    write(out, n.Extends);
  }
  // Each element brings its own wrapper, Method(...), Field(...) or Static(...), so a space is
  // enough to keep them apart.
  for (const ClassElement &e : n.List) {
    out += ' ';
    write(out, e);
  }
  out += ')';
}

// Expressions ----------------------------------------------------------------------------------

void write(std::string &out, const LiteralExpr &n) {
  out += n.Data;
}

void write(std::string &out, const ArrayExpr &n) {
  out += '[';
  for (uint32_t i = 0; i < n.List.size(); i++) {
    if (i > 0) out += ", ";
    write(out, n.List[i]);
  }
  // A final hole needs one more comma, since the loop writes commas only between elements. `[a,,]`
  // holds `a` and a hole: the loop gives "[a, " and this line makes it "[a, ,]". Without it the
  // text would look like an array of one element.
  if (!n.List.empty() && !n.List.back().Value()) out += ',';
  out += ']';
}

void write(std::string &out, const ObjectExpr &n) {
  out += '{';
  for (uint32_t i = 0; i < n.List.size(); i++) {
    if (i > 0) out += ", ";
    write(out, n.List[i]);
  }
  out += '}';
}

void write(std::string &out, const TemplateExpr &n) {
  // Only a tagged template has a left operand to follow. This test must agree with the one in
  // isChainLink: if a tagged template were not a link there, writeChain would send it back here
  // without end.
  if (n.Tag) return writeChain(out, &n);
  for (const TemplatePart &p : n.List)
    write(out, p);
  out += n.Tail;
}

void write(std::string &out, const GroupExpr &n) {
  // Parentheses from the source are kept in addition to those of the inner expression, so `(a+b)`
  // gives "((a+b))" and can be told apart from `a+b`.
  out += '(';
  write(out, n.X);
  out += ')';
}

void write(std::string &out, const IndexExpr &n) {
  writeChain(out, &n);
}

void write(std::string &out, const DotExpr &n) {
  writeChain(out, &n);
}

void write(std::string &out, const NewTargetExpr &) {
  out += "(new.target)";
}

void write(std::string &out, const ImportMetaExpr &) {
  out += "(import.meta)";
}

void write(std::string &out, const NewExpr &n) {
  out += "(new ";
  write(out, n.X);
  // Args is a pointer so that `new A`, giving "(new A)", differs from `new A()`, giving "(new
  // A())".
  if (n.Args != nullptr) write(out, *n.Args);
  out += ')';
}

void write(std::string &out, const CallExpr &n) {
  writeChain(out, &n);
}

void write(std::string &out, const UnaryExpr &n) {
  out += '(';
  // Postfix increment and decrement have token types of their own, which is what puts the operator
  // after the operand here; the remaining operators are written in front.
  if (n.Op == PostIncrToken || n.Op == PostDecrToken) {
    write(out, n.X);
    write(out, n.Op);
  } else {
    write(out, n.Op);
    // An operator spelled as a word needs a space or it would run into its operand: `typeof x`
    // gives "(typeof x)", but `!x` gives "(!x)".
    if (IsIdentifierName(n.Op)) out += ' ';
    write(out, n.X);
  }
  out += ')';
}

void write(std::string &out, const BinaryExpr &n) {
  writeChain(out, &n);
}

void write(std::string &out, const CondExpr &n) {
  writeChain(out, &n);
}

void write(std::string &out, const YieldExpr &n) {
  if (!n.X) {
    out += "(yield)";
    return;
  }
  // Generator marks the delegating form `yield*`. It matters only with an operand, as a yield
  // without one has already returned.
  out += n.Generator ? "(yield* " : "(yield ";
  write(out, n.X);
  out += ')';
}

void write(std::string &out, const ArrowFunc &n) {
  out += '(';
  if (n.Async) out += "async ";
  write(out, n.Params);
  out += " => ";
  writeBlock(out, &n.Body);
  out += ')';
}

void write(std::string &out, const CommaExpr &n) {
  out += '(';
  for (uint32_t i = 0; i < n.List.size(); i++) {
    // The comma has no space after it, unlike in arrays and argument lists: `a, b` gives "(a,b)".
    if (i > 0) out += ',';
    write(out, n.List[i]);
  }
  out += ')';
}

// Bindings -------------------------------------------------------------------------------------

void write(std::string &out, const Var &n) {
  out += n.Name();
}

void write(std::string &out, const BindingArray &n) {
  out += '[';
  for (uint32_t i = 0; i < n.List.size(); i++) {
    if (i > 0) out += ',';
    // Here the space precedes the element and the comma stands bare, so `[a, b]` gives "[
    // Binding(a), Binding(b) ]".
    out += ' ';
    write(out, n.List[i]);
  }
  // The two cases exclude each other: before a rest element the separating comma already closes
  // off a preceding hole. Without a rest, `[a,,]` gives "[ Binding(a), Binding(), ]", where the
  // last comma marks the hole.
  if (n.Rest) {
    if (!n.List.empty()) out += ',';
    out += " ...Binding(";
    write(out, n.Rest);
    out += ')';
  } else if (!n.List.empty() && !n.List.back().Binding) {
    out += ','; // a trailing hole
  }
  out += " ]";
}

void write(std::string &out, const BindingObject &n) {
  out += '{';
  for (uint32_t i = 0; i < n.List.size(); i++) {
    if (i > 0) out += ',';
    write(out, n.List[i]);
  }
  // Rest is a plain variable in an object pattern, so its Data is written directly. `{a, ...r}`
  // gives "{ Binding(a), ...Binding(r) }".
  if (n.Rest != nullptr) {
    if (!n.List.empty()) out += ',';
    out += " ...Binding(";
    out += n.Rest->Data;
    out += ')';
  }
  out += " }";
}

// Chains -----------------------------------------------------------------------------------------

/// Whether `n` is a link of a chain: a node that writeChain renders with a loop.
bool isChainLink(const Node *n) {
  // `n` must not be null. This list has to match the kinds whose write overload forwards to
  // writeChain: one that forwards but is missing here would recurse forever, and one listed here
  // without a case in writeBeforeLink would lose its operand.
  switch (n->Kind) {
  case NodeKind::IfStmt:
  case NodeKind::IndexExpr:
  case NodeKind::DotExpr:
  case NodeKind::CallExpr:
  case NodeKind::BinaryExpr:
  case NodeKind::CondExpr:
    return true;
  case NodeKind::TemplateExpr:
    // Without a tag the template has no operand to descend into and counts as the end of a chain.
    return static_cast<bool>(static_cast<const TemplateExpr *>(n)->Tag);
  default:
    return false;
  }
}

/// Renders what comes before the next link of the chain `n`, and returns that link (which may
/// be absent or no chain link at all).
const Node *writeBeforeLink(std::string &out, const Node *n) {
  switch (n->Kind) {
  case NodeKind::IfStmt: {
    auto *s = static_cast<const IfStmt *>(n);
    out += "Stmt(if ";
    write(out, s->Cond);
    out += ' ';
    write(out, s->Body);
    // The keyword is written only if a branch follows. For `if(a) b;` the returned link is null,
    // the descent stops, and the closing parenthesis from writeAfterLink completes "Stmt(if a
    // Stmt(b))".
    if (s->Else) out += " else ";
    return s->Else.get();
  }
  case NodeKind::CondExpr: {
    auto *c = static_cast<const CondExpr *>(n);
    out += '(';
    // The condition and the middle branch are rendered here by ordinary recursion; only the last
    // branch is handed back, so only nesting on that side is flattened by the loop.
    write(out, c->Cond);
    out += " ? ";
    write(out, c->X);
    out += " : ";
    return c->Y.get();
  }
  case NodeKind::TemplateExpr:
    // A tagged template opens no parenthesis, and its case in writeAfterLink closes none. For the
    // other kinds the two functions must stay paired in the same way, one closing what the other
    // opened.
    return static_cast<const TemplateExpr *>(n)->Tag.get();
  case NodeKind::IndexExpr:
    out += '(';
    return static_cast<const IndexExpr *>(n)->X.get();
  case NodeKind::DotExpr:
    out += '(';
    return static_cast<const DotExpr *>(n)->X.get();
  case NodeKind::CallExpr:
    out += '(';
    return static_cast<const CallExpr *>(n)->X.get();
  case NodeKind::BinaryExpr:
    out += '(';
    return static_cast<const BinaryExpr *>(n)->X.get();
  default:
    return nullptr;
  }
}

/// Renders what comes after the next link of the chain `n`.
void writeAfterLink(std::string &out, const Node *n) {
  switch (n->Kind) {
  case NodeKind::TemplateExpr: {
    auto *t = static_cast<const TemplateExpr *>(n);
    if (t->Optional) out += "?.";
    for (const TemplatePart &p : t->List)
      write(out, p);
    out += t->Tail;
    return;
  }
  case NodeKind::IndexExpr: {
    auto *e = static_cast<const IndexExpr *>(n);
    // The first bracket closes the index and the parenthesis closes the one opened in
    // writeBeforeLink: `a[b]` gives "(a[b])" and `a?.[b]` gives "(a?.[b])".
    out += e->Optional ? "?.[" : "[";
    write(out, e->Y);
    out += "])";
    return;
  }
  case NodeKind::DotExpr: {
    auto *e = static_cast<const DotExpr *>(n);
    out += e->Optional ? "?." : ".";
    out += e->Y;
    out += ')';
    return;
  }
  case NodeKind::CallExpr: {
    auto *e = static_cast<const CallExpr *>(n);
    if (e->Optional) out += "?.";
    write(out, e->Args);
    out += ')';
    return;
  }
  case NodeKind::BinaryExpr: {
    auto *e = static_cast<const BinaryExpr *>(n);
    // Operators that are words are set off by spaces, as in "(a in b)"; symbols are not, as in
    // "(a+b)".
    if (IsIdentifierName(e->Op)) {
      out += ' ';
      write(out, e->Op);
      out += ' ';
    } else {
      write(out, e->Op);
    }
    write(out, e->Y);
    out += ')';
    return;
  }
  // IfStmt and CondExpr end up here: their last part is the link itself, so just the parenthesis
  // remains to be closed.
  default:
    out += ')';
    return;
  }
}

/// Renders the chain that starts at the link `n`: down the links, what each writes before the
/// next, then the end of the chain, then back up what each writes after it.
void writeChain(std::string &out, const Node *n) {
  // The pending links live in this vector rather than on the call stack, so a long chain costs
  // heap memory instead of recursion depth. Links of different kinds share one chain: `a.b(c)+d`
  // pushes the binary, the call and the member access, writing "(((" on the way down.
  std::vector<const Node *> links;
  while (n != nullptr && isChainLink(n)) {
    links.push_back(n);
    n = writeBeforeLink(out, n);
  }
  // By now `n` is null or no link, so the dispatcher cannot lead back here with the same node. In
  // the example this writes "a".
  write(out, n);
  // The innermost link is finished first, in the reverse of the order they were opened. The
  // example appends ".b)", then "(c))", then "+d)", giving "(((a.b)(c))+d)". The decrement inside
  // the condition lets the unsigned index reach zero without wrapping around.
  for (size_t k = links.size(); k-- > 0;)
    writeAfterLink(out, links[k]);
}

/// Dispatches on the kind tag; an absent node renders as nothing.
void write(std::string &out, const Node *n) {
  if (n == nullptr) return;
  switch (n->Kind) {
// Each case casts to the type the tag names, so the cast is valid only if Kind matches the real
// type of the node. The static type of the result then selects the write overload. A new node kind
// needs an overload and a line in this list; with no matching case nothing is rendered.
#define JSSYNTAX_RENDER(T)                                                                         \
  case NodeKind::T:                                                                                \
    return write(out, *static_cast<const T *>(n));
    JSSYNTAX_RENDER(BlockStmt)
    JSSYNTAX_RENDER(EmptyStmt)
    JSSYNTAX_RENDER(ExprStmt)
    JSSYNTAX_RENDER(IfStmt)
    JSSYNTAX_RENDER(DoWhileStmt)
    JSSYNTAX_RENDER(WhileStmt)
    JSSYNTAX_RENDER(ForStmt)
    JSSYNTAX_RENDER(ForInStmt)
    JSSYNTAX_RENDER(ForOfStmt)
    JSSYNTAX_RENDER(SwitchStmt)
    JSSYNTAX_RENDER(BranchStmt)
    JSSYNTAX_RENDER(ReturnStmt)
    JSSYNTAX_RENDER(WithStmt)
    JSSYNTAX_RENDER(LabelledStmt)
    JSSYNTAX_RENDER(ThrowStmt)
    JSSYNTAX_RENDER(TryStmt)
    JSSYNTAX_RENDER(DebuggerStmt)
    JSSYNTAX_RENDER(ImportStmt)
    JSSYNTAX_RENDER(ExportStmt)
    JSSYNTAX_RENDER(DirectivePrologueStmt)
    JSSYNTAX_RENDER(Comment)
    JSSYNTAX_RENDER(VarDecl)
    JSSYNTAX_RENDER(FuncDecl)
    JSSYNTAX_RENDER(ClassDecl)
    JSSYNTAX_RENDER(MethodDecl)
    JSSYNTAX_RENDER(LiteralExpr)
    JSSYNTAX_RENDER(ArrayExpr)
    JSSYNTAX_RENDER(ObjectExpr)
    JSSYNTAX_RENDER(TemplateExpr)
    JSSYNTAX_RENDER(GroupExpr)
    JSSYNTAX_RENDER(IndexExpr)
    JSSYNTAX_RENDER(DotExpr)
    JSSYNTAX_RENDER(NewTargetExpr)
    JSSYNTAX_RENDER(ImportMetaExpr)
    JSSYNTAX_RENDER(NewExpr)
    JSSYNTAX_RENDER(CallExpr)
    JSSYNTAX_RENDER(UnaryExpr)
    JSSYNTAX_RENDER(BinaryExpr)
    JSSYNTAX_RENDER(CondExpr)
    JSSYNTAX_RENDER(YieldExpr)
    JSSYNTAX_RENDER(ArrowFunc)
    JSSYNTAX_RENDER(CommaExpr)
    JSSYNTAX_RENDER(Var)
    JSSYNTAX_RENDER(BindingArray)
    JSSYNTAX_RENDER(BindingObject)
#undef JSSYNTAX_RENDER
  }
}

// Serves nodes, parts that are not nodes, and node pointers alike: overload resolution on `T`
// selects the matching write.
template <class T> std::string render(const T &n) {
  std::string out;
  write(out, n);
  return out;
}

} // namespace

// Passes the stored pointer to the dispatcher, so a handle without a node gives an empty string.
template <bool (*M)(NodeKind)> std::string Handle<M>::String() const {
  return render(n_);
}
// The member template is defined in this source file, where other translation units cannot
// instantiate it, so the three handle types are instantiated explicitly.
template std::string IStmt::String() const;
template std::string IExpr::String() const;
template std::string IBinding::String() const;

// Defines String() for one type by way of render. Parts such as Alias, CaseClause and Args appear
// in this list but not in the dispatcher, because their owners render them by their static type
// and not through a Node pointer.
#define JSSYNTAX_STRING(T)                                                                         \
  std::string T::String() const {                                                                  \
    return render(*this);                                                                          \
  }
JSSYNTAX_STRING(BlockStmt)
JSSYNTAX_STRING(EmptyStmt)
JSSYNTAX_STRING(ExprStmt)
JSSYNTAX_STRING(IfStmt)
JSSYNTAX_STRING(DoWhileStmt)
JSSYNTAX_STRING(WhileStmt)
JSSYNTAX_STRING(ForStmt)
JSSYNTAX_STRING(ForInStmt)
JSSYNTAX_STRING(ForOfStmt)
JSSYNTAX_STRING(CaseClause)
JSSYNTAX_STRING(SwitchStmt)
JSSYNTAX_STRING(BranchStmt)
JSSYNTAX_STRING(ReturnStmt)
JSSYNTAX_STRING(WithStmt)
JSSYNTAX_STRING(LabelledStmt)
JSSYNTAX_STRING(ThrowStmt)
JSSYNTAX_STRING(TryStmt)
JSSYNTAX_STRING(DebuggerStmt)
JSSYNTAX_STRING(Alias)
JSSYNTAX_STRING(ImportAttribute)
JSSYNTAX_STRING(ImportStmt)
JSSYNTAX_STRING(ExportStmt)
JSSYNTAX_STRING(DirectivePrologueStmt)
JSSYNTAX_STRING(Comment)
JSSYNTAX_STRING(VarDecl)
JSSYNTAX_STRING(LiteralExpr)
JSSYNTAX_STRING(Element)
JSSYNTAX_STRING(ArrayExpr)
JSSYNTAX_STRING(Property)
JSSYNTAX_STRING(ObjectExpr)
JSSYNTAX_STRING(PropertyName)
JSSYNTAX_STRING(TemplatePart)
JSSYNTAX_STRING(TemplateExpr)
JSSYNTAX_STRING(GroupExpr)
JSSYNTAX_STRING(IndexExpr)
JSSYNTAX_STRING(DotExpr)
JSSYNTAX_STRING(NewTargetExpr)
JSSYNTAX_STRING(ImportMetaExpr)
JSSYNTAX_STRING(Arg)
JSSYNTAX_STRING(Args)
JSSYNTAX_STRING(NewExpr)
JSSYNTAX_STRING(CallExpr)
JSSYNTAX_STRING(UnaryExpr)
JSSYNTAX_STRING(BinaryExpr)
JSSYNTAX_STRING(CondExpr)
JSSYNTAX_STRING(YieldExpr)
JSSYNTAX_STRING(CommaExpr)
JSSYNTAX_STRING(BindingElement)
JSSYNTAX_STRING(Params)
JSSYNTAX_STRING(BindingArray)
JSSYNTAX_STRING(BindingObjectItem)
JSSYNTAX_STRING(BindingObject)
JSSYNTAX_STRING(ArrowFunc)
JSSYNTAX_STRING(FuncDecl)
JSSYNTAX_STRING(MethodDecl)
JSSYNTAX_STRING(Field)
JSSYNTAX_STRING(ClassElement)
JSSYNTAX_STRING(ClassDecl)
#undef JSSYNTAX_STRING

} // namespace jssyntax
