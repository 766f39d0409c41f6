#!/usr/bin/env bash
# Outbox engine benchmark: one pass over 100 unsent reports and 50 dirty
# drafts, as a ratio against the raw store writes measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/../.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
npx rolldown bench/outbox/outbox-bench.ts --platform node --format esm --file "$out/outbox-bench.mjs" --logLevel silent >/dev/null
node "$out/outbox-bench.mjs"
