#!/usr/bin/env bash
# Runs every fuzz target for a set time on a corpus seeded from the project's own files.
#   fuzz/run.sh BUILD_DIR SECONDS_PER_TARGET [TARGET...]
# FUZZ_JOBS=N runs N targets at once (default 1); FUZZ_CORPUS=DIR keeps the corpora there
# (default BUILD_DIR/corpus), so a long run's corpus can outlive the build folder.
# Prints one line a target (executions, speed, coverage, features, corpus size) and exits 1
# when any target found a fault: a crash, a sanitizer report, an input that runs longer than
# FUZZ_TIMEOUT seconds (default 20) or a process above FUZZ_RSS_MB (default 2048). The input
# is kept in BUILD_DIR/artifacts/.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz/fuzz_*; do [ -x "$t" ] && targets+=("$(basename "$t")"); done
fi
jobs="${FUZZ_JOBS:-1}"
corpora="${FUZZ_CORPUS:-$build/corpus}"
timeout="${FUZZ_TIMEOUT:-20}"
rss="${FUZZ_RSS_MB:-2048}"

# The project's files each target starts from; fuzz/seeds/TARGET adds hand-made ones.
seeds_of() {
  case "$1" in
    fuzz_scene) ls "$root"/assets/scenes/*.json ;;
    fuzz_template) ls "$root"/assets/templates/*.json ;;
    fuzz_scene_list) echo "$root/assets/scenes/scenes.json" ;;
    fuzz_level_map) ls "$root"/assets/levels/*.map ;;
    fuzz_script) ls "$root"/tests/scripts/*.heist ;;
    fuzz_settings) ls "$root"/assets/*.json 2>/dev/null ;;
  esac
  [ -d "$root/fuzz/seeds/$1" ] && ls "$root/fuzz/seeds/$1"/* 2>/dev/null
}

# The JSON readers get the dictionary of the project's keys and component types.
dict_of() {
  case "$1" in
    fuzz_scene | fuzz_template | fuzz_scene_list | fuzz_settings | fuzz_remote_config | \
      fuzz_saved_game | fuzz_calendar) echo "-dict=$root/fuzz/json.dict" ;;
  esac
}

run_one() {
  local t="$1" corpus="$corpora/$1" log="$build/$1.log"
  mkdir -p "$corpus"
  for f in $(seeds_of "$t"); do cp -n "$f" "$corpus/" 2>/dev/null; done
  if [ "$t" = fuzz_prefs_store ] && [ ! -e "$corpus/ours.sqlite3" ]; then
    HEIST_FUZZ_MAKE_SEED="$corpus/ours.sqlite3" "$build/fuzz/$t" >/dev/null 2>&1
  fi
  # shellcheck disable=SC2046
  (cd "$build/artifacts" && "$build/fuzz/$t" -max_total_time="$seconds" -timeout="$timeout" \
    -rss_limit_mb="$rss" -max_len=65536 -print_final_stats=1 $(dict_of "$t") \
    -artifact_prefix="$build/artifacts/$t-" "$corpus" >"$log" 2>&1)
  echo $? >"$build/$t.status"
}

mkdir -p "$build/artifacts" "$corpora"
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  run_one "$t" &
done
wait

failed=0
printf '%-20s %12s %8s %7s %7s %7s  %s\n' target executions "exec/s" cov ft corpus result
for t in "${targets[@]}"; do
  log="$build/$t.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  size=$(find "$corpora/$t" -type f | wc -l)
  result=ok
  if [ "$(cat "$build/$t.status")" != 0 ]; then
    result="FAULT (see $log)"
    failed=1
  fi
  printf '%-20s %12s %8s %7s %7s %7s  %s\n' "$t" "${runs:-?}" "${speed:-?}" "${cov:-?}" \
    "${ft:-?}" "$size" "$result"
done
exit $failed
