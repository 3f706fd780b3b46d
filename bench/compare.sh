#!/bin/sh
# Quillory beside Remind and beside a minimal Qt program, on one table of 2000 reminders (see
# compare.py for what is measured). Run by hand from any folder; never run by ctest.
#
#   bench/compare.sh [--runs N] [--year YYYY] [--work FOLDER]
#
# Installs Remind when it is missing (apt-get, through sudo unless root), builds with setup.sh into
# BUILD_DIR (default build) and prints the medians, the peak memory and the ratios.
set -eu

cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
JOBS="${JOBS:-4}"

installremind() {
    command -v remind >/dev/null 2>&1 && return 0
    echo "Installing remind"
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends remind
    else
        sudo apt-get update
        sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends remind
    fi
}

build() {
    # The project's own set-up installs the build's packages when they are missing and builds everything.
    BUILD_DIR="$BUILD_DIR" JOBS="$JOBS" ./setup.sh build
}

installremind
build
exec python3 bench/compare.py --bin "$BUILD_DIR/bin" "$@"
