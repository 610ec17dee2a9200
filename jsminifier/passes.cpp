// Statement-list optimization. It returns its input unchanged until the optimizer exists: the
// writers produce correct output from an unoptimized tree, so doing nothing here is always
// correct, only longer.

#include "jsminifier/minifier.h"

namespace jsminifier {

jssyntax::ArenaVec<jssyntax::IStmt>
jsMinifier::optimizeStmtList(jssyntax::ArenaVec<jssyntax::IStmt> list, blockType bt) {
  (void)bt;
  return list;
}

} // namespace jsminifier
