#!/usr/bin/env bash
# Plays every automation script in tests/scripts/ headless, each in a fresh data folder.
# A script may name extra options on a line "# heist-args: …" and the exit status it
# expects on a line "# expect-exit: N" (default 0). A file NAME.second beside NAME.heist is
# played right after it in the same data folder: the next run of the game.
# Names after the game's path play only those scripts (`run_scripts.sh HEIST demo locks_pin`);
# HEIST_EMULATOR runs the game under a program ("qemu-aarch64 -L /"), its words split as a
# shell splits them (quotes keep a path with blanks in one word).
set -uo pipefail
heist="${1:?usage: run_scripts.sh PATH-TO-HEIST [SCRIPT-NAME...]}"
shift
cd "$(dirname "$0")/.."
emulator=()
if [ -n "${HEIST_EMULATOR:-}" ]; then
  words=$(printf '%s' "$HEIST_EMULATOR" | xargs printf '%s\n') ||
    { echo "HEIST_EMULATOR: cannot split \"$HEIST_EMULATOR\"" >&2; exit 2; }
  mapfile -t emulator <<<"$words"
fi
scripts=()
for name in "$@"; do scripts+=("tests/scripts/$name.heist"); done
[ ${#scripts[@]} -eq 0 ] && scripts=(tests/scripts/*.heist)
passed=0
failed=0
for script in "${scripts[@]}"; do
  data=$(mktemp -d)
  args=$(sed -n 's/^# heist-args: *//p' "$script" | head -n 1)
  want=$(sed -n 's/^# expect-exit: *//p' "$script" | head -n 1)
  want=${want:-0}
  # shellcheck disable=SC2086
  out=$("${emulator[@]}" "$heist" --headless --quiet --script "$script" --data-dir "$data" $args 2>&1)
  status=$?
  # A script's .second file is the next run of the game, on the same data folder.
  second="${script%.heist}.second"
  if [ "$status" -eq "$want" ] && [ -f "$second" ]; then
    # shellcheck disable=SC2086
    out=$("${emulator[@]}" "$heist" --headless --quiet --script "$second" --data-dir "$data" $args 2>&1)
    status=$?
  fi
  if [ "$status" -eq "$want" ]; then
    passed=$((passed + 1))
    echo "ok   $script: $(echo "$out" | tail -n 1)"
  else
    failed=$((failed + 1))
    echo "FAIL $script (exit $status, expected $want):"
    echo "$out" | tail -n 20 | sed 's/^/     /'
  fi
  rm -rf "$data"
done
echo "scripts: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
