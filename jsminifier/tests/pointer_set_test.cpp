#include "jsminifier/pointer_set.h"

#include <gtest/gtest.h>

#include <cstdint>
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

} // namespace
} // namespace jsminifier
