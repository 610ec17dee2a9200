#pragma once
// Taking fresh memory ahead of its first writes.

#include <cstddef>

namespace lexbase {

/// Asks the system to back the whole pages inside the `n` bytes at `p` with memory now, ready
/// for writing, instead of at the first write to each page. Each fresh page written first
/// traps into the system on its own; taking a run of them in one call spares those traps.
/// Only a request: where the system cannot do it, the pages come when written, as always. The
/// memory must be mapped and writable; what it holds is left as it is.
void PrepareForWriting(void *p, size_t n);

/// How far ahead of what it needs at once a growing buffer has its pages taken: a run that
/// spares many traps in one call, and little memory when it is never used.
inline constexpr size_t kPrepareAhead = 256 * 1024;

} // namespace lexbase
