#!/usr/bin/env bash
# Builds the static WebAssembly libraries of the web build from Debian's own source packages, one
# install prefix per package, cached by the package's version and the emscripten version:
#   ${XDG_CACHE_HOME:-~/.cache}/tumbleroost/web-sysroot/emscripten-<v>/<package>-<version>/
# A prefix is reused while its version stands, so a second build starts at once. Nothing is
# fetched beyond Debian's archive (emscripten's own ports download and are never used).
# Prints the prefixes, separated by ';', on its last line (the CMake find root of the web preset).
set -euo pipefail

JOBS=${TUMBLEROOST_JOBS:-5}
CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/tumbleroost
EMSCRIPTEN_VERSION=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
ROOT=$CACHE/web-sysroot/emscripten-$EMSCRIPTEN_VERSION
SOURCES=$CACHE/web-sources
# Links at -O1 and above load acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs

log() { echo "web-sysroot: $*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# A deb-src entry for every Debian source of this release, derived from the machine's own apt
# sources (deb822 stanzas and one-line entries alike), unless source packages are already known.
ensure_deb_src() {
  if [ -n "$(apt-cache showsrc libsdl2 2>/dev/null)" ]; then return; fi
  local codename list=/etc/apt/sources.list.d/tumbleroost-deb-src.sources
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  local derived
  derived=$(
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && [ "$f" != "$list" ] || continue
      awk -v RS= -v ORS='\n\n' -v codename="$codename" \
        '/(^|\n)Types:[^\n]*deb/ && $0 ~ "Suites:[^\n]*" codename { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done
    if [ -f /etc/apt/sources.list ]; then
      sed -n "s/^deb \(.*$codename.*\)/Types: deb-src\nURIs: \1/p" /etc/apt/sources.list |
        awk '/^URIs:/ { n = split($0, w, " "); printf "URIs: %s\nSuites: %s\nComponents:", w[2], w[3]; for (i = 4; i <= n; i++) printf " %s", w[i]; print "\n" ; next } { print }'
    fi
  )
  if [ -z "$derived" ]; then
    log "no Debian apt source for $codename found to derive a deb-src entry from"
    exit 1
  fi
  log "adding deb-src entries derived from the apt sources ($list)"
  printf '%s\n' "$derived" | as_root tee "$list" >/dev/null
  as_root apt-get update -qq
}

source_version() {
  apt-cache showsrc --only-source "$1" | awk '/^Version:/ { print $2 }' | sort -V | tail -1
}

# Unpacks one source package (with Debian's patches) and prints its folder.
unpack_source() {
  local package=$1 version=$2 dir=$SOURCES/$1-$2
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$package=$version" >&2)
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Builds package $1 with CMake into its prefix unless cached; the rest are CMake options.
cmake_package() {
  local package=$1 version prefix source build
  shift
  version=$(source_version "$package")
  prefix=$ROOT/$package-$version
  PREFIXES+=("$prefix")
  [ -f "$prefix/.built" ] && return
  log "building $package $version"
  source=$(unpack_source "$package" "$version")
  build=$CACHE/web-build/$package-$version
  rm -rf "$build" "$prefix"
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$build.log" 2>&1 ||
    { tail -30 "$build.log" >&2; exit 1; }
  cmake --build "$build" -j "$JOBS" >>"$build.log" 2>&1 && cmake --install "$build" >>"$build.log" 2>&1 ||
    { tail -30 "$build.log" >&2; exit 1; }
  touch "$prefix/.built"
}

# SQLite's own build runs a tool it compiles, which cannot run when compiled to wasm: the
# amalgamation is made on the host and only that is compiled with emcc.
sqlite_package() {
  local version prefix source
  version=$(source_version sqlite3)
  prefix=$ROOT/sqlite3-$version
  PREFIXES+=("$prefix")
  [ -f "$prefix/.built" ] && return
  log "building sqlite3 $version"
  source=$(unpack_source sqlite3 "$version")
  rm -rf "$prefix" && mkdir -p "$prefix/include" "$prefix/lib"
  (
    cd "$source"
    [ -f sqlite3.c ] || { ./configure --disable-tcl >/dev/null && make -j "$JOBS" sqlite3.c >/dev/null; }
    emcc -Oz -c sqlite3.c -o "$prefix/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
      -DSQLITE_OMIT_DEPRECATED -DSQLITE_DQS=0
    emar rcs "$prefix/lib/libsqlite3.a" "$prefix/sqlite3.o"
    cp sqlite3.h sqlite3ext.h "$prefix/include/"
  ) >&2
  rm -f "$prefix/sqlite3.o"
  touch "$prefix/.built"
}

# GoogleTest for the unit suites run under Node, from Debian's googletest sources.
googletest_package() {
  local version prefix build
  version=$(dpkg-query -W -f='${Version}' googletest)
  prefix=$ROOT/googletest-$version
  PREFIXES+=("$prefix")
  [ -f "$prefix/.built" ] && return
  log "building googletest $version"
  build=$CACHE/web-build/googletest-$version
  rm -rf "$build" "$prefix"
  { emcmake cmake -S /usr/src/googletest -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
      -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fexceptions &&
    cmake --build "$build" -j "$JOBS" && cmake --install "$build"; } >"$build.log" 2>&1 ||
    { tail -30 "$build.log" >&2; exit 1; }
  touch "$prefix/.built"
}

# The header-only libraries come from the machine's own packages; linking only their folders
# keeps the rest of /usr/include off the wasm include path.
host_headers() {
  local prefix=$ROOT/host-headers
  PREFIXES+=("$prefix")
  mkdir -p "$prefix/include"
  for dir in glm spdlog fmt nlohmann; do
    ln -sfn "/usr/include/$dir" "$prefix/include/$dir"
  done
}

ensure_deb_src
PREFIXES=()
mkdir -p "$ROOT" "$SOURCES" "$CACHE/web-build"

# SDL2's configure checks dominate (several minutes, one link through emcc each): it runs beside
# the others, which share the remaining jobs.
SDL_OPTIONS=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF)
(JOBS=2 cmake_package libsdl2 "${SDL_OPTIONS[@]}") &
sdl=$!
JOBS=$((JOBS > 3 ? JOBS - 2 : 1))
cmake_package box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
cmake_package freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
sqlite_package
googletest_package
host_headers
wait "$sdl"
JOBS=${TUMBLEROOST_JOBS:-5}
PREFIXES+=("$ROOT/libsdl2-$(source_version libsdl2)")
FIND_ROOT=$(IFS=';' && echo "${PREFIXES[*]}")
SDL_DIR=$ROOT/libsdl2-$(source_version libsdl2)/lib/cmake/SDL2
# The game lays out plain Latin text, which FreeType's own kerning covers: SDL2_ttf is built
# without HarfBuzz, which would add a third to the download.
cmake_package libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$SDL_DIR" -DCMAKE_FIND_ROOT_PATH="$FIND_ROOT"
cmake_package libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2_DIR="$SDL_DIR" -DCMAKE_FIND_ROOT_PATH="$FIND_ROOT"
(IFS=';' && echo "${PREFIXES[*]}")
