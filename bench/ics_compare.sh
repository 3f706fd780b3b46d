#!/bin/sh
# The iCalendar export beside calcurse's on the same 2000 reminders (see ics_compare.py). Run by hand
# from any folder; never run by ctest.
#
#   bench/ics_compare.sh [--runs N] [--year YYYY] [--work FOLDER]
#
# Installs calcurse when it is missing (apt-get, through sudo unless root), builds with setup.sh into
# BUILD_DIR (default build) and prints the medians and the ratios.
set -eu

cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
JOBS="${JOBS:-4}"

if ! command -v calcurse >/dev/null 2>&1; then
    echo "Installing calcurse"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends calcurse
fi
BUILD_DIR="$BUILD_DIR" JOBS="$JOBS" ./setup.sh build
exec python3 bench/ics_compare.py --bin "$BUILD_DIR/bin" "$@"
