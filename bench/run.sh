#!/usr/bin/env bash
# Runs every benchmark binary and prints its figures (medians of 5 repetitions), then the
# durability run and the budgets pinned to two cores (bench/budgets.sh).
set -euo pipefail
dir="${1:?usage: run.sh BENCH-BUILD-DIR [HEIST-BINARY]}"
heist="${2:-$dir/../src/app/heist}"
for b in "$dir"/bench_*; do
  [ -x "$b" ] || continue
  case "$(basename "$b")" in
    bench_durability | bench_allocations) continue ;;  # command-line figures, below
  esac
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
       --benchmark_display_aggregates_only=true 2>/dev/null | grep -E "_median |^Benchmark|^-" || true
done
echo "== bench_durability"
"$dir/bench_durability" "${DURABILITY_RUNS:-200}"
echo "== budgets"
bash "$(dirname "$0")/budgets.sh" "$dir" "$heist"
