#!/usr/bin/env python3
"""Checks the word lists in content/dicts/*.tsv and prints a summary.

Usage: check_dicts.py [DICT_DIR] [--font PATH_TO_EMOJI_FONT]

Exits with status 1 when any file breaks the format: a wrong or missing header,
a wrong column-title line, a missing column, an empty word/ipa/russian cell, a
duplicate word within a file, a picture that is neither an emoji, a "#RRGGBB"
colour nor an "=" answer text, or an unknown flag. When the colour emoji font is
found, every emoji picture must also be covered by it.
"""

import argparse
import collections
import os
import re
import struct
import sys

COLUMNS = ["english", "ipa", "russian", "picture", "bg", "flags"]
REQUIRED_COLUMNS = 4
HEADER_KEYS = {"name", "name_ru", "minQuiz", "isBlur", "separator", "bg"}
REQUIRED_HEADER_KEYS = ["name", "name_ru", "minQuiz"]
KNOWN_FLAGS = {"cn"}
COLOUR_RE = re.compile(r"^#[0-9A-Fa-f]{6}$")
DEFAULT_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"

ZWJ = 0x200D
VS16 = 0xFE0F
SKIN_TONES = range(0x1F3FB, 0x1F400)
# Code points that may stand in an emoji picture besides ZWJ, VS16 and skin tones.
EMOJI_RANGES = [
    (0x00A9, 0x00AE),
    (0x203C, 0x2049),
    (0x2122, 0x2139),
    (0x2194, 0x21AA),
    (0x231A, 0x23FF),
    (0x24C2, 0x24C2),
    (0x25AA, 0x25FE),
    (0x2600, 0x27BF),
    (0x2934, 0x2935),
    (0x2B05, 0x2B55),
    (0x3030, 0x303D),
    (0x3297, 0x3299),
    (0x1F000, 0x1FAFF),
]
# Characters below U+1F000 that are drawn as emoji without a variation selector;
# every other one needs U+FE0F after it, or text fonts may draw it as a glyph.
EMOJI_PRESENTATION_BMP = set(
    [0x231A, 0x231B, 0x23E9, 0x23EA, 0x23EB, 0x23EC, 0x23F0, 0x23F3, 0x25FD, 0x25FE, 0x2614, 0x2615]
    + list(range(0x2648, 0x2654))
    + [0x267F, 0x2693, 0x26A1, 0x26AA, 0x26AB, 0x26BD, 0x26BE, 0x26C4, 0x26C5, 0x26CE, 0x26D4, 0x26EA]
    + [0x26F2, 0x26F3, 0x26F5, 0x26FA, 0x26FD, 0x2705, 0x270A, 0x270B, 0x2728, 0x274C, 0x274E]
    + [0x2753, 0x2754, 0x2755, 0x2757, 0x2795, 0x2796, 0x2797, 0x27B0, 0x27BF, 0x2B1B, 0x2B1C]
    + [0x2B50, 0x2B55]
)


class FormatError(Exception):
    pass


def load_font_cmap(path):
    """Returns the set of code points that a TrueType font maps (cmap format 4 or 12)."""
    with open(path, "rb") as f:
        data = f.read()
    num_tables = struct.unpack(">H", data[4:6])[0]
    cmap_offset = None
    for i in range(num_tables):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i : 28 + 16 * i])
        if tag == b"cmap":
            cmap_offset = offset
    if cmap_offset is None:
        return set()
    covered = set()
    count = struct.unpack(">H", data[cmap_offset + 2 : cmap_offset + 4])[0]
    for i in range(count):
        rec = cmap_offset + 4 + 8 * i
        _, _, sub = struct.unpack(">HHI", data[rec : rec + 8])
        base = cmap_offset + sub
        fmt = struct.unpack(">H", data[base : base + 2])[0]
        if fmt == 12:
            groups = struct.unpack(">I", data[base + 12 : base + 16])[0]
            for g in range(groups):
                start, end, _ = struct.unpack(">III", data[base + 16 + 12 * g : base + 28 + 12 * g])
                covered.update(range(start, end + 1))
        elif fmt == 4:
            segs = struct.unpack(">H", data[base + 6 : base + 8])[0] // 2
            ends = struct.unpack(">%dH" % segs, data[base + 14 : base + 14 + 2 * segs])
            starts_at = base + 16 + 2 * segs
            starts = struct.unpack(">%dH" % segs, data[starts_at : starts_at + 2 * segs])
            for start, end in zip(starts, ends):
                if start != 0xFFFF:
                    covered.update(range(start, end + 1))
    return covered


def is_emoji_code_point(cp):
    return any(lo <= cp <= hi for lo, hi in EMOJI_RANGES)


# A picture may set a few emoji side by side when no single one says the word (🦴💥).
MAX_EMOJI_PER_PICTURE = 3


def check_emoji(text, font_cmap):
    """Raises FormatError unless text is one emoji (possibly a ZWJ sequence), or a few side by side."""
    cps = [ord(c) for c in text]
    if not cps or cps[0] in (ZWJ, VS16) or cps[-1] == ZWJ:
        raise FormatError("picture %r is not an emoji" % text)
    bases = groups = 0
    for i, cp in enumerate(cps):
        if cp == ZWJ:
            if cps[i - 1] == ZWJ:
                raise FormatError("picture %r has two joiners in a row" % text)
            continue
        if cp == VS16 or cp in SKIN_TONES:
            continue
        if not is_emoji_code_point(cp):
            raise FormatError("picture %r holds U+%04X, which is no emoji" % (text, cp))
        if i == 0 or cps[i - 1] != ZWJ:
            groups += 1
            if groups > MAX_EMOJI_PER_PICTURE:
                raise FormatError("picture %r holds more than %d emoji" % (text, MAX_EMOJI_PER_PICTURE))
        if cp < 0x1F000 and cp not in EMOJI_PRESENTATION_BMP:
            if i + 1 >= len(cps) or cps[i + 1] != VS16:
                raise FormatError("picture %r needs U+FE0F after U+%04X" % (text, cp))
        if font_cmap is not None and cp not in font_cmap:
            raise FormatError("picture %r: U+%04X is missing from the emoji font" % (text, cp))
        bases += 1
    if bases == 0:
        raise FormatError("picture %r is not an emoji" % text)


def picture_kind(picture, font_cmap):
    if picture.startswith("="):
        return "text" if len(picture) > 1 else "translation"
    if picture.startswith("#"):
        if not COLOUR_RE.match(picture):
            raise FormatError("picture %r is not a #RRGGBB colour" % picture)
        return "colour"
    check_emoji(picture, font_cmap)
    return "emoji"


def parse_file(path, font_cmap):
    """Parses one word list; returns (header dict, list of word dicts, list of errors)."""
    errors = []
    header = {}
    words = []
    seen = set()
    titles_seen = False
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for number, line in enumerate(lines, 1):
        where = "%s:%d: " % (os.path.basename(path), number)
        try:
            if line.endswith("\r"):
                raise FormatError("carriage return at the end of the line")
            if not titles_seen:
                if line.startswith("#"):
                    m = re.match(r"^# ([A-Za-z_]+): ?(.*)$", line)
                    if not m or m.group(1) not in HEADER_KEYS:
                        raise FormatError("unknown header line %r" % line)
                    key, value = m.group(1), m.group(2)
                    if key in header:
                        raise FormatError("header %r given twice" % key)
                    if key == "minQuiz" and not re.match(r"^[1-9][0-9]*$", value):
                        raise FormatError("minQuiz %r is not a positive integer" % value)
                    if key == "isBlur" and value not in ("true", "false"):
                        raise FormatError("isBlur must be true or false, not %r" % value)
                    if key == "bg" and not COLOUR_RE.match(value):
                        raise FormatError("bg %r is not a #RRGGBB colour" % value)
                    if key in ("name", "name_ru") and not value.strip():
                        raise FormatError("header %r is empty" % key)
                    header[key] = value
                    continue
                if line.split("\t") != COLUMNS:
                    raise FormatError("expected the column titles %r" % "\t".join(COLUMNS))
                missing = [k for k in REQUIRED_HEADER_KEYS if k not in header]
                if missing:
                    raise FormatError("missing header(s): %s" % ", ".join(missing))
                titles_seen = True
                continue
            if not line.strip():
                raise FormatError("empty line")
            cells = line.split("\t")
            if len(cells) < REQUIRED_COLUMNS:
                raise FormatError("%d columns, at least %d expected" % (len(cells), REQUIRED_COLUMNS))
            if len(cells) > len(COLUMNS):
                raise FormatError("%d columns, at most %d expected" % (len(cells), len(COLUMNS)))
            cells += [""] * (len(COLUMNS) - len(cells))
            word = dict(zip(COLUMNS, cells))
            for col in ("english", "ipa", "russian", "picture"):
                if not word[col] or word[col] != word[col].strip():
                    raise FormatError("%s cell is empty or has outer spaces" % col)
            if re.search(r"[/\[\]]", word["ipa"]):
                raise FormatError("ipa %r holds slashes or brackets" % word["ipa"])
            if re.search(r"[A-Za-z]", word["russian"]):
                raise FormatError("russian %r holds Latin letters" % word["russian"])
            key = word["english"].lower()
            if key in seen:
                raise FormatError("duplicate word %r" % word["english"])
            seen.add(key)
            word["kind"] = picture_kind(word["picture"], font_cmap)
            if word["bg"] and not COLOUR_RE.match(word["bg"]):
                raise FormatError("bg %r is not a #RRGGBB colour" % word["bg"])
            flags = set(filter(None, word["flags"].split(",")))
            if flags - KNOWN_FLAGS:
                raise FormatError("unknown flag(s) %s" % ", ".join(sorted(flags - KNOWN_FLAGS)))
            word["flagset"] = flags
            words.append(word)
        except FormatError as e:
            errors.append(where + str(e))
            if not titles_seen:
                break  # the rest of the file cannot be read without its header
    if not titles_seen:
        errors.append("%s: no valid header and column-title line" % os.path.basename(path))
    elif not words and not errors:
        errors.append("%s: no words" % os.path.basename(path))
    return header, words, errors


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dict_dir", nargs="?", default=os.path.join(here, "..", "dicts"))
    parser.add_argument("--font", default=DEFAULT_FONT, help="colour emoji font to check pictures against")
    args = parser.parse_args()

    font_cmap = load_font_cmap(args.font) if os.path.exists(args.font) else None
    if font_cmap is None:
        print("note: %s not found, emoji coverage not checked" % args.font)

    paths = sorted(
        os.path.join(args.dict_dir, n) for n in os.listdir(args.dict_dir) if n.endswith(".tsv")
    )
    errors = []
    files = {}
    for path in paths:
        header, words, file_errors = parse_file(path, font_cmap)
        errors += file_errors
        if not file_errors:
            files[os.path.basename(path)[:-4]] = (header, words)

    print("files: %d" % len(paths))
    for name, (header, words) in files.items():
        print("  %-18s %3d words  %s / %s" % (name, len(words), header["name"], header["name_ru"]))
    distinct = {w["english"].lower() for _, words in files.values() for w in words}
    print("distinct words: %d" % len(distinct))

    kinds = collections.Counter(w["kind"] for _, words in files.values() for w in words)
    print("pictures: " + ", ".join("%s %d" % kv for kv in sorted(kinds.items())))

    nouns = sorted({w["english"] for _, words in files.values() for w in words if "cn" in w["flagset"]})
    first = collections.Counter(n[0] for n in nouns)
    last = collections.Counter(n[-1] for n in nouns)
    print("countable nouns: %d" % len(nouns))
    print("  by first letter: " + " ".join("%s:%d" % (c, first[c]) for c in sorted(first)))
    print("  by last letter:  " + " ".join("%s:%d" % (c, last[c]) for c in sorted(last)))
    short = [c for c in sorted(last) if first[c] < 4]
    if short:
        print(
            "  letters that end a noun but begin fewer than 4: "
            + " ".join("%s(%d)" % (c, first[c]) for c in short)
        )
    else:
        print("  every letter that ends a noun begins at least 4")

    for e in errors:
        print("error: " + e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
