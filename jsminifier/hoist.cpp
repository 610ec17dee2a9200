// Declaration hoisting: the `var` declarations of a function body gathered into one.

#include "jsminifier/state.h"

namespace jsminifier {

// Not built yet: the writers produce correct output from declarations where they stand, so
// moving none is always correct, only longer.
void jsMinifier::hoistVars(jssyntax::BlockStmt *body) {
  (void)body;
}

} // namespace jsminifier
