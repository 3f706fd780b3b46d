#!/usr/bin/env python3
"""Keeps the installed texts that are not the programs' own translated and up to date (po/README.md):
the menu entry and the metainfo (po/installed), the help page (po/help) and the manual pages (po/man).

Fails, naming each case, when
  - a template is not what po/installed.sh makes from today's files (a text of the menu entry, the
    metainfo or the help page changed without `cmake --build build --target update-catalogues`);
  - a language's catalogue is not merged with its template, or has a text untranslated or fuzzy;
  - the built files lack a language: the menu entry's Name[LANGUAGE], GenericName[LANGUAGE],
    Comment[LANGUAGE] and Keywords[LANGUAGE], the metainfo's summary and paragraphs in it, the help
    page "reminder help.LANGUAGE.html", the manual pages man/LANGUAGE/*.1.gz; or the menu entry or metainfo fail desktop-file-validate or
    appstreamcli validate.

Usage: check_installed.py SOURCE_ROOT BUILD_DIR
"""
import gzip
import pathlib
import re
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from check_catalogues import catalogue_problems  # noqa: E402

PARTS = ["installed", "help", "man"]
APP = "io.github.brenvolt.Quillory"


def languages(root):
    return (root / "po" / "LINGUAS").read_text().split()


def built_problems(root, build):
    problems = []
    desktop = build / "assets" / "linux" / f"{APP}.desktop"
    metainfo = build / "assets" / "linux" / f"{APP}.metainfo.xml"
    entry = desktop.read_text(encoding="utf-8") if desktop.exists() else ""
    info = metainfo.read_text(encoding="utf-8") if metainfo.exists() else ""
    if not entry:
        problems.append(f"{desktop} was not built")
    if not info:
        problems.append(f"{metainfo} was not built")
    for language in languages(root):
        for key in ("Name", "GenericName", "Comment", "Keywords"):
            if not re.search(rf"^{key}\[{language}\]=.", entry, re.M):
                problems.append(f"the menu entry has no {key}[{language}]")
        if f'<summary xml:lang="{language}">' not in info:
            problems.append(f"the metainfo has no summary in {language}")
        if info.count(f'<p xml:lang="{language}">') < info.count("<p>"):
            problems.append(f"the metainfo lacks paragraphs in {language}")
        page = build / "bin" / f"reminder help.{language}.html"
        text = page.read_text(encoding="utf-8") if page.exists() else ""
        if f'<html lang="{language}">' not in text:
            problems.append(f"{page} is missing or not in {language}")
        for name in ("quillory.1.gz", "quillory-cli.1.gz"):
            manual = build / "assets" / "linux" / "man" / language / name
            text = gzip.decompress(manual.read_bytes()).decode("utf-8") if manual.exists() else ""
            if not text or text == gzip.decompress((build / "assets" / "linux" / name).read_bytes()).decode("utf-8"):
                problems.append(f"{manual} is missing or not translated")
    if entry and shutil.which("desktop-file-validate"):
        result = subprocess.run(["desktop-file-validate", str(desktop)], capture_output=True, text=True)
        if result.returncode != 0 or "error" in result.stdout:
            problems.append(f"desktop-file-validate: {result.stdout.strip()}")
    if info and shutil.which("appstreamcli"):
        result = subprocess.run(["appstreamcli", "validate", "--no-net", str(metainfo)],
                                capture_output=True, text=True)
        if result.returncode != 0:
            problems.append(f"appstreamcli validate: {result.stdout.strip()}")
    return problems


def main(root, build):
    problems = catalogue_problems(root, PARTS)[0] + built_problems(root, build)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()))
