#!/usr/bin/env bash
# The missions module's ratios, each against a reference measured in the same
# run on the same development service: the owner's open list and a field
# worker's list with 300 missions against 30, and a 1.5 MB photo sent against a
# 150 KB one.
#   bench/missions/run.sh            (ROUNDS=200 by default)
set -euo pipefail
cd "$(dirname "$0")/../.."

ROUNDS=${ROUNDS:-200}
source bench/lib/fresh-service.sh

mkdir -p bench/out
node bench/missions/missions-bench.mjs "$base" "$ROUNDS" | tee bench/out/missions.txt
