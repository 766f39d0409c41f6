#!/usr/bin/env bash
# How long `requestCode` takes for an address that has an account and for
# one that has none: the medians of both and their ratio, in one run.
#   bench/service-code-timing/run.sh     (ROUNDS=200 by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
exec node bench/service-code-timing/timing.mjs "$@"
