#include "jssyntax/arena.h"

#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>

#include "lexbase/memory.h"

namespace jssyntax {

namespace {

// Chunks start small so that tiny inputs stay cheap, and double as the arena fills, up to a
// size where the number of chunks no longer matters.
constexpr size_t kFirstChunk = 16 * 1024;
constexpr size_t kMaxChunk = 64 * 1024 * 1024;
constexpr size_t kPage = 4096;
// The least expected size for which the first chunk is mapped rather than taken from malloc.
constexpr size_t kMappedFirstChunk = 256 * 1024;
// Chunks of this size and more are mapped from the system, aligned to huge pages so that a
// system that hands out huge pages by default can back them with some; smaller chunks come from
// malloc. They are not marked for huge pages: where the host takes back free memory (as virtual
// machines with free page reporting do), every fresh huge page must be faulted in from the host
// and cleared at once, 2 MiB at a time, and an input of a few megabytes then spent a quarter of
// its time in the kernel; 4 KiB pages are mostly recycled ones, and only those written to are
// paid for.
constexpr size_t kHugePage = 2 * 1024 * 1024;
// Address space set aside behind a big allocation, so that a list can grow to this size in
// place. Only the pages written to take memory.
constexpr size_t kBigRegion = size_t(1) << 30;
// Chunk and region headers take this much, so that what follows is aligned for any request.
constexpr size_t kHeader = 64;
static_assert(sizeof(void *) * 3 <= kHeader);

[[noreturn]] void outOfMemory() {
  std::fputs("out of memory\n", stderr);
  std::abort();
}

size_t roundUp(size_t n, size_t to) {
  return (n + to - 1) / to * to;
}

/// `size` bytes (a multiple of huge pages) of fresh address space aligned to a huge page, or
/// nullptr.
void *mapAligned(size_t size) {
  void *p = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  uintptr_t start = reinterpret_cast<uintptr_t>(p);
  uintptr_t aligned = roundUp(start, kHugePage);
  if (aligned != start) munmap(p, aligned - start);
  uintptr_t tail = aligned + size;
  uintptr_t end = start + size + kHugePage;
  if (end != tail) munmap(reinterpret_cast<void *>(tail), end - tail);
  return reinterpret_cast<void *>(aligned);
}

} // namespace

Arena::~Arena() {
  release();
}

Arena::Arena(Arena &&other) noexcept
    : ptr_(other.ptr_), end_(other.end_), limit_(other.limit_), chunks_(other.chunks_),
      bigs_(other.bigs_), reserved_(other.reserved_), nextChunk_(other.nextChunk_) {
  other.ptr_ = other.end_ = other.limit_ = nullptr;
  other.chunks_ = other.bigs_ = nullptr;
  other.reserved_ = other.nextChunk_ = 0;
}

Arena &Arena::operator=(Arena &&other) noexcept {
  if (this != &other) {
    release();
    ptr_ = other.ptr_;
    end_ = other.end_;
    limit_ = other.limit_;
    chunks_ = other.chunks_;
    bigs_ = other.bigs_;
    reserved_ = other.reserved_;
    nextChunk_ = other.nextChunk_;
    other.ptr_ = other.end_ = other.limit_ = nullptr;
    other.chunks_ = other.bigs_ = nullptr;
    other.reserved_ = other.nextChunk_ = 0;
  }
  return *this;
}

void Arena::release() {
  while (chunks_ != nullptr) {
    Chunk *prev = chunks_->prev;
    if (chunks_->mapped >= kHugePage) {
      munmap(chunks_, chunks_->mapped);
    } else {
      std::free(chunks_);
    }
    chunks_ = prev;
  }
  while (bigs_ != nullptr) {
    Chunk *prev = bigs_->prev;
    munmap(bigs_, bigs_->mapped);
    bigs_ = prev;
  }
  ptr_ = end_ = limit_ = nullptr;
  reserved_ = nextChunk_ = 0;
}

void Arena::ExpectBytes(size_t bytes) {
  if (chunks_ != nullptr || bytes < kMappedFirstChunk) return;
  // From a quarter of a megabyte on, one mapped chunk, whose pages are made ready a run at a
  // time, replaces the run of small malloc'd chunks the arena would otherwise go through, each
  // page of which faults on its own. A larger input still starts with two huge pages' worth
  // and doubles from there: a first chunk sized for all of it would leave its whole unused
  // tail behind once the next chunk is needed.
  nextChunk_ = bytes < kHugePage ? kHugePage : 2 * kHugePage;
}

void Arena::populateTo(uintptr_t need) {
  // `end_` is page-aligned here: a mapped chunk starts on a huge page and is made ready a
  // whole number of pages at a time.
  uintptr_t from = reinterpret_cast<uintptr_t>(end_);
  uintptr_t to = roundUp(need, kPage) + lexbase::kPrepareAhead;
  uintptr_t limit = reinterpret_cast<uintptr_t>(limit_);
  if (to > limit) to = limit;
  lexbase::PrepareForWriting(end_, to - from);
  end_ = reinterpret_cast<char *>(to);
}

bool Arena::extendSlow(void *p, size_t oldSize, size_t newSize) {
  char *end = static_cast<char *>(p) + oldSize;
  if (end == ptr_ && newSize - oldSize <= static_cast<size_t>(limit_ - ptr_)) {
    populateTo(reinterpret_cast<uintptr_t>(p) + newSize);
    ptr_ = static_cast<char *>(p) + newSize;
    return true;
  }
  return oldSize >= kBigAllocation && extendBig(p, oldSize, newSize);
}

void *Arena::allocateSlow(size_t size, size_t align) {
  assert(align <= kHeader);
  if (size >= kBigAllocation) return allocateBig(size);
  if (end_ != limit_) {
    // The current chunk has pages left that are not ready yet.
    uintptr_t p = (reinterpret_cast<uintptr_t>(ptr_) + (align - 1)) & ~uintptr_t(align - 1);
    if (p + size <= reinterpret_cast<uintptr_t>(limit_)) {
      populateTo(p + size);
      return Allocate(size, align);
    }
  }

  size_t want = kHeader + size;
  size_t chunk = nextChunk_ == 0 ? kFirstChunk : nextChunk_;
  if (chunk < want) chunk = want;
  void *mem;
  if (chunk >= kHugePage) {
    chunk = roundUp(chunk, kHugePage);
    mem = mapAligned(chunk);
  } else {
    mem = std::malloc(chunk);
  }
  if (mem == nullptr) outOfMemory();
  auto *c = static_cast<Chunk *>(mem);
  c->prev = chunks_;
  c->mapped = chunk;
  c->used = 0;
  chunks_ = c;
  reserved_ += chunk;
  if (nextChunk_ < kMaxChunk) nextChunk_ = chunk * 2 < kMaxChunk ? chunk * 2 : kMaxChunk;
  char *base = reinterpret_cast<char *>(c) + kHeader;
  char *end = reinterpret_cast<char *>(c) + chunk;
  // A request that needed a chunk sized for it alone leaves the current chunk current when
  // that still has more room than the new one.
  if (ptr_ != nullptr && chunk == want && limit_ - ptr_ > 64) return base;
  ptr_ = base;
  limit_ = end;
  if (chunk < kHugePage) {
    end_ = end;
    return Allocate(size, align);
  }
  end_ = reinterpret_cast<char *>(c); // nothing is ready yet; the header is written first
  populateTo(reinterpret_cast<uintptr_t>(base) + size);
  return Allocate(size, align);
}

void *Arena::allocateBig(size_t size) {
  size_t used = kHeader + size;
  // Address space is plentiful where memory may not be: should the spare room be refused, map
  // just what is asked for.
  size_t mapped = roundUp(used > kBigRegion ? used : kBigRegion, kHugePage);
  void *mem = mapAligned(mapped);
  if (mem == nullptr) {
    mapped = roundUp(used, kHugePage);
    mem = mapAligned(mapped);
  }
  if (mem == nullptr) outOfMemory();
  auto *c = static_cast<Chunk *>(mem);
  c->prev = bigs_;
  c->mapped = mapped;
  c->used = used;
  bigs_ = c;
  reserved_ += used;
  return reinterpret_cast<char *>(c) + kHeader;
}

bool Arena::extendBig(void *p, size_t oldSize, size_t newSize) {
  // A list can also have grown this large in place at the end of a chunk, so `p` is looked for
  // among the regions rather than trusted to be one. There are few: only big requests get one.
  for (Chunk *c = bigs_; c != nullptr; c = c->prev) {
    if (reinterpret_cast<char *>(c) + kHeader != p) continue;
    // Only the allocation's latest size may grow: a stale copy of a list must not grow over the
    // elements that a newer copy already added.
    if (c->used != kHeader + oldSize || kHeader + newSize > c->mapped) return false;
    reserved_ += newSize - oldSize;
    c->used = kHeader + newSize;
    return true;
  }
  return false;
}

} // namespace jssyntax
