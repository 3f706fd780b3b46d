#!/usr/bin/env python3
"""The catalogue check refuses what it is there to refuse: in a small tree of its own, a sentence that
escapes the catalogue, an untranslated or fuzzy entry, a template behind its sources, and lets a
complete tree and a listed data string pass.

Usage: check_catalogues_test.py SOURCE_ROOT
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

PARTS = ["engine", "platform", "desktop", "cli"]
CODE = 'const char* a = translate("pop-up", "Dealt with");\n'
TRANSLATED = {"de": "Erledigt", "fr": "Traité"}


def make_tree(root, source_root, code=CODE):
    (root / "po").mkdir(parents=True)
    for script in ("update.sh", "quiet.sh"):
        shutil.copy(source_root / "po" / script, root / "po" / script)
    (root / "po" / "LINGUAS").write_text("de fr\n")
    (root / "po" / "not-translated.txt").write_text("# none\n")
    for part in PARTS:
        (root / part).mkdir()
        (root / part / "texts.cpp").write_text(code if part == "engine" else "")
    subprocess.run([str(root / "po" / "update.sh")], cwd=root, check=True, capture_output=True)
    for language, text in TRANSLATED.items():
        path = root / "po" / "engine" / f"{language}.po"
        po = path.read_text(encoding="utf-8")
        path.write_text(po.replace('msgid "Dealt with"\nmsgstr ""', f'msgid "Dealt with"\nmsgstr "{text}"'),
                        encoding="utf-8")


def check(script, root):
    run = subprocess.run([sys.executable, str(script), str(root), "engine"], capture_output=True, text=True)
    return run.returncode, run.stdout


def main(source_root):
    script = source_root / "tests" / "language" / "check_catalogues.py"
    failures = []

    def expect(name, edit, refused, words=""):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            make_tree(root, source_root)
            edit(root)
            code, output = check(script, root)
            if (code != 0) != refused or (refused and words not in output):
                failures.append(f"{name}: status {code}, output:\n{output}")

    def nothing(root):
        pass

    def escaped_sentence(root):
        (root / "engine" / "texts.cpp").write_text(CODE + 'const char* b = "Cannot save the file";\n')

    def listed_sentence(root):
        escaped_sentence(root)
        with open(root / "po" / "not-translated.txt", "a") as listed:
            listed.write("engine/texts.cpp: Cannot save the file\n")

    def untranslated(root):
        path = root / "po" / "engine" / "fr.po"
        path.write_text(path.read_text(encoding="utf-8").replace('msgstr "Traité"', 'msgstr ""'), encoding="utf-8")

    def fuzzy(root):
        path = root / "po" / "engine" / "de.po"
        path.write_text(path.read_text(encoding="utf-8").replace('msgctxt "pop-up"', '#, fuzzy\nmsgctxt "pop-up"'),
                        encoding="utf-8")

    def template_behind(root):
        (root / "engine" / "texts.cpp").write_text(CODE + 'const char* c = translate("pop-up", "Snooze");\n')

    expect("a complete tree", nothing, refused=False)
    expect("a sentence outside the catalogue", escaped_sentence, True, "texts.cpp:2")
    expect("a sentence listed as data", listed_sentence, refused=False)
    expect("an untranslated entry", untranslated, True, "untranslated")
    expect("a fuzzy entry", fuzzy, True, "fuzzy")
    expect("a template behind its sources", template_behind, True, "lacks 'Snooze'")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]).resolve()))
