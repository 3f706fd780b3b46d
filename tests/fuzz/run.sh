#!/bin/sh
# Builds the fuzz targets (clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz and runs each for SECONDS seconds, starting from the seeds in tests/fuzz/corpus;
# what a run adds to the corpus stays in build-fuzz/corpus for the next run.
#
#   tests/fuzz/run.sh [SECONDS] [TARGET...]     SECONDS defaults to 30; targets: all of them
#
# A crash, a failed property, a leak or an input taking more than 10 seconds is a finding: the
# input is kept in build-fuzz/findings and the script ends with status 1 after the other targets.
# JOBS sets the build's parallel jobs (default 4), FUZZ_JOBS how many targets run at once (default 1).
set -eu
cd "$(dirname "$0")/../.."

seconds="${1:-30}"
[ $# -gt 0 ] && shift
targets="${*:-datafile rule settings notes pages csv ical multistatus}"
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLORY_FUZZ=ON -DQUILLORY_ENGINE_ONLY=ON -DQUILLORY_BENCHMARKS=OFF >/dev/null
ninja -C "$build" -j"${JOBS:-4}" quillory_fuzz

# The readers take files: their scratch folders go to memory where there is such a place.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/logs"

maxlen() {
    case "$1" in
        datafile) echo 16384 ;;  # up to 17 records of the current layout, 51 of the oldest
        settings | notes) echo 4096 ;;
        *) echo 8192 ;;
    esac
}

runone() {
    name="$1"
    mkdir -p "$build/corpus/$name" "$build/findings"
    log="$build/logs/$name.log"
    if "$build/bin/${name}_fuzz" "$build/corpus/$name" "tests/fuzz/corpus/$name" \
        -max_total_time="$seconds" -max_len="$(maxlen "$name")" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$name-" >"$log" 2>&1; then
        echo "$name: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)"
    else
        echo "$name: FINDING, see $log and $build/findings/" >&2
        grep -E 'ERROR|runtime error|property failed|SUMMARY' "$log" | head -5 >&2
        return 1
    fi
}

status=0
running=0
for name in $targets; do
    if [ "${FUZZ_JOBS:-1}" -le 1 ]; then
        runone "$name" || status=1
        continue
    fi
    # Several at once: each in the background, its verdict in a file of its own.
    ( if runone "$name"; then echo 0; else echo 1; fi ) >"$build/logs/$name.status" &
    running=$((running + 1))
    if [ "$running" -ge "${FUZZ_JOBS}" ]; then
        wait
        running=0
    fi
done
wait
for name in $targets; do
    if [ -f "$build/logs/$name.status" ]; then
        verdict="$(tail -1 "$build/logs/$name.status")"
        sed '$d' "$build/logs/$name.status"
        [ "$verdict" = 0 ] || status=1
        rm -f "$build/logs/$name.status"
    fi
done
exit "$status"
