#!/usr/bin/env bash
# PDF viewer benchmark: the first page of the 50-page fixture drawn by the
# viewer against the bare renderer example, in Debian's Chromium, cold and
# warm, as median ratios measured in the same run. Needs the web build (dist/,
# for the renderer's data under /pdfjs/). BENCH_RUNS sets the rounds (15).
set -euo pipefail
cd "$(dirname "$0")/../.."
[[ -d dist/pdfjs ]] || npx vite build --logLevel warn
node bench/pdf-viewer/bench.mjs
