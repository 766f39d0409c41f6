#!/usr/bin/env bash
# Signature benchmark: ink extraction on a 1600 × 1200 photo, as a ratio
# against one plain pass computing its mean grey, measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/../.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
npx rolldown bench/signature/ink-bench.ts --platform node --format esm --file "$out/ink-bench.mjs" --logLevel silent >/dev/null
node "$out/ink-bench.mjs"
