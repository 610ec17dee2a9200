#include "lexbase/memory.h"

#include <cerrno>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace lexbase {

void PrepareForWriting(void *p, size_t n) {
#ifdef MADV_POPULATE_WRITE
  // A system that does not know the request says so once; it is not asked again.
  static bool populates = true;
  if (!populates) return;
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  uintptr_t start = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(p) + n) & ~(page - 1);
  if (end <= start) return;
  if (madvise(reinterpret_cast<void *>(start), end - start, MADV_POPULATE_WRITE) != 0 &&
      errno == EINVAL)
    populates = false;
#else
  (void)p;
  (void)n;
#endif
}

} // namespace lexbase
