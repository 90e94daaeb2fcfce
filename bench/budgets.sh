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
# One benchmark's real times (its time unit) over repetitions, from the binary named.
gbench() {
  local bin="$1" filter="$2"
  "${pin[@]}" "$dir/$bin" --benchmark_filter="$filter" --benchmark_repetitions="$runs" \
    --benchmark_format=csv 2>/dev/null | awk -F, '/^"/ && $1 !~ /_(mean|median|stddev|cv)"$/ {print $3}'
}
row() { printf '%-52s %-12s %s\n' "$1" "$2" "$3"; }

echo "The budgets, measured on cpus $cpus: median (min-max) over $runs runs"
row figure budget measured
# The heaviest mission played live: every alarm raised, the guards running after a player
# kept out of their reach; the benchmark fails if a measured frame was not live.
frame=$(gbench bench_career 'CareerFrame/16$')
row "heaviest mission's frame without drawing (16, live)" "0.5 ms" \
  "$(echo "$frame" | awk '{print $1/1000}' | spread) ms"
row "  as a share of a 60 fps frame" "3 %" \
  "$(echo "$frame" | awk '{print $1/1000/16.667*100}' | spread) %"
row "  headless frames a second" ">= 2000" \
  "$(echo "$frame" | awk '$1 > 0 {print 1e6/$1}' | spread)"
row "career scene load with its navigation bake (14)" "150 ms" \
  "$(gbench bench_career 'CareerSceneLoad/14$' | spread) ms"
row "furniture file, 1,000 pieces written" "10 ms" \
  "$(gbench bench_safehouse 'FurnitureSave/1000$' | spread) ms"
row "furniture file, 1,000 pieces read back" "10 ms" \
  "$(gbench bench_safehouse 'FurnitureFileRead/1000$' | spread) ms"
# Allocations in steady-state frames of every scene a player spends time in (one line a
# scene below the table), and the headless peak memory through the heaviest mission.
allocs=()
for i in $(seq "$runs"); do
  "${pin[@]}" "$dir/bench_allocations" 600 >"$work/allocations$i.txt"
  allocs+=("$(awk '/^allocations:/ {for (i = 1; i < NF; ++i) if ($i == "most") print $(i + 1)}' \
    "$work/allocations$i.txt")")
done
row "allocations per steady-state frame (every scene)" "0" \
  "$(printf '%s\n' "${allocs[@]}" | grep . | spread), the most of any scene"
peaks=()
for i in $(seq "$runs"); do
  peaks+=("$("${pin[@]}" "$dir/bench_allocations" 600 career:16 | awk '/^memory:/ {print $4}')")
done
row "peak memory, headless mission 16" "64 MB" "$(printf '%s\n' "${peaks[@]}" | grep . | spread) MB"
echo "  allocations scene by scene (one run):"
sed 's/^/  /' "$work/allocations1.txt"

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
  row "cold start to the first drawn menu frame" "1000 ms" \
    "$(printf '%s\n' "${starts[@]}" | grep . | spread) ms"
  # The heaviest mission in a window, each run's 99th percentile and peak memory; without
  # the app-open ad, which would cover the mission for the whole run.
  p50s=() p99s=() peaks=()
  for i in $(seq "${BENCH_WINDOW_RUNS:-3}"); do
    d="$work/window$i"
    "$heist" --headless --quiet --script "$work/prep.heist" --data-dir "$d" >/dev/null
    "${xvfb[@]}" "${pin[@]}" "$heist" --quiet --data-dir "$d" --set ads.fill.app-open=0 \
      --scene CareerMode --frames 600 \
      --frame-log "$work/window$i.log" >/dev/null 2>&1
    frames=$(awk 'NR > 120 && $1 !~ /^#/ {print $2}' "$work/window$i.log")
    p50s+=("$(echo "$frames" | percentile 50)")
    p99s+=("$(echo "$frames" | percentile 99)")
    peaks+=("$(awk '/^# peak-resident-kb/ {print $3 / 1024}' "$work/window$i.log")")
  done
  row "windowed frame, 1280x720 under Xvfb (16), p50" "16.7 ms" \
    "$(printf '%s\n' "${p50s[@]}" | grep . | spread) ms (${BENCH_WINDOW_RUNS:-3} runs)"
  row "windowed frame, 1280x720 under Xvfb (16), p99" "33 ms" \
    "$(printf '%s\n' "${p99s[@]}" | grep . | spread) ms"
  row "peak memory, windowed mission 16" "256 MB" "$(printf '%s\n' "${peaks[@]}" | grep . | spread) MB"
fi
