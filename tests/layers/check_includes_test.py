#!/usr/bin/env python3
"""The include check fails on a planted include that points the wrong way.

Runs check_includes.py on a copy of the source folders: the copy as it stands
must pass, and each planted include must fail with its file and line.
Usage: check_includes_test.py [SOURCE_ROOT]
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
CHECKER = HERE / "check_includes.py"
LAYERS = ("engine", "platform", "desktop", "cli")

# (file in the copy, line appended, whether the checker must refuse it)
PLANTS = [
    ("engine/store/datafile.cpp", '#include "desktop/state/programstate.h"', True),
    ("engine/pages/report.h", '#include "platform/durablefile.h"', True),
    ("engine/record/text.cpp", "#include <QString>", True),
    ("engine/store/datafile.cpp", "#include <unistd.h>", True),
    ("platform/durablefile.cpp", '#include "desktop/ports/sound.h"', True),
    ("cli/main.cpp", '#include "desktop/state/programstate.h"', True),
    ("desktop/app/main.cpp", '#include "platform/durablefile.h"', False),
    ("cli/main.cpp", '#include "engine/store/datafile.h"', False),
    # A cycle between two folders of one layer, and one through three folders.
    ("engine/record/text.cpp", '#include "engine/schedule/duerule.h"', True),
    ("engine/ports/clock.h", '#include "engine/pages/page.h"', True),
    ("platform/autostart.cpp", '#include "platform/win32/runkey.h"', True),
    ("desktop/ports/sound.cpp", '#include "desktop/app/application.h"', True),
]


def run(root):
    return subprocess.run([sys.executable, str(CHECKER), str(root)], capture_output=True, text=True)


def main():
    source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else HERE.parents[1])
    failures = []
    with tempfile.TemporaryDirectory() as temp:
        copy = pathlib.Path(temp)
        for layer in LAYERS:
            shutil.copytree(source / layer, copy / layer)
        clean = run(copy)
        if clean.returncode != 0:
            failures.append(f"the unchanged tree fails:\n{clean.stdout}")
        for name, line, refused in PLANTS:
            path = copy / name
            original = path.read_text()
            path.write_text(original + line + "\n")
            result = run(copy)
            where = f"{name}:{original.count(chr(10)) + 1}:"
            if refused and (result.returncode != 1 or where not in result.stdout):
                failures.append(f"{line} in {name} passed: exit {result.returncode}, output {result.stdout!r}")
            if not refused and result.returncode != 0:
                failures.append(f"{line} in {name} was refused: {result.stdout!r}")
            path.write_text(original)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
