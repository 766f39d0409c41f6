#!/usr/bin/env bash
# Runs every benchmark: each bench/<area>/run.sh prints its figures and ratios.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
for runner in bench/*/run.sh; do
  [[ -f $runner ]] || continue
  echo "=== ${runner%/run.sh} ==="
  bash "$runner" || status=1
done
exit $status
