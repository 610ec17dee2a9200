#!/usr/bin/env bash
# Entry point of the end-to-end checks: makes sure node is there, then hands over to run.mjs,
# whose header explains the suites.
# Usage: tests/e2e/run.sh programs|libs|deep path/to/yasuo [name-filter...]
set -euo pipefail
if ! command -v node >/dev/null 2>&1; then
  echo "e2e: node was not found on PATH; the end-to-end checks run programs under Node.js 20." >&2
  echo "e2e: install it (Debian: apt-get install nodejs npm) and run again." >&2
  exit 1
fi
exec node "$(dirname "$0")/run.mjs" "$@"
