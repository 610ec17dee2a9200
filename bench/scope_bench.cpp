// Scope operations on one large scope, as in bundles whose module function declares 10^4
// names and uses them 10^5 times. Each benchmark reports the time per scope operation
// ("per_op"), which must stay about the same from 10^2 to 10^5 names.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "jssyntax/scope.h"

namespace {

using namespace jssyntax;

const std::vector<std::string> &names() {
  static const std::vector<std::string> n = [] {
    std::vector<std::string> v;
    for (int i = 0; i < 100000; i++)
      v.push_back("name" + std::to_string(i));
    return v;
  }();
  return n;
}

void report(benchmark::State &state, int64_t opsPerIteration) {
  state.SetItemsProcessed(state.iterations() * opsPerIteration);
  state.counters["per_op"] = benchmark::Counter(static_cast<double>(opsPerIteration),
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

// var a0 … var aN, then a use of each.
void BM_DeclareThenUse(benchmark::State &state) {
  const auto &n = names();
  int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Arena arena;
    Scope f;
    f.Open(arena, nullptr, true);
    for (int i = 0; i < count; i++)
      benchmark::DoNotOptimize(f.Declare(VariableDecl, n[i]));
    for (int i = 0; i < count; i++)
      benchmark::DoNotOptimize(f.Use(n[i]));
  }
  report(state, 2 * static_cast<int64_t>(count));
}

// Uses of a0 … aN first, then their declarations, each of which takes over the oldest use and
// removes it from the front of the undeclared list.
void BM_UseThenDeclare(benchmark::State &state) {
  const auto &n = names();
  int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Arena arena;
    Scope f;
    f.Open(arena, nullptr, true);
    for (int i = 0; i < count; i++)
      benchmark::DoNotOptimize(f.Use(n[i]));
    for (int i = 0; i < count; i++)
      benchmark::DoNotOptimize(f.Declare(FunctionDecl, n[i]));
  }
  report(state, 2 * static_cast<int64_t>(count));
}

// A function scope declaring every other name; a child uses all of them and closes, linking
// half its uses and passing the other half up.
void BM_CloseChild(benchmark::State &state) {
  const auto &n = names();
  int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Arena arena;
    Scope f;
    f.Open(arena, nullptr, true);
    for (int i = 0; i < count; i += 2)
      benchmark::DoNotOptimize(f.Declare(VariableDecl, n[i]));
    Scope *child = arena.New<Scope>();
    child->Open(arena, &f, true);
    for (int i = 0; i < count; i++)
      benchmark::DoNotOptimize(child->Use(n[i]));
    child->HoistUndeclared();
  }
  report(state, 2 * static_cast<int64_t>(count));
}

// `var` declarations inside a block: each is declared in the function scope and listed in the
// block's undeclared list, which first checks whether that very record is already there.
void BM_VarInBlock(benchmark::State &state) {
  const auto &n = names();
  int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Arena arena;
    Scope f;
    f.Open(arena, nullptr, true);
    Scope *block = arena.New<Scope>();
    block->Open(arena, &f, false);
    for (int i = 0; i < count; i++)
      benchmark::DoNotOptimize(block->Declare(VariableDecl, n[i]));
    for (int i = 0; i < count; i++)
      benchmark::DoNotOptimize(block->Declare(VariableDecl, n[i]));
  }
  report(state, 2 * static_cast<int64_t>(count));
}

BENCHMARK(BM_DeclareThenUse)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UseThenDeclare)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CloseChild)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VarInBlock)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
