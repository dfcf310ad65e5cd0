#!/usr/bin/env bash
# The browser build: WebAssembly + WebGL 2, built with Debian's emscripten.
#
#   bash scripts/web.sh deps      installs emscripten, Chromium and the source packages' tools
#   bash scripts/web.sh sysroot   builds the libraries from Debian's own sources into build-web/sysroot
#   bash scripts/web.sh build     the above, then the game with its content packed into build-web/game
#   bash scripts/web.sh serve     builds, then serves the page on 127.0.0.1:8080 (HOST / PORT to change)
#   bash scripts/web.sh test      builds, then plays the page in headless Chromium (tests/web/)
#
# Everything lands under build-web/ (ignored by git; WEB_DIR moves it). The
# sysroot is built once and kept: a library is rebuilt only when its stamp file
# is missing. WEB_JOBS sets the parallel jobs (default: every core),
# WEB_PICTURES where the test's screenshots go (default: docs/web).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
web="${WEB_DIR:-$root/build-web}"  # WEB_DIR moves it (a cold build beside the cached one)
src="$web/src"
sysroot="$web/sysroot"
jobs=${WEB_JOBS:-$(nproc)}
# Every library is built for threads (the game's workers run as Web Workers on
# shared memory, so the page is served cross-origin isolated). CMake's checks
# link without -O2, which would run emscripten's JavaScript optimizer on each.
flags="-O2 -pthread"
# emscripten's JavaScript optimizer needs Debian's acorn, which a node from
# outside Debian does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
step() { printf '\n== web: %s\n' "$*"; }
fail() { printf 'web: %s\n' "$*" >&2; exit 1; }

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

deps() {
    local wanted=(emscripten binaryen node-acorn chromium python3-websocket dpkg-dev xz-utils)
    local missing=()
    for p in "${wanted[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
    # Debian's sources of the libraries: the deb-src twin of the machine's own apt source.
    local twin=/etc/apt/sources.list.d/quillfen-deb-src.sources
    if [ ! -f "$twin" ] && [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo_cmd[@]}" tee "$twin" >/dev/null
        need_update=1
    fi
    if [ ${#missing[@]} -gt 0 ] || [ -n "${need_update:-}" ]; then
        step "installing ${missing[*]:-the deb-src list}"
        export DEBIAN_FRONTEND=noninteractive
        "${sudo_cmd[@]}" apt-get update -q
        [ ${#missing[@]} -eq 0 ] || "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

# Source packages, unpacked with Debian's patches applied.
packages=(zlib libsdl2 freetype harfbuzz bullet sqlite3 recastnavigation libogg libvorbis flac opus libsndfile libstb tinygltf)

fetch_sources() {
    mkdir -p "$src"
    local p
    for p in "${packages[@]}"; do
        if ! compgen -G "$src/${p}_*.dsc" >/dev/null; then
            step "fetching the source of $p"
            (cd "$src" && apt-get source -q --download-only "$p" >/dev/null) || fail "apt-get source $p failed (is the deb-src list there? run: bash scripts/web.sh deps)"
        fi
        local dsc
        dsc=$(compgen -G "$src/${p}_*.dsc" | head -1)
        local dir="$src/$p"
        [ -d "$dir" ] || (cd "$src" && dpkg-source -x "$dsc" "$dir" >/dev/null 2>&1) || fail "cannot unpack $dsc"
    done
}

# emcmake cmake for one library; $1 the package, the rest its options.
cmake_lib() {
    local p=$1; shift
    local stamp="$sysroot/.built-$p"
    [ -f "$stamp" ] && return 0
    step "building $p"
    local out="$web/lib-build/$p"
    local log="$web/lib-build/$p.log"
    mkdir -p "$out"
    if ! { emcmake cmake -S "$src/$p" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
               -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" \
               -DCMAKE_FIND_ROOT_PATH="$sysroot" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF \
               -DCMAKE_POLICY_DEFAULT_CMP0077=NEW -DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread \
               -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "$@" &&
           ninja -C "$out" -j"$jobs" && ninja -C "$out" install; } >"$log" 2>&1; then
        tail -30 "$log" >&2
        fail "building $p failed; the whole log is $log"
    fi
    touch "$stamp"
}

# emconfigure ./configure for one library (the Xiph libraries' CMake size
# checks cannot read emscripten's output); $1 the package, the rest its options;
# MAKE_DIRS the folders to build and install (default: the whole tree).
autotools_lib() {
    local p=$1; shift
    local stamp="$sysroot/.built-$p"
    [ -f "$stamp" ] && return 0
    step "building $p"
    local out="$web/lib-build/$p" log="$web/lib-build/$p.log"
    rm -rf "$out" && cp -a "$src/$p" "$out"
    if ! (cd "$out" && PKG_CONFIG_PATH="$sysroot/lib/pkgconfig" PKG_CONFIG_LIBDIR="$sysroot/lib/pkgconfig" \
              CPPFLAGS="-I$sysroot/include" LDFLAGS="-L$sysroot/lib" CFLAGS="$flags" CXXFLAGS="$flags" \
              emconfigure ./configure --build=x86_64-pc-linux-gnu --host=x86_64-unknown-linux-gnu --prefix="$sysroot" --disable-shared \
              --enable-static "$@" && for d in ${MAKE_DIRS:-.}; do emmake make -C "$d" -j"$jobs" install || exit 1; done) \
              >"$log" 2>&1; then
        tail -30 "$log" >&2
        fail "building $p failed; the whole log is $log"
    fi
    touch "$stamp"
}

# zlib's own configure script (its CMake file wants a Windows resource Debian leaves out).
zlib_lib() {
    local stamp="$sysroot/.built-zlib"
    [ -f "$stamp" ] && return 0
    step "building zlib"
    local out="$web/lib-build/zlib" log="$web/lib-build/zlib.log"
    rm -rf "$out" && cp -a "$src/zlib" "$out"
    if ! (cd "$out" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$sysroot" && emmake make -j"$jobs" install) >"$log" 2>&1; then
        tail -30 "$log" >&2
        fail "building zlib failed; the whole log is $log"
    fi
    touch "$stamp"
}

# stb's own Makefile (Debian's), the static library and headers only (one of
# its files leaves memcpy undeclared, which emscripten makes an error).
stb_lib() {
    local stamp="$sysroot/.built-libstb"
    [ -f "$stamp" ] && return 0
    step "building libstb"
    local out="$web/lib-build/libstb" log="$web/lib-build/libstb.log"
    rm -rf "$out" && cp -a "$src/libstb" "$out"
    if ! (cd "$out" && emmake make CC=emcc AR=emar CFLAGS="$flags -Wno-error=implicit-function-declaration" PREFIX="$sysroot" LIBDIR=lib MULTIARCH=wasm32 \
              -j"$jobs" install-static install-header) >"$log" 2>&1; then
        tail -30 "$log" >&2
        fail "building libstb failed; the whole log is $log"
    fi
    touch "$stamp"
}

# tinygltf's one source file, against the sysroot's stb and nlohmann-json
# (Debian's patches point it at those).
tinygltf_lib() {
    local stamp="$sysroot/.built-tinygltf"
    [ -f "$stamp" ] && return 0
    step "building tinygltf"
    local out="$web/lib-build/tinygltf" log="$web/lib-build/tinygltf.log"
    mkdir -p "$out"
    if ! { em++ $flags -std=c++17 -I"$sysroot/include" -I"$sysroot/include/stb" -c "$src/tinygltf/tiny_gltf.cpp" \
               -o "$out/tiny_gltf.o" && emar rcs "$sysroot/lib/libtinygltf.a" "$out/tiny_gltf.o" &&
           cp "$src/tinygltf/tiny_gltf.h" "$sysroot/include/"; } >"$log" 2>&1; then
        tail -30 "$log" >&2
        fail "building tinygltf failed; the whole log is $log"
    fi
    touch "$stamp"
}

sqlite_lib() {
    local stamp="$sysroot/.built-sqlite3"
    [ -f "$stamp" ] && return 0
    step "building sqlite3"
    local out="$web/lib-build/sqlite3"
    local log="$web/lib-build/sqlite3.log"
    mkdir -p "$out"
    # The amalgamation is made by the source tree's own (native) tools, then
    # compiled once for the browser: no threads, no extensions loaded at run time.
    if ! { (cd "$out" && "$src/sqlite3/configure" --disable-tcl --disable-readline >/dev/null &&
            make -j"$jobs" sqlite3.c) &&
           emcc $flags -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION &&
           emar rcs "$sysroot/lib/libsqlite3.a" "$out/sqlite3.o" && cp "$out/sqlite3.h" "$sysroot/include/"; } >"$log" 2>&1; then
        tail -30 "$log" >&2
        fail "building sqlite3 failed; the whole log is $log"
    fi
    touch "$stamp"
}

# Header-only libraries come from the machine's Debian packages, copied so the
# sysroot holds no path into the host's /usr/include.
header_libs() {
    local stamp="$sysroot/.built-headers"
    [ -f "$stamp" ] && return 0
    step "copying the header-only libraries"
    local h
    for h in glm nlohmann; do
        [ -e "/usr/include/$h" ] || fail "/usr/include/$h is missing: run bash scripts/install-deps.sh"
        cp -r "/usr/include/$h" "$sysroot/include/"
    done
    touch "$stamp"
}

sysroot() {
    deps
    fetch_sources
    # Libraries built with other flags do not link with these: start again.
    if [ -d "$sysroot" ] && [ "$(cat "$sysroot/.flags" 2>/dev/null)" != "$flags" ]; then rm -rf "$sysroot" "$web/lib-build"; fi
    mkdir -p "$sysroot/include" "$sysroot/lib" "$web/lib-build"
    echo "$flags" >"$sysroot/.flags"
    zlib_lib
    cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
    cmake_lib freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_REQUIRE_ZLIB=ON
    cmake_lib harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_BUILD_SUBSET=OFF \
        -DHB_BUILD_UTILS=OFF -DHB_HAVE_GOBJECT=OFF
    cmake_lib bullet -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
        -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
    cmake_lib recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
    autotools_lib libogg
    autotools_lib libvorbis --disable-docs --disable-examples --disable-oggtest
    MAKE_DIRS="src/libFLAC include" autotools_lib flac --disable-cpplibs --disable-programs --disable-examples --disable-doxygen-docs \
        --disable-xmms-plugin --disable-stack-smash-protection --disable-asm-optimizations --disable-oggtest
    autotools_lib opus --disable-doc --disable-extra-programs --disable-stack-protector --disable-intrinsics \
        --disable-rtcd
    cmake_lib libsndfile -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF \
        -DINSTALL_MANPAGES=OFF -DENABLE_CPACK=OFF -DBUILD_REGTEST=OFF -DENABLE_PACKAGE_CONFIG=ON -DINSTALL_PKGCONFIG_MODULE=ON
    sqlite_lib
    header_libs
    stb_lib
    tinygltf_lib
}

# The game for the browser: build-web/game/app/quillfen.{html,js,wasm,data}.
game="$web/game"
build() {
    sysroot
    step "building the game for the browser"
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    if [ ! -f "$game/build.ninja" ]; then
        emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQF_WEB_SYSROOT="$sysroot" \
            "${launcher[@]}" >"$web/game-configure.log" 2>&1 || { tail -30 "$web/game-configure.log" >&2; fail "configuring the browser build failed; the log is $web/game-configure.log"; }
    fi
    ninja -C "$game" -j"$jobs" quillfen || fail "the browser build failed (above)"
    local out="$game/app"
    printf 'web: %s\n' "page: $out/quillfen.html"
    for f in quillfen.wasm quillfen.data quillfen.js; do
        printf 'web: %-14s %6d KiB, %6d KiB gzipped\n' "$f" $(( $(stat -c %s "$out/$f") / 1024 )) $(( $(gzip -9 -c "$out/$f" | wc -c) / 1024 ))
    done
}

case "${1:-build}" in
    deps) deps ;;
    sysroot) sysroot ;;
    build) build ;;
    serve)
        build
        exec /usr/bin/python3 "$root/tests/web/serve.py" "$game/app" --host "${HOST:-127.0.0.1}" --port "${PORT:-8080}"
        ;;
    test)
        build
        # A single run is bounded: the test has its own timeouts per step, this is the last resort.
        timeout --kill-after=10 "${WEB_TEST_TIMEOUT:-600}" /usr/bin/python3 "$root/tests/web/browser_test.py" \
            --page "$game/app" --desktop "$root/build/app/quillfen" --content "$root/content" \
            --pictures "${WEB_PICTURES:-$root/docs/web}" || fail "the browser test failed (above)"
        ;;
    *) fail "usage: bash scripts/web.sh deps|sysroot|build|serve|test" ;;
esac
