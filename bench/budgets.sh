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
# One counter of a benchmark over repetitions (CSV output, the counter's column by name).
gcounter() {
  local bin="$1" filter="$2" counter="$3"
  "${pin[@]}" "$dir/$bin" --benchmark_filter="$filter" --benchmark_repetitions="$runs" \
    --benchmark_format=csv 2>/dev/null |
    awk -F, -v want="$counter" 'NR == 1 {for (i = 1; i <= NF; ++i) {gsub(/"/, "", $i); col[$i] = i}; next}
      $1 ~ /^"/ && $1 !~ /_(mean|median|stddev|cv)"$/ && col[want] {print $(col[want])}'
}
row() { printf '%-58s %-10s %s\n' "$1" "$2" "$3"; }

# Allocations in steady-state frames of every scene a player spends time in (one line a
# scene, above the table), and the headless peak memory through the heaviest mission.
allocs=()
for i in $(seq "$runs"); do
  "${pin[@]}" "$dir/bench_allocations" 600 >"$work/allocations$i.txt"
  allocs+=("$(awk '/^allocations:/ {for (i = 1; i < NF; ++i) if ($i == "most") print $(i + 1)}' \
    "$work/allocations$i.txt")")
done
peaks=()
for i in $(seq "$runs"); do
  peaks+=("$("${pin[@]}" "$dir/bench_allocations" 600 career:16 | awk '/^memory:/ {print $4}')")
done
echo "Allocations scene by scene (one run):"
sed 's/^/  /' "$work/allocations1.txt"
echo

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
# The world tiled (bench/tiled_world.h): mission 16 sixteen and thirty-six times, live; the
# processor time of the game's step alone (the benchmark's own chase bookkeeping left out).
tiled16=$(gcounter bench_growth 'TiledFrame/16/' cpu_median_us)
tiled36=$(gcounter bench_growth 'TiledFrame/36/' cpu_median_us)
row "mission 16 tiled 16 times, frame (64 guards, live, CPU)" "0.5 ms" \
  "$(echo "$tiled16" | awk '{print $1/1000}' | spread) ms"
row "  tiled 36 times (144 guards)" "-" "$(echo "$tiled36" | awk '{print $1/1000}' | spread) ms"
row "  growth 16 -> 36 tiles, per tile (1 = linear)" "1.0" \
  "$(paste -d' ' <(echo "$tiled36") <(echo "$tiled16") | awk '$2 > 0 {print $1 / $2 / 2.25}' |
    spread)"
# The same sixteen tiles with every guard's eyes, ears and round on, the player walking to and
# fro before the first tile's guards (bench_senses): the headless frame with 64 sensing guards.
senses=$(gcounter bench_senses 'SensesFrame/1/' cpu_median_us)
row "64 sensing guards (mission 16 tiled 16 times), frame (CPU)" "0.5 ms" \
  "$(echo "$senses" | awk '{print $1/1000}' | spread) ms"
row "career scene load, baked mesh cached (14)" "30 ms" \
  "$(gbench bench_career 'CareerSceneLoad/14$' | spread) ms"
row "career scene load with its navigation bake (14)" "150 ms" \
  "$(gbench bench_career 'CareerSceneLoadBaking/14$' | spread) ms"
row "furniture file, 1,000 pieces written" "10 ms" \
  "$(gbench bench_safehouse 'FurnitureSave/1000$' | spread) ms"
row "  an edit's cost to the frame, 1,000 pieces (the file written off it)" "< 1 ms" \
  "$(gbench bench_safehouse 'EditFrame/1000$' | spread) ms"
row "furniture file, 1,000 pieces read back" "10 ms" \
  "$(gbench bench_safehouse 'FurnitureFileRead/1000$' | spread) ms"
row "allocations per steady-state frame (every scene)" "0" \
  "$(printf '%s\n' "${allocs[@]}" | grep . | spread), the most of any scene"
row "peak memory, headless mission 16" "64 MB" "$(printf '%s\n' "${peaks[@]}" | grep . | spread) MB"

if command -v xvfb-run >/dev/null && [ -x "$heist" ]; then
  # Consent given, as a returning player starts.
  printf 'pref set PrivacyPolicySet 1\npref set Mission 16\n' >"$work/prep.heist"
  xvfb=(xvfb-run -a -s "-screen 0 2400x1080x24")
  starts=()
  for i in $(seq "$runs"); do
    d="$work/start$i"
    "$heist" --headless --quiet --script "$work/prep.heist" --data-dir "$d" >/dev/null
    "${xvfb[@]}" "${pin[@]}" "$heist" --quiet --data-dir "$d" --frames 240 \
      --set window-width=2400 --set window-height=1080 \
      --frame-log "$work/start$i.log" >/dev/null 2>&1
    starts+=("$(awk '$3 == "MainMenu" {print $1; exit}' "$work/start$i.log")")
  done
  row "cold start to the first drawn menu frame, 2400x1080" "1000 ms" \
    "$(printf '%s\n' "${starts[@]}" | grep . | spread) ms"
  # The windowed scenes at a phone's size and at 1280x720, from the same runs (each run
  # measures both sizes back to back, one benchmark a process so its peak memory is its own):
  # mission 16's live chase, free mode, the black market's hall and the safehouse's edit mode
  # with 500 pieces, at the default quality.
  wxvfb=(xvfb-run -a -s "-screen 0 2400x1080x24")
  scenes=("mission 16 live chase:BM_Mission16Frame/0/" "free mode:BM_FreeModeFrame/"
          "black market:BM_BlackMarketFrame/"
          "safehouse edit, 500 pieces:BM_SafehouseEditFrame/500/"
          "empty frame (the floor, a clear scaled up):BM_EmptyFrame/")
  sizes=(2400x1080 1280x720)
  wruns="${BENCH_WINDOW_RUNS:-3}"
  for i in $(seq "$wruns"); do
    for entry in "${scenes[@]}"; do
      filter="${entry#*:}"
      for size in "${sizes[@]}"; do
        # median_ms p99_ms cpu_median_ms peak_rss_mb, from the benchmark's counters.
        "${wxvfb[@]}" "${pin[@]}" "$dir/bench_window" --size "$size" \
          --benchmark_filter="^$filter" --benchmark_format=csv 2>/dev/null |
          awk -F, 'NR == 1 {for (i = 1; i <= NF; ++i) {gsub(/"/, "", $i); col[$i] = i}; next}
            $1 ~ /^"/ && $(col["error_occurred"]) == "" {
              print $(col["median_ms"]), $(col["p99_ms"]), $(col["cpu_median_ms"]),
                    $(col["peak_rss_mb"])}' >>"$work/win-${filter//\//_}-$size.txt"
      done
    done
  done
  # "median (min-max)" of column N of a scene's runs at a size.
  wcol() { awk -v c="$3" '{print $c}' "$work/win-${1//\//_}-$2.txt" 2>/dev/null | spread; }
  for entry in "${scenes[@]}"; do
    label="${entry%%:*}" filter="${entry#*:}"
    for size in "${sizes[@]}"; do
      row "$label, $size, p50" "16.7 ms" "$(wcol "$filter" "$size" 1) ms"
      row "  p99" "33 ms" "$(wcol "$filter" "$size" 2) ms"
      row "  processor time (all threads), p50" "-" "$(wcol "$filter" "$size" 3) ms"
    done
    big="$work/win-${filter//\//_}-2400x1080.txt" small="$work/win-${filter//\//_}-1280x720.txt"
    row "  2400x1080 p50 / 1280x720 p50 (same run)" "1.3" \
      "$(paste -d' ' "$big" "$small" 2>/dev/null | awk '$5 > 0 {print $1 / $5}' | spread)"
    row "  peak memory of the process, 2400x1080" "256 MB" "$(wcol "$filter" 2400x1080 4) MB"
    row "  peak memory of the process, 1280x720" "-" "$(wcol "$filter" 1280x720 4) MB"
  done
fi
