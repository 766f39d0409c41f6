# Sourced by a bench's run.sh: starts the development service on a free
# loopback port over an empty data folder, stops it and removes the folder on
# exit, and sets `base` to its address once it answers.
#   SEED=demo source bench/lib/fresh-service.sh     (SEED=none by default)
BINARY=${ARDOXA_DEVSERVICE:-build/service/ardoxa-devservice}
[[ -x $BINARY ]] || { echo "$BINARY introuvable : lancez d'abord make build" >&2; exit 1; }

data=$(mktemp -d)
port=$(node -e 'const s=require("net").createServer();s.listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')
"$BINARY" --port "$port" --data "$data" --seed "${SEED:-none}" >"$data/service.log" 2>&1 &
service=$!
trap 'kill $service 2>/dev/null; wait $service 2>/dev/null; rm -rf "$data"' EXIT
base="http://127.0.0.1:$port"
for _ in $(seq 100); do curl -sf "$base/dev/health" >/dev/null && break; sleep 0.05; done
