"""Reading and writing the catalogues' PO format, for the scripts of po/ and the catalogue tests."""
import pathlib
import re

FIELD = re.compile(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?)\s+"(.*)"$')


def unquote(text):
    """A PO or C++ string's text (its escapes taken), UTF-8."""
    return bytes(text, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8", "replace")


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t") + '"'


def read(path):
    """Each live entry of a catalogue or template but its header, in order: its fields (msgctxt, msgid,
    msgid_plural, msgstr, msgstr[N]) and "flags", the text of its "#," lines. Obsolete entries and
    comments are passed over."""
    found, current, field, flags = [], {}, None, ""

    def close():
        nonlocal current, flags
        if current.get("msgid"):
            found.append(dict(current, flags=flags))
        current, flags = {}, ""

    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines() + [""]:
        if not line.strip():
            close()
            field = None
        elif line.startswith("#,"):
            flags = ", ".join(part for part in (flags, line[2:].strip()) if part)
        elif line.startswith("#"):
            continue
        elif match := FIELD.match(line):
            if match.group(1) in ("msgctxt", "msgid") and "msgstr" in current:
                close()
            field = match.group(1)
            current[field] = unquote(match.group(2))
        elif line.startswith('"') and field:
            current[field] += unquote(line[1:-1])
    return found


def key(entry):
    """What tells an entry apart: its context, text and plural."""
    return entry.get("msgctxt"), entry["msgid"], entry.get("msgid_plural")
