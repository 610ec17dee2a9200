// Statement-list optimization: a list of statements rewritten into a shorter one that does the
// same.

#include "jsminifier/state.h"

namespace jsminifier {

// Not built yet: the writers produce correct output from any list, so returning it unchanged
// is always correct, only longer.
jssyntax::ArenaVec<jssyntax::IStmt>
jsMinifier::optimizeStmtList(jssyntax::ArenaVec<jssyntax::IStmt> list, blockType bt) {
  (void)bt;
  return list;
}

} // namespace jsminifier
