// Statement emission: every statement kind, blocks and loop bodies, and the module
// declarations. Each nested statement list is handed to `prepareBody` just before its text is
// written.
//
// The writers recurse along the tree, whose depth the parser bounds. Each statement kind has
// its own out-of-line writer so that the frame of the dispatching `minifyStmt`, which every
// level of nesting passes through, stays small.

#include "jsminifier/expr_rewrites.h"
#include "jsminifier/literals.h"
#include "jsminifier/state.h"

namespace jsminifier {

using namespace jssyntax;

namespace {

// Whether writing `i` would put no statement into the output: then a body position needs a
// ";" of its own, or the statement after it would become the body.
bool writesNothing(IStmt i) {
  if (!i) return true;
  switch (i.kind()) {
  case NodeKind::EmptyStmt:
  case NodeKind::Comment:
    return true;
  case NodeKind::ExprStmt:
    return !cast<ExprStmt>(i)->Value;
  case NodeKind::VarDecl: {
    // A keyword-less declaration writes only its assignments.
    auto *d = cast<VarDecl>(i);
    return d->List.empty() || (d->TokenType == ErrorToken && !jsMinifier::hasDefines(d));
  }
  case NodeKind::IfStmt: {
    // Written as its condition alone when both branches are empty, or as nothing at all when
    // the condition is a literal too.
    auto *s = cast<IfStmt>(i);
    return jsMinifier::isEmptyStmt(s->Body) && jsMinifier::isEmptyStmt(s->Else) &&
           (!s->Cond || isa<LiteralExpr>(s->Cond));
  }
  default:
    return false;
  }
}

// Whether `i` is the variable `let`: an expression may not begin with it where a declaration
// could begin.
bool isLetVar(IExpr i) {
  auto *v = dyn_cast<Var>(i);
  return v != nullptr && v->Name() == letBytes;
}

// Whether `i` is the variable `async`, in groups or not: `for (async of` reads as the start of
// an arrow function.
bool isAsyncVar(IExpr i) {
  while (isa<GroupExpr>(i))
    i = cast<GroupExpr>(i)->X;
  auto *v = dyn_cast<Var>(i);
  return v != nullptr && v->Name() == asyncBytes;
}

// Writes a statement in a body position (a branch of `if`, a loop or label body): a statement
// that would write nothing is written as ";". `elseFollows` as for `minifyStmt`.
void minifyBodyStmt(jsMinifier &m, IStmt i, bool elseFollows) {
  if (writesNothing(i)) {
    m.minifyStmt(i); // a comment keeps its text; the ";" after it is the body
    return m.writeEmptyStmt();
  }
  m.minifyStmt(i, elseFollows);
}

// Writes a statement that is a string literal which would read "use strict" once shortened.
// Every such directive of the source is a directive node, so this statement is none: it is in
// parentheses, escaped, or it stood after another statement (`;'use strict'`). Wherever it
// lands, even at the start of a body whose statements before it write nothing, it must not
// switch on strict mode: it is written in parentheses, or as the source has it when escapes
// keep its text from reading "use strict". Returns whether it was such a statement.
bool minifyStrictLookalike(jsMinifier &m, IExpr value) {
  bool grouped = false;
  while (isa<GroupExpr>(value)) {
    value = cast<GroupExpr>(value)->X;
    grouped = true;
  }
  auto *lit = dyn_cast<LiteralExpr>(value);
  if (lit == nullptr || lit->TokenType != StringToken) return false;
  if (lit->Data.substr(1, lit->Data.size() - 2) == "use strict") grouped = true;
  m.scratch().assign(lit->Data);
  std::string_view text = minifyString(m.scratch(), m.o.minVersion(2015));
  if (text.size() != 12 || text.substr(1, 10) != "use strict") return false;
  if (grouped) {
    m.write(openParenBytes);
    m.write(text);
    m.write(closeParenBytes);
  } else {
    m.write(lit->Data);
  }
  return true;
}

[[gnu::noinline]] void minifyExprStmt(jsMinifier &m, ExprStmt *s) {
  if (minifyStrictLookalike(m, s->Value)) return m.requireSemicolon();
  m.expect(expectExprStmt);
  m.minifyExpr(s->Value, OpExpr);
  m.expect(expectAny);
  if (m.groupedStmt) {
    m.write(closeParenBytes);
    m.groupedStmt = false;
  }
  m.requireSemicolon();
}

// Writes the `if` statement `s` and the `else if` chain after it, with a loop: the chain may
// be as long as the input. `elseFollows` as for `minifyStmt`.
[[gnu::noinline]] void minifyIfStmt(jsMinifier &m, IfStmt *s, bool elseFollows) {
  for (;;) {
    bool hasBody = !jsMinifier::isEmptyStmt(s->Body);
    bool hasElse = !jsMinifier::isEmptyStmt(s->Else);
    if (!hasBody && !hasElse) {
      // The statement-list optimizer turns such an `if` into its condition, or drops it when
      // the condition has no effect. Where it did not run, the condition is kept as a
      // statement: it may call a function or throw.
      if (s->Cond && !isa<LiteralExpr>(s->Cond)) {
        ExprStmt stmt;
        stmt.Value = s->Cond;
        minifyExprStmt(m, &stmt);
      }
      return;
    }
    // An `else` after this `if`, which has none, would be taken for its own: braces keep it
    // out.
    bool braces = !hasElse && elseFollows;
    if (braces) m.openBlock();
    m.write(ifOpenBytes);
    m.minifyExpr(s->Cond, OpExpr);
    m.write(closeParenBytes);
    if (!hasBody)
      m.requireSemicolon(); // `if(a);else b()` keeps its empty body
    else
      minifyBodyStmt(m, s->Body, hasElse);
    if (!hasElse) {
      if (braces) m.closeBlock();
      return;
    }
    m.writeSemicolon();
    m.write(elseBytes);
    m.writeSpaceBeforeIdent();
    auto *next = dyn_cast<IfStmt>(s->Else);
    if (next == nullptr || writesNothing(next)) return minifyBodyStmt(m, s->Else, elseFollows);
    s = next;
  }
}

// Writes the expression that starts a `for` head, in parentheses where its first word would
// read as a declaration (`let`) or make `for (async of` ambiguous.
void minifyForInit(jsMinifier &m, IExpr init, bool isForOf) {
  if (isLetVar(jsMinifier::leftmostExpr(init)) || (isForOf && isAsyncVar(init))) {
    m.inFor = false;
    m.write(openParenBytes);
    m.minifyExpr(init, OpExpr);
    m.write(closeParenBytes);
    return;
  }
  m.minifyExpr(init, OpLHS);
}

[[gnu::noinline]] void minifyForStmt(jsMinifier &m, ForStmt *s, bool elseFollows) {
  m.prepareBody(*s->Body, iterationBlock);
  lexbase::SaveAndRestore inHead(m.inFor, true);
  m.write(forOpenBytes);
  if (auto *decl = dyn_cast<VarDecl>(s->Init))
    m.minifyVarDecl(decl, true);
  else
    minifyForInit(m, s->Init, false);
  m.inFor = false;
  m.write(semicolonBytes);
  m.minifyExpr(s->Cond, OpExpr);
  m.write(semicolonBytes);
  m.minifyExpr(s->Post, OpExpr);
  m.write(closeParenBytes);
  m.minifyBlockAsStmt(s->Body, elseFollows);
}

// For-in and for-of loops share everything but the keyword and the level of the value.
void minifyForInOf(jsMinifier &m, IExpr init, IExpr value, BlockStmt *body, bool isOf, bool await,
                   bool elseFollows) {
  m.prepareBody(*body, iterationBlock);
  lexbase::SaveAndRestore inHead(m.inFor, true);
  m.write(await ? forAwaitOpenBytes : forOpenBytes);
  if (auto *decl = dyn_cast<VarDecl>(init))
    m.minifyVarDecl(decl, false);
  else
    minifyForInit(m, init, isOf);
  m.inFor = false;
  m.writeSpaceAfterIdent();
  m.write(isOf ? ofBytes : inBytes);
  m.writeSpaceBeforeIdent();
  m.minifyExpr(value, isOf ? OpAssign : OpExpr);
  m.write(closeParenBytes);
  m.minifyBlockAsStmt(body, elseFollows);
}

[[gnu::noinline]] void minifySwitchStmt(jsMinifier &m, SwitchStmt *s) {
  m.write(switchOpenBytes);
  m.minifyExpr(s->Init, OpExpr);
  m.write(closeParenBytes);
  m.openBlock();
  m.prepareBody(*s);
  for (CaseClause &c : s->List) {
    m.writeSemicolon();
    m.write(c.Bytes());
    if (c.Cond) {
      m.writeSpaceBeforeIdent();
      m.minifyExpr(c.Cond, OpExpr);
    }
    m.write(colonBytes);
    for (IStmt stmt : c.List) {
      m.writeSemicolon();
      m.minifyStmt(stmt);
    }
  }
  m.closeBlock();
}

[[gnu::noinline]] void minifyTryStmt(jsMinifier &m, TryStmt *s) {
  m.write(tryBytes);
  m.prepareBody(*s->Body, defaultBlock);
  m.minifyBlockStmt(s->Body);
  if (BlockStmt *c = s->Catch) {
    m.write(catchBytes);
    m.prepareBody(*c, defaultBlock, &s->Binding);
    if (s->Binding) {
      m.write(openParenBytes);
      m.minifyBinding(s->Binding);
      m.write(closeParenBytes);
    }
    m.minifyBlockStmt(c);
  }
  if (BlockStmt *f = s->Finally) {
    m.write(finallyBytes);
    m.prepareBody(*f, defaultBlock);
    m.minifyBlockStmt(f);
  }
}

// Writes a string literal of an import or export (a module, or a name that is no identifier)
// in its shortest quotes; a template literal is not allowed there.
void writeModuleString(jsMinifier &m, std::string_view s) {
  m.scratch().assign(s);
  m.write(minifyString(m.scratch(), false));
}

// Writes the module specifier and, when there are any, its attributes: `"m"with{type:"json"}`.
// A quoted key that is a plain name goes bare.
void writeModuleSource(jsMinifier &m, std::string_view module,
                       const ArenaVec<ImportAttribute> &attributes) {
  writeModuleString(m, module);
  if (attributes.empty()) return;
  m.write(withBytes);
  m.write(openBraceBytes);
  bool first = true;
  for (const ImportAttribute &a : attributes) {
    if (!first) m.write(commaBytes);
    first = false;
    std::string_view key = a.Key;
    bool quoted = key[0] == '"' || key[0] == '\'';
    if (quoted && AsIdentifierName(key.substr(1, key.size() - 2))) {
      m.write(key.substr(1, key.size() - 2));
    } else if (quoted) {
      writeModuleString(m, key);
    } else {
      m.write(key);
    }
    m.write(colonBytes);
    writeModuleString(m, a.Value);
  }
  m.write(closeBraceBytes);
}

// The alias as it is written: the local side carries the variable's current name, and a pair
// whose two sides agree is one name. In an import the local name is the second (`a as e`), in
// an export the first (`e as a`).
Alias written(const Alias &alias, bool isImport) {
  if (alias.Local == nullptr) return alias;
  std::string_view local = alias.Local->Name();
  Alias a;
  if (isImport) {
    std::string_view outside = alias.Name.empty() ? alias.Binding : alias.Name;
    a.Name = outside == local ? std::string_view() : outside;
    a.Binding = local;
  } else {
    a.Name = alias.Binding == local ? std::string_view() : local;
    a.Binding = alias.Binding;
  }
  return a;
}

// Writes the names of an import or export: a lone `*` or `* as name` bare, any other list in
// braces, without the empty entry a trailing comma leaves. An empty list is written too:
// `export{}` and `export{}from"m"` are what is valid.
void writeNameList(jsMinifier &m, const ArenaVec<Alias> *list, bool isImport) {
  if (list != nullptr && list->size() == 1) {
    const Alias a = written((*list)[0], isImport);
    if (a.Name == starBytes || (a.Name.empty() && a.Binding == starBytes)) {
      m.writeSpaceBeforeIdent();
      m.minifyAlias(a);
      if (!a.Name.empty()) m.writeSpaceBeforeIdent(); // `* as name` ends in a name
      return;
    }
  }
  m.write(openBraceBytes);
  bool first = true;
  if (list != nullptr) {
    for (const Alias &a : *list) {
      if (a.Name.empty() && a.Binding.empty()) continue;
      if (!first) m.write(commaBytes);
      first = false;
      m.minifyAlias(written(a, isImport));
    }
  }
  m.write(closeBraceBytes);
}

bool hasAliases(const ArenaVec<Alias> *list) {
  if (list == nullptr) return false;
  for (const Alias &a : *list)
    if (!a.Name.empty() || !a.Binding.empty()) return true;
  return false;
}

[[gnu::noinline]] void minifyImportStmt(jsMinifier &m, ImportStmt *s) {
  m.write(importBytes);
  // `import {} from "m"` still loads and runs the module: it is written `import"m"`.
  bool list = hasAliases(s->List);
  if (!s->Default.empty()) {
    m.write(spaceBytes);
    m.write(s->DefaultVar != nullptr ? s->DefaultVar->Name() : s->Default);
    m.write(list ? commaBytes : spaceBytes);
  }
  if (list) writeNameList(m, s->List, true);
  if (!s->Default.empty() || list) m.write(fromBytes);
  writeModuleSource(m, s->Module, s->Attributes);
  m.requireSemicolon();
}

[[gnu::noinline]] void minifyExportStmt(jsMinifier &m, ExportStmt *s) {
  m.write(exportBytes);
  if (s->Decl && s->Default) {
    m.write(spaceDefaultBytes);
    m.writeSpaceBeforeIdent();
    bool isDecl = isa<FuncDecl>(s->Decl) || isa<ClassDecl>(s->Decl);
    IExpr first = jsMinifier::leftmostExpr(s->Decl);
    if (!isDecl && (isa<FuncDecl>(first) || isa<ClassDecl>(first))) {
      // `export default function` and `export default class` would begin a declaration.
      lexbase::SaveAndRestore inFor(m.inFor, false);
      m.write(openParenBytes);
      m.minifyExpr(s->Decl, OpExpr);
      m.write(closeParenBytes);
    } else {
      m.minifyExpr(s->Decl, OpAssign);
    }
    if (!isDecl) m.requireSemicolon();
    return;
  }
  if (s->Decl) {
    m.writeSpaceBeforeIdent();
    m.minifyStmt(IStmt::FromNode(s->Decl.get()));
    return;
  }
  writeNameList(m, s->List, false);
  if (!s->Module.empty()) {
    m.write(fromBytes);
    writeModuleSource(m, s->Module, s->Attributes);
  }
  m.requireSemicolon();
}

[[gnu::noinline]] void minifyComment(jsMinifier &m, Comment *c) {
  m.write(c->Value);
  // A line comment, and the "#!" line, end at a line break.
  if ((c->Value.size() > 1 && c->Value[1] == '/') || c->Value.substr(0, 2) == "#!")
    m.write(newlineBytes);
}

} // namespace

void jsMinifier::minifyStmt(IStmt i, bool elseFollows) {
  if (!i) return;
  switch (i.kind()) {
  case NodeKind::ExprStmt:
    return minifyExprStmt(*this, cast<ExprStmt>(i));
  case NodeKind::VarDecl: {
    auto *decl = cast<VarDecl>(i);
    if (decl->List.empty()) return; // its names went to another declaration
    if (decl->TokenType == ErrorToken) {
      // Its keyword was hoisted away: the assignments stand as an expression statement, and
      // without any there is nothing to write.
      if (!hasDefines(decl)) return;
      ExprStmt stmt;
      stmt.Value = decl;
      return minifyExprStmt(*this, &stmt);
    }
    minifyVarDecl(decl, false);
    return requireSemicolon();
  }
  case NodeKind::IfStmt:
    return minifyIfStmt(*this, cast<IfStmt>(i), elseFollows);
  case NodeKind::BlockStmt: {
    // A plain block or an `if` branch, which keeps its braces.
    auto *b = cast<BlockStmt>(i);
    prepareBlock(*b);
    return minifyBlockStmt(b);
  }
  case NodeKind::ReturnStmt: {
    // Returning `undefined` is what a bare `return` does. The value stays in the tree until
    // here: the optimizer joins returns with values into conditionals.
    IExpr value = cast<ReturnStmt>(i)->Value;
    write(returnBytes);
    writeSpaceBeforeIdent();
    if (!isUndefined(value)) minifyExpr(value, OpExpr);
    return requireSemicolon();
  }
  case NodeKind::LabelledStmt: {
    auto *s = cast<LabelledStmt>(i);
    write(enterLabel(s->Label));
    write(colonBytes);
    minifyStmtOrBlock(s->Value, defaultBlock, elseFollows);
    return exitLabel();
  }
  case NodeKind::BranchStmt: {
    auto *s = cast<BranchStmt>(i);
    write(Bytes(s->Type));
    if (!s->Label.empty()) {
      write(spaceBytes);
      write(labelName(s->Label));
    }
    return requireSemicolon();
  }
  case NodeKind::WithStmt: {
    auto *s = cast<WithStmt>(i);
    write(withOpenBytes);
    minifyExpr(s->Cond, OpExpr);
    write(closeParenBytes);
    return minifyStmtOrBlock(s->Body, defaultBlock, elseFollows);
  }
  case NodeKind::DoWhileStmt: {
    auto *s = cast<DoWhileStmt>(i);
    write(doBytes);
    writeSpaceBeforeIdent();
    minifyStmtOrBlock(s->Body, iterationBlock);
    writeSemicolon();
    write(whileOpenBytes);
    minifyExpr(s->Cond, OpExpr);
    write(closeParenBytes);
    return; // a `do` loop needs no ";" after its ")"
  }
  case NodeKind::WhileStmt: {
    auto *s = cast<WhileStmt>(i);
    write(whileOpenBytes);
    minifyExpr(s->Cond, OpExpr);
    write(closeParenBytes);
    return minifyStmtOrBlock(s->Body, iterationBlock, elseFollows);
  }
  case NodeKind::ForStmt:
    return minifyForStmt(*this, cast<ForStmt>(i), elseFollows);
  case NodeKind::ForInStmt: {
    auto *s = cast<ForInStmt>(i);
    return minifyForInOf(*this, s->Init, s->Value, s->Body, false, false, elseFollows);
  }
  case NodeKind::ForOfStmt: {
    auto *s = cast<ForOfStmt>(i);
    return minifyForInOf(*this, s->Init, s->Value, s->Body, true, s->Await, elseFollows);
  }
  case NodeKind::SwitchStmt:
    return minifySwitchStmt(*this, cast<SwitchStmt>(i));
  case NodeKind::ThrowStmt:
    write(throwBytes);
    writeSpaceBeforeIdent();
    minifyExpr(cast<ThrowStmt>(i)->Value, OpExpr);
    return requireSemicolon();
  case NodeKind::TryStmt:
    return minifyTryStmt(*this, cast<TryStmt>(i));
  case NodeKind::DebuggerStmt:
    write(debuggerBytes);
    return requireSemicolon();
  case NodeKind::EmptyStmt:
    return;
  case NodeKind::FuncDecl:
    return minifyFuncDecl(cast<FuncDecl>(i), false);
  case NodeKind::ClassDecl:
    return minifyClassDecl(cast<ClassDecl>(i));
  case NodeKind::ImportStmt:
    return minifyImportStmt(*this, cast<ImportStmt>(i));
  case NodeKind::ExportStmt:
    return minifyExportStmt(*this, cast<ExportStmt>(i));
  case NodeKind::DirectivePrologueStmt:
    // The parser keeps only "use strict" in either quote: always written in double quotes.
    write("\"use strict\"");
    return requireSemicolon();
  case NodeKind::Comment:
    return minifyComment(*this, cast<Comment>(i));
  // Expressions and bindings only: a statement handle never holds them.
  case NodeKind::MethodDecl:
  case NodeKind::LiteralExpr:
  case NodeKind::ArrayExpr:
  case NodeKind::ObjectExpr:
  case NodeKind::TemplateExpr:
  case NodeKind::GroupExpr:
  case NodeKind::IndexExpr:
  case NodeKind::DotExpr:
  case NodeKind::NewTargetExpr:
  case NodeKind::ImportMetaExpr:
  case NodeKind::NewExpr:
  case NodeKind::CallExpr:
  case NodeKind::UnaryExpr:
  case NodeKind::BinaryExpr:
  case NodeKind::CondExpr:
  case NodeKind::YieldExpr:
  case NodeKind::ArrowFunc:
  case NodeKind::CommaExpr:
  case NodeKind::Var:
  case NodeKind::BindingArray:
  case NodeKind::BindingObject:
    return;
  }
}

void jsMinifier::minifyBlockStmt(BlockStmt *stmt) {
  openBlock();
  for (IStmt s : stmt->List) {
    writeSemicolon();
    minifyStmt(s);
  }
  closeBlock();
}

void jsMinifier::minifyBlockAsStmt(BlockStmt *blockStmt, bool elseFollows) {
  bool braces = blockStmt->List.size() > 1;
  if (!braces) {
    // A declaration in the body (not in the loop head) is scoped to the body: the braces stay.
    const VarArray &declared = std::as_const(blockStmt->Scope.Declared);
    for (uint32_t k = blockStmt->Scope.NumForDecls; k < declared.size() && !braces; k++)
      braces = declared[k]->Decl == LexicalDecl;
  }
  if (!braces && blockStmt->List.size() == 1) {
    // A lone declaration may not stand as a body, and a lone comment is no statement.
    IStmt s = blockStmt->List[0];
    auto *decl = dyn_cast<VarDecl>(s);
    braces = isa<FuncDecl>(s) || isa<ClassDecl>(s) || isa<Comment>(s) ||
             (decl != nullptr && decl->TokenType != VarToken && decl->TokenType != ErrorToken);
  }
  if (braces) return minifyBlockStmt(blockStmt);
  if (blockStmt->List.size() == 1) return minifyBodyStmt(*this, blockStmt->List[0], elseFollows);
  writeEmptyStmt();
}

void jsMinifier::minifyStmtOrBlock(IStmt i, blockType bt, bool elseFollows) {
  if (auto *b = dyn_cast<BlockStmt>(i)) {
    prepareBody(*b, bt);
    return minifyBlockAsStmt(b, elseFollows);
  }
  // A body without braces is optimized as a list of its own, which may come out empty or with
  // several statements; a block with a scope of its own, declaring nothing, holds it.
  BlockStmt *block = arena.New<BlockStmt>();
  if (i) block->List.push_back(arena, i);
  prepareBody(*block, bt);
  if (block->List.size() == 1) return minifyBodyStmt(*this, block->List[0], elseFollows);
  if (block->List.empty()) return writeEmptyStmt();
  minifyBlockStmt(block);
}

std::string_view jsMinifier::enterLabel(std::string_view label) {
  if (o.KeepVarNames) {
    labels.push_back({label, label, 0});
    return label;
  }
  size_t k = labels.size() > labelBase ? labels.back().index + 1 : 0;
  std::string_view name = renamer.getName(k);
  // Any keyword, contextual ones included: `await` or `yield` may not be a label everywhere.
  while (name.size() > 1 && LookupKeyword(name) != IdentifierToken)
    name = renamer.getName(++k);
  labels.push_back({label, name, k});
  return name;
}

void jsMinifier::exitLabel() {
  labels.pop_back();
}

std::string_view jsMinifier::labelName(std::string_view label) const {
  for (size_t k = labels.size(); k > labelBase; k--)
    if (labels[k - 1].label == label) return labels[k - 1].name;
  return label;
}

void jsMinifier::minifyAlias(const Alias &alias) {
  // A name that is no identifier is a string literal.
  auto writeName = [this](std::string_view name) {
    if (name[0] == '"' || name[0] == '\'')
      writeModuleString(*this, name);
    else
      write(name);
  };
  if (!alias.Name.empty()) {
    writeName(alias.Name);
    if (alias.Name != starBytes) write(spaceBytes);
    write(asSpaceBytes);
  }
  if (!alias.Binding.empty()) writeName(alias.Binding);
}

} // namespace jsminifier
