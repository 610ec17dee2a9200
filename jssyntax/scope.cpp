#include "jssyntax/scope.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace jssyntax {

std::string String(DeclType decl) {
  switch (decl) {
  case NoDecl:
    return "NoDecl";
  case VariableDecl:
    return "VariableDecl";
  case FunctionDecl:
    return "FunctionDecl";
  case ArgumentDecl:
    return "ArgumentDecl";
  case LexicalDecl:
    return "LexicalDecl";
  case CatchDecl:
    return "CatchDecl";
  case ExprDecl:
    return "ExprDecl";
  }
  return "Invalid(" + std::to_string(static_cast<unsigned>(decl)) + ")";
}

namespace {

// The bit that stands for `name` in a list's summary of its names: a lookup that meets its
// bit clear needs to read no entry. Only the length and the outer bytes count, which are
// cheap to read and already tell most names apart; a plain sum spreads them over the 32
// bits about as well as a multiplicative hash, in fewer steps, and every use of a name
// works its bit out.
inline uint32_t nameBit(std::string_view name) {
  const size_t n = name.size();
  if (n == 0) return 1;
  uint32_t x = static_cast<uint32_t>(static_cast<uint8_t>(name[0])) +
               static_cast<uint32_t>(static_cast<uint8_t>(name[n - 1])) * 4 +
               static_cast<uint32_t>(n);
  return uint32_t{1} << (x & 31);
}

} // namespace

// VarArray

// Inline: scopes append on every new name, and the list is seldom full.
inline void VarArray::append(Arena &arena, Var *v, uint32_t nameBit) {
  if (len_ == capacity()) grow(arena);
  data_[len_++] = v;
  names_ |= nameBit;
}

void VarArray::grow(Arena &arena) {
  const uint32_t order = capOrder_ == 0 ? 3 : capOrder_ + 1;
  if (order > kMaxCapOrder) {
    std::fputs("jssyntax: too many variables in one scope\n", stderr);
    std::abort();
  }
  Var **p = arena.NewArray<Var *>(size_t{1} << (order - 1));
  if (len_ != 0) std::memcpy(p, data_, sizeof(Var *) * len_);
  data_ = p;
  capOrder_ = order;
}

void VarArray::push_back(Arena &arena, Var *v) {
  append(arena, v, nameBit(v->Data));
}

void VarArray::erase(size_t i) {
  settle();
  assert(i < len_);
  std::memmove(data_ + i, data_ + i + 1, sizeof(Var *) * (len_ - i - 1));
  len_--;
  epoch_++;
}

void VarArray::clear() {
  len_ = 0;
  holes_ = 0;
  epoch_++;
}

void VarArray::compact() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < len_; i++)
    if (data_[i] != nullptr) data_[n++] = data_[i];
  len_ = n;
  holes_ = 0;
  epoch_++;
}

std::string VarArray::String() const {
  std::string s = "[";
  bool first = true;
  for (const Var *v : *this) {
    if (!first) s += ", ";
    first = false;
    const Var *f = v->Final();
    unsigned links = 0;
    for (; v != f; v = v->Link)
      links++;
    s += "Var{";
    s += jssyntax::String(v->Decl);
    s += ' ';
    s += v->Data;
    s += ' ';
    s += std::to_string(links);
    s += ' ';
    s += std::to_string(v->Uses);
    s += '}';
  }
  s += ']';
  return s;
}

// The name index of a long list.
//
// Lists up to kScanMax slots are scanned; past that a scope keeps, per list, a hash table
// whose buckets chain the list's slots: `Declared` newest first among the slots of each name
// (a lookup stops at the first entry of the name), `Undeclared` in list order (a lookup takes
// the first entry of the name that has uses) plus a second chain by record identity for
// `AddUndeclared`. The chains live in
// arrays parallel to the list's slots, so a removal from `Undeclared` unlinks one slot and
// leaves a hole in the list instead of shifting its tail. The index records which epoch of the
// list it describes and how many slots it has taken in: appends are taken in on the next
// lookup, any other change to the list makes it start over.

namespace {

constexpr uint32_t kNil = UINT32_MAX;
constexpr uint32_t kScanMax = Scope::kScanMax;

// Names of one length often differ in their first byte, which is tested first. The rest is
// compared in overlapping word loads that stay inside the names: most are short, and a call
// to memcmp costs more than the comparison.
inline bool sameName(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  if (n == 0) return true;
  const char *p = a.data(), *q = b.data();
  if (p[0] != q[0]) return false;
  if (n < 4) return p[n - 1] == q[n - 1] && p[n / 2] == q[n / 2];
  auto load32 = [](const char *r) {
    uint32_t w;
    std::memcpy(&w, r, sizeof w);
    return w;
  };
  auto load64 = [](const char *r) {
    uint64_t w;
    std::memcpy(&w, r, sizeof w);
    return w;
  };
  if (n < 8) return load32(p) == load32(q) && load32(p + n - 4) == load32(q + n - 4);
  for (size_t i = 0; i + 8 < n; i += 8)
    if (load64(p + i) != load64(q + i)) return false;
  return load64(p + n - 8) == load64(q + n - 8);
}

// Reads whole words rather than bytes: every lookup hashes its name, and most names are
// short. Every byte of the name counts; the loads never reach past its end.
[[gnu::always_inline]] inline uint32_t hashName(std::string_view s) {
  const char *p = s.data();
  const size_t n = s.size();
  auto load32 = [](const char *q) {
    uint32_t w;
    std::memcpy(&w, q, sizeof w);
    return static_cast<uint64_t>(w);
  };
  auto load64 = [](const char *q) {
    uint64_t w;
    std::memcpy(&w, q, sizeof w);
    return w;
  };
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
  uint64_t h = n;
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8)
      h = (h ^ load64(p + i)) * kMul;
    h ^= load64(p + n - 8);
  } else if (n >= 4) {
    h ^= load32(p) << 32 | load32(p + n - 4);
  } else if (n > 0) {
    h ^= static_cast<uint64_t>(static_cast<uint8_t>(p[0])) << 8 |
         static_cast<uint64_t>(static_cast<uint8_t>(p[n / 2])) << 16 |
         static_cast<uint64_t>(static_cast<uint8_t>(p[n - 1])) << 24;
  }
  // Every input bit reaches the low bits, which pick the bucket.
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return static_cast<uint32_t>(h);
}

uint32_t hashVar(const Var *v) {
  uint64_t x = reinterpret_cast<uintptr_t>(v);
  x ^= x >> 31;
  x *= 0x9E3779B97F4A7C15ull;
  return static_cast<uint32_t>(x >> 32);
}

} // namespace

// A name on its way through the lookups of one operation (the declared names, then the
// undeclared ones, then an append), hashed only if an index is consulted, and then once.
// Where the lists to be searched are long, their summaries are full and the name's bit
// would rule nothing out: the bit is then not worked out, and every bit is set instead,
// which passes every test but that of an empty list (and added to a summary, only makes
// it claim more than it holds).
struct NameKey {
  std::string_view name;
  uint32_t bit; // see `nameBit`
  uint32_t h = 0;
  bool hashed = false;

  explicit NameKey(std::string_view n) : name(n), bit(nameBit(n)) {}
  NameKey(std::string_view n, bool longLists)
      : name(n), bit(longLists ? ~uint32_t{0} : nameBit(n)) {}
  uint32_t hash() {
    if (!hashed) {
      h = hashName(name);
      hashed = true;
    }
    return h;
  }
};

struct ScopeIndex {
  struct Bucket {
    uint32_t head; // first slot of the chain
    // Chains in list order: the last slot. Newest first: the hash of the head's name, so
    // that a lookup tests the first entry without a read of `hash` elsewhere in memory.
    uint32_t tail;
  };

  bool valid = false;
  bool inOrder = false;    // Undeclared: name chains in list order
  bool byIdentity = false; // identity chains kept; built on the first identity lookup
  uint32_t epoch = 0;
  uint32_t covered = 0;     // slots [0, covered) are chained
  uint32_t slotCap = 0;     // room in the per-slot arrays
  // A power of two, at most slotCap: a list that shrank keeps its per-slot arrays but is
  // chained again into fewer buckets, which are all cleared each time.
  uint32_t bucketCount = 0;
  uint32_t *hash = nullptr; // per slot: hash of the name
  uint32_t *next = nullptr; // per slot: next slot in its name chain
  Bucket *buckets = nullptr;
  uint32_t *idNext = nullptr; // per slot: next slot in its identity chain
  uint32_t *idHead = nullptr; // per bucket: first slot of the identity chain

  uint32_t bucket(uint32_t h) const { return h & (bucketCount - 1); }

  // Twice as many buckets as `len` slots, 64 at least, a power of two; the per-slot arrays
  // are made as long.
  static uint32_t bucketsFor(uint32_t len) {
    uint32_t n = 64;
    while (n < len * 2)
      n *= 2;
    return n;
  }

  // Buckets for `len` slots, within the room there is.
  void fitBuckets(uint32_t len) {
    uint32_t n = bucketsFor(len);
    bucketCount = n < slotCap ? n : slotCap;
  }

  // In a newest-first index: the newest of the slots named `name` (of hash `h`), or kNil.
  // A slot found behind the head of its chain moves to the head (see the definition).
  uint32_t findNewest(Var *const *slots, uint32_t h, std::string_view name);

  void link(uint32_t s) {
    Bucket &b = buckets[bucket(hash[s])];
    if (!inOrder) {
      next[s] = b.head;
      b.head = s;
      b.tail = hash[s];
      return;
    }
    next[s] = kNil;
    if (b.head == kNil)
      b.head = s;
    else
      next[b.tail] = s;
    b.tail = s;
  }

  void linkIdentity(uint32_t s, const Var *v) {
    uint32_t ib = bucket(hashVar(v));
    idNext[s] = idHead[ib];
    idHead[ib] = s;
  }

  // Chains the slots [0, len) from their stored hashes, without reading the records' names.
  void chainAll(Var *const *slots, uint32_t len) {
    std::memset(static_cast<void *>(buckets), 0xFF, sizeof(Bucket) * bucketCount);
    if (byIdentity) std::memset(idHead, 0xFF, sizeof(uint32_t) * bucketCount);
    for (uint32_t s = 0; s < len; s++) {
      if (slots[s] == nullptr) continue;
      link(s);
      if (byIdentity) linkIdentity(s, slots[s]);
    }
    covered = len;
  }

  // Makes room for `len` slots, keeping the stored hashes of the covered ones.
  void grow(Arena &arena, uint32_t len) {
    const uint32_t n = bucketsFor(len);
    uint32_t *h = arena.NewArray<uint32_t>(n);
    if (covered != 0) std::memcpy(h, hash, sizeof(uint32_t) * covered);
    hash = h;
    next = arena.NewArray<uint32_t>(n);
    buckets = arena.NewArray<Bucket>(n);
    if (byIdentity) {
      idNext = arena.NewArray<uint32_t>(n);
      idHead = arena.NewArray<uint32_t>(n);
    }
    slotCap = n;
    bucketCount = n;
  }

  void enableIdentity(Arena &arena, Var *const *slots) {
    byIdentity = true;
    idNext = arena.NewArray<uint32_t>(slotCap);
    idHead = arena.NewArray<uint32_t>(slotCap);
    std::memset(idHead, 0xFF, sizeof(uint32_t) * bucketCount);
    for (uint32_t s = 0; s < covered; s++)
      if (slots[s] != nullptr) linkIdentity(s, slots[s]);
  }
};

// A name that is looked up often (a long script's globals) would otherwise keep walking past
// the newer names that came to share its bucket, reading one record and one name per step,
// most of them out of cache. A chain need only be newest first among the slots of one name:
// the slot found is the first of its name, and moving it to the head keeps it ahead of the
// older slots of that name.
inline uint32_t ScopeIndex::findNewest(Var *const *slots, uint32_t h, std::string_view name) {
  Bucket &b = buckets[bucket(h)];
  uint32_t s = b.head;
  if (s == kNil) return kNil;
  if (b.tail == h && sameName(slots[s]->Data, name)) return s;
  for (uint32_t prev = s; (s = next[prev]) != kNil; prev = s)
    if (hash[s] == h && sameName(slots[s]->Data, name)) {
      next[prev] = next[s];
      next[s] = b.head;
      b.head = s;
      b.tail = h;
      return s;
    }
  return kNil;
}

// The rarely needed part of a scope.
struct ScopeExtra {
  ArenaVec<VarDecl *> varDecls; // see `VarDecls`
  ScopeIndex *declaredIndex = nullptr;
  ScopeIndex *undeclaredIndex = nullptr;
  // The one-character shorthand names (see `HasShorthandName`), one bit per ASCII code.
  uint64_t shorthandNames[2] = {0, 0};
  // Where the entries counted by NumArgUses end among the slots of Undeclared, which differs
  // from NumArgUses when the list has holes; valid for the recorded count and epoch.
  uint32_t argUsesSlot = 0;
  uint32_t argUsesCount = 0;
  uint32_t argUsesEpoch = UINT32_MAX;
};

namespace {

// Brings the index of a list up to date, creating or rebuilding it as needed. Out of line:
// most lookups find the index current (see `currentIndex`).
[[gnu::noinline]] ScopeIndex *syncIndex(ScopeIndex *&ix, Var *const *slots, uint32_t len,
                                        uint32_t listEpoch, Arena &arena, bool inOrder) {
  if (ix == nullptr) {
    ix = arena.New<ScopeIndex>();
    ix->inOrder = inOrder;
  }
  if (!ix->valid || ix->epoch != listEpoch || len < ix->covered) {
    // The slots changed in ways the index did not follow: start over.
    ix->covered = 0;
    if (len > ix->slotCap) ix->grow(arena, len);
    ix->fitBuckets(len);
    for (uint32_t s = 0; s < len; s++)
      if (slots[s] != nullptr) ix->hash[s] = hashName(slots[s]->Data);
    ix->chainAll(slots, len);
    ix->epoch = listEpoch;
    ix->valid = true;
    return ix;
  }
  if (len > ix->bucketCount) {
    if (len > ix->slotCap) ix->grow(arena, len);
    ix->fitBuckets(len);
    for (uint32_t s = ix->covered; s < len; s++)
      if (slots[s] != nullptr) ix->hash[s] = hashName(slots[s]->Data);
    ix->chainAll(slots, len);
    return ix;
  }
  for (uint32_t s = ix->covered; s < len; s++) {
    if (slots[s] == nullptr) continue;
    ix->hash[s] = hashName(slots[s]->Data);
    ix->link(s);
    if (ix->byIdentity) ix->linkIdentity(s, slots[s]);
  }
  ix->covered = len;
  return ix;
}

// The index of a list, brought up to date. Most lookups come with no change to the list since
// the previous one; that test stays inline, the work goes to `syncIndex`.
inline bool isCurrent(const ScopeIndex *ix, uint32_t len, uint32_t listEpoch) {
  return ix != nullptr && ix->valid && ix->epoch == listEpoch && ix->covered == len;
}

inline ScopeIndex *currentIndex(ScopeIndex *&ix, Var *const *slots, uint32_t len,
                                uint32_t listEpoch, Arena &arena, bool inOrder) {
  if (isCurrent(ix, len, listEpoch)) return ix;
  return syncIndex(ix, slots, len, listEpoch, arena, inOrder);
}

} // namespace

// Scope

// Every block opens a scope. Field by field, the reset is a few plain stores; `*this =
// Scope()` becomes a string store, slow to start for a record this small. The size check
// stands guard: a new field must be reset here too.
static_assert(sizeof(Scope) == 13 * sizeof(void *), "Scope::Open resets every field");

void Scope::Open(Arena &arena, Scope *parent, bool isFunc) {
  Parent = parent;
  Func = isFunc ? this : (parent != nullptr ? parent->Func : nullptr);
  Declared = VarArray();
  Undeclared = VarArray();
  NumForDecls = 0;
  NumFuncArgs = 0;
  NumArgUses = 0;
  HasWith = false;
  HasEval = false;
  Strict = parent != nullptr && parent->Strict;
  OwnArguments = false;
  WithObject = false;
  shorthandSeen_ = false;
  arena_ = &arena;
  extra_ = nullptr;
  closed_ = nullptr;
}

Arena *Scope::findArena() {
  if (arena_ == nullptr)
    for (Scope *s = Parent; s != nullptr; s = s->Parent)
      if (s->arena_ != nullptr) {
        arena_ = s->arena_;
        break;
      }
  return arena_;
}

ScopeExtra &Scope::newExtra() {
  extra_ = arena().New<ScopeExtra>();
  return *extra_;
}

const ArenaVec<VarDecl *> &Scope::VarDecls() const {
  static constexpr ArenaVec<VarDecl *> kNone;
  return extra_ != nullptr ? extra_->varDecls : kNone;
}

void Scope::AddVarDecl(VarDecl *d) {
  extra().varDecls.push_back(arena(), d);
}

bool Scope::HasShorthandName(unsigned char c) const {
  return c < 128 && (ShorthandNames()[c >> 6] >> (c & 63) & 1) != 0;
}

std::array<uint64_t, 2> Scope::ShorthandNames() const {
  if (extra_ == nullptr) return {0, 0};
  return {extra_->shorthandNames[0], extra_->shorthandNames[1]};
}

Arena &Scope::arena() {
  Arena *a = findArena();
  if (a == nullptr) {
    std::fputs("jssyntax: scope used without an arena\n", stderr);
    std::abort();
  }
  return *a;
}

namespace {

// The newest of the slots [lower, len) named `name`.
inline Var *scanDeclared(Var *const *slots, uint32_t lower, uint32_t len, std::string_view name) {
  for (uint32_t i = len; i > lower; i--)
    if (sameName(slots[i - 1]->Data, name)) return slots[i - 1];
  return nullptr;
}

// The oldest of the slots [from, len) named `name` that has uses.
inline Var *scanUndeclared(Var *const *slots, uint32_t from, uint32_t len, std::string_view name) {
  for (uint32_t s = from; s < len; s++) {
    Var *v = slots[s];
    // The length first: it rules out most entries, which then need no other test.
    if (v != nullptr && v->Data.size() == name.size() && v->Uses > 0 && sameName(v->Data, name))
      return v;
  }
  return nullptr;
}

} // namespace

// The bit to add to `list`'s summary for appending `v`. The summary of a list longer than a
// scan rules out next to nothing: it is filled at once, which spares reading the name and
// stays true should the list shrink again.
inline uint32_t appendBit(const VarArray &list, Var *v, NameKey *key) {
  if (list.size() >= kScanMax) return ~uint32_t{0};
  return key != nullptr ? key->bit : nameBit(v->Data);
}

// Appends come between lookups (a use that found nothing, a declaration, a name handed up by
// a closing scope). Left to the next lookup, each would cost a call to `syncIndex`; an index
// that was current takes the new slot in at once instead, hashing the name through `key` when
// the caller has it (the record's name). Out of line: most lists have no index, and their
// appends stay a plain `push_back`.
[[gnu::noinline]] void Scope::appendIndexed(VarArray &list, ScopeIndex *ix, Var *v,
                                            NameKey *key) {
  bool current = isCurrent(ix, list.len_, list.epoch_);
  list.append(arena(), v, appendBit(list, v, key));
  if (!current || list.len_ > ix->bucketCount) return;
  uint32_t s = list.len_ - 1;
  ix->hash[s] = key != nullptr ? key->hash() : hashName(v->Data);
  ix->link(s);
  if (ix->byIdentity) ix->linkIdentity(s, v);
  ix->covered = list.len_;
}

inline void Scope::appendDeclared(Var *v, NameKey *key) {
  if (extra_ != nullptr && extra_->declaredIndex != nullptr)
    appendIndexed(Declared, extra_->declaredIndex, v, key);
  else
    Declared.append(arena(), v, appendBit(Declared, v, key));
}

inline void Scope::appendUndeclared(Var *v, NameKey *key) {
  if (extra_ != nullptr && extra_->undeclaredIndex != nullptr)
    appendIndexed(Undeclared, extra_->undeclaredIndex, v, key);
  else
    Undeclared.append(arena(), v, appendBit(Undeclared, v, key));
}

Var *Scope::findDeclared(std::string_view name, bool skipForDeclared) {
  NameKey key(name);
  return findDeclared(key, skipForDeclared);
}

inline Var *Scope::findDeclared(NameKey &key, bool skipForDeclared) {
  if ((Declared.names_ & key.bit) == 0) return nullptr;
  uint32_t lower = skipForDeclared ? NumForDecls : 0;
  Declared.settle(); // holes never arise here, but positions must be dense
  if (Declared.len_ > kScanMax) return findDeclaredIndexed(key, lower);
  return scanDeclared(Declared.data_, lower, Declared.len_, key.name);
}

// The lookups through an index are out of line, so that the scans of the many short lists do
// not pay for the registers they need; bringing the index up to date is a call apart again,
// after which the lookup starts over, so that the usual lookup calls nothing.
[[gnu::noinline]] Var *Scope::findDeclaredIndexed(NameKey &key, uint32_t lower) {
  ScopeIndex *ix = extra_ != nullptr ? extra_->declaredIndex : nullptr;
  if (!isCurrent(ix, Declared.len_, Declared.epoch_)) return syncDeclaredAndFind(key, lower);
  uint32_t s = ix->findNewest(Declared.data_, key.hash(), key.name);
  // Older entries of the name lie lower still.
  return s != kNil && s >= lower ? Declared.data_[s] : nullptr;
}

[[gnu::noinline]] Var *Scope::syncDeclaredAndFind(NameKey &key, uint32_t lower) {
  Arena *arena = findArena();
  if (arena == nullptr) return scanDeclared(Declared.data_, lower, Declared.len_, key.name);
  syncIndex(extra().declaredIndex, Declared.data_, Declared.len_, Declared.epoch_, *arena, false);
  return findDeclaredIndexed(key, lower);
}

// The newest declaration of the loop head named `name`.
Var *Scope::findHeadDeclared(std::string_view name) {
  if (Declared.len_ <= kScanMax && (Declared.names_ & nameBit(name)) == 0) return nullptr;
  Declared.settle();
  Var *const *slots = Declared.data_;
  uint32_t upper = NumForDecls < Declared.len_ ? NumForDecls : Declared.len_;
  Arena *arena = Declared.len_ > kScanMax ? findArena() : nullptr;
  if (arena == nullptr) return scanDeclared(slots, 0, upper, name);
  ScopeIndex *ix =
      currentIndex(extra().declaredIndex, slots, Declared.len_, Declared.epoch_, *arena, false);
  uint32_t h = hashName(name);
  for (uint32_t s = ix->buckets[ix->bucket(h)].head; s != kNil; s = ix->next[s])
    if (s < upper && ix->hash[s] == h && sameName(slots[s]->Data, name)) return slots[s];
  return nullptr;
}

Var *Scope::findUndeclared(std::string_view name) {
  NameKey key(name);
  return findUndeclared(key);
}

inline Var *Scope::findUndeclared(NameKey &key) {
  if ((Undeclared.names_ & key.bit) == 0) return nullptr;
  uint32_t from = argUsesSlot();
  if (Undeclared.len_ > kScanMax) return findUndeclaredIndexed(key, from);
  return scanUndeclared(Undeclared.data_, from, Undeclared.len_, key.name);
}

[[gnu::noinline]] Var *Scope::findUndeclaredIndexed(NameKey &key, uint32_t from) {
  const ScopeIndex *ix = extra_ != nullptr ? extra_->undeclaredIndex : nullptr;
  if (!isCurrent(ix, Undeclared.len_, Undeclared.epoch_)) return syncUndeclaredAndFind(key, from);
  Var *const *slots = Undeclared.data_;
  std::string_view name = key.name;
  uint32_t h = key.hash();
  for (uint32_t s = ix->buckets[ix->bucket(h)].head; s != kNil; s = ix->next[s]) {
    Var *v = slots[s];
    if (s >= from && ix->hash[s] == h && v->Uses > 0 && sameName(v->Data, name)) return v;
  }
  return nullptr;
}

[[gnu::noinline]] Var *Scope::syncUndeclaredAndFind(NameKey &key, uint32_t from) {
  Arena *arena = findArena();
  if (arena == nullptr) return scanUndeclared(Undeclared.data_, from, Undeclared.len_, key.name);
  syncIndex(extra().undeclaredIndex, Undeclared.data_, Undeclared.len_, Undeclared.epoch_, *arena,
            true);
  return findUndeclaredIndexed(key, from);
}

uint32_t Scope::argUsesSlot() {
  const VarArray &u = Undeclared;
  if (u.holes_ == 0) return NumArgUses;
  // Entries are only ever removed after the first NumArgUses, so the slot just past the
  // NumArgUses-th live entry ends them (any holes between it and the body's entries do not
  // matter).
  ScopeExtra &x = extra();
  if (x.argUsesEpoch == u.epoch_ && x.argUsesCount == NumArgUses) return x.argUsesSlot;
  uint32_t s = 0;
  for (uint32_t live = 0; s < u.len_ && live < NumArgUses; s++)
    if (u.data_[s] != nullptr) live++;
  x.argUsesSlot = s;
  x.argUsesCount = NumArgUses;
  x.argUsesEpoch = u.epoch_;
  return s;
}

// Removes and returns the first record of Undeclared at or after position NumArgUses that is
// an undeclared use of `name`, for a declaration to take over. Most declarations find the
// name's bit clear in the summary; that test stays inline, the search is a call apart.
inline Var *Scope::takeUndeclared(NameKey &key) {
  if ((Undeclared.names_ & key.bit) == 0) return nullptr;
  return takeListedUndeclared(key);
}

[[gnu::noinline]] Var *Scope::takeListedUndeclared(NameKey &key) {
  std::string_view name = key.name;
  VarArray &u = Undeclared;
  uint32_t from = argUsesSlot();
  Arena *arena = u.len_ > kScanMax ? findArena() : nullptr;
  if (arena == nullptr) {
    for (uint32_t s = from; s < u.len_; s++) {
      Var *v = u.data_[s];
      if (v != nullptr && v->Data.size() == name.size() && v->Uses > 0 && v->Decl == NoDecl &&
          sameName(v->Data, name)) {
        if (u.holes_ == 0) {
          u.erase(s);
        } else {
          u.data_[s] = nullptr;
          u.holes_++;
        }
        return v;
      }
    }
    return nullptr;
  }
  ScopeIndex *ix = currentIndex(extra().undeclaredIndex, u.data_, u.len_, u.epoch_, *arena, true);
  uint32_t h = key.hash();
  ScopeIndex::Bucket &b = ix->buckets[ix->bucket(h)];
  uint32_t prev = kNil;
  for (uint32_t s = b.head; s != kNil; prev = s, s = ix->next[s]) {
    Var *v = u.data_[s];
    if (s < from || ix->hash[s] != h || v->Uses == 0 || v->Decl != NoDecl ||
        !sameName(v->Data, name))
      continue;
    if (prev == kNil)
      b.head = ix->next[s];
    else
      ix->next[prev] = ix->next[s];
    if (b.tail == s) b.tail = prev;
    // The identity chain keeps the slot; a hole never matches and is never refilled.
    u.data_[s] = nullptr;
    u.holes_++;
    // Close the holes once they make up half the list, moving the stored hashes along so
    // that the index is chained again without reading any name. The removals since the last
    // closing pay for it.
    if (u.holes_ * 2 > u.len_) {
      uint32_t n = 0;
      for (uint32_t t = 0; t < u.len_; t++)
        if (u.data_[t] != nullptr) {
          u.data_[n] = u.data_[t];
          ix->hash[n] = ix->hash[t];
          n++;
        }
      u.len_ = n;
      u.holes_ = 0;
      u.epoch_++;
      ix->fitBuckets(n);
      ix->chainAll(u.data_, n);
      ix->epoch = u.epoch_;
    }
    return v;
  }
  return nullptr;
}

std::pair<Var *, bool> Scope::Declare(DeclType decl, std::string_view name) {
  NameKey key(name);
  Scope *target = this;
  if (decl == VariableDecl || decl == FunctionDecl) {
    // Belongs to the function scope; a block in between must not hold a conflicting
    // declaration (a catch parameter may be redeclared by var).
    while (target->Func != target && target->Parent != nullptr) {
      Var *v = target->findDeclared(key, false);
      if (v != nullptr && v->Decl != decl && v->Decl != CatchDecl) return {nullptr, false};
      target = target->Parent;
    }
  }

  // Declarations of a loop head are not seen from the body.
  if (Var *v = target->findDeclared(key, true)) {
    if ((v->Decl > ArgumentDecl || decl > FunctionDecl) && v->Decl != ExprDecl)
      return {nullptr, false};
    if (v->Decl == ExprDecl) v->Decl = decl;
    v->Uses++;
    for (Scope *s = this; s != target; s = s->Parent)
      s->AddUndeclared(v);
    if (decl == VariableDecl && target != this) linkCatchParams(target, name, v);
    return {v, true};
  }

  // Uses that came before the declaration already hold a record: take it over, so that
  // `a = 1; var a` is one variable. A parameter does too: in `function f(a = b, b)` the
  // default reads the parameter `b` before it is set, and must go on doing so.
  Var *v = target->takeUndeclared(key);
  if (v == nullptr) {
    v = target->arena().New<Var>();
    v->Data = name;
  }
  v->Decl = decl;
  v->Uses++;
  target->appendDeclared(v, &key); // a record taken over bears the name too
  for (Scope *s = this; s != target; s = s->Parent)
    s->AddUndeclared(v);
  if (decl == VariableDecl && target != this) linkCatchParams(target, name, v);
  return {v, true};
}

void Scope::linkCatchParams(Scope *target, std::string_view name, Var *v) {
  // In `catch (e) { var e = 1 }` the initializer assigns the catch parameter while the
  // declaration hoists a separate `e` to the function. The two stay distinct bindings, but
  // they must keep one name: linking the parameter to the function's variable makes both
  // print the same, so the output binds exactly as the input did.
  for (Scope *s = this; s != target; s = s->Parent) {
    Var *c = s->findDeclared(name, false);
    if (c != nullptr && c != v && c->Decl == CatchDecl && c->Link == nullptr) {
      c->Link = v;
      c->Uses++; // the initializer writes the parameter, so its binding must be kept
    }
  }
}

// The end of a `Use`: the record found, or a new undeclared one for a name met the first
// time, counts one use more.
inline Var *Scope::countUse(Var *v, std::string_view name, NameKey &key) {
  if (v == nullptr) {
    v = arena().New<Var>();
    v->Data = name;
    appendUndeclared(v, &key);
  }
  v->Uses++;
  return v;
}

Var *Scope::useScanned(std::string_view name) {
  const uint32_t bit = nameBit(name);
  // `Use` has seen that the declarations are few enough to scan (and they have no holes).
  if ((Declared.names_ & bit) != 0)
    if (Var *v = scanDeclared(Declared.data_, NumForDecls, Declared.len_, name)) {
      v->Uses++;
      return v;
    }
  // A short plain list of undeclared names is scanned and appended to right here, where
  // the name needs no key in memory; one that is long, has holes or keeps an index takes
  // the general way, out of line.
  if (Undeclared.len_ > kScanMax || Undeclared.holes_ != 0 ||
      (extra_ != nullptr && extra_->undeclaredIndex != nullptr))
    return useUndeclared(name, bit);
  Var *v = nullptr;
  if ((Undeclared.names_ & bit) != 0)
    v = scanUndeclared(Undeclared.data_, NumArgUses, Undeclared.len_, name);
  if (v == nullptr) {
    v = arena().New<Var>();
    v->Data = name;
    Undeclared.append(arena(), v, Undeclared.len_ >= kScanMax ? ~uint32_t{0} : bit);
  }
  v->Uses++;
  return v;
}

// The rest of `useScanned` for a name of summary bit `bit` that is not declared here.
[[gnu::noinline]] Var *Scope::useUndeclared(std::string_view name, uint32_t bit) {
  NameKey key(name, true);
  key.bit = bit;
  return countUse(findUndeclared(key), name, key);
}

// `Use` on a scope with many declarations; the undeclared names may still be few. Most such
// uses name one of the declarations (a long script's globals): while the index is current,
// they are looked up right here; the summary of so long a list rules nothing out. Any other
// use takes the general way, out of line so that this one needs few registers, with the
// name's hash when it is already worked out.
Var *Scope::useIndexed(std::string_view name) {
  ScopeIndex *ix = extra_ != nullptr ? extra_->declaredIndex : nullptr;
  if (Declared.holes_ != 0 || !isCurrent(ix, Declared.len_, Declared.epoch_))
    return useIndexedSlow(name, false, 0);
  const uint32_t h = hashName(name);
  const uint32_t s = ix->findNewest(Declared.data_, h, name);
  // A loop head's entry is not seen, and older entries of the name lie lower still.
  if (s == kNil || s < NumForDecls) return useIndexedSlow(name, true, h);
  Var *v = Declared.data_[s];
  v->Uses++;
  return v;
}

// `useIndexed` past its fast way: `declaredMissed` tells that the declarations, looked up
// through a current index, hold no match for `name`, whose hash is then `h`.
[[gnu::noinline]] Var *Scope::useIndexedSlow(std::string_view name, bool declaredMissed,
                                            uint32_t h) {
  NameKey key(name, Undeclared.len_ > kScanMax);
  Var *v = nullptr;
  if (declaredMissed) {
    key.h = h;
    key.hashed = true;
  } else {
    v = findDeclared(key, true);
  }
  if (v == nullptr) v = findUndeclared(key);
  return countUse(v, name, key);
}

void Scope::MarkForStmt() {
  NumForDecls = Declared.size();
  markArgUses();
}

void Scope::MarkFuncArgs() {
  NumFuncArgs = Declared.size();
  markArgUses();
}

void Scope::MarkCatchParam() {
  markArgUses();
}

void Scope::markArgUses() {
  NumArgUses = Undeclared.size();
}

void Scope::link(Var *w, Var *v) {
  v->Uses += w->Uses;
  w->Link = v;
  if (w->KeepName) v->KeepName = true;
  if (w->Shorthand) v->Shorthand = true;
}

// On closing a loop scope: what the body used without declaring it is the head's variable
// of that name, if there is one. Those records leave `Undeclared`, since they are this
// scope's own.
void Scope::resolveToHead() {
  VarArray &u = Undeclared;
  bool removed = false;
  for (uint32_t s = argUsesSlot(); s < u.len_; s++) {
    Var *w = u.data_[s];
    if (w == nullptr || w->Uses == 0 || w->Decl != NoDecl) continue;
    Var *v = findHeadDeclared(w->Data);
    if (v == nullptr || v == w) continue;
    link(w, v);
    u.data_[s] = nullptr;
    u.holes_++;
    removed = true;
  }
  if (removed) u.settle(); // closing the holes makes the index start over
}

void Scope::HoistUndeclared() {
  if (NumForDecls != 0) resolveToHead();
  if (Parent == nullptr) return;
  // A declaration gets its shorthand flag from a mark made in this scope or one inside
  // (whose flag has reached this one as it closed): without one, reading every declared
  // record for it would find nothing.
  if (shorthandSeen_) {
    uint64_t shorthand[2] = {0, 0};
    if (extra_ != nullptr) {
      shorthand[0] = extra_->shorthandNames[0];
      shorthand[1] = extra_->shorthandNames[1];
    }
    for (const Var *d : std::as_const(Declared)) {
      if (!d->Shorthand || d->Data.size() != 1) continue;
      auto c = static_cast<unsigned char>(d->Data[0]);
      if (c < 128) shorthand[c >> 6] |= uint64_t{1} << (c & 63);
    }
    if ((shorthand[0] | shorthand[1]) != 0) {
      ScopeExtra &mine = extra(), &parent = Parent->extra();
      mine.shorthandNames[0] = shorthand[0];
      mine.shorthandNames[1] = shorthand[1];
      parent.shorthandNames[0] |= shorthand[0];
      parent.shorthandNames[1] |= shorthand[1];
    }
    // The marked record may be declared further out.
    Parent->shorthandSeen_ = true;
  }
  // What a direct eval may read reaches out through every enclosing scope.
  if (HasEval) Parent->HasEval = true;
  if (Func != this && Func != nullptr) {
    closed_ = Func->closed_;
    Func->closed_ = this;
  } else if (Func == this && HasWith) {
    reserveKeptNames();
  }
  // Code that a direct eval runs in a sloppy function may declare a `var` there, a local
  // `undefined` too; the global one cannot be redeclared, so the program's own eval is
  // harmless.
  bool evalDeclares = Func == this && HasEval && !Strict;
  // Nothing below changes this scope's list (records go up to the parent), so its array
  // and length are read once, like the flags.
  Var **slots = Undeclared.data_;
  const uint32_t len = Undeclared.len_;
  Scope *const parent = Parent;
  const bool ownArguments = OwnArguments, withObject = WithObject;
  bool replaced = false;
  for (uint32_t s = 0; s < len; s++) {
    Var *w = slots[s];
    if (w == nullptr || w->Uses == 0 || w->Decl != NoDecl) continue;
    // A function's own arguments object is found nowhere else.
    if (ownArguments && w->Data == "arguments") continue;
    NameKey key(w->Data);
    Var *v = parent->findDeclared(key, true);
    if (v == nullptr) v = parent->findUndeclared(key);
    if (v == w) continue; // already the parent's record; linking it to itself would loop
    bool evalMark =
        evalDeclares && (w->Data == "undefined" || w->Data == "NaN" || w->Data == "Infinity");
    if (withObject || evalMark) {
      if (evalMark) {
        w->InEvalFunc = true;
      } else {
        // Renamed, the variable could be read as a property of the object instead.
        w->InWith = true;
        w->KeepName = true;
      }
      // A record of its own goes up, so that the mark never reaches a use outside.
      if (v == nullptr) {
        v = parent->arena().New<Var>();
        v->Data = w->Data;
        parent->appendUndeclared(v, &key);
      }
    }
    if (v != nullptr) {
      link(w, v);
      slots[s] = v;
      replaced = true;
    } else {
      parent->appendUndeclared(w, &key);
    }
  }
  if (replaced) Undeclared.epoch_++; // the identity chains no longer match
}

// A function that uses `with` is not renamed: its own names and those of its blocks stay as
// written. An outer variable that it (or a function inside it) refers to must then not be
// renamed to one of them, which would capture the reference. Every enclosing scope lists each
// such name as taken, in a record without uses that no lookup finds.
void Scope::reserveKeptNames() {
  auto reserve = [this](const VarArray &declared) {
    for (const Var *d : declared) {
      Var *taken = arena().New<Var>();
      taken->Data = d->Data;
      taken->Decl = ExprDecl;
      for (Scope *s = Parent; s != nullptr; s = s->Parent)
        s->AddUndeclared(taken);
    }
  };
  reserve(Declared);
  for (Scope *b = closed_; b != nullptr; b = b->closed_)
    reserve(b->Declared);
}

void Scope::UndeclareScope() {
  if (Parent != nullptr) {
    // Its records, marked as shorthands or not, become the parent's.
    if (shorthandSeen_) Parent->shorthandSeen_ = true;
    Declared.settle();
    for (uint32_t s = 0; s < Declared.len_; s++) {
      Var *w = Declared.data_[s];
      Var *v = Parent->findDeclared(w->Data, true);
      if (v == nullptr) v = Parent->findUndeclared(w->Data);
      if (v == w) continue;
      if (v != nullptr) {
        link(w, v);
      } else {
        w->Decl = NoDecl;
        Parent->appendUndeclared(w);
      }
    }
  }
  Declared.clear();
  Undeclared.clear();
}

void Scope::Unscope() {
  if (shorthandSeen_ && Parent != nullptr) Parent->shorthandSeen_ = true;
  if (!Declared.empty()) {
    Declared.settle();
    for (uint32_t s = 0; s < Declared.len_; s++)
      Parent->appendDeclared(Declared.data_[s]);
  }
  Declared.clear();
  Undeclared.clear();
}

void Scope::AddUndeclared(Var *v) {
  VarArray &u = Undeclared;
  Arena *arena = u.len_ > kScanMax ? findArena() : nullptr;
  if (arena == nullptr) {
    for (uint32_t s = 0; s < u.len_; s++)
      if (u.data_[s] == v) return;
    appendUndeclared(v);
    return;
  }
  ScopeIndex *ix = currentIndex(extra().undeclaredIndex, u.data_, u.len_, u.epoch_, *arena, true);
  if (!ix->byIdentity) ix->enableIdentity(*arena, u.data_);
  for (uint32_t s = ix->idHead[ix->bucket(hashVar(v))]; s != kNil; s = ix->idNext[s])
    if (u.data_[s] == v) return;
  appendIndexed(u, ix, v, nullptr);
}

void Scope::DropLastUndeclared(Var *v) {
  VarArray &u = Undeclared;
  assert(u.len_ > 0 && u.data_[u.len_ - 1] == v);
  // An index that took in the slot lets go of it: being the newest, the slot ends its name
  // chain and starts its identity chain.
  ScopeIndex *ix = extra_ != nullptr ? extra_->undeclaredIndex : nullptr;
  if (ix != nullptr && isCurrent(ix, u.len_, u.epoch_)) {
    uint32_t s = u.len_ - 1;
    ScopeIndex::Bucket &b = ix->buckets[ix->bucket(ix->hash[s])];
    uint32_t prev = kNil;
    for (uint32_t t = b.head; t != s; t = ix->next[t])
      prev = t;
    if (prev == kNil)
      b.head = kNil;
    else
      ix->next[prev] = kNil;
    b.tail = prev;
    if (ix->byIdentity) {
      uint32_t &head = ix->idHead[ix->bucket(hashVar(v))];
      assert(head == s);
      head = ix->idNext[s];
    }
    ix->covered = s;
  }
  u.len_--;
}

std::string Scope::String() const {
  return "Scope{Declared: " + Declared.String() + ", Undeclared: " + Undeclared.String() + "}";
}

} // namespace jssyntax
