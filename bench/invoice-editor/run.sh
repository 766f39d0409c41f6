#!/usr/bin/env bash
# Invoice editor benchmark: key to next paint in Debian's Chromium on the
# built UI, in the quantity of line 100 of a 200-line invoice draft against
# the same keystrokes in a 200-line quote draft, in the same run. Needs dist/
# and the service (make build); BENCH_KEYS sets the keystrokes per series
# (60), BENCH_RUNS the rounds (3). Serves the UI on 127.0.0.1:1420.
set -euo pipefail
cd "$(dirname "$0")/../.."
[[ -f dist/index.html ]] || npx vite build --logLevel warn
[[ -x build/service/ardoxa-devservice ]] || { echo "build/service/ardoxa-devservice manque : make build" >&2; exit 1; }
node bench/invoice-editor/typing.mjs
