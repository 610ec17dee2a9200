#pragma once
// A set of pointers, and a map from pointers to positions, each in one flat table, for the
// hoisting passes, which look up every variable and declaration of a function: a node-based
// hash table would allocate once per entry.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jsminifier {

/// A set of non-null pointers with open addressing and linear probing. Never iterated, so the
/// order of its table is of no consequence. The table is at most half full; an erased entry
/// is filled by moving later entries of its probe run back, so no tombstones build up.
class pointerSet {
public:
  /// Empties the set and sizes its table for about `expected` entries, reusing the storage:
  /// the cost is proportional to `expected`, not to the largest size the set ever had.
  void reset(size_t expected) {
    size_t capacity = kMinCapacity;
    while (capacity < 2 * expected)
      capacity *= 2;
    slots_.assign(capacity, nullptr);
    setShift(capacity);
    size_ = 0;
  }

  size_t size() const { return size_; }

  bool contains(const void *p) const {
    if (slots_.empty()) return false;
    const size_t mask = slots_.size() - 1;
    for (size_t i = home(p);; i = (i + 1) & mask) {
      if (slots_[i] == p) return true;
      if (slots_[i] == nullptr) return false;
    }
  }

  /// Adds `p`; returns whether it was not there yet.
  bool insert(const void *p) {
    if (2 * (size_ + 1) > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = home(p);; i = (i + 1) & mask) {
      if (slots_[i] == p) return false;
      if (slots_[i] == nullptr) {
        slots_[i] = p;
        size_++;
        return true;
      }
    }
  }

  /// Removes `p`; returns whether it was there.
  bool erase(const void *p) {
    if (slots_.empty()) return false;
    const size_t mask = slots_.size() - 1;
    size_t i = home(p);
    for (;; i = (i + 1) & mask) {
      if (slots_[i] == p) break;
      if (slots_[i] == nullptr) return false;
    }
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

private:
  static constexpr size_t kMinCapacity = 16;

  size_t home(const void *p) const {
    // Fibonacci hashing: the high bits of the product mix all bits of the address.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(p) * 0x9E3779B97F4A7C15u) >> shift_);
  }
  void setShift(size_t capacity) {
    unsigned bits = 0;
    while ((size_t{1} << bits) < capacity)
      bits++;
    shift_ = 64 - bits;
  }
  [[gnu::noinline]] void grow() {
    std::vector<const void *> old;
    old.swap(slots_);
    size_t capacity = old.empty() ? kMinCapacity : 2 * old.size();
    slots_.assign(capacity, nullptr);
    setShift(capacity);
    const size_t mask = capacity - 1;
    for (const void *p : old) {
      if (p == nullptr) continue;
      size_t i = home(p);
      while (slots_[i] != nullptr)
        i = (i + 1) & mask;
      slots_[i] = p;
    }
  }

  std::vector<const void *> slots_; // a power of two in size, or empty; null marks a free slot
  unsigned shift_ = 64;
  size_t size_ = 0;
};

/// A map from non-null pointers to 32-bit positions, filled once and then only read: open
/// addressing with linear probing in a table at most half full. Built from a list in one pass,
/// where a sorted index would pay a sort for every list that is not in address order.
class pointerIndex {
public:
  /// Empties the map and sizes its table for about `expected` entries, reusing the storage.
  void reset(size_t expected) {
    size_t capacity = kMinCapacity;
    while (capacity < 2 * expected)
      capacity *= 2;
    slots_.assign(capacity, slot{nullptr, 0});
    setShift(capacity);
    size_ = 0;
  }

  size_t size() const { return size_; }

  /// Maps `p` to `at`, unless `p` has a position already; returns whether it was added.
  bool insert(const void *p, uint32_t at) {
    if (2 * (size_ + 1) > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = home(p);; i = (i + 1) & mask) {
      if (slots_[i].key == p) return false;
      if (slots_[i].key == nullptr) {
        slots_[i] = slot{p, at};
        size_++;
        return true;
      }
    }
  }

  /// The position of `p`, or -1 when it has none.
  int64_t find(const void *p) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t i = home(p);; i = (i + 1) & mask) {
      if (slots_[i].key == p) return slots_[i].at;
      if (slots_[i].key == nullptr) return -1;
    }
  }

private:
  static constexpr size_t kMinCapacity = 16;
  struct slot {
    const void *key; // null marks a free slot
    uint32_t at;
  };

  size_t home(const void *p) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(p) * 0x9E3779B97F4A7C15u) >> shift_);
  }
  void setShift(size_t capacity) {
    unsigned bits = 0;
    while ((size_t{1} << bits) < capacity)
      bits++;
    shift_ = 64 - bits;
  }
  [[gnu::noinline]] void grow() {
    std::vector<slot> old;
    old.swap(slots_);
    size_t capacity = old.empty() ? kMinCapacity : 2 * old.size();
    slots_.assign(capacity, slot{nullptr, 0});
    setShift(capacity);
    const size_t mask = capacity - 1;
    for (const slot &s : old) {
      if (s.key == nullptr) continue;
      size_t i = home(s.key);
      while (slots_[i].key != nullptr)
        i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<slot> slots_; // a power of two in size, or empty
  unsigned shift_ = 64;
  size_t size_ = 0;
};

} // namespace jsminifier
