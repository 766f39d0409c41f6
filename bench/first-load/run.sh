#!/usr/bin/env bash
# First-load JavaScript: what the page fetches before any view of a domain is
# shown (the entry chunk and its static imports), against the whole web build,
# measured on one build made for this run.
set -euo pipefail
cd "$(dirname "$0")/../.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
npx vite build --logLevel silent --manifest --outDir "$out/dist" --emptyOutDir
node bench/first-load/first-load.mjs "$out/dist"
