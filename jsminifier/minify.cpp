// The whole minification: parse, hoist and optimize the top level, write every statement.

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

  // The root scope is never renamed: top-level names are visible to other scripts.
  jssyntax::Arena &arena = *parsed.Arena;
  renamer rn = newRenamer(arena, !KeepVarNames, !useAlphabetVarNames);
  jsMinifier state(*this, w, rn, arena);

  jssyntax::AST *root = parsed.Tree;
  state.hoistVars(root);
  root->List = state.optimizeStmtList(root->List, functionBlock);
  for (jssyntax::IStmt stmt : root->List) {
    state.writeSemicolon();
    state.minifyStmt(stmt);
  }
  // Write errors were not looked at on the way; a failing sink reports its error again here.
  return state.finish();
}

} // namespace jsminifier
