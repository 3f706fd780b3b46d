#!/bin/sh
# Installs what Quillory needs on Debian 12, builds it, and starts it or runs its tests.
#
#   ./setup.sh run [ARGS]   install what is missing, build the program, start it (ARGS go to it)
#   ./setup.sh test         install what is missing, build, run the whole test suite
#   ./setup.sh build        install what is missing and build
#   ./setup.sh package      install what is missing, build, make the Debian package and check it
#   ./setup.sh test-windows cross-build the engine, quillory-cli.exe and the engine tests for
#                           Windows with mingw-w64 and run them under Wine (build-windows)
#   ./setup.sh test-m32     the engine, quillory-cli and the engine tests as 32-bit programs (build-m32)
#
# Works as root or as a normal user (apt-get then runs through sudo). JOBS sets the
# build's parallel jobs (default 4); BUILD_DIR the build folder (default build).
set -eu

cd "$(dirname "$0")"

# Everything the build and the tests use. Add packages here, one place for all.
PACKAGES="
  cmake g++ ninja-build pkg-config python3
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libxcb1-dev libxcb-xtest0-dev libfontconfig-dev
  libgtest-dev libbenchmark-dev libical-dev libcli11-dev nlohmann-json3-dev
  libcurl4-openssl-dev libexpat1-dev qtkeychain-qt6-dev radicale xandikos vdirsyncer khal
  xvfb xauth openbox faketime
  fonts-liberation2 fonts-dejavu-core
  xdg-utils desktop-file-utils imagemagick
  dpkg-dev file lintian appstream zsh
  librsvg2-bin chromium x11-utils
  systemd dbus-daemon dbus-bin python3-dbusmock xdotool wmctrl gnome-keyring
  at-spi2-core python3-pyatspi qt6-wayland
  gettext locales qt6-translations-l10n po4a
"
# The Windows build and its tests: mingw-w64 with posix threads, Wine (64-bit only), and
# GoogleTest's sources, compiled by the cross compiler. The 32-bit build: the multilib compiler.
WINDOWS_PACKAGES="
  cmake g++ ninja-build googletest libcli11-dev nlohmann-json3-dev
  g++-mingw-w64-x86-64-posix wine wine64
"
M32_PACKAGES="
  cmake g++ ninja-build googletest libcli11-dev nlohmann-json3-dev g++-multilib gettext po4a
"
# The languages the program speaks besides English: their locales, for the tests in each language.
LOCALES="de_DE.UTF-8 fr_FR.UTF-8"

JOBS="${JOBS:-4}"
BUILD_DIR="${BUILD_DIR:-build}"

installmissing() {
    missing=""
    for p in ${1:-$PACKAGES}; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $p"
        fi
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
    else
        sudo apt-get update
        sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
    fi
}

# Generates the locales of LOCALES that the system lacks (Debian generates only those it is asked for).
makelocales() {
    missing=""
    for l in $LOCALES; do
        name="$(echo "$l" | sed 's/UTF-8/utf8/')"
        locale -a 2>/dev/null | grep -qx "$name" || missing="$missing $l"
    done
    [ -z "$missing" ] && return 0
    echo "Generating locales:$missing"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    for l in $missing; do
        $sudo sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
        grep -q "^$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    done
    $sudo locale-gen
}

# Builds the targets given (the program and the modules it loads come with "quillory"), or all of
# them, the tests included.
build() {
    # QUILLORY_WERROR=ON (CI) turns every compiler warning of our code into an error.
    cmake -S . -B "$BUILD_DIR" -G Ninja -DQUILLORY_WERROR="${QUILLORY_WERROR:-OFF}"
    ninja -C "$BUILD_DIR" -j"$JOBS" "$@"
}

command="${1:-}"
[ $# -gt 0 ] && shift
case "$command" in
run)
    installmissing
    build quillory
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        echo "No display: start Quillory from a desktop session (or set QT_QPA_PLATFORM=offscreen)." >&2
        exit 1
    fi
    exec "$BUILD_DIR/bin/quillory" "$@"
    ;;
test)
    installmissing
    makelocales
    build
    # Window tests use Qt's offscreen platform; the few that need a real X display get Xvfb.
    cd "$BUILD_DIR"
    exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j"$JOBS"
    ;;
build)
    installmissing
    makelocales
    build
    ;;
package)
    installmissing
    build
    (cd "$BUILD_DIR" && cpack -G DEB)
    # The menu entry and the metainfo as installed, with their translations.
    desktop-file-validate "$BUILD_DIR"/assets/linux/io.github.brenvolt.Quillory.desktop
    appstreamcli validate --no-net "$BUILD_DIR"/assets/linux/io.github.brenvolt.Quillory.metainfo.xml
    # Errors fail the run; warnings are shown.
    lintian --fail-on error "$BUILD_DIR"/quillory_*.deb
    ls "$BUILD_DIR"/quillory_*.deb
    ;;
test-windows)
    installmissing "$WINDOWS_PACKAGES"
    # Wine names the files of its drives in the locale's character set: without a UTF-8 locale (a
    # bare environment, a cron job) it cannot create the test folders with Greek letters and "€".
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    # The Linux quillory-cli, whose output the Windows one must match: from the main build when
    # there is one, else from a build of the engine and quillory-cli alone.
    host="$BUILD_DIR"
    if [ ! -f "$host/CMakeCache.txt" ]; then
        host=build-windows-host
        cmake -S . -B "$host" -G Ninja -DQUILLORY_ENGINE_ONLY=ON -DQUILLORY_BENCHMARKS=OFF -DQUILLORY_ICAL=OFF \
            -DBUILD_TESTING=OFF
    fi
    ninja -C "$host" -j"$JOBS" quillory-cli
    case "$host" in /*) ;; *) host="$(pwd)/$host" ;; esac
    cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DQUILLORY_WERROR=ON -DQUILLORY_LINUX_CLI="$host/bin/quillory-cli"
    ninja -C build-windows -j"$JOBS"
    cd build-windows
    exec ctest --output-on-failure -j"$JOBS"
    ;;
test-m32)
    installmissing "$M32_PACKAGES"
    # Debian's libical is a 64-bit library: the 32-bit build goes without the iCalendar part.
    cmake -S . -B build-m32 -G Ninja -DQUILLORY_ENGINE_ONLY=ON -DQUILLORY_BENCHMARKS=OFF -DQUILLORY_WERROR=ON \
        -DQUILLORY_ICAL=OFF -DQUILLORY_GTEST_FROM_SOURCE=ON -DCMAKE_CXX_FLAGS=-m32 -DCMAKE_C_FLAGS=-m32 \
        -DCMAKE_EXE_LINKER_FLAGS=-m32
    ninja -C build-m32 -j"$JOBS"
    cd build-m32
    exec ctest --output-on-failure -j"$JOBS"
    ;;
*)
    sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
