#!/usr/bin/env bash
# scripts/web.sh: builds the browser version (WebAssembly + WebGL 2) into build/web.
#
# The libraries come from Debian's own source packages (libsdl2, libsdl2-mixer, bullet, sqlite3),
# fetched with apt-get source through a private apt configuration (its own source list, made here
# from the machine's configured entries, and its own state and cache folders) so the machine's apt is
# left as it was. They are built with emcc once per source version into
#   ${XDG_CACHE_HOME:-~/.cache}/tindrel-web/<versions>/
# and reused afterwards; then the game is built with CMake, which rebuilds only what changed.
#
#   scripts/web.sh           build (the tools come from TINDREL_WEB=1 scripts/setup.sh)
#   scripts/web.sh --deps    only the libraries; prints the prefix folder
#   scripts/web.sh --prefix  prints the prefix folder the game would use, builds nothing
# TINDREL_WEB_REFRESH=1 reads the source lists again (a newer source version gets its own folder).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

fail() {
    echo "web: $*" >&2
    exit 1
}
say() { echo "web: $*" >&2; }

# Debian's emscripten finds its node modules here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Debian's emscripten runs with Debian's python (a python manager's shim costs every compile).
[[ -z "${EMSDK_PYTHON:-}" && -x /usr/bin/python3 ]] && export EMSDK_PYTHON=/usr/bin/python3

mode=build
case "${1:-}" in
    "") ;;
    --deps) mode=deps ;;
    --prefix) mode=prefix ;;
    *) fail "unknown argument '$1' (scripts/web.sh [--deps|--prefix])" ;;
esac

for tool in emcc emcmake apt-get dpkg-source cmake make cc tclsh; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool not found: TINDREL_WEB=1 scripts/setup.sh installs what the web build needs"
done

CACHE_ROOT="${XDG_CACHE_HOME:-$HOME/.cache}/tindrel-web"
APT_DIR="$CACHE_ROOT/apt"
# Bumped when the way the libraries are built changes, so an old build is not reused.
RECIPE=2
SOURCES=(libsdl2 libsdl2-mixer bullet sqlite3)

# --- private apt ------------------------------------------------------------------------------
# Source entries for every archive the machine installs from: one-line lists and deb822 files both,
# each entry turned into its deb-src twin. No address is written down here; they come from the
# machine's own configuration, read now.
write_apt_config() {
    mkdir -p "$APT_DIR/state/lists/partial" "$APT_DIR/cache/archives/partial" "$APT_DIR/sources.list.d"
    : >"$APT_DIR/state/status"
    local etc file
    etc="$(apt-config shell etc Dir::Etc/d | sed -n "s/^etc='\(.*\)'$/\1/p")"
    etc="${etc:-/etc/apt/}"
    : >"$APT_DIR/sources.list.new"
    for file in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
        [[ -f "$file" ]] || continue
        sed -nE 's/^[[:space:]]*deb(-src)?([[:space:]])/deb-src\2/p' "$file" >>"$APT_DIR/sources.list.new"
    done
    sort -u "$APT_DIR/sources.list.new" >"$APT_DIR/sources.list"
    rm -f "$APT_DIR/sources.list.new" "$APT_DIR"/sources.list.d/*.sources
    for file in "$etc"/sources.list.d/*.sources; do
        [[ -f "$file" ]] || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$file" >"$APT_DIR/sources.list.d/$(basename "$file")"
    done
    local sandbox=""
    # As root apt hands downloads to its own user, who cannot write into root's cache folder.
    ((EUID == 0)) && sandbox='APT::Sandbox::User "root";'
    cat >"$APT_DIR/apt.conf" <<EOF
Dir::State "$APT_DIR/state";
Dir::State::status "$APT_DIR/state/status";
Dir::Cache "$APT_DIR/cache";
Dir::Etc::SourceList "$APT_DIR/sources.list";
Dir::Etc::SourceParts "$APT_DIR/sources.list.d";
APT::Get::Only-Source "true";
$sandbox
EOF
}

papt() { APT_CONFIG="$APT_DIR/apt.conf" "$@"; }

apt_lists() {
    if [[ "${TINDREL_WEB_REFRESH:-0}" != 1 ]] && compgen -G "$APT_DIR/state/lists/*Sources*" >/dev/null; then
        return 0
    fi
    write_apt_config
    say "reading the source package lists (private apt configuration in $APT_DIR)"
    papt apt-get -q update >"$APT_DIR/update.log" 2>&1 || true
    compgen -G "$APT_DIR/state/lists/*Sources*" >/dev/null ||
        { tail -n 20 "$APT_DIR/update.log" >&2; fail "no source package lists could be read (log above)"; }
}

# The newest version of a source package the lists know.
source_version() {
    papt apt-cache showsrc "$1" 2>/dev/null | awk -v p="$1" '
        /^Package:/ { ok = ($2 == p) } ok && /^Version:/ { print $2 }' |
        while read -r v; do printf '%s\n' "$v"; done | sort -V | tail -n 1
}

apt_lists
declare -A VERSION
key=""
for pkg in "${SOURCES[@]}"; do
    VERSION[$pkg]="$(source_version "$pkg")"
    [[ -n "${VERSION[$pkg]}" ]] || fail "the source lists have no package $pkg"
    key+="${key:+_}$pkg-${VERSION[$pkg]}"
done
emcc_version="$(emcc -dumpversion 2>/dev/null || echo unknown)"
key="${key//[:~]/_}_emcc-$emcc_version-r$RECIPE"
DEPS="$CACHE_ROOT/$key"
PREFIX="$DEPS/prefix"

if [[ "$mode" == prefix ]]; then
    echo "$PREFIX"
    exit 0
fi

# --- the libraries ----------------------------------------------------------------------------
fetch_source() {
    local pkg="$1" dir="$DEPS/src/$1"
    if [[ -f "$dir/.fetched" ]]; then
        echo "$dir"/*/
        return 0
    fi
    rm -rf "$dir"
    mkdir -p "$dir"
    say "fetching the source of $pkg ${VERSION[$pkg]}"
    (cd "$dir" && papt apt-get -q source "$pkg=${VERSION[$pkg]}" >"$dir/../$pkg.log" 2>&1) ||
        { tail -n 20 "$DEPS/src/$pkg.log" >&2; fail "apt-get source $pkg failed (log above)"; }
    touch "$dir/.fetched"
    echo "$dir"/*/
}

JOBS="$TINDREL_JOBS"
# For size: the browser downloads every byte of them (the game itself is built with -Oz too).
OPT=(-Oz -fexceptions)

build_sdl2() {
    local src
    src="$(fetch_source libsdl2)"
    say "building SDL2"
    emcmake cmake -S "$src" -B "$DEPS/build/sdl2" --log-level=WARNING -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_C_FLAGS="${OPT[*]}" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
        -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
        -DSDL_HIDAPI=OFF -DSDL_RENDER=OFF -DSDL_LOCALE=OFF -DSDL_FILE=ON -DSDL_FILESYSTEM=ON \
        -DSDL_ATOMIC=OFF -DSDL_CPUINFO=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=ON \
        -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF >/dev/null
    cmake --build "$DEPS/build/sdl2" -j "$JOBS" >/dev/null
    cmake --install "$DEPS/build/sdl2" >/dev/null
}

build_mixer() {
    local src
    src="$(fetch_source libsdl2-mixer)"
    say "building SDL2_mixer"
    # The game feeds the mixer decoded samples itself: no decoder is built.
    emcmake cmake -S "$src" -B "$DEPS/build/mixer" --log-level=WARNING -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
        -DCMAKE_C_FLAGS="${OPT[*]}" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON >/dev/null
    cmake --build "$DEPS/build/mixer" -j "$JOBS" >/dev/null
    cmake --install "$DEPS/build/mixer" >/dev/null
}

build_bullet() {
    local src
    src="$(fetch_source bullet)"
    say "building Bullet (collision, dynamics, linear math)"
    emcmake cmake -S "$src" -B "$DEPS/build/bullet" --log-level=WARNING -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_CXX_FLAGS="${OPT[*]}" -DBUILD_SHARED_LIBS=OFF \
        -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
        -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=OFF >/dev/null
    cmake --build "$DEPS/build/bullet" -j "$JOBS" --target BulletDynamics BulletCollision LinearMath >/dev/null
    mkdir -p "$PREFIX/include/bullet" "$PREFIX/lib"
    (cd "$src/src" && find btBulletCollisionCommon.h btBulletDynamicsCommon.h BulletCollision BulletDynamics \
        LinearMath -name '*.h' -exec cp --parents {} "$PREFIX/include/bullet/" \;)
    find "$DEPS/build/bullet" -name 'libBullet*.a' -o -name 'libLinearMath.a' | xargs -I{} cp {} "$PREFIX/lib/"
}

build_sqlite() {
    local src
    src="$(fetch_source sqlite3)"
    say "building SQLite"
    # Debian's source has no amalgamation: its own build (host compiler and tclsh) makes sqlite3.c.
    mkdir -p "$DEPS/build/sqlite"
    (cd "$DEPS/build/sqlite" && "$src/configure" --disable-tcl >/dev/null && make -j "$JOBS" sqlite3.c >/dev/null)
    # One connection on the main thread, no extensions to load.
    emcc "${OPT[0]}" -c "$DEPS/build/sqlite/sqlite3.c" -o "$DEPS/build/sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
        -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -DSQLITE_DQS=0 -DSQLITE_OMIT_SHARED_CACHE
    mkdir -p "$PREFIX/include" "$PREFIX/lib"
    rm -f "$PREFIX/lib/libsqlite3.a"
    emar rcs "$PREFIX/lib/libsqlite3.a" "$DEPS/build/sqlite/sqlite3.o"
    cp "$DEPS/build/sqlite/sqlite3.h" "$PREFIX/include/"
}

if [[ ! -f "$DEPS/.done" ]]; then
    say "building the libraries once into $DEPS"
    rm -rf "$DEPS/build" "$PREFIX"
    mkdir -p "$PREFIX"
    started=$SECONDS
    build_sdl2
    build_mixer
    build_bullet
    build_sqlite
    touch "$DEPS/.done"
    say "libraries built in $((SECONDS - started)) s"
fi

if [[ "$mode" == deps ]]; then
    echo "$PREFIX"
    exit 0
fi

# --- the game ---------------------------------------------------------------------------------
WEB_DIR="$TINDREL_ROOT/build/web"
tindrel_configure_web() {
    local args=(-DCMAKE_BUILD_TYPE=Release -DTINDREL_TESTS=OFF -DTINDREL_BENCH=OFF -DTINDREL_SANITIZE=OFF
        -DTINDREL_WEB_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX")
    if command -v ccache >/dev/null 2>&1; then
        args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        # Paths relative to the checkout, so a fresh clone (CI) finds the objects of the last one.
        export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$TINDREL_ROOT}"
    fi
    tindrel_configured "$WEB_DIR" "${args[@]}" && return 0
    emcmake cmake -S "$TINDREL_ROOT" -B "$WEB_DIR" --log-level=NOTICE "${args[@]}" >/dev/null
}
tindrel_configure_web
cmake --build "$WEB_DIR" -j "$JOBS" --target tindrel
say "built $WEB_DIR/tindrel.html"
