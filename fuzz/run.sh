#!/usr/bin/env bash
# Runs a fuzz target for a bounded time on one core.
#   parse_fuzz   (default) seeded with the small programs of the test262 parser tests;
#   minify_fuzz  seeded with the test262 programs that are valid (pass, early) and with the
#                end-to-end programs of tests/e2e/programs.
# scripts/fetch-corpus.sh installs the test262 parser tests. The growing corpus and any crashing
# input stay in BUILD_DIR/fuzz/TARGET.work; copy a crashing input that was fixed into
# fuzz/regressions/ (parse) or fuzz/minify_regressions/ (minify) so the tests replay it.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS [TARGET]]   (default 600 s; BUILD_DIR configured with
#        YASUO_FUZZ); further libFuzzer flags can follow the target.
set -euo pipefail
build="${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS [TARGET]]}"
seconds="${2:-600}"
target="${3:-parse_fuzz}"
shift $(($# < 3 ? $# : 3))
here="$(cd "$(dirname "$0")" && pwd)"
tests="${YASUO_CORPUS:-${YASUO_CACHE:-$HOME/.cache/yasuo}/corpus}/node_modules/test262-parser-tests"
if [[ ! -d "$tests/pass" ]]; then
  echo "the test262 parser tests are missing from $tests: run scripts/fetch-corpus.sh" >&2
  exit 1
fi

case "$target" in
  parse_fuzz) folders=(pass fail early) regressions="$here/regressions" maxlen=4096 ;;
  minify_fuzz) folders=(pass early) regressions="$here/minify_regressions" maxlen=8192 ;;
  *) echo "unknown target $target: parse_fuzz or minify_fuzz" >&2; exit 2 ;;
esac

work="$build/fuzz/$target.work"
mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
# Seeds: every program of up to 1 KB, named after its folder (the folders share file names).
for folder in "${folders[@]}"; do
  find "$tests/$folder" -name '*.js' -size -1025c -print0 |
    while IFS= read -r -d '' f; do cp "$f" "$work/seeds/$folder-${f##*/}"; done
done
if [[ "$target" == minify_fuzz ]]; then
  for f in "$here"/../tests/e2e/programs/*.js; do cp "$f" "$work/seeds/e2e-${f##*/}"; done
fi

exec "$build/fuzz/$target" "$work/corpus" "$work/seeds" "$regressions" \
  -dict="$here/js.dict" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$@"
