#!/usr/bin/env bash
# The p50 of GET /home for a busy company (200 actions awaiting approval, 200
# missions today, 100 hidden points, 10 notices of files due for erasure)
# against GET /me, measured in the same run on the same development service.
#   bench/home/run.sh            (ROUNDS=400 by default)
set -euo pipefail
cd "$(dirname "$0")/../.."

ROUNDS=${ROUNDS:-400}
source bench/lib/fresh-service.sh

mkdir -p bench/out
node bench/home/home-bench.mjs "$base" "$ROUNDS" | tee bench/out/home.txt
