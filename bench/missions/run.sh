#!/usr/bin/env bash
# The missions module's ratios, each against a reference measured in the same
# run on the same development service: the owner's open list and a field
# worker's list with 300 missions against 30, and a 1.5 MB photo sent against a
# 150 KB one.
#   bench/missions/run.sh            (ROUNDS=200 by default)
set -euo pipefail
cd "$(dirname "$0")/../.."

ROUNDS=${ROUNDS:-200}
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
node bench/missions/missions-bench.mjs "$base" "$ROUNDS" | tee bench/out/missions.txt
