#!/usr/bin/python3
"""Draws a contact sheet of the word pictures one content build has and another had not.

    picture_sheet.py --before OLD_BUILD --after NEW_BUILD --out sheet.png

A picture counts as new when a word of a dictionary document in NEW_BUILD shows a picture (an
image, or a colour card) that the same word in OLD_BUILD did not show, or showed as a different
file; a word in several dictionaries is drawn once. The sheet groups them by dictionary: each tile is the picture on its card colour, with the
English word and its Russian translation under it. Prints how many pictures it drew.
"""
import argparse
import hashlib
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
TILE, PICTURE, COLUMNS, HEADER = 132, 88, 14, 34


def pictures(build):
    """{(dictionary, word): (what is drawn, digest)} for every pictured word of a build."""
    out = {}
    folder = os.path.join(build, "dict")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json") or name == "all_dict.json":
            continue
        doc = json.load(open(os.path.join(folder, name), encoding="utf-8"))
        for item in doc.get("items") or []:
            image = item.get("image") or ""
            if image and not image.startswith("/fake"):
                path = os.path.join(build, image.lstrip("/"))
                digest = hashlib.sha1(open(path, "rb").read()).hexdigest() if os.path.exists(path) else "missing"
                out[(name[:-5], item["name"])] = (("image", path, item.get("bg")), digest, item)
            elif item.get("bg") and not image:
                out[(name[:-5], item["name"])] = (("colour", None, item["bg"]), item["bg"], item)
    return out


def russian(item):
    for t in item.get("translates") or []:
        if t.get("lang") == "ru-RU":
            return t.get("name", "")
    return ""


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--before", required=True)
    ap.add_argument("--after", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    before, after = pictures(args.before), pictures(args.after)
    # A word moved to another dictionary with the same picture is not new.
    old_by_word = {word: digest for (_, word), (_, digest, _) in before.items()}
    # A word in several dictionaries is drawn once, under the first.
    new, seen = [], set()
    for key, value in after.items():
        if before.get(key, (None, None))[1] == value[1] or old_by_word.get(key[1]) == value[1]:
            continue
        if (key[1], value[1]) in seen:
            continue
        seen.add((key[1], value[1]))
        new.append((key, value))
    if not new:
        print("picture_sheet: no new pictures")
        return 0
    groups = {}
    for (dictionary, word), (drawn, _, item) in new:
        groups.setdefault(dictionary, []).append((word, drawn, item))
    rows = sum((len(v) + COLUMNS - 1) // COLUMNS for v in groups.values())
    sheet = Image.new("RGB", (COLUMNS * TILE + 16, rows * TILE + len(groups) * HEADER + 16), "white")
    d = ImageDraw.Draw(sheet)
    font, bold = ImageFont.truetype(FONT, 12), ImageFont.truetype(BOLD, 18)
    y = 8
    for dictionary in sorted(groups):
        d.text((8, y + 8), f"{dictionary} ({len(groups[dictionary])})", font=bold, fill="black")
        y += HEADER
        for i, (word, (kind, path, bg), item) in enumerate(groups[dictionary]):
            x, top = 8 + (i % COLUMNS) * TILE, y + (i // COLUMNS) * TILE
            card = Image.new("RGB", (PICTURE + 16, PICTURE + 16), bg or "#FFFFFF")
            if kind == "image":
                pic = Image.open(path).convert("RGBA")
                pic.thumbnail((PICTURE, PICTURE), Image.LANCZOS)
                card.paste(pic, ((card.width - pic.width) // 2, (card.height - pic.height) // 2), pic)
            sheet.paste(card, (x + (TILE - card.width) // 2, top))
            d.rectangle([x + (TILE - card.width) // 2, top, x + (TILE + card.width) // 2, top + card.height],
                        outline="#BDBDBD")
            for line, text in enumerate((word, russian(item))):
                w = d.textlength(text, font=font)
                while w > TILE - 4 and len(text) > 3:
                    text = text[:-2] + "…"
                    w = d.textlength(text, font=font)
                d.text((x + (TILE - w) / 2, top + card.height + 2 + 13 * line), text, font=font, fill="black")
        y += ((len(groups[dictionary]) + COLUMNS - 1) // COLUMNS) * TILE
    sheet = sheet.crop((0, 0, sheet.width, y + 8))
    sheet.save(args.out, optimize=True)
    print(f"picture_sheet: {len(new)} new pictures in {len(groups)} dictionaries -> {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
