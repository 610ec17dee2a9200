// Declaration hoisting and statement-list optimization. Both return their input unchanged
// until the optimizer exists: the writers produce correct output from an unoptimized tree,
// so doing nothing here is always correct, only longer.

#include "jsminifier/state.h"

namespace jsminifier {

void jsMinifier::hoistVars(jssyntax::BlockStmt *body) {
  (void)body;
}

jssyntax::ArenaVec<jssyntax::IStmt>
jsMinifier::optimizeStmtList(jssyntax::ArenaVec<jssyntax::IStmt> list, blockType bt) {
  (void)bt;
  return list;
}

} // namespace jsminifier
