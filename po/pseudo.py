#!/usr/bin/env python3
"""Makes the pseudo-language's catalogue from the templates: every text about 40% longer and
accented, "Reminders" -> "[Ŕéḿíńđéŕś ~~~~]", so that a window test shows which control cuts a
longer language's text and which text escapes the catalogue (it stays plain English).

Placeholders (%1, %n, %%), accelerators (&File keeps its F), markup (<b>, &amp;) and line breaks
stay as they are. The catalogue is for the tests and the screenshots only and is never installed.

Usage: pseudo.py OUTPUT.po TEMPLATE.pot...
"""
import re
import sys

import catalogue  # po/catalogue.py, beside this script

ACCENTED = dict(zip(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "áƀćđéƒĝĥíĵķĺḿńóṕɋŕśţúṽŵẋýźÁƁĆĐÉƑĜĤÍĴĶĹḾŃÓṔɊŔŚŢÚṼŴẊÝŹ"))
# What is kept as it stands: a placeholder, a markup tag or entity, an accelerator with its letter.
KEPT = re.compile(r"%(?:[0-9]+|[a-zA-Z%])|<[^<>]*>|&(?:[a-zA-Z]+|#[0-9]+);|&&|&.")


def accented(text):
    out, at = [], 0
    for match in KEPT.finditer(text):
        out.append("".join(ACCENTED.get(c, c) for c in text[at:match.start()]))
        out.append(match.group(0))
        at = match.end()
    out.append("".join(ACCENTED.get(c, c) for c in text[at:]))
    return "".join(out)


def pseudo(text):
    """The text accented, in brackets, with tildes for the 40% more room a language may take."""
    if not text.strip():
        return text
    # Blanks and line breaks at either end stay outside (msgfmt --check compares them), and so do
    # the tags around rich text, which Qt recognises by its first tag.
    lead = re.match(r"^(?:\s|<[^<>]*>)*", text).group(0)
    trail = re.search(r"(?:\s|<[^<>]*>)*$", text[len(lead):]).group(0)
    body = text[len(lead):len(text) - len(trail)]
    tildes = "~" * max(2, -(-len(body) * 2 // 5))
    return f"{lead}[{accented(body)} {tildes}]{trail}"


def main(output, templates):
    seen = set()
    header = ["Project-Id-Version: Quillory", "PO-Revision-Date: 2000-01-01 00:00+0000",
              "Last-Translator: pseudo.py", "Language-Team: none", "Language: qps", "MIME-Version: 1.0",
              "Content-Type: text/plain; charset=UTF-8", "Content-Transfer-Encoding: 8bit",
              "Plural-Forms: nplurals=2; plural=(n != 1);"]
    lines = ['msgid ""', 'msgstr ""'] + [catalogue.quote(field + "\n") for field in header] + [""]
    for template in templates:
        for entry in catalogue.read(template):
            context, text, plural = catalogue.key(entry)
            flags = entry["flags"]
            if (context, text) in seen:
                continue
            seen.add((context, text))
            if flags:
                lines.append("#, " + flags)
            if context is not None:
                lines.append("msgctxt " + catalogue.quote(context))
            lines.append("msgid " + catalogue.quote(text))
            if plural is None:
                lines.append("msgstr " + catalogue.quote(pseudo(text)))
            else:
                lines += ["msgid_plural " + catalogue.quote(plural),
                          "msgstr[0] " + catalogue.quote(pseudo(text)),
                          "msgstr[1] " + catalogue.quote(pseudo(plural))]
            lines.append("")
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
