#pragma once
// A bump allocator for everything one parse builds (tree nodes, variables, lists, private
// copies of names) and the arena-backed growable array the tree uses for its child lists.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

namespace jssyntax {

/// Hands out memory in large chunks and frees all of it at once when destroyed. Objects made
/// here never have their destructors run, so only trivially destructible types may live in it;
/// whatever points into an arena must not outlive it. Movable, not copyable.
///
/// Chunks double in size as the arena fills, so a large input gets few, large chunks without
/// the arena being told its size; memory the system hands out is only paid for once touched,
/// so the unused tail of the last chunk costs address space, not memory. A single request of
/// `kBigAllocation` bytes or more gets a region of its own with address space to spare behind
/// it, so that a long list can grow there in place (`Extend`) instead of being copied to ever
/// larger storage.
class Arena {
public:
  Arena() = default;
  ~Arena();
  Arena(Arena &&other) noexcept;
  Arena &operator=(Arena &&other) noexcept;
  Arena(const Arena &) = delete;
  Arena &operator=(const Arena &) = delete;

  /// Requests at least this large get a region of their own that can grow in place.
  static constexpr size_t kBigAllocation = 256 * 1024;

  /// Uninitialized memory of `size` bytes aligned to `align` (a power of two, at most 64).
  /// Aborts when the system is out of memory. A request of zero bytes may give null.
  void *Allocate(size_t size, size_t align) {
    uintptr_t p = (reinterpret_cast<uintptr_t>(ptr_) + (align - 1)) & ~uintptr_t(align - 1);
    // Before the first chunk `ptr_` and `end_` are both null, so every request of one byte
    // or more takes the slow path without a test of its own.
    if (p + size > reinterpret_cast<uintptr_t>(end_)) return allocateSlow(size, align);
    ptr_ = reinterpret_cast<char *>(p + size);
    return reinterpret_cast<void *>(p);
  }

  /// Uninitialized memory of `size` bytes, at least `kBigAllocation`, aligned for any request,
  /// in a region of its own that `Extend` grows in place. `Allocate` would take a request
  /// this large from the current chunk when it has room, where it can only grow by moving.
  void *AllocateBig(size_t size) {
    assert(size >= kBigAllocation);
    return allocateBig(size);
  }

  /// A new `T` initialized from `args` with braces (no arguments value-initializes it).
  template <class T, class... Args> T *New(Args &&...args) {
    static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");
    void *p = Allocate(sizeof(T), alignof(T));
    if constexpr (sizeof...(Args) == 0 && sizeof(T) > kClearedInPlace) {
      // The compiler clears a large object in place with a string instruction whose start-up
      // costs more than the whole object's worth of plain stores; a copy of a blank one is
      // made with plain loads and stores. Trivially copyable, so the copy creates the object.
      static_assert(std::is_trivially_copyable_v<T>);
      std::memcpy(p, &kBlank<T>, sizeof(T));
      return std::launder(static_cast<T *>(p));
    } else {
      return new (p) T{std::forward<Args>(args)...};
    }
  }

  /// Uninitialized room for `n` objects of a trivially copyable `T`.
  template <class T> T *NewArray(size_t n) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    return static_cast<T *>(Allocate(sizeof(T) * n, alignof(T)));
  }

  /// Grows in place the allocation at `p` of `oldSize` bytes, the latest result of `Allocate` or
  /// `Extend` for that memory, to `newSize` bytes; the contents stay where they are. Returns
  /// false, changing nothing, when there is no room right behind it: then the caller takes new
  /// memory and copies. Possible for the last allocation of the current chunk and for a big
  /// allocation (`kBigAllocation` bytes or more) whose region has room left.
  bool Extend(void *p, size_t oldSize, size_t newSize) {
    char *end = static_cast<char *>(p) + oldSize;
    if (end == ptr_ && newSize - oldSize <= static_cast<size_t>(end_ - ptr_)) {
      ptr_ = static_cast<char *>(p) + newSize;
      return true;
    }
    return (end == ptr_ || oldSize >= kBigAllocation) && extendSlow(p, oldSize, newSize);
  }

  /// A private copy of `s` that lives as long as the arena (for names that must not share the
  /// input's bytes with another record).
  std::string_view Copy(std::string_view s) {
    if (s.empty()) return std::string_view();
    char *p = NewArray<char>(s.size());
    std::memcpy(p, s.data(), s.size());
    return std::string_view(p, s.size());
  }

  /// Tells the arena, before its first allocation, that about `bytes` will be needed: its
  /// first chunk is then sized for them (within the usual bounds), so that a large input
  /// takes its memory in a few large chunks rather than in a run of small ones. Only a hint:
  /// less or more may be taken.
  void ExpectBytes(size_t bytes);

  /// Bytes taken for this arena so far: whole chunks, headers and unused tails included, and
  /// big allocations at their current size.
  size_t BytesReserved() const { return reserved_; }
  /// `BytesReserved` less the room not yet handed out at the end of the current chunk, which
  /// takes no memory until it is written to. Chunks double in size, so that room can be
  /// nearly half of what was reserved.
  size_t BytesUsed() const { return reserved_ - static_cast<size_t>(limit_ - ptr_); }

private:
  // Objects up to this size are cleared with plain stores when value-initialized in place.
  static constexpr size_t kClearedInPlace = 64;
  template <class T> static constexpr T kBlank{};

  // Heads every chunk and every region of a big allocation; lists them for `release`.
  struct Chunk {
    Chunk *prev;
    size_t mapped; // bytes of address space the chunk or region spans, header included
    size_t used;   // a big allocation's current size (header included); 0 for a chunk
  };
  void *allocateSlow(size_t size, size_t align);
  bool extendSlow(void *p, size_t oldSize, size_t newSize);
  void populateTo(uintptr_t need);
  void *allocateBig(size_t size);
  bool extendBig(void *p, size_t oldSize, size_t newSize);
  void release();

  char *ptr_ = nullptr;
  // The end of the room that `Allocate` hands out without the slow path. In a mapped chunk it
  // is where the pages made ready so far end, short of the chunk's end (`limit_`): the slow
  // path makes the next run of pages ready in one call rather than letting each page fault on
  // its own when first written.
  char *end_ = nullptr;
  char *limit_ = nullptr;
  Chunk *chunks_ = nullptr; // chunks, newest first
  Chunk *bigs_ = nullptr;   // regions of big allocations, newest first
  size_t reserved_ = 0;
  size_t nextChunk_ = 0; // size of the next chunk; 0 before the first
};

/// A growable array whose storage comes from an `Arena`. It is a plain record (pointer, size,
/// capacity) so nodes holding it stay trivially copyable and destructible; every operation
/// that may grow it takes the arena. Zero-initialized it is empty. Growing extends the storage
/// in place where the arena has room right behind it (always, for a long list past
/// `Arena::kBigAllocation` bytes), else leaves the old storage to the arena, so the waste is
/// bounded by a geometric series. Element types are trivially copyable (handles, pointers,
/// views and records of them), which lets it move elements with memmove.
template <class T> class ArenaVec {
public:
  using value_type = T;
  using iterator = T *;
  using const_iterator = const T *;

  uint32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint32_t capacity() const { return cap_; }

  T *data() { return data_; }
  const T *data() const { return data_; }
  T *begin() { return data_; }
  T *end() { return data_ + size_; }
  const T *begin() const { return data_; }
  const T *end() const { return data_ + size_; }
  T &operator[](size_t i) {
    assert(i < size_);
    return data_[i];
  }
  const T &operator[](size_t i) const {
    assert(i < size_);
    return data_[i];
  }
  T &front() { return (*this)[0]; }
  T &back() { return (*this)[size_ - 1]; }
  const T &front() const { return (*this)[0]; }
  const T &back() const { return (*this)[size_ - 1]; }

  void reserve(Arena &arena, uint32_t n) {
    // Checked here rather than on the class so that nodes may hold lists of types that are
    // still incomplete at that point.
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    if (n <= cap_) return;
    if (data_ != nullptr && arena.Extend(data_, sizeof(T) * cap_, sizeof(T) * n)) {
      cap_ = n;
      return;
    }
    // A list this long may grow much further: it gets a region where it can grow in place.
    T *p = sizeof(T) * n >= Arena::kBigAllocation
               ? static_cast<T *>(arena.AllocateBig(sizeof(T) * n))
               : arena.NewArray<T>(n);
    if (size_ != 0) std::memcpy(static_cast<void *>(p), data_, sizeof(T) * size_);
    data_ = p;
    cap_ = n;
  }

  void push_back(Arena &arena, const T &x) {
    if (size_ == cap_) {
      T copy = x; // `x` may live in the storage about to be replaced
      grow(arena, size_ + 1);
      data_[size_++] = copy;
      return;
    }
    data_[size_++] = x;
  }

  /// Appends a value-initialized element and returns it.
  T &emplace_back(Arena &arena) {
    push_back(arena, T{});
    return back();
  }

  /// Appends the elements [first, last), which must not lie inside this array. Storage that
  /// has to grow for them grows to the exact size needed, so a list built elsewhere and
  /// appended at once to an empty array takes no more room than it needs.
  void append(Arena &arena, const T *first, const T *last) {
    uint32_t n = static_cast<uint32_t>(last - first);
    if (n == 0) return;
    reserve(arena, size_ + n);
    T *to = data_ + size_;
    // Most lists are this short: copied in place, they save a call.
    if (n <= 2) {
      to[0] = first[0];
      if (n == 2) to[1] = first[1];
    } else {
      std::memcpy(static_cast<void *>(to), first, sizeof(T) * n);
    }
    size_ += n;
  }

  /// Makes the array, which has no storage yet, hold the `n` elements at `first` (fewer
  /// than `Arena::kBigAllocation` bytes, and not inside this array) in storage of their
  /// exact size: the common case of `append`, without its checks for growing.
  void assignShort(Arena &arena, const T *first, uint32_t n) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    assert(data_ == nullptr && n > 0 && sizeof(T) * n < Arena::kBigAllocation);
    T *p = arena.NewArray<T>(n);
    if (n <= 2) {
      p[0] = first[0];
      if (n == 2) p[1] = first[1];
    } else {
      std::memcpy(static_cast<void *>(p), first, sizeof(T) * n);
    }
    data_ = p;
    size_ = cap_ = n;
  }

  /// Inserts `x` before position `pos` (0 to size()).
  void insert(Arena &arena, uint32_t pos, const T &x) { insert(arena, pos, &x, &x + 1); }

  /// Inserts the elements [first, last), which must not lie inside this array, before `pos`.
  void insert(Arena &arena, uint32_t pos, const T *first, const T *last) {
    assert(pos <= size_);
    uint32_t n = static_cast<uint32_t>(last - first);
    if (n == 0) return;
    if (size_ + n > cap_) grow(arena, size_ + n);
    std::memmove(static_cast<void *>(data_ + pos + n), data_ + pos, sizeof(T) * (size_ - pos));
    std::memcpy(static_cast<void *>(data_ + pos), first, sizeof(T) * n);
    size_ += n;
  }

  /// Removes the element at `pos`; the others keep their order.
  void erase(uint32_t pos) { erase(pos, pos + 1); }

  /// Removes the elements [first, last); the others keep their order.
  void erase(uint32_t first, uint32_t last) {
    assert(first <= last && last <= size_);
    std::memmove(static_cast<void *>(data_ + first), data_ + last, sizeof(T) * (size_ - last));
    size_ -= last - first;
  }

  void pop_back() {
    assert(size_ > 0);
    size_--;
  }

  /// Shrinks to `n` elements (n <= size()).
  void truncate(uint32_t n) {
    assert(n <= size_);
    size_ = n;
  }

  /// Empties the array; the storage is kept for reuse.
  void clear() { size_ = 0; }

private:
  void grow(Arena &arena, uint32_t need) {
    // Most lists of the tree hold one or two elements (arguments, declarations, the variables
    // of a scope): starting at two rather than four leaves less of the arena unused, at the
    // price of one copy more for the lists that grow past that.
    uint32_t n = cap_ < 2 ? 2 : cap_ * 2;
    reserve(arena, n < need ? need : n);
  }

  T *data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t cap_ = 0;
};

} // namespace jssyntax
