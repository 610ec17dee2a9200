#include "jssyntax/arena.h"

#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>

namespace jssyntax {

namespace {
// Chunks start small so that tiny inputs stay cheap, and double up to a size where the
// system's allocator is no longer the bottleneck.
constexpr size_t kFirstChunk = 16 * 1024;
constexpr size_t kMaxChunk = 4 * 1024 * 1024;
// Big chunks are aligned to huge pages and marked for them: a large input fills tens of
// megabytes of arena, and faulting that in 4 KiB pages costs a sixth of the parse.
constexpr size_t kHugePage = 2 * 1024 * 1024;

void *allocateChunk(size_t size) {
  if (size % kHugePage == 0) {
    void *p = std::aligned_alloc(kHugePage, size);
    if (p != nullptr) {
      madvise(p, size, MADV_HUGEPAGE);
    }
    return p;
  }
  return std::malloc(size);
}
} // namespace

Arena::~Arena() {
  release();
}

Arena::Arena(Arena &&other) noexcept
    : ptr_(other.ptr_), end_(other.end_), chunks_(other.chunks_), reserved_(other.reserved_) {
  other.ptr_ = other.end_ = nullptr;
  other.chunks_ = nullptr;
  other.reserved_ = 0;
}

Arena &Arena::operator=(Arena &&other) noexcept {
  if (this != &other) {
    release();
    ptr_ = other.ptr_;
    end_ = other.end_;
    chunks_ = other.chunks_;
    reserved_ = other.reserved_;
    other.ptr_ = other.end_ = nullptr;
    other.chunks_ = nullptr;
    other.reserved_ = 0;
  }
  return *this;
}

void Arena::release() {
  while (chunks_ != nullptr) {
    Chunk *prev = chunks_->prev;
    std::free(chunks_);
    chunks_ = prev;
  }
  ptr_ = end_ = nullptr;
  reserved_ = 0;
}

void *Arena::allocateSlow(size_t size, size_t align) {
  size_t header =
      (sizeof(Chunk) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
  size_t want = size + align + header;
  size_t chunk = reserved_ == 0 ? kFirstChunk : reserved_;
  if (chunk > kMaxChunk) chunk = kMaxChunk;
  if (chunk < want) chunk = want;
  auto *c = static_cast<Chunk *>(allocateChunk(chunk));
  if (c == nullptr) {
    std::fputs("out of memory\n", stderr);
    std::abort();
  }
  c->prev = chunks_;
  chunks_ = c;
  reserved_ += chunk;
  char *base = reinterpret_cast<char *>(c) + header;
  char *end = reinterpret_cast<char *>(c) + chunk;
  // A request bigger than what is left of a normal chunk gets a chunk of its own; keep
  // bumping in the current chunk when it still has more room than the fresh one.
  if (ptr_ != nullptr && chunk == want && end_ - ptr_ > 64) {
    uintptr_t p = (reinterpret_cast<uintptr_t>(base) + (align - 1)) & ~uintptr_t(align - 1);
    return reinterpret_cast<void *>(p);
  }
  ptr_ = base;
  end_ = end;
  return Allocate(size, align);
}

} // namespace jssyntax
