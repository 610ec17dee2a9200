#!/usr/bin/env python3
"""Writes lexbase/unicode_tables.inc: sorted code-point range tables for the character
classes of lexbase/unicode.h, read from the Unicode Character Database.

Usage: python3 tools/gen_unicode_tables.py [UCD_DIR] [-o OUTPUT]

UCD_DIR holds UnicodeData.txt and PropList.txt (default /usr/share/unicode, where
scripts/install-unicode-data.sh puts them). Without -o the tables go to standard output.
"""

import argparse
import os
import re
import sys

ID_START_CATEGORIES = {"Lu", "Ll", "Lt", "Lm", "Lo", "Nl"}
ID_CONTINUE_CATEGORIES = ID_START_CATEGORIES | {"Mn", "Mc", "Nd", "Pc"}
GRAPHIC_MAJOR = {"L", "M", "N", "P", "S"}
REGEN = "python3 tools/gen_unicode_tables.py -o lexbase/unicode_tables.inc"


def read_categories(path):
    """Yields (first, last, category) for every assigned code point or range."""
    first = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            if len(fields) < 3:
                continue
            cp, name, cat = int(fields[0], 16), fields[1], fields[2]
            # Large blocks (CJK ideographs, Hangul syllables, private use...) are given as a
            # "<..., First>" line followed by a "<..., Last>" line.
            if name.endswith(", First>"):
                first = cp
                continue
            if name.endswith(", Last>"):
                if first is None:
                    sys.exit(f"{path}: {fields[0]} ends a range that was never opened")
                yield first, cp, cat
                first = None
                continue
            yield cp, cp, cat


def read_property(path, prop):
    """Returns the (first, last) ranges that have the binary property `prop`, and the
    version named in the file's first line."""
    ranges = []
    version = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            if version is None:
                m = re.match(r"#\s*PropList-(\d+\.\d+\.\d+)\.txt", line)
                if m:
                    version = m.group(1)
            data = line.split("#", 1)[0].strip()
            if not data:
                continue
            cps, name = (part.strip() for part in data.split(";"))
            if name != prop:
                continue
            lo, _, hi = cps.partition("..")
            ranges.append((int(lo, 16), int(hi or lo, 16)))
    return ranges, version


def merge(ranges):
    """Sorts the ranges and joins those that overlap or touch."""
    out = []
    for lo, hi in sorted(ranges):
        if out and lo <= out[-1][1] + 1:
            out[-1] = (out[-1][0], max(out[-1][1], hi))
        else:
            out.append((lo, hi))
    return out


def emit(name, ranges, what):
    lines = [f"// {what}: {len(ranges)} ranges.", f"constexpr CodeRange {name}[] = {{"]
    row = "   "
    for lo, hi in ranges:
        item = f" {{0x{lo:04X}, 0x{hi:04X}}},"
        if len(row) + len(item) > 100:
            lines.append(row)
            row = "   "
        row += item
    if row.strip():
        lines.append(row)
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("ucd", nargs="?", default="/usr/share/unicode")
    ap.add_argument("-o", "--output")
    args = ap.parse_args()

    cats = list(read_categories(os.path.join(args.ucd, "UnicodeData.txt")))
    proplist = os.path.join(args.ucd, "PropList.txt")
    other_start, version = read_property(proplist, "Other_ID_Start")
    other_continue, _ = read_property(proplist, "Other_ID_Continue")
    if version is None or not other_start or not other_continue:
        sys.exit(f"{proplist}: no version line or no Other_ID_Start/Other_ID_Continue data")

    def with_categories(keep):
        return [(lo, hi) for lo, hi, cat in cats if keep(cat)]

    id_start = merge(with_categories(lambda c: c in ID_START_CATEGORIES) + other_start)
    id_continue = merge(with_categories(lambda c: c in ID_CONTINUE_CATEGORIES) + other_continue)
    zs = merge(with_categories(lambda c: c == "Zs"))
    graphic = merge(with_categories(lambda c: c[0] in GRAPHIC_MAJOR or c == "Zs"))

    out = [
        f"// Generated from the Unicode Character Database {version} (UnicodeData.txt,",
        "// PropList.txt) by tools/gen_unicode_tables.py. DO NOT EDIT; regenerate with",
        f"//   {REGEN}",
        "// Each table lists inclusive code-point ranges, sorted and disjoint.",
        "",
        f'constexpr char kUnicodeVersion[] = "{version}";',
        "",
        emit("kIDStart", id_start, "Lu Ll Lt Lm Lo Nl, Other_ID_Start"),
        emit("kIDContinue", id_continue,
             "Lu Ll Lt Lm Lo Nl Mn Mc Nd Pc, Other_ID_Continue"),
        emit("kSpaceSeparator", zs, "Zs"),
        emit("kGraphic", graphic, "L M N P S Zs"),
    ]
    text = "\n".join(out)
    if args.output:
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
