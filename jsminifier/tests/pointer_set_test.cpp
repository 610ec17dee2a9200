#include "jsminifier/pointer_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace jsminifier {
namespace {

// Random inserts and erases checked against std::set, through several growths and with
// addresses close together (long probe runs, erasures that move entries back across the end
// of the table), then a reset that must leave nothing behind.
TEST(PointerSet, AgreesWithStdSet) {
  std::vector<uint64_t> storage(3000);
  std::mt19937 rng(7);
  pointerSet set;
  std::set<const void *> expected;
  for (int round = 0; round < 20000; round++) {
    const void *p = &storage[rng() % storage.size()];
    bool had = expected.count(p) != 0;
    ASSERT_EQ(set.contains(p), had);
    if (rng() % 3 == 0) {
      ASSERT_EQ(set.erase(p), had);
      expected.erase(p);
    } else {
      ASSERT_EQ(set.insert(p), !had);
      expected.insert(p);
    }
    ASSERT_EQ(set.size(), expected.size());
  }
  for (const uint64_t &slot : storage)
    ASSERT_EQ(set.contains(&slot), expected.count(&slot) != 0);

  set.reset(4);
  EXPECT_EQ(set.size(), 0u);
  for (const uint64_t &slot : storage)
    ASSERT_FALSE(set.contains(&slot));
  EXPECT_TRUE(set.insert(&storage[0]));
  EXPECT_FALSE(set.erase(&storage[1]));
  EXPECT_TRUE(set.erase(&storage[0]));
  EXPECT_FALSE(set.contains(&storage[0]));
}

// Positions of close addresses in random order, through several growths from an undersized
// reset: each keeps the first position it was given, and an address never added has none.
TEST(PointerIndex, AgreesWithStdMap) {
  std::vector<uint64_t> storage(5000);
  std::mt19937 rng(11);
  pointerIndex index;
  index.reset(2);
  std::map<const void *, uint32_t> expected;
  for (uint32_t at = 0; at < 8000; at++) {
    const void *p = &storage[rng() % (storage.size() - 1)];
    bool added = expected.emplace(p, at).second;
    ASSERT_EQ(index.insert(p, at), added);
    ASSERT_EQ(index.size(), expected.size());
  }
  for (const uint64_t &slot : storage) {
    auto it = expected.find(&slot);
    ASSERT_EQ(index.find(&slot), it == expected.end() ? -1 : int64_t{it->second});
  }
  EXPECT_EQ(index.find(&storage.back()), -1);

  index.reset(1);
  EXPECT_EQ(index.size(), 0u);
  EXPECT_EQ(index.find(&storage[0]), -1);
  EXPECT_TRUE(index.insert(&storage[0], 7));
  EXPECT_EQ(index.find(&storage[0]), 7);
}

} // namespace
} // namespace jsminifier
