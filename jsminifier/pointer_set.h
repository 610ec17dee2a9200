#pragma once
// A set of pointers, and a map from pointers to positions, each in one flat table, for the
// hoisting passes, which look up every variable and declaration of a function: a node-based
// hash table would allocate once per entry.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jsminifier {

/// The table that `pointerSet` and `pointerIndex` share: open addressing with linear probing
/// over slots of type `Slot`, whose key (`keyOf`) is a non-null pointer, null marking a free
/// slot. The table is kept at most half full.
template <class Slot> class pointerTable {
public:
  /// Empties the table and sizes it for about `expected` entries, reusing the storage: the
  /// cost is proportional to `expected`, not to the largest size the table ever had.
  void reset(size_t expected) {
    size_t capacity = kMinCapacity;
    while (capacity < 2 * expected)
      capacity *= 2;
    slots_.assign(capacity, Slot{});
    setShift(capacity);
    size_ = 0;
  }

  size_t size() const { return size_; }

protected:
  static const void *keyOf(const void *s) { return s; }
  template <class S> static const void *keyOf(const S &s) { return s.key; }

  /// The slot of `p`, or the free slot that ends its probe run. The table must not be empty.
  size_t probe(const void *p) const {
    const size_t mask = slots_.size() - 1;
    size_t i = home(p);
    while (keyOf(slots_[i]) != p && keyOf(slots_[i]) != nullptr)
      i = (i + 1) & mask;
    return i;
  }

  /// Puts `s` in unless its key is there already; returns whether it was added.
  bool add(const Slot &s) {
    if (2 * (size_ + 1) > slots_.size()) grow();
    const size_t i = probe(keyOf(s));
    if (keyOf(slots_[i]) != nullptr) return false;
    slots_[i] = s;
    size_++;
    return true;
  }

  size_t home(const void *p) const {
    // Fibonacci hashing: the high bits of the product mix all bits of the address.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(p) * 0x9E3779B97F4A7C15u) >> shift_);
  }

  std::vector<Slot> slots_; // a power of two in size, or empty
  size_t size_ = 0;

private:
  static constexpr size_t kMinCapacity = 16;

  void setShift(size_t capacity) {
    unsigned bits = 0;
    while ((size_t{1} << bits) < capacity)
      bits++;
    shift_ = 64 - bits;
  }
  [[gnu::noinline]] void grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    size_t capacity = old.empty() ? kMinCapacity : 2 * old.size();
    slots_.assign(capacity, Slot{});
    setShift(capacity);
    for (const Slot &s : old)
      if (keyOf(s) != nullptr) slots_[probe(keyOf(s))] = s;
  }

  unsigned shift_ = 64;
};

/// A set of non-null pointers. Never iterated, so the order of its table is of no
/// consequence. An erased entry is filled by moving later entries of its probe run back, so no
/// tombstones build up.
class pointerSet : public pointerTable<const void *> {
public:
  bool contains(const void *p) const { return !slots_.empty() && slots_[probe(p)] == p; }

  /// Adds `p`; returns whether it was not there yet.
  bool insert(const void *p) { return add(p); }

  /// Removes `p`; returns whether it was there.
  bool erase(const void *p) {
    if (slots_.empty()) return false;
    const size_t mask = slots_.size() - 1;
    size_t i = probe(p);
    if (slots_[i] == nullptr) return false;
    // Every later entry of the run whose probe path passes the hole moves into it.
    for (size_t j = (i + 1) & mask; slots_[j] != nullptr; j = (j + 1) & mask) {
      size_t h = home(slots_[j]);
      if (((i - h) & mask) < ((j - h) & mask)) {
        slots_[i] = slots_[j];
        i = j;
      }
    }
    slots_[i] = nullptr;
    size_--;
    return true;
  }
};

struct pointerIndexSlot {
  const void *key; // null marks a free slot
  uint32_t at;
};

/// A map from non-null pointers to 32-bit positions, filled once and then only read. Built
/// from a list in one pass, where a sorted index would pay a sort for every list that is not
/// in address order.
class pointerIndex : public pointerTable<pointerIndexSlot> {
public:
  /// Maps `p` to `at`, unless `p` has a position already; returns whether it was added.
  bool insert(const void *p, uint32_t at) { return add(pointerIndexSlot{p, at}); }

  /// The position of `p`, or -1 when it has none.
  int64_t find(const void *p) const {
    if (slots_.empty()) return -1;
    const pointerIndexSlot &s = slots_[probe(p)];
    return s.key == p ? int64_t{s.at} : -1;
  }
};

} // namespace jsminifier
