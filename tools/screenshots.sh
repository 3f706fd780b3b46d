#!/bin/sh
# Takes the README's pictures: docs/mainwindow.png and docs/listwindow.png from the real
# program under Xvfb with openbox, docs/calendar.png from a calendar page in headless
# Chromium. With a folder as argument it also draws every window in English, German, French
# and the pseudo-language (qps: every text longer and accented) at 96, 120, 144 and 192 dots
# per inch (QT_FONT_DPI) and at scale factors 1.25 and 2 (QT_SCALE_FACTOR) into it
# (WINDOW-SETTING-LANGUAGE.png), and lists any text cut or control on top of another.
#
#   sh tools/screenshots.sh [FOLDER]
#
# Needs a build (BUILD_DIR, default build) and xvfb, openbox, imagemagick, x11-utils and
# chromium. Nothing outside a temporary folder is touched: every data and settings
# folder points there.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
BIN="$BUILD_DIR/bin"
for tool in ninja Xvfb openbox import xwininfo chromium; do
    command -v "$tool" >/dev/null ||
        { echo "screenshots.sh: $tool is missing (./setup.sh build installs what this script needs)" >&2; exit 1; }
done
[ -f "$BUILD_DIR/build.ninja" ] ||
    { echo "screenshots.sh: no build in $BUILD_DIR (make one with ./setup.sh build)" >&2; exit 1; }
if ! built=$(ninja -C "$BUILD_DIR" quillory quillory-cli quillory-sampledata quillory-windowshots 2>&1); then
    printf '%s\n' "$built" >&2
    echo "screenshots.sh: the program or the script's helpers do not build (above)" >&2
    exit 1
fi

work=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/data" "$work/config" "$work/run" "$work/home"
chmod 700 "$work/run"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
export QUILLORY_USER_DATA_DIR="$work/data" QUILLORY_COMMON_DATA_DIR="$work/common"
# Dates as in Britain: Qt has its own locale data, so the locale need not be generated; the
# windows in other languages take their texts through C.UTF-8 messages, which every system has.
export LANG=en_GB.UTF-8 QT_QPA_PLATFORM=xcb
datafile="$work/data/Brenvolt/Quillory/reminders.dat"
mkdir -p "$(dirname "$datafile")"
"$BIN/quillory-sampledata" "$datafile" "$(date +%F)"

# A display of our own, with a window manager so that windows get their frames.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids="$pids $!"
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
pids="$pids $!"
sleep 1

# shoot TITLE OUT ARGS: starts the program with ARGS, photographs its window called
# TITLE with the frame, and ends the program as a session would.
shoot() {
    title=$1
    out=$2
    shift 2
    "$BIN/quillory" "$@" 2>/dev/null &
    program=$!
    id=""
    for _ in $(seq 100); do
        # The window with a class: Qt's group leader of the same name has none.
        id=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$title\":" '$2 == t && $3 != "()" { print $1; exit }')
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "no window \"$title\"" >&2; kill "$program"; return 1; }
    sleep 1  # let it paint
    import -frame -window "$id" "$out"
    kill -TERM "$program"
    wait "$program" || true
}

shoot Quillory docs/mainwindow.png
shoot Reminders docs/listwindow.png -c

"$BIN/quillory-cli" --data "$datafile" calendar --month "$(date +%Y-%m)" --picture sky --out "$work/calendar.html"
sandbox=""
[ "$(id -u)" -eq 0 ] && sandbox="--no-sandbox"  # Chromium's sandbox refuses to run as root
chromium --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/chromium" $sandbox \
    --hide-scrollbars --window-size=1000,800 --screenshot="$PWD/docs/calendar.png" \
    "file://$work/calendar.html" 2>/dev/null

if [ $# -gt 0 ]; then
    mkdir -p "$1"
    for language in en de fr qps; do
        for setting in 96:QT_FONT_DPI=96 120:QT_FONT_DPI=120 144:QT_FONT_DPI=144 192:QT_FONT_DPI=192 \
                       scale125:QT_SCALE_FACTOR=1.25 scale200:QT_SCALE_FACTOR=2; do
            env "${setting#*:}" LANGUAGE="$language" LC_MESSAGES=C.UTF-8 QT_QPA_PLATFORM=offscreen \
                "$BIN/quillory-windowshots" "$1" "${setting%%:*}-$language" ||
                { echo "screenshots.sh: quillory-windowshots failed with ${setting#*:} in $language" >&2; exit 1; }
        done
    done
fi
ls -l docs/*.png
