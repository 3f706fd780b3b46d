#!/bin/sh
# Installs what Quillory needs on Debian 12, builds it, and starts it or runs its tests.
#
#   ./setup.sh run [ARGS]   install what is missing, build, start Quillory (ARGS go to the program)
#   ./setup.sh test         install what is missing, build, run the whole test suite
#   ./setup.sh build        install what is missing and build
#   ./setup.sh package      install what is missing, build, make the Debian package and check it
#
# Works as root or as a normal user (apt-get then runs through sudo). JOBS sets the
# build's parallel jobs (default 4); BUILD_DIR the build folder (default build).
set -eu

cd "$(dirname "$0")"

# Everything the build and the tests use. Add packages here, one place for all.
PACKAGES="
  cmake g++ ninja-build pkg-config python3
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libxcb1-dev
  libgtest-dev libbenchmark-dev libical-dev libcli11-dev nlohmann-json3-dev
  libcurl4-openssl-dev qtkeychain-qt6-dev radicale
  xvfb xauth openbox faketime
  fonts-liberation2 fonts-dejavu-core
  xdg-utils desktop-file-utils imagemagick
  dpkg-dev file lintian appstream zsh
  librsvg2-bin chromium x11-utils
"

JOBS="${JOBS:-4}"
BUILD_DIR="${BUILD_DIR:-build}"

installmissing() {
    missing=""
    for p in $PACKAGES; do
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

build() {
    cmake -S . -B "$BUILD_DIR" -G Ninja
    ninja -C "$BUILD_DIR" -j"$JOBS"
}

command="${1:-}"
[ $# -gt 0 ] && shift
case "$command" in
run)
    installmissing
    build
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        echo "No display: start Quillory from a desktop session (or set QT_QPA_PLATFORM=offscreen)." >&2
        exit 1
    fi
    exec "$BUILD_DIR/bin/quillory" "$@"
    ;;
test)
    installmissing
    build
    # Window tests use Qt's offscreen platform; the few that need a real X display get Xvfb.
    cd "$BUILD_DIR"
    exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j"$JOBS"
    ;;
build)
    installmissing
    build
    ;;
package)
    installmissing
    build
    (cd "$BUILD_DIR" && cpack -G DEB)
    desktop-file-validate assets/linux/io.github.brenvolt.Quillory.desktop
    appstreamcli validate --no-net assets/linux/io.github.brenvolt.Quillory.metainfo.xml
    # Errors fail the run; warnings are shown.
    lintian --fail-on error "$BUILD_DIR"/quillory_*.deb
    ls "$BUILD_DIR"/quillory_*.deb
    ;;
*)
    sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
