#!/usr/bin/env bash
# The requests module against itself, each figure a ratio to a reference
# measured in the same run on the same development service:
#   - GET /requests over 1 000 requests against 100 (no query per row);
#   - the reader on a 20 000-character pasted e-mail against a 2 000-character one;
#   - GET /requests/{id}/reply (the free-slot search) with 400 planned missions against 40.
#   bench/requests/run.sh            (ROUNDS=60 by default)
set -euo pipefail
cd "$(dirname "$0")/../.."

ROUNDS=${ROUNDS:-60}
source bench/lib/fresh-service.sh

mkdir -p bench/out
node bench/requests/requests-bench.mjs "$base" "$ROUNDS" | tee bench/out/requests.txt
