#!/usr/bin/env bash
# Start-up benchmark of the desktop shell against WebKitGTK's MiniBrowser
# (time to first rendered page, peak memory), in one run under Xvfb.
#   ARDOXA_SHELL=... ARDOXA_WEB_DIST=... ARDOXA_BUILD_DIR=... BENCH_RUNS=7 bench/shell/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
exec node bench/shell/bench.mjs "$@"
