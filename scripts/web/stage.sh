#!/usr/bin/env bash
# Lays out the browser build in OUT (default build/web): the page, the game's .js, .wasm and
# .data, the manifest and icons, and the service worker stamped with this build's version.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
FROM="${1:-$ROOT/build/web-cmake/src/app}"
OUT="${2:-$ROOT/build/web}"
mkdir -p "$OUT/icons"
for f in heist.js heist.wasm heist.data; do
  [ -f "$FROM/$f" ] || { echo "stage: $FROM/$f missing (make web builds it)" >&2; exit 2; }
  cp "$FROM/$f" "$OUT/$f"
done
cp "$ROOT/web/index.html" "$ROOT/web/page.js" "$ROOT/web/manifest.webmanifest" "$OUT/"
[ -f "$OUT/icons/icon-512.png" ] && [ "$OUT/icons/icon-512.png" -nt "$ROOT/scripts/web/make_icons.py" ] ||
  python3 "$ROOT/scripts/web/make_icons.py" "$OUT/icons"
# The version is the files' own digest: a new build is a new cache, the same build the same.
version=$(cd "$OUT" && cat heist.js heist.wasm heist.data index.html page.js manifest.webmanifest |
  sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" "$ROOT/web/sw.js" > "$OUT/sw.js"
echo "web: build/web ready (version $version)"
