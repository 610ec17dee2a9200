#!/usr/bin/env bash
# Runs the parse fuzzer for a bounded time on one core, seeded with the small programs of the
# test262 parser tests (scripts/fetch-corpus.sh installs them). The growing corpus and any
# crashing input stay in BUILD_DIR/fuzz/parse_fuzz.work; copy a crashing input that was fixed
# into fuzz/regressions/ so the unit tests replay it.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS]     (default 600; BUILD_DIR configured with YASUO_FUZZ)
set -euo pipefail
build="${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS]}"
seconds="${2:-600}"
here="$(cd "$(dirname "$0")" && pwd)"
tests="${YASUO_CORPUS:-${YASUO_CACHE:-$HOME/.cache/yasuo}/corpus}/node_modules/test262-parser-tests"
if [[ ! -d "$tests/pass" ]]; then
  echo "the test262 parser tests are missing from $tests: run scripts/fetch-corpus.sh" >&2
  exit 1
fi

work="$build/fuzz/parse_fuzz.work"
mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
# Seeds: every program of up to 1 KB, named after its folder (the folders share file names).
for folder in pass fail early; do
  find "$tests/$folder" -name '*.js' -size -1025c -print0 |
    while IFS= read -r -d '' f; do cp "$f" "$work/seeds/$folder-${f##*/}"; done
done

exec "$build/fuzz/parse_fuzz" "$work/corpus" "$work/seeds" "$here/regressions" \
  -dict="$here/js.dict" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -artifact_prefix="$work/artifacts/" -print_final_stats=1
