/*
 * Creates the single end-of-input object whose address callers compare against.
 */
#include "lexbase/errors.h"

namespace lexbase {

const Err ErrEOF = NewTextError("EOF");

} // namespace lexbase
