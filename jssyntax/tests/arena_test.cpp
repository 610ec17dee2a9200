#include "jssyntax/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace jssyntax {
namespace {

bool aligned(const void *p, size_t align) {
  return reinterpret_cast<uintptr_t>(p) % align == 0;
}

TEST(ArenaTest, AllocationsKeepTheirContentsAcrossChunks) {
  Arena arena;
  // Sizes from a byte to past a big allocation, so that memory comes from the first small
  // chunk, from later and larger chunks and from regions of their own.
  std::vector<std::pair<uint8_t *, size_t>> blocks;
  size_t sizes[] = {1, 7, 64, 1000, 5000, 40000, 200000, Arena::kBigAllocation, 3000000};
  for (int round = 0; round < 20; round++) {
    for (size_t n : sizes) {
      if (n >= Arena::kBigAllocation && round % 5 != 0) continue;
      auto *p = static_cast<uint8_t *>(arena.Allocate(n, 8));
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(aligned(p, 8));
      for (size_t i = 0; i < n; i++)
        p[i] = static_cast<uint8_t>(blocks.size() + i);
      blocks.emplace_back(p, n);
    }
  }
  for (size_t b = 0; b < blocks.size(); b++) {
    auto [p, n] = blocks[b];
    for (size_t i = 0; i < n; i++)
      ASSERT_EQ(p[i], static_cast<uint8_t>(b + i)) << "block " << b << " byte " << i;
  }
  EXPECT_GE(arena.BytesReserved(), 4 * (Arena::kBigAllocation + 3000000));
}

TEST(ArenaTest, BytesUsedLeavesOutTheRoomNotHandedOut) {
  Arena arena;
  EXPECT_EQ(arena.BytesUsed(), 0u);
  arena.Allocate(100, 8);
  size_t first = arena.BytesUsed();
  EXPECT_GE(first, 100u);
  EXPECT_LT(first, 1024u);
  EXPECT_GT(arena.BytesReserved(), first);
  // Filling the first chunk and more: the used bytes follow, the reserved ones jump by chunks.
  for (int i = 0; i < 1000; i++)
    arena.Allocate(100, 8);
  EXPECT_GE(arena.BytesUsed(), 100100u);
  EXPECT_LT(arena.BytesUsed(), 200000u);
  EXPECT_GE(arena.BytesReserved(), arena.BytesUsed());
}

TEST(ArenaTest, AlignmentUpToSixtyFour) {
  Arena arena;
  for (size_t align : {1, 2, 4, 8, 16, 32, 64}) {
    arena.Allocate(3, 1); // leaves the bump pointer unaligned
    EXPECT_TRUE(aligned(arena.Allocate(24, align), align)) << align;
    EXPECT_TRUE(aligned(arena.Allocate(Arena::kBigAllocation, align), align)) << align;
  }
}

TEST(ArenaTest, ExtendGrowsOnlyTheLatestAllocationInPlace) {
  Arena arena;
  auto *a = static_cast<char *>(arena.Allocate(16, 8));
  EXPECT_TRUE(arena.Extend(a, 16, 48));
  // The next allocation comes after the extended one.
  auto *b = static_cast<char *>(arena.Allocate(8, 8));
  EXPECT_GE(b, a + 48);
  // `a` is no longer the latest allocation; `b` is.
  EXPECT_FALSE(arena.Extend(a, 48, 64));
  EXPECT_TRUE(arena.Extend(b, 8, 16));
  // No room behind it in the chunk: the caller must copy.
  EXPECT_FALSE(arena.Extend(b, 16, 64 * 1024 * 1024));
}

TEST(ArenaTest, BigAllocationsExtendInPlace) {
  Arena arena;
  size_t n = Arena::kBigAllocation;
  auto *p = static_cast<uint8_t *>(arena.Allocate(n, 8));
  for (size_t i = 0; i < n; i++)
    p[i] = static_cast<uint8_t>(i);
  arena.Allocate(100, 8); // other allocations in between do not matter
  EXPECT_TRUE(arena.Extend(p, n, 8 * n));
  for (size_t i = n; i < 8 * n; i++)
    p[i] = static_cast<uint8_t>(i);
  for (size_t i = 0; i < 8 * n; i++)
    ASSERT_EQ(p[i], static_cast<uint8_t>(i)) << i;
  // Only from its current size: an older view of it cannot grow over what was added.
  EXPECT_FALSE(arena.Extend(p, n, 16 * n));
  EXPECT_TRUE(arena.Extend(p, 8 * n, 16 * n));
}

TEST(ArenaTest, LongListsGrowWithoutMoving) {
  Arena arena;
  ArenaVec<uint64_t> list;
  const uint32_t n = 3 * Arena::kBigAllocation / sizeof(uint64_t);
  const uint64_t *first = nullptr;
  int moves = 0;
  for (uint32_t i = 0; i < n; i++) {
    list.push_back(arena, i * 3);
    if (list.data() != first) {
      first = list.data();
      moves++;
    }
  }
  ASSERT_EQ(list.size(), n);
  for (uint32_t i = 0; i < n; i++)
    ASSERT_EQ(list[i], i * 3) << i;
  // It moves while small, into a region of its own once big, and never after that.
  EXPECT_LE(moves, 20);
  const uint64_t *settled = list.data();
  for (uint32_t i = 0; i < n; i++)
    list.push_back(arena, i);
  EXPECT_EQ(list.data(), settled);
  // The arena holds the list about once, not a series of ever larger copies of it.
  EXPECT_LT(arena.BytesReserved(), list.capacity() * sizeof(uint64_t) * 3 / 2);
}

// Lists built elsewhere are appended at their exact size; the minifier still grows them and
// inserts into them afterwards.
TEST(ArenaTest, AppendedListsTakeTheirExactSizeAndStillGrow) {
  Arena arena;
  const uint64_t src[] = {1, 2, 3, 4};
  for (uint32_t n = 1; n <= 4; n++) {
    ArenaVec<uint64_t> list;
    list.append(arena, src, src + n);
    EXPECT_EQ(list.capacity(), n);
    (void)arena.NewArray<uint64_t>(1); // something behind it, so it cannot grow in place
    list.push_back(arena, 9);
    list.insert(arena, 0, 7);
    std::vector<uint64_t> want = {7};
    want.insert(want.end(), src, src + n);
    want.push_back(9);
    EXPECT_EQ(std::vector<uint64_t>(list.begin(), list.end()), want) << n;
  }
  ArenaVec<uint64_t> list;
  list.push_back(arena, 5);
  list.append(arena, src, src + 2);
  list.append(arena, src, src);
  EXPECT_EQ(std::vector<uint64_t>(list.begin(), list.end()), (std::vector<uint64_t>{5, 1, 2}));
}

// A chunk large enough to hold a big list must not take it: there it could only grow by
// moving once other allocations follow it.
TEST(ArenaTest, ABigListInALargeChunkStillGrowsInPlace) {
  Arena arena;
  arena.ExpectBytes(size_t(64) << 20);
  const uint32_t big = Arena::kBigAllocation / sizeof(uint64_t);
  ArenaVec<uint64_t> list;
  list.reserve(arena, big);
  const uint64_t *settled = list.data();
  for (uint32_t i = 0; i < 4 * big; i++) {
    list.push_back(arena, i);
    (void)arena.NewArray<uint64_t>(1); // other allocations in between, as while parsing
  }
  EXPECT_EQ(list.data(), settled);
  for (uint32_t i = 0; i < 4 * big; i++)
    ASSERT_EQ(list[i], i) << i;
}

// A large chunk's pages are made ready a run at a time, ahead of the requests: allocations,
// and a list growing in place at the chunk's end, cross from one run into the next.
TEST(ArenaTest, AllocationsRunOnPastThePagesMadeReady) {
  Arena arena;
  arena.ExpectBytes(size_t(64) << 20);
  ArenaVec<uint32_t> list;
  for (uint32_t i = 0; i < 100000; i++)
    list.push_back(arena, i);
  const uint32_t *settled = list.data();
  for (uint32_t i = 100000; i < 300000; i++)
    list.push_back(arena, i);
  EXPECT_EQ(list.data(), settled);
  size_t before = arena.BytesUsed();
  std::vector<unsigned char *> blocks;
  for (int k = 0; k < 3000; k++) {
    auto *b = static_cast<unsigned char *>(arena.Allocate(1000 + k % 7, 8));
    std::memset(b, k & 0xff, 1000);
    blocks.push_back(b);
  }
  EXPECT_GE(arena.BytesUsed() - before, 3000u * 1000);
  EXPECT_LT(arena.BytesUsed() - before, 3000u * 1016);
  for (int k = 0; k < 3000; k++)
    for (int i : {0, 999})
      ASSERT_EQ(blocks[k][i], k & 0xff) << k;
  for (uint32_t i = 0; i < list.size(); i++)
    ASSERT_EQ(list[i], i) << i;
}

TEST(ArenaTest, AListGrownBigAtTheEndOfAChunkKeepsClearOfLaterAllocations) {
  Arena arena;
  arena.Allocate(8, 8);
  // Nothing else is allocated while it grows, so it grows in place at the end of its chunk,
  // past the size that would have given it a region of its own.
  ArenaVec<uint64_t> list;
  const uint32_t big = Arena::kBigAllocation / sizeof(uint64_t);
  uint32_t i = 0;
  for (; list.capacity() <= big; i++)
    list.push_back(arena, i);
  auto *other = static_cast<uint64_t *>(arena.Allocate(64 * sizeof(uint64_t), 8));
  for (int k = 0; k < 64; k++)
    other[k] = ~uint64_t(k);
  for (; i < 4 * big; i++)
    list.push_back(arena, i);
  for (uint32_t k = 0; k < list.size(); k++)
    ASSERT_EQ(list[k], k) << k;
  for (int k = 0; k < 64; k++)
    ASSERT_EQ(other[k], ~uint64_t(k)) << k;
}

TEST(ArenaTest, AStaleCopyOfAListDoesNotOverwriteTheNewerOne) {
  Arena arena;
  for (uint32_t start : {4u, static_cast<uint32_t>(Arena::kBigAllocation / sizeof(int))}) {
    SCOPED_TRACE(start);
    ArenaVec<int> list;
    for (uint32_t i = 0; i < start; i++)
      list.push_back(arena, 1);
    list.reserve(arena, list.size()); // full: the next push grows it
    ArenaVec<int> stale = list;
    list.push_back(arena, 2);
    stale.push_back(arena, 3);
    EXPECT_EQ(list.back(), 2);
    EXPECT_EQ(stale.back(), 3);
    EXPECT_EQ(list.size(), start + 1);
    EXPECT_EQ(stale.size(), start + 1);
  }
}

TEST(ArenaTest, MovingHandsOverTheMemory) {
  Arena a;
  auto *p = static_cast<int *>(a.Allocate(sizeof(int), alignof(int)));
  *p = 42;
  auto *big = static_cast<char *>(a.Allocate(Arena::kBigAllocation, 8));
  big[Arena::kBigAllocation - 1] = 'x';
  size_t reserved = a.BytesReserved();
  Arena b(std::move(a));
  EXPECT_EQ(a.BytesReserved(), 0u);
  EXPECT_EQ(b.BytesReserved(), reserved);
  EXPECT_EQ(*p, 42);
  EXPECT_EQ(big[Arena::kBigAllocation - 1], 'x');
  Arena c;
  c.Allocate(100, 8);
  c = std::move(b);
  EXPECT_EQ(c.BytesReserved(), reserved);
  EXPECT_EQ(*p, 42);
  // A moved-from arena works as a new one.
  auto *q = static_cast<int *>(a.Allocate(sizeof(int), alignof(int)));
  *q = 7;
  EXPECT_EQ(*q, 7);
}

// Shaped like a tree node: a base that sets a tag, members with and without defaults, and
// large enough that a value-initialized one is made from a blank copy.
struct Tagged {
  uint16_t tag;
  constexpr Tagged() : tag(0x5a5a) {}
};
struct LargeRecord : Tagged {
  uint32_t small = 3;
  ArenaVec<int> list{};
  char bytes[150]{};
  const char *name = "x";
  int64_t last = -1;
};

TEST(ArenaTest, NewValueInitializesLargeAndSmallObjects) {
  Arena a;
  for (int i = 0; i < 3; i++) {
    LargeRecord *r = a.New<LargeRecord>();
    EXPECT_EQ(r->tag, 0x5a5a);
    EXPECT_EQ(r->small, 3u);
    EXPECT_TRUE(r->list.empty());
    EXPECT_EQ(r->list.data(), nullptr);
    for (char c : r->bytes) EXPECT_EQ(c, 0);
    EXPECT_STREQ(r->name, "x");
    EXPECT_EQ(r->last, -1);
    // Dirty it: the next one must not start from this one's contents.
    r->tag = 1;
    r->small = 9;
    std::memset(r->bytes, 0x7f, sizeof r->bytes);
    r->list.push_back(a, 5);
    r->last = 4;
  }
  LargeRecord *withArgs = a.New<LargeRecord>(Tagged(), 8u);
  EXPECT_EQ(withArgs->tag, 0x5a5a);
  EXPECT_EQ(withArgs->small, 8u);
  EXPECT_EQ(withArgs->bytes[149], 0);
  EXPECT_EQ(withArgs->last, -1);
  auto *pair = a.New<std::pair<int, int>>();
  EXPECT_EQ(pair->first, 0);
  EXPECT_EQ(pair->second, 0);
}

} // namespace
} // namespace jssyntax
