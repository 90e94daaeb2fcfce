#!/usr/bin/env bash
# Runs the safehouse's windowed screenshots under a virtual display, in a fresh data folder:
# run_safehouse_smoke.sh PATH-TO-career_smoke. HEIST_SMOKE_KEEP=DIR keeps the pictures.
set -uo pipefail
smoke="${1:?usage: run_safehouse_smoke.sh PATH-TO-career_smoke}"
here="$(cd "$(dirname "$0")" && pwd)"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
xvfb-run -a -s "-screen 0 1280x720x24" "$smoke" "$here/safehouse_smoke.heist" "$data"
status=$?
if [ -n "${HEIST_SMOKE_KEEP:-}" ]; then cp "$data"/*.png "$HEIST_SMOKE_KEEP"/ 2>/dev/null; fi
exit $status
