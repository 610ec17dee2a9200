// Variable renaming: generated names in a mixed radix over two alphabets, handed out per
// scope by decreasing use.

#include "jsminifier/rename.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "jssyntax/token.h"

namespace jsminifier {

namespace {

// Letters ordered by how often they occur in typical code, which helps later compression.
constexpr std::string_view kFreqStart = "etnsoiarclduhmfpgvbjy_wOxCEkASMFTzDNLRPHIBV$WUKqYGXQZJ";
constexpr std::string_view kFreqContinue =
    "etnsoiarcldu14023hm8f6pg57v9bjy_wOxCEkASMFTzDNLRPHIBV$WUKqYGXQZJ";
constexpr std::string_view kAlphaStart = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_$";
constexpr std::string_view kAlphaContinue =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_$0123456789";
static_assert(kFreqStart.size() == identStartLen && kAlphaStart.size() == identStartLen);
static_assert(kFreqContinue.size() == identContinueLen &&
              kAlphaContinue.size() == identContinueLen);

// Names are made this many at a time at least.
constexpr size_t kNameBatch = 64;
// More characters than any name index reaches.
constexpr size_t kMaxNameLength = 12;

// Declaration lists up to this long are sorted in place by insertion.
constexpr ptrdiff_t kInsertionSort = 32;

} // namespace

renamer::renamer(jssyntax::Arena &arena, bool rename, bool useCharFreq)
    : identStart(useCharFreq ? kFreqStart : kAlphaStart),
      identContinue(useCharFreq ? kFreqContinue : kAlphaContinue), rename(rename), arena_(arena) {
  for (size_t i = 0; i < identStartLen; i++)
    identOrder[static_cast<unsigned char>(identStart[i])] = static_cast<int>(i);
  startPos_.fill(-1);
  continuePos_.fill(-1);
  for (size_t i = 0; i < identStartLen; i++)
    startPos_[static_cast<unsigned char>(identStart[i])] = static_cast<int16_t>(i);
  for (size_t i = 0; i < identContinueLen; i++)
    continuePos_[static_cast<unsigned char>(identContinue[i])] = static_cast<int16_t>(i);
}

size_t renamer::nameIndex(std::string_view name, size_t limit) const {
  if (name.empty()) return limit;
  int first = startPos_[static_cast<unsigned char>(name[0])];
  if (first < 0) return limit;
  // Names of n characters follow all shorter ones; within them the first character varies
  // fastest (see `getName`).
  size_t offset = 0, count = identStartLen, local = static_cast<size_t>(first),
         weight = identStartLen;
  for (size_t pos = 1; pos < name.size(); pos++) {
    offset += count;
    if (offset >= limit) return limit;
    int d = continuePos_[static_cast<unsigned char>(name[pos])];
    if (d < 0) return limit;
    local += static_cast<size_t>(d) * weight;
    count *= identContinueLen;
    weight *= identContinueLen;
  }
  return offset + local < limit ? offset + local : limit;
}

namespace {

// The length of the `index`-th generated name, and in `digits` its digits: `digits[0]`
// indexes the first alphabet, the others the second, and the first varies fastest (see
// `getName`).
size_t nameDigits(size_t index, uint8_t *digits) {
  if (index < identStartLen) {
    digits[0] = static_cast<uint8_t>(index);
    return 1;
  }
  index -= identStartLen;
  size_t n = 2;
  for (size_t count = identStartLen * identContinueLen; index >= count; count *= identContinueLen) {
    index -= count;
    n++;
  }
  digits[0] = static_cast<uint8_t>(index % identStartLen);
  index /= identStartLen;
  for (size_t pos = 1; pos < n; pos++) {
    digits[pos] = static_cast<uint8_t>(index % identContinueLen);
    index /= identContinueLen;
  }
  return n;
}

} // namespace

std::string_view renamer::makeNames(size_t index) {
  size_t next = names_.size();
  const size_t end = std::max(index + 1, next + kNameBatch);
  std::array<uint8_t, kMaxNameLength> digits{}, last{};
  size_t len = nameDigits(next, digits.data());
  // One block for the batch, with room for its longest name in every place.
  const size_t longest = nameDigits(end - 1, last.data());
  char *p = arena_.NewArray<char>((end - next) * longest);
  for (; next < end; next++) {
    p[0] = identStart[digits[0]];
    for (size_t pos = 1; pos < len; pos++)
      p[pos] = identContinue[digits[pos]];
    names_.emplace_back(p, len);
    p += len;
    // The digits of the next name, counted up like an odometer whose first wheel has
    // `identStartLen` places and the others `identContinueLen`.
    for (size_t pos = 0;; pos++) {
      if (pos == len) {
        // Every wheel went round, back to 0: the names get one character longer.
        len++;
        break;
      }
      if (++digits[pos] < (pos == 0 ? identStartLen : identContinueLen)) break;
      digits[pos] = 0;
    }
  }
  return names_[index];
}

std::string_view renamer::getName(size_t index) {
  if (index < names_.size()) return names_[index];
  return makeNames(index);
}

bool renamer::isReserved(std::string_view name, const jssyntax::VarArray &undeclared) const {
  if (name.size() > 1 && jssyntax::LookupKeyword(name) != jssyntax::IdentifierToken) return true;
  for (const jssyntax::Var *v : undeclared)
    if (v->Name() == name) return true;
  return false;
}

bool renamer::reservedIn(std::string_view name) const {
  if (name.size() > 1 && jssyntax::LookupKeyword(name) != jssyntax::IdentifierToken) return true;
  return std::find(outside_.begin(), outside_.end(), name) != outside_.end();
}

void renamer::renameScope(jssyntax::Scope &scope) {
  // Code that a direct eval runs may name any variable in reach of the call.
  if (!rename || scope.HasEval) return;

  jssyntax::VarArray &declared = scope.Declared;
  if (declared.empty()) return;
  // Writable access, even where nothing is sorted: the names change below, and the scope's
  // lookup index, which keeps a hash of each name, must be rebuilt before the next lookup
  // (a switch case optimized after its function was renamed looks its variables up by name).
  jssyntax::Var **const first = declared.begin();
  const uint32_t n = declared.size();
  // Parameters keep their order; the others go by decreasing use, ties in declaration order.
  const uint32_t args = std::min(scope.NumFuncArgs, n);
  if (n - args > 1) {
    jssyntax::Var **from = first + args, **last = first + n;
    if (last - from <= kInsertionSort) {
      // Most scopes are small: sort in place.
      for (jssyntax::Var **i = from + 1; i < last; i++) {
        jssyntax::Var *v = *i, **j = i;
        for (; j > from && (*(j - 1))->Uses < v->Uses; j--)
          *j = *(j - 1);
        *j = v;
      }
    } else {
      // A long list is sorted by keys read from each record once: fewer uses, then a later
      // position, sort later, which is the order of a stable sort by decreasing use. The
      // records themselves are scattered through the arena; the keys sit side by side.
      const uint32_t m = static_cast<uint32_t>(last - from);
      sortKeys_.resize(m);
      for (uint32_t i = 0; i < m; i++)
        sortKeys_[i] = uint64_t{~from[i]->Uses} << 32 | i;
      std::sort(sortKeys_.begin(), sortKeys_.end());
      sortVars_.assign(from, last);
      for (uint32_t i = 0; i < m; i++)
        from[i] = sortVars_[static_cast<uint32_t>(sortKeys_[i])];
    }
  }

  // The outside variables belong to enclosing scopes, renamed before this one, or are globals
  // that keep their names, so their names are taken once rather than on every test. A taken
  // snapshot also keeps the loop below finite should a variable of this very scope be listed
  // as outside. Most names are marked by their index among the generated names; only those
  // past `limit`, which the candidates rarely reach, are kept as text in `outside_`.
  // The candidates are tried in index order and at most one per declared variable, outside
  // name, claimed character or keyword is passed over, so this many indices cover them all
  // but in odd cases; past them a candidate is looked up in `outside_` itself.
  const size_t limit = 2 * size_t{n} + scope.Undeclared.size() + 2 * identStartLen;
  outside_.clear();
  // A mark is this scope's stamp, so the marks of earlier scopes need no clearing.
  if (++stamp_ == 0) {
    std::fill(outsideIndex_.begin(), outsideIndex_.end(), 0);
    stamp_ = 1;
  }
  if (outsideIndex_.size() < limit) outsideIndex_.resize(limit, 0);
  uint32_t *const marks = outsideIndex_.data();
  const uint32_t stamp = stamp_;
  auto markOutside = [&](std::string_view name) {
    // Most names in view are renamed ones of one or two characters: their index is worked
    // out directly (`limit` is past every name of one character and the first of two).
    size_t idx = limit;
    if (name.size() == 1) {
      const int f = startPos_[static_cast<unsigned char>(name[0])];
      if (f >= 0) idx = static_cast<size_t>(f);
    } else if (name.size() == 2) {
      const int f = startPos_[static_cast<unsigned char>(name[0])];
      const int d = continuePos_[static_cast<unsigned char>(name[1])];
      if ((f | d) >= 0) idx = identStartLen + static_cast<size_t>(f + d * int{identStartLen});
    } else {
      idx = nameIndex(name, limit);
    }
    if (idx < limit)
      marks[idx] = stamp;
    else
      outside_.push_back(name);
  };
  for (const jssyntax::Var *v : std::as_const(scope.Undeclared))
    markOutside(v->Name());
  // A variable that keeps its name holds it in this scope: no other may take it. On the same
  // walk, whether any variable may keep a one-character shorthand name (below).
  bool anyShorthand = false;
  for (uint32_t i = 0; i < n; i++) {
    const jssyntax::Var *v = first[i];
    if (v->KeepName)
      markOutside(v->Data);
    else if (v->Shorthand && v->Data.size() == 1)
      anyShorthand = true;
  }

  // A variable written as a shorthand (`{a}`) whose name is one character already keeps it:
  // no generated name is shorter, and the shorthand stays one. Minifying the output again
  // then finds the same shorthands, whichever variable got such a name by chance before.
  // One bit per byte value.
  uint64_t claimed[4] = {0, 0, 0, 0};
  auto isClaimed = [&claimed](unsigned char c) { return (claimed[c >> 6] >> (c & 63) & 1) != 0; };
  std::vector<bool> &keep = keep_;
  bool anyKept = false;
  for (uint32_t i = 0; anyShorthand && i < n; i++) {
    const jssyntax::Var *v = first[i];
    if (!v->Shorthand || v->KeepName || v->Data.size() != 1) continue;
    auto c = static_cast<unsigned char>(v->Data[0]);
    if (isClaimed(c) || startPos_[c] < 0 || marks[static_cast<size_t>(startPos_[c])] == stamp)
      continue;
    claimed[c >> 6] |= uint64_t{1} << (c & 63);
    if (!anyKept) keep.assign(n, false);
    anyKept = true;
    keep[i] = true;
  }
  auto taken = [&](size_t idx, std::string_view name) {
    if (name.size() == 1) {
      if (isClaimed(static_cast<unsigned char>(name[0]))) return true;
    } else if (jssyntax::LookupKeyword(name) != jssyntax::IdentifierToken) {
      return true;
    }
    return idx < limit ? marks[idx] == stamp : reservedIn(name);
  };

  // A one-character name that a shorthand variable inside keeps comes last of the
  // one-character names: a variable of this scope that the code inside refers to would take
  // the name away from it, in this pass or in the next, which meets the variables in another
  // order. Deferred, not refused, so a scope with more variables than one-character names
  // still uses them all.
  // Names go by their index among the generated names, which `taken` checks.
  std::array<size_t, identStartLen> deferred;
  size_t k = 0, numDeferred = 0, nextDeferred = 0;
  const std::array<uint64_t, 2> shorthand = scope.ShorthandNames();
  auto nextName = [&]() -> size_t {
    while (k < identStartLen) {
      const size_t idx = k++;
      // The names below `identStartLen` are the single characters of `identStart`, all of
      // them ASCII.
      const auto c = static_cast<unsigned char>(identStart[idx]);
      if ((shorthand[c >> 6 & 1] >> (c & 63) & 1) == 0) return idx;
      deferred[numDeferred++] = idx;
    }
    if (nextDeferred < numDeferred) return deferred[nextDeferred++];
    return k++;
  };
  for (uint32_t i = 0; i < n; i++) {
    jssyntax::Var *v = first[i];
    // A variable named `arguments` keeps its name: declared by `var` or as a function, it is
    // the arguments object of its function, which no other name reaches.
    if ((anyKept && keep[i]) || v->KeepName || v->Data == "arguments") continue;
    size_t idx = nextName();
    std::string_view name = getName(idx);
    while (taken(idx, name)) {
      idx = nextName();
      name = getName(idx);
    }
    v->Data = name;
  }
}

} // namespace jsminifier
