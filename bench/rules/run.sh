#!/usr/bin/env bash
# Benchmarks of the money rules: document totals of a 200-line document and
# money parse/format, each as operations per second with its ratio against a
# reference measured in the same run.
#   TypeScript: Vitest bench over ui/rules (always).
#   C++: the service's library, when built with ARDOXA_BUILD_BENCH=ON and
#   Google Benchmark installed (binary taken from $ARDOXA_RULES_BENCH_BIN or
#   $BUILD_DIR, default build/).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

npx vitest bench --run bench/rules/amounts.bench.ts --outputJson "$out/ts.json" >"$out/ts.log" 2>&1 || {
  cat "$out/ts.log"
  exit 1
}
node bench/rules/report.mjs ts "$out/ts.json"

bin=${ARDOXA_RULES_BENCH_BIN:-${BUILD_DIR:-build}/service/rules/amounts/ardoxa_rules_amounts_bench}
if [[ -x $bin ]]; then
  "$bin" --benchmark_format=json --benchmark_min_time=0.3 >"$out/cpp.json" 2>"$out/cpp.log" || {
    cat "$out/cpp.log"
    exit 1
  }
  node bench/rules/report.mjs cpp "$out/cpp.json"
else
  echo "cpp (not built: $bin; configure with -DARDOXA_BUILD_BENCH=ON and libbenchmark-dev)"
fi
