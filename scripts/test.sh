#!/usr/bin/env bash
# Builds yasuo with its tests and benchmarks and runs every test.
# Usage: scripts/test.sh            (build directory: build/)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -x scripts/fetch-corpus.sh ]; then
  scripts/fetch-corpus.sh
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYASUO_TESTS=ON -DYASUO_BENCH=ON -DYASUO_WERROR=ON >/dev/null
cmake --build build -j2
ctest --test-dir build -j2 --output-on-failure
