#!/usr/bin/env bash
# Builds the browser build's libraries once, as static WebAssembly libraries, from Debian's
# source packages: SDL2, Bullet (linear math, collision, dynamics), Recast/Detour/DetourCrowd
# and SQLite. The header-only libraries (nlohmann-json, CLI11, fmt, stb) are copied from the
# machine's Debian packages. Everything lands in PREFIX (default build/web-deps); a second run
# returns at once.
#
# Sources come through apt with a deb-src list of our own, made from the machine's Debian
# entries and handed to apt with -o Dir::Etc::..., so the machine's apt configuration and its
# package lists stay as they were.
set -euo pipefail
shopt -s inherit_errexit
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
PREFIX="${1:-$ROOT/build/web-deps}"
WORK="$PREFIX/work"
STAMP="$PREFIX/.built-v1"
JOBS="${JOBS:-8}"
[ -f "$STAMP" ] && exit 0

# Debian's emcc runs its JavaScript tools with the machine's node, which must find Debian's
# node modules (acorn and the like).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
command -v emcc >/dev/null || { echo "build_deps: emcc not found (run scripts/setup.sh --web)" >&2; exit 2; }
started=$(date +%s)
mkdir -p "$WORK" "$PREFIX/include" "$PREFIX/lib"

# --- the sources --------------------------------------------------------------------------
APT="$WORK/apt"
mkdir -p "$APT/sources.list.d" "$APT/lists/partial" "$APT/archives/partial"
{
  # deb822 stanzas of the machine's Debian archive entries, turned into deb-src.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v RS= -v ORS='\n\n' '/debian-archive-keyring/' "$f" | sed -E 's/^Types:.*/Types: deb-src/'
  done
} > "$APT/sources.list.d/heist-src.sources"
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | grep -i debian | sed 's/^deb /deb-src /' > "$APT/sources.list.d/heist-src.list" || true
fi
if ! grep -q . "$APT/sources.list.d/heist-src.sources" "$APT/sources.list.d/heist-src.list" 2>/dev/null; then
  echo "build_deps: no Debian archive entry in the machine's apt sources to take sources from" >&2
  exit 2
fi
APT_OPTS=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APT/sources.list.d"
          -o Dir::State::Lists="$APT/lists" -o Dir::Cache::Archives="$APT/archives"
          -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
if [ ! -f "$APT/.updated" ] || ! ls "$APT/lists" | grep -q _source_Sources; then
  apt-get "${APT_OPTS[@]}" update -qq
  touch "$APT/.updated"
fi
fetch() {  # fetch SOURCE_PACKAGE -> prints the unpacked folder
  local name="$1" dir="$WORK/src-$1"
  if [ ! -d "$dir/unpacked" ]; then
    mkdir -p "$dir"
    (cd "$dir" && apt-get "${APT_OPTS[@]}" source --download-only -qq "$name" >/dev/null &&
      dpkg-source --no-check -x ./*.dsc unpacked >/dev/null) || return 1
  fi
  echo "$dir/unpacked"
}

emcmake_build() {  # emcmake_build SRC BUILD [CMAKE ARGS...]
  local src="$1" bld="$2"; shift 2
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2" "$@" >"$bld.log" 2>&1 ||
    { tail -30 "$bld.log" >&2; exit 1; }
  cmake --build "$bld" -j "$JOBS" >>"$bld.log" 2>&1 || { tail -30 "$bld.log" >&2; exit 1; }
  cmake --install "$bld" >>"$bld.log" 2>&1 || { tail -30 "$bld.log" >&2; exit 1; }
}
step() { echo "build_deps: $1 ($(($(date +%s) - started)) s so far)"; }

# --- SDL2: no threads (no shared memory needed from the server) -----------------------------
step "SDL2"
SDL_SRC=$(fetch libsdl2)
emcmake_build "$SDL_SRC" "$WORK/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON

# --- Bullet: the three libraries the physics layer uses ------------------------------------
step "Bullet"
BULLET_SRC=$(fetch bullet)
emcmake_build "$BULLET_SRC" "$WORK/bullet" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF

# --- Recast/Detour/DetourCrowd --------------------------------------------------------------
step "Recast"
RECAST_SRC=$(fetch recastnavigation)
emcmake_build "$RECAST_SRC" "$WORK/recast" -DBUILD_SHARED_LIBS=OFF -DRECASTNAVIGATION_DEMO=OFF \
  -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF

# --- SQLite: Debian's source has no amalgamation; the host's configure && make makes it -----
step "SQLite"
SQLITE_SRC=$(fetch sqlite3)
if [ ! -f "$WORK/sqlite/sqlite3.c" ]; then
  mkdir -p "$WORK/sqlite"
  (cd "$WORK/sqlite" && "$SQLITE_SRC/configure" --disable-tcl >configure.log 2>&1 &&
    make sqlite3.c sqlite3.h >make.log 2>&1) || { tail -30 "$WORK/sqlite/"*.log >&2; exit 1; }
fi
emcc -O2 -c "$WORK/sqlite/sqlite3.c" -o "$WORK/sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
  -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
emar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/sqlite/sqlite3.o"
cp "$WORK/sqlite/sqlite3.h" "$SQLITE_SRC/src/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null ||
  cp "$WORK/sqlite/sqlite3.h" "$PREFIX/include/"

# --- header-only libraries from the machine's packages -------------------------------------
step "headers"
for d in nlohmann CLI fmt stb; do
  [ -d "/usr/include/$d" ] || { echo "build_deps: /usr/include/$d missing (scripts/setup.sh)" >&2; exit 2; }
  rm -rf "$PREFIX/include/$d" && cp -r "/usr/include/$d" "$PREFIX/include/$d"
done
# fmt as headers alone: its format.cc is included by the header when FMT_HEADER_ONLY is set.
[ -f "$PREFIX/include/fmt/format-inl.h" ] || { echo "build_deps: fmt's format-inl.h missing" >&2; exit 2; }

step "done"
echo "$(($(date +%s) - started))" > "$STAMP"
echo "build_deps: built in $(cat "$STAMP") s into $PREFIX"
