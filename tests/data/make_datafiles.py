#!/usr/bin/env python3
"""Writes the test data files beside this script: reminders.dat files in the current layout
and in the four older ones, with Windows-1252 texts, a trailing partial record and versions
the reader refuses. Run it again only to change them; the files are kept in the repository."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def shortstring(text, width):
    data = text.encode("cp1252")
    assert len(data) < width
    return bytes([len(data)]) + data + bytes(width - 1 - len(data))


def fields(name, date, period, noticedays, version, *, enabled=1, alarm=1, expired=0, nearest=0,
           dealtwith=0.0, url="", filename="", email="", force=0, pending=0, hide=0, ident=1):
    return dict(name=shortstring(name, 202), date=struct.pack("<d", date), period=bytes([period]),
                noticedays=struct.pack("<i", noticedays), flags=bytes([enabled, alarm, expired, nearest]),
                dealtwith=struct.pack("<d", dealtwith), version=struct.pack("<d", version),
                url=shortstring(url, 256), filename=shortstring(filename, 256), email=shortstring(email, 101),
                tail=bytes([force, pending, 0, hide, 0]), ident=struct.pack("<H", ident))


def current(f):
    """The 925-byte record: the fields packed without gaps."""
    record = (f["name"] + f["date"] + f["period"] + f["noticedays"] + f["flags"] + f["dealtwith"] +
              f["version"] + f["url"] + f["filename"] + f["email"] + f["tail"] + f["ident"])
    return record + bytes(925 - len(record))


def aligned(f, size):
    """The older layout, each field on its natural boundary, cut to the record size of its version."""
    record = (f["name"] + bytes(2) + f["date"] + f["period"] + bytes(3) + f["noticedays"] + f["flags"] +
              f["dealtwith"] + f["version"] + f["url"] + f["filename"] + f["email"] + f["tail"] + f["ident"])
    record += bytes(932 - len(record))
    return record[:size] if size <= 932 else record + bytes(size - 932)


# Day numbers count from 30 December 1899.
CHRISTMAS_2003 = 37980.0
MARCH_2026 = 46082.75


def reminders(version):
    return [
        fields("Caf\u00e9 \"Zur Post\" \\ \u20ac 10\ttab\x01", CHRISTMAS_2003, 3, 9, version, nearest=1,
               dealtwith=MARCH_2026, url="www.example.com/a?b=1&c=2", filename="C:\\docs\\letter.txt",
               email="anna@example.com", force=1, hide=1, ident=1001),
        fields("Dad\u2019s birthday", 18259.0, 1, 7, version, ident=7),
        fields("Bins \u00bd \u2013 fortnightly", 45000.25, 8, -2, version, enabled=0, alarm=0, expired=1,
               pending=1, ident=65535),
        fields("\u00c4rztin \u00fc\u00f6\u00df", 44197.0, 28, 0, version, url="http://example.org/\u00e9",
               ident=12),
    ]


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


def main():
    records = reminders(3.36)
    write("current.dat", b"".join(current(f) for f in records))
    write("current-partial.dat", b"".join(current(f) for f in records) + current(records[0])[:500])
    write("current-2.99.dat", b"".join(current(f) for f in reminders(2.99)))
    for version, size in ((1.5, 320), (2.23, 320), (2.3, 576), (2.505, 932), (2.715, 932), (2.72, 932)):
        write("v%s.dat" % version, b"".join(aligned(f, size) for f in reminders(version)))
    write("rejected-25.dat", current(reminders(25.0)[0]))
    write("empty.dat", b"")


if __name__ == "__main__":
    main()
