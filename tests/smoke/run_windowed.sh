#!/usr/bin/env bash
# Plays a windowed smoke script under a virtual display, in a fresh data folder:
# run_windowed.sh PATH-TO-DRIVER SCRIPT.heist. HEIST_SMOKE_KEEP=DIR keeps the pictures;
# HEIST_SMOKE_SCREEN=WxH sizes the virtual display (default 1280x720), for the phone-size runs
# that also set HEIST_SMOKE_SETS (see smoke_driver.h).
set -uo pipefail
smoke="${1:?usage: run_windowed.sh PATH-TO-DRIVER SCRIPT.heist}"
script="${2:?usage: run_windowed.sh PATH-TO-DRIVER SCRIPT.heist}"
# Without a virtual display there is nothing to play in: the test reports itself skipped
# (ctest's SKIP_RETURN_CODE).
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: no xvfb-run on this machine (apt-get install xvfb)"
  exit 77
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# No sound card on a server: the dummy audio driver keeps SDL quiet.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
xvfb-run -a -s "-screen 0 ${HEIST_SMOKE_SCREEN:-1280x720}x24" "$smoke" "$script" "$data"
status=$?
if [ -n "${HEIST_SMOKE_KEEP:-}" ]; then cp "$data"/*.png "$HEIST_SMOKE_KEEP"/ 2>/dev/null; fi
exit $status
