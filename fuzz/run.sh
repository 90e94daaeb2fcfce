#!/usr/bin/env bash
# Runs every fuzz target for a set time on a corpus seeded from the project's own files.
#   fuzz/run.sh BUILD_DIR SECONDS_PER_TARGET [TARGET...]
# Prints one line a target (executions, coverage, corpus size) and exits 1 when any target
# found a fault (its input is kept in BUILD_DIR/artifacts/).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
seconds="$2"
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz/fuzz_*; do [ -x "$t" ] && targets+=("$(basename "$t")"); done
fi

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

mkdir -p "$build/artifacts"
failed=0
printf '%-22s %12s %8s %8s %8s  %s\n' target executions "exec/s" cov ft result
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  for f in $(seeds_of "$t"); do cp -n "$f" "$corpus/" 2>/dev/null; done
  if [ "$t" = fuzz_prefs_store ] && [ ! -e "$corpus/ours.sqlite3" ]; then
    HEIST_FUZZ_MAKE_SEED="$corpus/ours.sqlite3" "$build/fuzz/$t" >/dev/null 2>&1
  fi
  log="$build/$t.log"
  ( cd "$build/artifacts" && "$build/fuzz/$t" -max_total_time="$seconds" -timeout=20 \
      -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" \
      "$corpus" >"$log" 2>&1 )
  status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  result=ok
  if [ $status -ne 0 ]; then
    result="FAULT (see $log)"
    failed=1
  fi
  printf '%-22s %12s %8s %8s %8s  %s\n' "$t" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
exit $failed
