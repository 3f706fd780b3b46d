#!/bin/sh
# Two instances of the program started at the same moment, RUNS times, the second on a
# clock of its own (a year ahead, a year back, the first of a month): exactly one runs, the
# other says so and writes nothing, and the data file they share stays whole.
#
#   simultaneous_starts.sh QUILLORY QUILLORY_CLI [RUNS]
#
# Each instance has a settings folder of its own, so that the settings written at the end
# show which one ran; the lock folder and the data folder are shared.
set -u
program=$1
cli=$2
runs=${3:-100}

faketimelib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
if [ -z "$faketimelib" ]; then
    echo "libfaketime is missing (Debian package faketime)" >&2
    exit 1
fi

temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
data="$temp/data/Brenvolt/Quillory"
mkdir -p "$data" "$temp/run"
chmod 700 "$temp/run"
export QT_QPA_PLATFORM=offscreen QUILLORY_USER_DATA_DIR="$temp/data" QUILLORY_COMMON_DATA_DIR="$temp/common"
export XDG_RUNTIME_DIR="$temp/run"

# The data file of a first run (the sample reminder), ended at once.
XDG_CONFIG_HOME="$temp/seed" "$program" 2>/dev/null &
seed=$!
while [ ! -e "$temp/run/abbkefhe459sf12.lock" ]; do sleep 0.05; done
sleep 0.3
kill -TERM "$seed"
wait "$seed"
records=$(($(stat -c %s "$data/reminders.dat") / 925))
[ "$records" -ge 1 ] || { echo "the first run wrote no data file" >&2; exit 1; }
expected=$(stat -c %s "$data/reminders.dat")

failures=0
run=1
while [ "$run" -le "$runs" ]; do
    case $((run % 3)) in
        0) clock="+365d" ;;
        1) clock="-365d" ;;
        *) clock="@2031-03-01 08:00:00" ;;
    esac
    rm -rf "$temp/a" "$temp/b" "$temp/go"
    # Both wait for the same file, then start together.
    (while [ ! -e "$temp/go" ]; do :; done
     XDG_CONFIG_HOME="$temp/a" exec "$program" 2>/dev/null) &
    a=$!
    (while [ ! -e "$temp/go" ]; do :; done
     XDG_CONFIG_HOME="$temp/b" LD_PRELOAD="$faketimelib" FAKETIME="$clock" NO_FAKE_STAT=1 \
         exec "$program" 2>/dev/null) &
    b=$!
    touch "$temp/go"
    waited=0
    while [ ! -e "$temp/run/abbkefhe459sf12.lock" ] && [ "$waited" -lt 200 ]; do
        sleep 0.05
        waited=$((waited + 1))
    done
    sleep 0.4  # both are past their start-up: the one in its window, the other at its message
    kill -TERM "$a" "$b" 2>/dev/null
    wait "$a"
    statusa=$?
    wait "$b"
    statusb=$?
    ran=0
    [ -e "$temp/a/Brenvolt/Quillory.ini" ] && ran=$((ran + 1))
    [ -e "$temp/b/Brenvolt/Quillory.ini" ] && ran=$((ran + 1))
    size=$(stat -c %s "$data/reminders.dat" 2>/dev/null || echo missing)
    if [ "$ran" -ne 1 ] || [ "$statusa" -ne 0 ] || [ "$statusb" -ne 0 ] || [ "$size" != "$expected" ] ||
        ! "$cli" --data "$data/reminders.dat" dump > /dev/null; then
        echo "run $run (clock $clock): $ran ran, exit $statusa and $statusb, data file $size bytes" >&2
        failures=$((failures + 1))
    fi
    run=$((run + 1))
done

echo "$runs runs, $failures failed"
[ "$failures" -eq 0 ]
