#!/usr/bin/env bash
# Runs every benchmark binary and prints its figures (medians of 5 repetitions).
set -euo pipefail
dir="${1:?usage: run.sh BENCH-BUILD-DIR}"
for b in "$dir"/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
       --benchmark_display_aggregates_only=true 2>/dev/null | grep -E "median|^Benchmark|^-" || true
done
