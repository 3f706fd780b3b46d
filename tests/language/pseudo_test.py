#!/usr/bin/env python3
"""The pseudo-language (po/pseudo.py): longer, accented texts whose placeholders, Alt letters, markup and
line breaks still work, and a catalogue msgfmt takes.

Usage: pseudo_test.py SOURCE_ROOT
"""
import pathlib
import subprocess
import sys
import tempfile

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
sys.path.insert(0, str(root / "po"))
import pseudo  # noqa: E402  (po/pseudo.py)

# (text, what its pseudo form must hold)
CASES = [
    ("Reminders", ["[Ŕéḿíńđéŕś ~~~~]"]),
    ("&Save", ["[&Sáṽé ~~]"]),  # the Alt letter stays one the keyboard has
    ("Falls due in %1 days", ["%1", "[Ƒáĺĺś"]),
    ("%1 of %2: %n", ["%1", "%2", "%n"]),
    ("Save && close", ["&&"]),
    ("<b>Due</b> today", ["<b>", "</b>"]),
    ("Line one\nLine two\n", ["\n"]),
    ("R&&D &amp; more", ["&&", "&amp;"]),
]

problems = []
for text, kept in CASES:
    made = pseudo.pseudo(text)
    for part in kept:
        if part not in made:
            problems.append(f"{text!r} -> {made!r} lacks {part!r}")
    if len(made.strip()) < len(text.strip()) * 1.4:
        problems.append(f"{text!r} -> {made!r} is not 40% longer")
    if text.endswith("\n") != made.endswith("\n"):
        problems.append(f"{text!r} -> {made!r} changes its closing line break")
if not pseudo.pseudo("Line one\nLine two\n").endswith("]\n"):
    problems.append("a closing line break does not stay last")
if not pseudo.pseudo("<b>Due</b> today").startswith("<b>["):
    problems.append("rich text does not start with its tag")

# A template with a plural, a context and a format flag becomes a catalogue msgfmt --check takes.
with tempfile.TemporaryDirectory() as folder:
    template = pathlib.Path(folder) / "t.pot"
    template.write_text('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n'
                        '#, c-format\nmsgctxt "list"\nmsgid "%d reminder\\n"\nmsgid_plural "%d reminders\\n"\n'
                        'msgstr[0] ""\nmsgstr[1] ""\n\nmsgid "&Ok"\nmsgstr ""\n', encoding="utf-8")
    catalogue = pathlib.Path(folder) / "qps.po"
    pseudo.main(str(catalogue), [str(template)])
    check = subprocess.run(["msgfmt", "--check", "-o", "/dev/null", str(catalogue)], capture_output=True, text=True)
    if check.returncode != 0:
        problems.append("msgfmt --check: " + check.stderr.strip())
    if "[%d ŕéḿíńđéŕś ~~~~~]\\n" not in catalogue.read_text(encoding="utf-8"):
        problems.append("the plural's second form is not in the catalogue:\n" + catalogue.read_text(encoding="utf-8"))

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
