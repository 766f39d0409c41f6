#!/usr/bin/env bash
# Invoice PDF benchmark: a 200-line balance invoice with three deductions
# against the signed 200-line quote of the same lines, rendered alternately
# in the same run by the service's document builders and renderer.
#   bench/invoice-pdf/run.sh        (ROUNDS=15 renders of each)
set -euo pipefail
cd "$(dirname "$0")/../.."
BENCH=${BUILD_DIR:-build}/bench/ardoxa_invoice_pdf_bench
[[ -x $BENCH ]] || { echo "$BENCH introuvable : lancez d'abord make build" >&2; exit 1; }
"$BENCH" "${ROUNDS:-15}"
