#!/usr/bin/env python3
"""Keeps the layers: every #include "..." must point down or sideways.

    engine/    includes only engine/ (and the C++ standard library: no Qt, no OS header)
    platform/  includes engine/ and platform/
    desktop/   includes engine/, platform/ and desktop/
    cli/       includes engine/, platform/ and cli/

Inside the layers the folders include each other one way only, at any depth: among the folders
that hold files (engine/check, desktop/app, platform, platform/win32, ...), no chain of includes
leads from a folder back to itself. Every include that is part of such a cycle is named.

Prints each include that breaks a rule as FILE:LINE and exits 1; exits 0 when none does.
Usage: check_includes.py [SOURCE_ROOT]
"""
import pathlib
import re
import sys

ALLOWED = {
    "engine": {"engine"},
    "platform": {"engine", "platform"},
    "desktop": {"engine", "platform", "desktop"},
    "cli": {"engine", "platform", "cli"},
}
# Headers that tie a file to Qt or to one operating system.
FORBIDDEN_IN_ENGINE = re.compile(
    r"^(Q[A-Za-z]|qt|q[a-z]+\.h$|unistd\.h|fcntl\.h|dirent\.h|dlfcn\.h|pwd\.h|signal\.h|termios\.h|"
    r"sys/|linux/|windows\.h|winbase\.h|shlobj\.h|xcb/|X11/|wayland)"
)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def problems(root):
    for layer, allowed in ALLOWED.items():
        for path in sorted((root / layer).rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, target = match.groups()
                where = f"{path.relative_to(root)}:{number}"
                top = target.split("/")[0]
                if kind == '"' and top in ALLOWED and top not in allowed:
                    yield f'{where}: {layer}/ may not include "{target}"'
                if layer == "engine" and kind == "<" and FORBIDDEN_IN_ENGINE.match(target):
                    yield f"{where}: the engine is standard C++ only, not <{target}>"


def folder_includes(root):
    """(including folder, included folder) -> the first FILE:LINE of such an include."""
    edges = {}
    for layer in ALLOWED:
        for path in sorted((root / layer).rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp"):
                continue
            source = path.parent.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or match.group(1) != '"' or match.group(2).split("/")[0] not in ALLOWED:
                    continue
                target = pathlib.PurePosixPath(match.group(2)).parent.as_posix()
                if target != source:
                    edges.setdefault((source, target), f"{path.relative_to(root)}:{number}")
    return edges


def cycles(root):
    edges = folder_includes(root)
    following = {}
    for source, target in edges:
        following.setdefault(source, set()).add(target)

    def reaches(start, goal):
        seen, todo = set(), [start]
        while todo:
            folder = todo.pop()
            if folder == goal:
                return True
            if folder not in seen:
                seen.add(folder)
                todo.extend(following.get(folder, ()))
        return False

    # An include from A to B is part of a cycle when B leads back to A.
    for (source, target), where in sorted(edges.items(), key=lambda e: e[1]):
        if reaches(target, source):
            yield f"{where}: {source}/ includes {target}/, which leads back to {source}/ (a cycle of folders)"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    found = list(problems(root)) + list(cycles(root))
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
