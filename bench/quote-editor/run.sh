#!/usr/bin/env bash
# Quote editor benchmark. Live totals: the recomputation after one keystroke
# on a 200-line quote, against the whole preview from the typed texts, in the
# same run. Typing: key to next paint in Debian's Chromium on the built UI,
# against the same keystrokes in a small editor. Needs dist/ and the service
# (make build); BENCH_KEYS sets the keystrokes per series (60), BENCH_RUNS
# the rounds (3 for typing, 7 for the totals).
set -euo pipefail
cd "$(dirname "$0")/../.."
[[ -f dist/index.html ]] || npx vite build --logLevel warn
[[ -x build/service/ardoxa-devservice ]] || { echo "build/service/ardoxa-devservice manque : make build" >&2; exit 1; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
npx rolldown bench/quote-editor/totals-bench.ts --platform node --format esm --file "$out/totals-bench.mjs" --logLevel silent >/dev/null
node "$out/totals-bench.mjs"
node bench/quote-editor/typing.mjs
