#!/usr/bin/env python3
"""The iCalendar export beside calcurse's, on the same 2000 reminders: of mixed kinds, the same with
"Nearest weekday" on every second one, all once only and all daily.

Run by ics_compare.sh, which installs calcurse and builds the programs; by hand:

    python3 bench/ics_compare.py --bin build/bin [--runs 11] [--year 2026] [--work FOLDER]

1. quillory-benchdata writes the mixed table as reminders.dat; copies set "Nearest weekday" on every
   second reminder, make every reminder once only, and make every reminder daily.
2. Each table is written for calcurse too (its `apts` file, from `quillory-cli dump`): the same names,
   start days and steps ({nY}, {nM}, {nW}, {nD}); the n-th weekday kinds, which calcurse's file cannot say,
   as monthly or yearly events from their start. Both programs then write the same number of events.
3. `quillory-cli ics` and `calcurse -xical` are timed in turn (A B A B ...), each process from its start
   to its end, and the script prints the medians and the median of the ratios of the runs side by side.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

RECORD = 925
PERIOD_AT, NEAREST_AT = 210, 218
DAILY = 12

# Quillory's kinds as calcurse's repetitions; None: once only.
STEPS = {0: None, 1: "3Y", 2: "2Y", 3: "1Y", 4: "6M", 5: "3M", 6: "2M", 7: "1M", 8: "4W", 9: "3W", 10: "2W",
         11: "1W", 12: "1D", 13: "1M", 14: "1M", 15: "1M", 16: "1M", 17: "1Y", 18: "1Y", 19: "1Y", 20: "1Y",
         21: "1M", 22: "1Y", 23: "2D", 24: "3D", 25: "4D", 26: "5D", 27: "6D", 28: "1D"}


def run_once(runonce, argv, out):
    line = subprocess.run([runonce, out] + argv, check=True, capture_output=True, text=True).stdout.split()
    wall, user, system, peak, status = (int(v) for v in line)
    if status != 0:
        sys.exit(f"ics_compare.py: {' '.join(argv)} ended with status {status}")
    return wall / 1e6


def changed_copy(source, target, change):
    """A copy of the data file with change(record, k) applied to each record's bytes."""
    data = bytearray(open(source, "rb").read())
    count = len(json.loads(subprocess.run(DUMP + [source, "dump"], check=True, capture_output=True,
                                          text=True).stdout))
    first = len(data) - count * RECORD
    for k in range(count):
        at = first + k * RECORD
        change(data, at, k)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    open(target, "wb").write(bytes(data))


def make_daily(data, at, k):
    data[at + PERIOD_AT] = DAILY
    data[at + NEAREST_AT] = 0


def make_once(data, at, k):
    data[at + PERIOD_AT] = 0
    data[at + NEAREST_AT] = 0


def half_nearest(data, at, k):
    data[at + NEAREST_AT] = k % 2


def calcurse_folder(datafile, folder):
    os.makedirs(folder, exist_ok=True)
    records = json.loads(subprocess.run(DUMP + [datafile, "dump"], check=True, capture_output=True,
                                        text=True).stdout)
    with open(os.path.join(folder, "apts"), "w", encoding="utf-8") as apts:
        for r in records:
            if not r["enabled"]:
                continue
            y, m, d = r["date"].split("-")
            step = STEPS[r["period"]]
            apts.write(f"{m}/{d}/{y} [1] " + (f"{{{step}}} " if step else "") + r["name"] + "\n")
    open(os.path.join(folder, "todo"), "w").close()
    return len(records)


def compare(runonce, label, datafile, folder, year, runs, work):
    events = calcurse_folder(datafile, folder)
    ours = [os.path.join(BIN, "quillory-cli"), "--data", datafile, "--today", f"{year}-01-01", "ics", "--out",
            os.path.join(work, "quillory.ics")]
    theirs = ["calcurse", "-D", folder, "-xical"]
    a, b = [], []
    for k in range(runs + 1):
        wa = run_once(runonce, ours, os.devnull)
        wb = run_once(runonce, theirs, os.path.join(work, "calcurse.ics"))
        if k:  # the first pair warms the caches
            a.append(wa)
            b.append(wb)
    written = open(os.path.join(work, "quillory.ics"), encoding="utf-8").read().count("BEGIN:VEVENT")
    theirs_written = open(os.path.join(work, "calcurse.ics"), encoding="utf-8").read().count("BEGIN:VEVENT")
    ratio = statistics.median(x / y for x, y in zip(a, b))
    print(f"{label}: {events} reminders; quillory-cli ics {statistics.median(a) * 1000:.1f} ms "
          f"({written} events), calcurse -xical {statistics.median(b) * 1000:.1f} ms ({theirs_written} events); "
          f"ratio {ratio:.2f}")


def main():
    global BIN, DUMP
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True, help="the folder of quillory-cli, quillory-benchdata, runonce")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--year", type=int, default=2026)
    parser.add_argument("--work", help="a folder to keep the files in (default: a temporary one)")
    args = parser.parse_args()
    BIN = os.path.abspath(args.bin)
    DUMP = [os.path.join(BIN, "quillory-cli"), "--data"]
    if not shutil.which("calcurse"):
        sys.exit("ics_compare.py: calcurse is not installed (ics_compare.sh installs it)")
    work = args.work or tempfile.mkdtemp(prefix="quillory-ics-")
    runonce = os.path.join(BIN, "runonce")
    subprocess.run([os.path.join(BIN, "quillory-benchdata"), "--out", work, "--year", str(args.year)], check=True,
                   stdout=subprocess.DEVNULL)
    mixed = os.path.join(work, "reminders.dat")
    tables = [("mixed kinds", mixed, "mixed")]
    for label, name, change in (("mixed, Nearest weekday on half", "nearest", half_nearest),
                                ("all once only", "once", make_once), ("all daily", "daily", make_daily)):
        target = os.path.join(work, name, "reminders.dat")
        changed_copy(mixed, target, change)
        tables.append((label, target, name))
    for label, datafile, name in tables:
        compare(runonce, label, datafile, os.path.join(work, "calcurse-" + name), args.year, args.runs, work)
    if not args.work:
        shutil.rmtree(work)


BIN = DUMP = None
if __name__ == "__main__":
    main()
