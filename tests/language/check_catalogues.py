#!/usr/bin/env python3
"""Keeps every text a user reads in the catalogues, and the catalogues complete (po/README.md).

Fails, naming each case, when
  - a template po/PART/PART.pot is not what po/update.sh makes from today's sources (a text was
    added, changed or removed without `cmake --build build --target update-catalogues`);
  - a language's po/PART/LANGUAGE.po is not merged with its template, or has a text untranslated
    or fuzzy (msgfmt --check --statistics);
  - a string in the program's sources reads like a sentence (two words or more) but goes through
    no translation call and is not listed in po/not-translated.txt as data or protocol.

Usage: check_catalogues.py SOURCE_ROOT [PART...]   (default: every part)
"""
import pathlib
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "po"))
import catalogue  # noqa: E402  (po/catalogue.py)

PARTS = ["engine", "platform", "desktop", "cli"]
LITERAL = re.compile(r'(?<![A-Za-z0-9_\'])(?:u8)?"((?:[^"\\\n]|\\.)*)"')
SENTENCE = re.compile(r"[A-Za-z]{2,}[^\s\"]*\s+[^\"]*[A-Za-z]{2,}")


def entries(path):
    """The (context, text, plural) of each live entry of a catalogue, and which are fuzzy."""
    read = catalogue.read(path)
    return ({catalogue.key(entry): entry for entry in read},
            {catalogue.key(entry) for entry in read if "fuzzy" in entry["flags"]})


def allowed(root):
    listed = set()
    for line in (root / "po" / "not-translated.txt").read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            path, _, text = line.partition(": ")
            listed.add((path, text))
    return listed


def catalogue_problems(root, parts):
    """What is wrong with the catalogues of the parts (template behind, language not merged,
    untranslated or fuzzy), and every part's template as po/update.sh makes it today."""
    problems = []
    with tempfile.TemporaryDirectory() as fresh:
        subprocess.run([str(root / "po" / "update.sh"), "--templates", fresh], check=True, cwd=root)
        templates = {}
        for template in sorted(pathlib.Path(fresh).glob("*/*.pot")):
            part = template.parent.name
            made, _ = entries(template)
            templates[part] = made
            if part not in parts:
                continue
            committed_path = root / "po" / part / f"{part}.pot"
            committed, _ = entries(committed_path) if committed_path.exists() else ({}, set())
            for key in sorted(set(made) - set(committed), key=str):
                problems.append(f"po/{part}/{part}.pot lacks {key[1][:80]!r} (context {key[0]!r})")
            for key in sorted(set(committed) - set(made), key=str):
                problems.append(f"po/{part}/{part}.pot still has {key[1][:80]!r} (context {key[0]!r})")
    if problems:
        problems.append("run: cmake --build build --target update-catalogues, then translate what is new")

    languages = (root / "po" / "LINGUAS").read_text().split()
    for part in parts:
        for language in languages:
            path = root / "po" / part / f"{language}.po"
            if not path.exists():
                problems.append(f"po/{part}/{language}.po is missing")
                continue
            have, fuzzy = entries(path)
            if set(have) != set(templates.get(part, {})):
                problems.append(f"po/{part}/{language}.po is not merged with its template")
            for key in sorted(fuzzy, key=str):
                problems.append(f"po/{part}/{language}.po: {key[1][:80]!r} is fuzzy (out of date)")
            for key, entry in sorted(have.items(), key=lambda item: str(item[0])):
                forms = [value for field, value in entry.items() if field.startswith("msgstr")]
                if not forms or any(form == "" for form in forms):
                    problems.append(f"po/{part}/{language}.po: {key[1][:80]!r} is untranslated")
            check = subprocess.run(["msgfmt", "--check", "-o", "/dev/null", str(path)],
                                   capture_output=True, text=True)
            if check.returncode != 0:
                problems.append(f"po/{part}/{language}.po: msgfmt --check: {check.stderr.strip()}")
    return problems, templates


def main(root, checked):
    problems, templates = catalogue_problems(root, checked)

    # A context ("report page") names where a text appears; it is no text of its own.
    marked = [text for part in PARTS for (_, text, _) in templates[part]] + \
             [plural for part in PARTS for (_, _, plural) in templates[part] if plural]
    # A translation call's context ("look-ahead dialog") is a name, not a text a user reads.
    contexts = {context for part in PARTS for (context, _, _) in templates[part] if context}
    listed = allowed(root)
    for part in checked:
        for path in sorted((root / part).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            relative = path.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                code = line.strip()
                if code.startswith("//") or code.startswith("#include") or code.startswith("*"):
                    continue
                for match in LITERAL.finditer(line):
                    raw = match.group(1)
                    if not SENTENCE.search(raw) or (relative, raw) in listed:
                        continue
                    text = catalogue.unquote(raw)
                    if text in contexts or any(text in msgid for msgid in marked):
                        continue
                    problems.append(f"{relative}:{number}: \"{raw}\" is not in the catalogue "
                                    "(translate it, or list it in po/not-translated.txt as data)")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve(), sys.argv[2:] or PARTS))
