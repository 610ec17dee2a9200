// Minifier throughput on real files, in bytes of input per second: everything after the parse
// (hoisting, optimization, renaming and writing). The minifier rewrites the tree it writes, so
// every iteration works on a fresh parse; the parse, and freeing the previous tree, are not
// timed. Besides bytes per second, each run reports the output's size per input byte
// ("out_ratio") and the time per GB of input ("time_per_GB", that is milliseconds per MB).
//
// Corpus files come from scripts/fetch-corpus.sh and are found in $YASUO_CORPUS, else in
// ${YASUO_CACHE:-$HOME/.cache/yasuo}/corpus. Missing files are reported as skipped.

#include <benchmark/benchmark.h>

#include <string>

#include "jsminifier/minifier.h"
#include "jsminifier/state.h"
#include "jssyntax/parser.h"
#include "lexbase/input.h"
#include "lexbase/io.h"
#include "tests/corpus.h"

namespace {

void BM_Minify(benchmark::State &state, const char *relPath) {
  std::string path = corpus::Dir() + "/" + relPath;
  std::string src;
  if (!corpus::ReadFile(path, &src)) {
    state.SkipWithError(("missing " + path + "; run scripts/fetch-corpus.sh").c_str());
    return;
  }
  const jsminifier::Minifier options;
  jssyntax::ParseResult parsed;
  lexbase::Buffer out;
  for (auto _ : state) {
    state.PauseTiming();
    lexbase::Input in = lexbase::NewInputBorrowed(src);
    parsed = jssyntax::Parse(in, jssyntax::Options{true, false});
    if (parsed.Err) {
      state.SkipWithError(parsed.Err->Text().c_str());
      return;
    }
    out.Bytes().clear(); // keeps its capacity: the sink does not allocate while timed
    state.ResumeTiming();
    lexbase::Err err = jsminifier::minifyTree(options, parsed.Tree, *parsed.Arena, out);
    benchmark::DoNotOptimize(err);
  }
  double mb = static_cast<double>(src.size()) / 1e6;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(src.size()));
  state.counters["MB"] = mb;
  state.counters["out_ratio"] =
      static_cast<double>(out.Bytes().size()) / static_cast<double>(src.size());
  state.counters["time_per_GB"] = benchmark::Counter(
      1e-3 * mb, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

#define CORPUS(name, path) BENCHMARK_CAPTURE(BM_Minify, name, path)->Unit(benchmark::kMillisecond)
CORPUS(marked, "node_modules/marked/lib/marked.esm.js");
CORPUS(moment, "node_modules/moment/moment.js");
CORPUS(acorn, "node_modules/acorn/dist/acorn.js");
CORPUS(lodash, "node_modules/lodash/lodash.js");
CORPUS(three_module, "node_modules/three/build/three.module.js");
CORPUS(three_core, "node_modules/three/build/three.core.js");
CORPUS(typescript, "node_modules/typescript/lib/typescript.js");

} // namespace

BENCHMARK_MAIN();
