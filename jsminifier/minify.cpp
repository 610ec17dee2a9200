// The whole minification, and the order of its passes: parse; then for each body, from the
// program down, just before it is written: hoist, optimize, rename.

#include "jsminifier/minifier.h"

#include "jsminifier/state.h"
#include "jssyntax/parser.h"
#include "lexbase/input.h"

namespace jsminifier {

lexbase::Err Minify(registry::M &m, lexbase::ByteWriter &w, lexbase::ByteReader &r,
                    const lexbase::Params *params) {
  Minifier o;
  return o.Minify(m, w, r, params);
}

lexbase::Err Minifier::Minify(registry::M &m, lexbase::ByteWriter &w, lexbase::ByteReader &r,
                              const lexbase::Params *params) const {
  (void)m;
  lexbase::Input input = lexbase::NewInput(&r);

  bool inlineMode = false;
  if (params != nullptr) {
    auto it = params->find("inline");
    inlineMode = it != params->end() && it->second == "1";
  }
  jssyntax::Options opts;
  opts.WhileToFor = true;
  opts.Inline = inlineMode;
  jssyntax::ParseResult parsed = jssyntax::Parse(input, opts);
  if (parsed.Err) return parsed.Err;

  return minifyTree(*this, parsed.Tree, *parsed.Arena, w);
}

lexbase::Err minifyTree(const Minifier &o, jssyntax::AST *tree, jssyntax::Arena &arena,
                        lexbase::ByteWriter &w) {
  renamer rn = newRenamer(arena, !o.KeepVarNames, !o.useAlphabetVarNames);
  jsMinifier state(o, w, rn, arena);
  if (tree->HasModuleSyntax) state.prepareModule(*tree);
  state.prepareBody(*tree, functionBlock);
  for (jssyntax::IStmt stmt : tree->List) {
    state.writeSemicolon();
    state.minifyStmt(stmt);
  }
  // Write errors were not looked at on the way; a failing sink reports its error again here.
  return state.finish();
}

void jsMinifier::prepareBody(jssyntax::BlockStmt &body, blockType bt,
                             jssyntax::IBinding *catchBinding) {
  if (bt == functionBlock) hoistVars(&body);
  body.List = optimizeStmtList(body.List, bt);
  if (catchBinding != nullptr) {
    // The binding is never referred to: `catch{...}` needs none.
    auto *v = jssyntax::dyn_cast<jssyntax::Var>(*catchBinding);
    if (v != nullptr && v->Uses == 1 && o.minVersion(2019) && !body.Scope.Declared.empty() &&
        !body.Scope.HasEval) {
      body.Scope.Declared.erase(0);
      *catchBinding = nullptr;
    }
  }
  // A script's top-level scope, the only one without a parent, keeps its names, which other
  // scripts see; a module's is renamed. (The block made for a body written without braces has
  // no parent either, and declares nothing.)
  if (body.Scope.Parent != nullptr || &body.Scope == moduleScope) renamer.renameScope(body.Scope);
}

void jsMinifier::prepareBlock(jssyntax::BlockStmt &block) {
  // Optimizing it again would cost as much once more for every block it is nested in.
  if (block.Scope.Parent != nullptr) renamer.renameScope(block.Scope);
}

void jsMinifier::prepareBody(jssyntax::SwitchStmt &s) {
  for (jssyntax::CaseClause &c : s.List)
    c.List = optimizeStmtList(c.List, defaultBlock);
  renamer.renameScope(s.Scope);
}

} // namespace jsminifier
