#!/usr/bin/env bash
# Signing a 200-line quote, PDF included (signAndStamp: figures, number,
# rendering and storing the PDF), against a syncQuote save of the same
# quote measured in the same run on the same service. Prints both medians
# and their ratio; the goal is a signing under 0.5 s.
#   bench/quote-pdf/run.sh            (ROUNDS=15 by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
BINARY=${ARDOXA_DEVSERVICE:-build/service/ardoxa-devservice}
[[ -x $BINARY ]] || { echo "$BINARY introuvable : lancez d'abord make build" >&2; exit 1; }
exec node bench/quote-pdf/sign-bench.mjs "$BINARY"
