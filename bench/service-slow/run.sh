#!/usr/bin/env bash
# Latency of `me` (p50, p99) while 256 slow or idle connections are held open,
# as a ratio to the same figures with none, measured in the same run.
#   bench/service-slow/run.sh     (REQUESTS=4000 CONCURRENCY=4 HELD=256 by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
exec node bench/service-slow/slow.mjs "$@"
