#!/usr/bin/env bash
# Differential fuzzing: runs N generated programs, seeds SEED .. SEED+N-1, as they are and
# minified by yasuo, split over the machine's cores (one node process per core). Programs that
# behave differently are reduced and written to the output folder; see the head of
# fuzz/differential/run.mjs for what is checked.
# Usage: scripts/fuzz-differential.sh N SEED [run.mjs options, e.g. --without staticVar]
#   YASUO=path/to/yasuo  (default build/app/yasuo)
#   JOBS=n               (default: the number of cores; use 1 while others share the machine)
#   OUT=dir              (default build/fuzz-differential: reduced programs and one log per job)
set -euo pipefail
n="${1:?usage: scripts/fuzz-differential.sh N SEED [options]}"
seed="${2:?usage: scripts/fuzz-differential.sh N SEED [options]}"
shift 2
root="$(cd "$(dirname "$0")/.." && pwd)"
yasuo="${YASUO:-$root/build/app/yasuo}"
jobs="${JOBS:-$(nproc)}"
out="${OUT:-$root/build/fuzz-differential}"
if [[ ! -x "$yasuo" ]]; then
  echo "no yasuo at $yasuo: build it first or set YASUO" >&2
  exit 2
fi
mkdir -p "$out"

per=$(((n + jobs - 1) / jobs))
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' INT TERM
started=$(date +%s)
for ((j = 0; j < jobs; j++)); do
  first=$((seed + j * per))
  count=$((n - j * per < per ? n - j * per : per))
  ((count > 0)) || break
  node "$root/fuzz/differential/run.mjs" fuzz "$yasuo" --seed "$first" --count "$count" \
    --out "$out" "$@" >"$out/job$j.log" 2>&1 &
  pids+=($!)
done

status=0
for p in "${pids[@]}"; do
  wait "$p" || status=1
done
seconds=$(($(date +%s) - started))

for ((j = 0; j < ${#pids[@]}; j++)); do
  grep -v '^differential:' "$out/job$j.log" || true
done
# The last line of each job: "differential: N programs ...: kind count, kind count".
cat "$out"/job*.log | grep '^differential:' | sed 's/.*: //' | tr ',' '\n' |
  awk -v n="$n" -v s="$seconds" '
    NF == 2 { total[$1] += $2 }
    END {
      line = ""
      for (k in total) line = line (line ? ", " : "") k " " total[k]
      rate = s > 0 ? int(n * 60 / s) : n
      printf "differential: %d programs in %d s (%d per minute): %s\n", n, s, rate, line
    }'
echo "reduced programs and logs: $out"
exit "$status"
