#!/usr/bin/env bash
# Throughput and latency of `me` (GET /me with a bearer token: token digest,
# one indexed read, JSON answer) over loopback, measured with wrk. The
# reference, measured in the same run with the same settings, is
# GET /dev/health: the same server and transport with neither session nor
# database, so the ratio is the cost of the session lookup.
#   bench/service/run.sh            (DURATION=10s CONNECTIONS=16 THREADS=2 by default)
set -euo pipefail
cd "$(dirname "$0")/../.."

DURATION=${DURATION:-10s}
CONNECTIONS=${CONNECTIONS:-16}
THREADS=${THREADS:-2}

if ! command -v wrk >/dev/null; then
  echo "Le banc d'essai du service utilise wrk (paquet Debian « wrk »)."
  if [[ $(id -u) -eq 0 ]]; then
    scripts/deps.sh bench
  else
    echo "Installez-le : sudo apt-get install -y wrk   (ou : sudo scripts/deps.sh bench)" >&2
    exit 1
  fi
fi
SEED=demo source bench/lib/fresh-service.sh

curl -sf -X POST -H 'content-type: application/json' -d '{"email":"demo@ardoxa.test"}' "$base/auth/login/request"
code=$(curl -sf "$base/dev/mailbox" | node -e 'let s="";process.stdin.on("data",d=>s+=d).on("end",()=>console.log(JSON.parse(s).messages[0].code))')
token=$(curl -sf -X POST -H 'content-type: application/json' -d "{\"email\":\"demo@ardoxa.test\",\"code\":\"$code\"}" \
  "$base/auth/login/verify" | node -e 'let s="";process.stdin.on("data",d=>s+=d).on("end",()=>console.log(JSON.parse(s).token))')
[[ $(curl -s -o /dev/null -w '%{http_code}' -H "authorization: Bearer $token" "$base/me") == 200 ]] || {
  echo "connexion de démonstration impossible" >&2; exit 1; }

# Prints "requests/s p50 p99 errors" from a wrk --latency report.
measure() {
  local report
  report=$(wrk -t"$THREADS" -c"$CONNECTIONS" -d"$DURATION" --latency "$@")
  echo "$report" >&2
  local rps p50 p99 errors
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$report")
  p50=$(awk '$1 == "50%" {print $2}' <<<"$report")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$report")
  errors=$(awk '/Non-2xx or 3xx responses:/ {print $NF} /Socket errors:/ {print "socket-errors"}' <<<"$report" | paste -sd' ')
  echo "$rps $p50 $p99 ${errors:-0}"
}

echo "== référence : wrk -t$THREADS -c$CONNECTIONS -d$DURATION --latency $base/dev/health" >&2
read -r ref_rps ref_p50 ref_p99 ref_errors < <(measure "$base/dev/health")
echo "== me : wrk -t$THREADS -c$CONNECTIONS -d$DURATION --latency -H 'authorization: Bearer …' $base/me" >&2
read -r me_rps me_p50 me_p99 me_errors < <(measure -H "authorization: Bearer $token" "$base/me")

ratio=$(awk -v a="$me_rps" -v b="$ref_rps" 'BEGIN {printf "%.2f", a / b}')
mkdir -p bench/out
{
  echo "Service de développement, me sur la boucle locale ($(nproc) cœurs, wrk -t$THREADS -c$CONNECTIONS -d$DURATION --latency)"
  printf '%-12s %12s %10s %10s %s\n' "" "requêtes/s" "p50" "p99" "erreurs"
  printf '%-12s %12s %10s %10s %s\n' "/dev/health" "$ref_rps" "$ref_p50" "$ref_p99" "$ref_errors"
  printf '%-12s %12s %10s %10s %s\n' "/me" "$me_rps" "$me_p50" "$me_p99" "$me_errors"
  echo "rapport me / référence (débit) : $ratio"
} | tee bench/out/service-me.txt
[[ $me_errors == 0 && $ref_errors == 0 ]]
