#!/usr/bin/env bash
# The budgets on two cores: every figure measured pinned to two cores with taskset, as the
# median with its spread (min-max over the runs).
#   bench/budgets.sh BENCH_BUILD_DIR HEIST_BINARY        (BENCH_CPUS=2,3 by default)
set -uo pipefail
dir="${1:?usage: budgets.sh BENCH_BUILD_DIR HEIST_BINARY}"
heist="${2:?usage: budgets.sh BENCH_BUILD_DIR HEIST_BINARY}"
cpus="${BENCH_CPUS:-2,3}"
runs="${BENCH_RUNS:-5}"
pin=(taskset -c "$cpus")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "median (min-max)" of the numbers on stdin.
spread() { sort -g | awk '{v[NR]=$1} END {if (NR==0) {print "?"; exit}
  printf "%.3f (%.3f-%.3f)", v[int((NR+1)/2)], v[1], v[NR]}'; }
# The P-th percentile of the numbers on stdin.
percentile() { sort -g | awk -v p="$1" '{v[NR]=$1} END {i=int(NR*p/100+0.5); if (i<1) i=1;
  printf "%.2f", v[i]}'; }
# One benchmark's real times (its time unit) over repetitions.
gbench() {
  "${pin[@]}" "$dir/bench_career" --benchmark_filter="$1" --benchmark_repetitions="$runs" \
    --benchmark_format=csv 2>/dev/null | awk -F, '/^"/ && $1 !~ /_(mean|median|stddev|cv)"$/ {print $3}'
}

printf '%-48s %-12s %s\n' figure budget "measured on cpus $cpus: median (min-max)"
printf '%-48s %-12s %s ms\n' "heaviest mission's frame without drawing (16)" "0.5 ms" \
  "$(gbench 'CareerFrame/16$' | awk '{print $1/1000}' | spread)"
printf '%-48s %-12s %s ms\n' "career scene load with its navigation bake (14)" "150 ms" \
  "$(gbench 'CareerSceneLoad/14$' | spread)"
"${pin[@]}" "$dir/bench_allocations" 16 600 | sed 's/^/  /'

if command -v xvfb-run >/dev/null && [ -x "$heist" ]; then
  # Consent given, as a returning player starts.
  printf 'pref set PrivacyPolicySet 1\npref set Mission 16\n' >"$work/prep.heist"
  xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")
  starts=()
  for i in $(seq "$runs"); do
    d="$work/start$i"
    "$heist" --headless --quiet --script "$work/prep.heist" --data-dir "$d" >/dev/null
    "${xvfb[@]}" "${pin[@]}" "$heist" --quiet --data-dir "$d" --frames 240 \
      --frame-log "$work/start$i.log" >/dev/null 2>&1
    starts+=("$(awk '$3 == "MainMenu" {print $1; exit}' "$work/start$i.log")")
  done
  printf '%-48s %-12s %s ms\n' "cold start to the first drawn menu frame" "1000 ms" \
    "$(printf '%s\n' "${starts[@]}" | grep . | spread)"
  d="$work/window"
  "$heist" --headless --quiet --script "$work/prep.heist" --data-dir "$d" >/dev/null
  "${xvfb[@]}" "${pin[@]}" "$heist" --quiet --data-dir "$d" --scene CareerMode --frames 600 \
    --frame-log "$work/window.log" >/dev/null 2>&1
  frames=$(awk 'NR > 120 && $1 !~ /^#/ {print $2}' "$work/window.log")
  printf '%-48s %-12s p50 %s ms, p99 %s ms\n' "windowed frame, 1280x720 under Xvfb (16)" \
    "16.7/33 ms" "$(echo "$frames" | percentile 50)" "$(echo "$frames" | percentile 99)"
  peak=$(awk '/^# peak-resident-kb/ {print $3}' "$work/window.log")
  printf '%-48s %-12s %.1f MB\n' "peak memory, windowed mission 16" "256 MB" \
    "$(awk -v k="${peak:-0}" 'BEGIN {print k/1024}')"
fi
