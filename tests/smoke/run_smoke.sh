#!/usr/bin/env bash
# Runs the windowed smoke test under a virtual display: run_smoke.sh PATH-TO-window_smoke
set -uo pipefail
smoke="${1:?usage: run_smoke.sh PATH-TO-window_smoke}"
here="$(cd "$(dirname "$0")" && pwd)"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# No sound card on a server: the dummy audio driver keeps SDL quiet.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
xvfb-run -a -s "-screen 0 1280x720x24" "$smoke" "$here/window_smoke.heist" "$data"
status=$?
if [ -n "${HEIST_SMOKE_KEEP:-}" ]; then cp "$data"/*.png "$HEIST_SMOKE_KEEP"/ 2>/dev/null; fi
exit $status
