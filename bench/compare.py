#!/usr/bin/env python3
"""Quillory beside Remind and beside a minimal Qt program, on one table of 2000 reminders.

Run by compare.sh, which installs Remind and builds the programs; by hand:

    python3 bench/compare.py --bin build/bin [--runs 11] [--year 2026] [--work FOLDER]

1. quillory-benchdata writes the table as reminders.dat and as a Remind file.
2. Both programs list the year: the look-ahead page and `remind -s12` must hold the same occurrences,
   reminder by reminder and day by day, or the script stops.
3. Three pairs are timed in turn (A B A B ...), each process from its start to its end:
   - `quillory-cli lookahead --days 366` against `remind -s12`;
   - `quillory -c` (offscreen; every reminder hidden, so nothing is shown) against `minimal-qt`, a
     QApplication and a QMainWindow never shown, ended by a zero timer;
   - `quillory -c` listing all 2000 reminders (each made daily), ended once its list window is painted
     (QUILLORY_EXIT_AFTER_FIRST_PAINT=1, offscreen), against `minimal-qt --show`: above all its peak memory;
   - `quillory` with QUILLORY_EXIT_AFTER_FIRST_PAINT=1 (the main window with the 2000 reminders, ended
     after its first paint) against `minimal-qt --show`, on a private Xvfb server when there is one.
   With --only check, only the two checks run (no Remind is needed).
   It prints the medians of wall and CPU time, the peak memory and the ratios: the median of the ratios
   of the runs taken side by side, which holds when the machine's speed drifts during the run.
"""

import argparse
import datetime
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

TAG = re.compile(r" r(\d{4})(?!\d)")
PAGE_ROW = re.compile(r"<tr><tc><td>\d+\. (.*)</td></tc><tc><td><center>\S+ (\d+)/(\d+)/(\d+)</center>")


class Run:
    def __init__(self, wall, user, system, peak_kib, status):
        self.wall, self.user, self.system, self.peak_kib, self.status = wall, user, system, peak_kib, status

    @property
    def cpu(self):
        return self.user + self.system


def run_once(runonce, argv, env, stdout_path):
    """One process, timed by runonce from its fork to its reaping; the kernel's own account of its CPU."""
    line = subprocess.run([runonce, stdout_path] + argv, env=env, check=True, capture_output=True,
                          text=True).stdout.split()
    wall, user, system, peak, status = (int(v) for v in line)
    return Run(wall / 1e6, user / 1e6, system / 1e6, peak, status)


def alternate(runonce, a, b, runs, warmup=1):
    """Runs a and b in turn; a and b are (argv, env, stdout_path). Warm-up runs are not counted."""
    results = ([], [])
    for k in range(warmup + runs):
        for side, (argv, env, out) in enumerate((a, b)):
            r = run_once(runonce, argv, env, out)
            if r.status != 0:
                sys.exit(f"compare.py: {' '.join(argv)} ended with status {r.status}")
            if k >= warmup:
                results[side].append(r)
    return results


def median(values):
    return statistics.median(values)


def describe(name, runs):
    wall, cpu = median([r.wall for r in runs]) * 1000, median([r.cpu for r in runs]) * 1000
    return f"  {name:<34} {wall:9.1f} ms {cpu:9.1f} ms {max(r.peak_kib for r in runs) / 1024:9.1f} MiB"


def ratios(label, a, b):
    wall = median([x.wall / y.wall for x, y in zip(a, b)])
    cpu = median([x.cpu / y.cpu for x, y in zip(a, b)])
    memory = max(r.peak_kib for r in a) / max(r.peak_kib for r in b)
    return f"  {label:<34} {wall:9.2f} x  {cpu:9.2f} x  {memory:9.2f} x"


def quillory_occurrences(page):
    found = []
    with open(page, encoding="latin-1") as f:
        for line in f:
            m = PAGE_ROW.match(line)
            if m:
                month, day, year = int(m.group(2)), int(m.group(3)), int(m.group(4))
                found.append((TAG.search(m.group(1)).group(1), f"{year:04d}/{month:02d}/{day:02d}"))
    return sorted(found)


def remind_occurrences(listing):
    found = []
    with open(listing, encoding="latin-1") as f:
        for line in f:
            fields = line.rstrip("\n").split(" ", 5)
            if len(fields) == 6:
                found.append((TAG.search(" " + fields[5]).group(1), fields[0]))
    return sorted(found)


def lookahead_command(binfolder, work, year, days, page):
    # en-US: the table's amounts are in dollars.
    return [os.path.join(binfolder, "quillory-cli"), "--data", os.path.join(work, "reminders.dat"),
            "--locale", "en-US", "--today", f"{year}-01-01", "lookahead", "--from", f"{year}-01-01",
            "--days", str(days), "--out", page]


def remind_command(work, year):
    return ["remind", "-s12", os.path.join(work, "reminders.rem"), "1", "Jan", str(year)]


def check_same_year(binfolder, work, year, env):
    days = (datetime.date(year + 1, 1, 1) - datetime.date(year, 1, 1)).days - 1
    page, listing = os.path.join(work, "year.html"), os.path.join(work, "year.rem.txt")
    subprocess.run(lookahead_command(binfolder, work, year, days, page), env=env, check=True)
    with open(listing, "wb") as out:
        subprocess.run(remind_command(work, year), env=env, stdout=out, check=True)
    ours, theirs = quillory_occurrences(page), remind_occurrences(listing)
    if ours != theirs:
        only_ours = sorted(set(ours) - set(theirs))[:10]
        only_theirs = sorted(set(theirs) - set(ours))[:10]
        sys.exit(f"compare.py: the lists differ: {len(ours)} occurrences against {len(theirs)}\n"
                 f"  only in Quillory's (tag, day): {only_ours}\n  only in Remind's: {only_theirs}")
    return len(ours)


def start_xvfb():
    """A private X server for the first-paint runs; None where there is no Xvfb."""
    if shutil.which("Xvfb") is None:
        return None, None
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten",
                               "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        return None, None
    return server, ":" + number


def home(work, name, datafile, base):
    """A user of their own: data, settings and runtime folders, the data file in place."""
    root = os.path.join(work, name)
    data = os.path.join(root, "data", "Brenvolt", "Quillory")
    os.makedirs(data, exist_ok=True)
    for sub in ("config", "run"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    os.chmod(os.path.join(root, "run"), 0o700)
    shutil.copyfile(datafile, os.path.join(data, "reminders.dat"))
    env = dict(base)
    env.update({"QUILLORY_USER_DATA_DIR": os.path.join(root, "data"),
                "QUILLORY_COMMON_DATA_DIR": os.path.join(root, "common"),
                "XDG_CONFIG_HOME": os.path.join(root, "config"),
                "XDG_RUNTIME_DIR": os.path.join(root, "run")})
    return env


def machine():
    model = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{os.cpu_count()} processors ({model}), {platform.system()} {platform.release()}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True,
                        help="the folder of quillory, quillory-cli, quillory-benchdata, minimal-qt, runonce")
    parser.add_argument("--runs", type=int, default=11, help="counted runs of each program (default 11)")
    parser.add_argument("--year", type=int, default=datetime.date.today().year)
    parser.add_argument("--work", help="folder for the table and the outputs (default: a temporary one)")
    parser.add_argument("--only", choices=["all", "check"], default="all",
                        help="check: only the two check-mode comparisons")
    args = parser.parse_args()
    binfolder = os.path.abspath(args.bin)
    runonce = os.path.join(binfolder, "runonce")
    work = args.work or tempfile.mkdtemp(prefix="quillory-compare-")
    os.makedirs(work, exist_ok=True)

    base = dict(os.environ, LC_ALL="C", LANG="C")
    base.pop("QUILLORY_EXIT_AFTER_FIRST_PAINT", None)
    subprocess.run([os.path.join(binfolder, "quillory-benchdata"), "--out", work, "--year", str(args.year)],
                   check=True)
    everything = args.only == "all"
    print(f"Machine: {machine()}")
    if everything:
        occurrences = check_same_year(binfolder, work, args.year, base)
        print(f"Table: 2000 reminders of nine kinds; {occurrences} occurrences in {args.year}, the same in "
              "both lists")
    print(f"Runs: {args.runs} of each, in turn, after a warm-up; work folder {work}\n")
    print(f"  {'':<34} {'wall':>12} {'CPU':>12} {'peak memory':>13}")
    if everything:
        compare_lookahead(runonce, binfolder, work, args, base)
    offscreen = dict(base, QT_QPA_PLATFORM="offscreen")
    compare_checks(runonce, binfolder, work, args, offscreen)
    if everything:
        compare_first_paint(runonce, binfolder, work, args, base, offscreen)


def compare_lookahead(runonce, binfolder, work, args, base):

    cli = lookahead_command(binfolder, work, args.year, 366, os.path.join(work, "lookahead.html"))
    remind = remind_command(work, args.year)
    a, b = alternate(runonce, (cli, base, os.devnull), (remind, base, os.path.join(work, "remind.txt")),
                     args.runs)
    print("Look-ahead, 367 days / 12 months")
    print(describe("quillory-cli lookahead --days 366", a))
    print(describe("remind -s12", b))
    print(ratios("quillory-cli / remind", a, b))
    faster = median([y.wall / x.wall for x, y in zip(a, b)])
    print(f"  Quillory's look-ahead is {faster:.1f} times as fast as Remind's (wall, median of pairs)\n")


def compare_checks(runonce, binfolder, work, args, offscreen):
    checkenv = home(work, "check", os.path.join(work, "hidden", "reminders.dat"), offscreen)
    minimalenv = home(work, "minimal", os.path.join(work, "hidden", "reminders.dat"), offscreen)
    a, b = alternate(runonce, ([os.path.join(binfolder, "quillory"), "-c"], checkenv, os.devnull),
                     ([os.path.join(binfolder, "minimal-qt")], minimalenv, os.devnull), args.runs)
    print("Check mode, nothing shown (offscreen)")
    print(describe("quillory -c", a))
    print(describe("minimal-qt", b))
    print(ratios("quillory -c / minimal-qt", a, b))
    print()

    dueenv = home(work, "due", os.path.join(work, "due", "reminders.dat"), offscreen)
    dueenv["QUILLORY_EXIT_AFTER_FIRST_PAINT"] = "1"
    a, b = alternate(runonce, ([os.path.join(binfolder, "quillory"), "-c"], dueenv, os.devnull),
                     ([os.path.join(binfolder, "minimal-qt"), "--show"], offscreen, os.devnull), args.runs)
    print("Check mode listing 2000 reminders, to the list's first paint (offscreen)")
    print(describe("quillory -c, 2000 listed", a))
    print(describe("minimal-qt --show", b))
    print(ratios("quillory -c listing / minimal-qt --show", a, b))
    print()


def compare_first_paint(runonce, binfolder, work, args, base, offscreen):
    server, display = start_xvfb()
    try:
        shown = dict(base, DISPLAY=display, QT_QPA_PLATFORM="xcb") if display else offscreen
        mainenv = home(work, "main", os.path.join(work, "reminders.dat"), shown)
        mainenv["QUILLORY_EXIT_AFTER_FIRST_PAINT"] = "1"
        a, b = alternate(runonce, ([os.path.join(binfolder, "quillory")], mainenv, os.devnull),
                         ([os.path.join(binfolder, "minimal-qt"), "--show"], shown, os.devnull), args.runs)
    finally:
        if server:
            server.terminate()
            server.wait()
    print(f"Start to first paint ({'Xvfb' if display else 'offscreen'})")
    print(describe("quillory, 2000 reminders", a))
    print(describe("minimal-qt --show", b))
    print(ratios("quillory / minimal-qt --show", a, b))


if __name__ == "__main__":
    main()
