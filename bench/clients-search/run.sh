#!/usr/bin/env bash
# Search and the clients list on a large company, against references
# measured in the same run:
#   - search: p50 and p95 over loopback of a rotating mix of queries (names,
#     two-letter starts, accented and upper-case words, document numbers,
#     amounts, misses) against `me` (one indexed lookup through the same
#     HTTP stack); goal: p95 ratio ≤ 10;
#   - list: clientsWithSummary against clients on the same data; goal ≤ 2;
#   - the clients view in Chromium with 20 000 clients against 200, from the
#     click on "Mes clients" to the first rows on screen; goal ≤ 5.
# The data (the demonstration company grown to 20 000 clients with French
# names and 100 000 documents filed in the search index, plus a second
# company) is written by the service's own store code
# (ardoxa_clients_bench_data).
#   bench/clients-search/run.sh        (COUNT=2000 turns of me and search, COUNT/50 of the lists, RUNS=7 in Chromium)
set -euo pipefail
cd "$(dirname "$0")/../.."

BUILD=${BUILD_DIR:-build}
SERVICE=${ARDOXA_DEVSERVICE:-$BUILD/service/ardoxa-devservice}
GENERATE=$BUILD/bench/ardoxa_clients_bench_data
LOAD=$BUILD/bench/ardoxa_clients_bench_load
COUNT=${COUNT:-2000}
API_URL=${ARDOXA_API_URL:-http://127.0.0.1:3000}
for binary in "$SERVICE" "$GENERATE" "$LOAD"; do
  [[ -x $binary ]] || { echo "$binary introuvable : lancez d'abord make build" >&2; exit 1; }
done
[[ -f dist/index.html ]] || { echo "dist/ introuvable : lancez d'abord make build" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { node -e 'const s=require("net").createServer();s.listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})'; }

# Starts the service on the data directory, on the port it sets in $port.
start_service() {
  port=$(free_port)
  "$SERVICE" --port "$port" --data "$1" --seed none >"$1/service.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do curl -sf "http://127.0.0.1:$port/dev/health" >/dev/null && break; sleep 0.05; done
}

token_of() {
  local base="http://127.0.0.1:$1" code
  curl -sf -X POST -H 'content-type: application/json' -d '{"email":"demo@ardoxa.test"}' "$base/auth/login/request"
  code=$(curl -sf "$base/dev/mailbox" | node -e 'let s="";process.stdin.on("data",d=>s+=d).on("end",()=>console.log(JSON.parse(s).messages[0].code))')
  curl -sf -X POST -H 'content-type: application/json' -d "{\"email\":\"demo@ardoxa.test\",\"code\":\"$code\"}" \
    "$base/auth/login/verify" | node -e 'let s="";process.stdin.on("data",d=>s+=d).on("end",()=>console.log(JSON.parse(s).token))'
}

echo "== données : 20 000 clients et 100 000 documents, plus une autre entreprise ; 200 clients à côté" >&2
mkdir -p "$work/large" "$work/small"
"$GENERATE" "$work/large" 20000 100000
"$GENERATE" "$work/small" 200 1000 --one-company
start_service "$work/large"
large=$port
start_service "$work/small"
small=$port
token=$(token_of "$large")

echo "== service : me et les recherches, puis les deux listes, à tour de rôle sur une connexion gardée ouverte" >&2
"$LOAD" "$large" "$token" "$work/large/queries.txt" "$COUNT" >"$work/load.txt"
figure() { awk -v op="$1" -v col="$2" '$1 == op {print $col}' "$work/load.txt"; }
errors=$(awk '{s += $4} END {print s}' "$work/load.txt")

echo "== Chromium : la vue « Mes clients »" >&2
if curl -s -o /dev/null http://127.0.0.1:1420/; then
  echo "le port 1420 est déjà pris : ce banc y sert l'interface" >&2
  exit 1
fi
ARDOXA_UI_PORT=1420 node scripts/serve-ui.mjs >"$work/ui.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do curl -sf http://127.0.0.1:1420/ >/dev/null && break; sleep 0.1; done
node bench/clients-search/clients-view.mjs http://127.0.0.1:1420/ "$API_URL" "$large" "$small" >"$work/view.txt"
read -r view_large_clients view_large_ms view_large_rows < <(sed -n 1p "$work/view.txt")
read -r view_small_clients view_small_ms view_small_rows < <(sed -n 2p "$work/view.txt")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
mkdir -p bench/out
{
  echo "Recherche et liste des clients ($(nproc) cœurs ; $COUNT recherches et autant de me, à tour de rôle)"
  printf '%-22s %10s %10s\n' "" "p50 (µs)" "p95 (µs)"
  for op in me search clients clientsWithSummary; do printf '%-22s %10s %10s\n' "$op" "$(figure "$op" 2)" "$(figure "$op" 3)"; done
  echo "recherche / me, p95 : $(ratio "$(figure search 3)" "$(figure me 3)") (objectif ≤ 10) ; p50 : $(ratio "$(figure search 2)" "$(figure me 2)")"
  echo "clientsWithSummary / clients, p50 : $(ratio "$(figure clientsWithSummary 2)" "$(figure clients 2)") (objectif ≤ 2) ; p95 : $(ratio "$(figure clientsWithSummary 3)" "$(figure clients 3)")"
  echo "vue « Mes clients » dans Chromium, médiane : $view_large_clients clients $view_large_ms ms ($view_large_rows lignes dans la page),"\
    "$view_small_clients clients $view_small_ms ms ($view_small_rows lignes)"
  echo "vue 20 000 / 200 : $(ratio "$view_large_ms" "$view_small_ms") (objectif ≤ 5)"
  echo "réponses en erreur : $errors"
} | tee bench/out/clients-search.txt
[[ $errors == 0 ]]
