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
BINARY=${ARDOXA_DEVSERVICE:-build/service/ardoxa-devservice}
[[ -x $BINARY ]] || { echo "$BINARY introuvable : lancez d'abord make build" >&2; exit 1; }

data=$(mktemp -d)
port=$(node -e 'const s=require("net").createServer();s.listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')
"$BINARY" --port "$port" --data "$data" --seed none >"$data/service.log" 2>&1 &
service=$!
trap 'kill $service 2>/dev/null; wait $service 2>/dev/null; rm -rf "$data"' EXIT
base="http://127.0.0.1:$port"
for _ in $(seq 100); do curl -sf "$base/dev/health" >/dev/null && break; sleep 0.05; done

mkdir -p bench/out
node bench/requests/requests-bench.mjs "$base" "$ROUNDS" | tee bench/out/requests.txt
