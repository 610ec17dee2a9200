// Parser throughput on real files, in bytes per second, and the parser's stack use on the
// deepest inputs it accepts.
//
// Corpus files come from scripts/fetch-corpus.sh and are found in $YASUO_CORPUS, else in
// ${YASUO_CACHE:-$HOME/.cache/yasuo}/corpus. Missing files are reported as skipped. Besides
// bytes per second, each corpus run reports the arena's size per input byte ("arena_ratio")
// and the time per GB of input ("time_per_GB", that is milliseconds per MB).
//
// The BM_Stack runs parse inputs nested 10^5 levels deep, which every nesting limit cuts
// off, on a thread whose stack was filled with a pattern beforehand; the counter "stack" is
// the number of stack bytes the parse touched. It is what the parser's overall depth limit
// is chosen from: multiplied out, the deepest accepted tree must leave most of an 8 MB stack
// to the minifier, also in a sanitizer build (configure that build with -DYASUO_BENCH=ON to
// measure it there).

#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "jssyntax/parser.h"
#include "lexbase/input.h"
#include "tests/corpus.h"

namespace {

void BM_Parse(benchmark::State &state, const char *relPath) {
  std::string path = corpus::Dir() + "/" + relPath;
  std::string src;
  if (!corpus::ReadFile(path, &src)) {
    state.SkipWithError(("missing " + path + "; run scripts/fetch-corpus.sh").c_str());
    return;
  }
  size_t arenaBytes = 0;
  for (auto _ : state) {
    lexbase::Input in = lexbase::NewInputBorrowed(src);
    jssyntax::ParseResult res = jssyntax::Parse(in, jssyntax::Options{true, false});
    if (res.Err) {
      state.SkipWithError(res.Err->Text().c_str());
      return;
    }
    arenaBytes = res.Arena->BytesUsed();
    benchmark::DoNotOptimize(res.Tree);
  }
  double mb = static_cast<double>(src.size()) / 1e6;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(src.size()));
  state.counters["MB"] = mb;
  state.counters["arena_ratio"] = static_cast<double>(arenaBytes) / static_cast<double>(src.size());
  state.counters["time_per_GB"] = benchmark::Counter(
      1e-3 * mb, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

#define CORPUS(name, path) BENCHMARK_CAPTURE(BM_Parse, name, path)->Unit(benchmark::kMillisecond)
CORPUS(marked, "node_modules/marked/lib/marked.esm.js");
CORPUS(moment, "node_modules/moment/moment.js");
CORPUS(acorn, "node_modules/acorn/dist/acorn.js");
CORPUS(lodash, "node_modules/lodash/lodash.js");
CORPUS(three_module, "node_modules/three/build/three.module.js");
CORPUS(three_core, "node_modules/three/build/three.core.js");
CORPUS(typescript, "node_modules/typescript/lib/typescript.js");

// The same code at growing sizes: lodash.js repeated 1, 4 and 16 times (0.5 to 8.7 MB). The
// time per MB must not grow with the size. (Between files it also depends on what the code
// is: typescript.js has more tokens and identifier lookups per byte than three.core.js.)
void BM_ParseScaled(benchmark::State &state) {
  std::string path = corpus::Dir() + "/node_modules/lodash/lodash.js";
  std::string one;
  if (!corpus::ReadFile(path, &one)) {
    state.SkipWithError(("missing " + path + "; run scripts/fetch-corpus.sh").c_str());
    return;
  }
  std::string src;
  for (int64_t i = 0; i < state.range(0); i++) {
    src += one;
    src += "\n;\n";
  }
  for (auto _ : state) {
    lexbase::Input in = lexbase::NewInputBorrowed(src);
    jssyntax::ParseResult res = jssyntax::Parse(in, jssyntax::Options{true, false});
    if (res.Err) {
      state.SkipWithError(res.Err->Text().c_str());
      return;
    }
    benchmark::DoNotOptimize(res.Tree);
  }
  double mb = static_cast<double>(src.size()) / 1e6;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(src.size()));
  state.counters["MB"] = mb;
  state.counters["time_per_GB"] = benchmark::Counter(
      1e-3 * mb, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseScaled)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// Stack use.

std::string repeat(const std::string &s, int n) {
  std::string r;
  r.reserve(s.size() * n);
  for (int i = 0; i < n; i++)
    r += s;
  return r;
}

struct StackJob {
  std::string src;
  bool failed = false;
};

void *parseOnThread(void *p) {
  StackJob *job = static_cast<StackJob *>(p);
  lexbase::Input in = lexbase::NewInputBorrowed(job->src);
  jssyntax::ParseResult res = jssyntax::Parse(in, jssyntax::Options{true, false});
  job->failed = res.Err != nullptr;
  return nullptr;
}

// The stack bytes one parse of `job.src` touches, or 0 when the thread could not be run.
size_t stackUse(StackJob &job) {
  const size_t size = 64u << 20;
  const unsigned char fill = 0xA5;
  void *mem = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mem == MAP_FAILED) return 0;
  std::memset(mem, fill, size);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstack(&attr, mem, size);
  pthread_t t;
  size_t used = 0;
  if (pthread_create(&t, &attr, parseOnThread, &job) == 0) {
    pthread_join(t, nullptr);
    const unsigned char *bytes = static_cast<const unsigned char *>(mem);
    size_t untouched = 0;
    while (untouched < size && bytes[untouched] == fill)
      untouched++;
    used = size - untouched;
  }
  pthread_attr_destroy(&attr);
  munmap(mem, size);
  return used;
}

constexpr int kDeep = 100000;

void BM_Stack(benchmark::State &state, std::function<std::string()> make) {
  StackJob job{make()};
  size_t used = 0;
  for (auto _ : state)
    used = stackUse(job);
  if (!job.failed) state.SkipWithError("the deep input parsed: no nesting limit cut it off");
  state.counters["stack"] = static_cast<double>(used);
}

#define STACK(name, ...)                                                                           \
  BENCHMARK_CAPTURE(BM_Stack, name, [] { return __VA_ARGS__; })                                    \
      ->Unit(benchmark::kMillisecond)                                                              \
      ->Iterations(1)
STACK(parens, repeat("(", kDeep) + "a" + repeat(")", kDeep));
STACK(arrays, repeat("[", kDeep) + repeat("]", kDeep));
STACK(objects, "x=" + repeat("{a:", kDeep) + "1" + repeat("}", kDeep));
STACK(blocks, repeat("{", kDeep) + repeat("}", kDeep));
STACK(ifs, repeat("if(a)", kDeep) + ";");
STACK(arrows, repeat("a=>", kDeep) + "a");
STACK(arrow_bodies, repeat("()=>{", kDeep) + repeat("}", kDeep));
STACK(async_arrow_bodies, repeat("async()=>{", kDeep) + repeat("}", kDeep));
STACK(function_in_parens, repeat("(function(){", kDeep) + repeat("})", kDeep));
STACK(object_methods, repeat("({m(){", kDeep) + repeat("}})", kDeep));
STACK(class_methods, repeat("class A{m(){", kDeep) + repeat("}}", kDeep));
STACK(static_blocks, repeat("(class{static{", kDeep) + repeat("}})", kDeep));
STACK(templates, repeat("`${", kDeep) + repeat("}`", kDeep));
STACK(assignments, repeat("a=", kDeep) + "a");
STACK(array_patterns, "let " + repeat("[", kDeep) + "a" + repeat("]", kDeep) + "=b");
STACK(object_patterns, "let " + repeat("{a:", kDeep) + "a" + repeat("}", kDeep) + "=b");
// Parenthesized expressions holding a function whose body does the same again: the
// expression depth starts over in every body while the statement depth goes on.
STACK(mixed, [] {
  std::string s = "a";
  for (int i = 0; i < 1000; i++)
    s = repeat("(", 300) + "function(){" + s + "}" + repeat(")", 300);
  return s;
}());

} // namespace

BENCHMARK_MAIN();
