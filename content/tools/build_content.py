#!/usr/bin/python3
"""Builds the content server's layout from the sources in content/ and packs it into all.zip.

    build_content.py --out DIR --base-url URL --build-number N --version N [--src CONTENT_DIR]

Reads the word tables (dicts/*.tsv), the module sources (modules/*.json), the inline set sources
(inline/*.json), the explore scene sources (scenes/*.json) and the index notes (info.json), renders
every picture, writes

    info/info.json  module/*.json  dict/*.json  inline/*.json  explore/*.json  images/...  all.zip

into DIR (which is emptied first), prints the counts and the checks, and exits with status 1 and
"<file>: <reason>" on the first source that cannot be built. The output is deterministic: the same
sources give byte-identical files and archive.
"""
import argparse
import io
import json
import math
import os
import re
import shutil
import subprocess
import sys
import zipfile

from PIL import Image, ImageDraw, ImageFont

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
COLOUR_RE = re.compile(r"^#[0-9A-Fa-f]{6}$")
DEFAULT_WORD_BG = "#F3E5F5"
WORD_PICTURE = 192
ACTIVITY_PICTURE = 160
ALL_DICT = "all_dict"
CHAIN_DICT = "top_countable_top_10000"
RU = "ru-RU"
# The aTypes the application knows and the content kind each one opens come from the
# application's own table of activity kinds (validate_content --kinds); the same program then
# reads the built layout back through the application's readers and checks every activity has
# words enough for it. This tool draws and packs.
ACTIVITY_KINDS = {}


def load_kinds(listed):
    """The activity kinds as validate_content --kinds lists them (JSON text)."""
    ACTIVITY_KINDS.clear()
    ACTIVITY_KINDS.update({k["aType"]: k["reads"] for k in json.loads(listed)})


def use_validator(path):
    """Reads the activity kinds straight from the application's validator."""
    load_kinds(subprocess.run([path, "--kinds"], check=True, capture_output=True, text=True,
                              env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout)


# The aTypes whose dictionaries a category's auto-play plays, one after another.
AUTO_PLAY_TYPES = ("UNIVERSAL", "ListSwipe")
# The chain game offers four words beginning with the last letter of the question word.
CHAIN_OPTIONS = 4
# Explore pictures are drawn at this size and placed on the screen's canvas at SCENE_RECT, one
# drawn pixel to one canvas pixel: the picture fills the height of a 1280 by 800 window, and a
# narrower window shows part of it, which the learner drags or the keyboard brings into sight.
SCENE_PIC_W, SCENE_PIC_H = 800, 600
SCENE_RECT = {"imageX": 8, "imageY": 8, "imageW": SCENE_PIC_W, "imageH": SCENE_PIC_H}
POINT_SIZE = 36
# Beside the phrase sets: words that would fill a gap as well as its answer.
ALSO_FITS = "also_fits.tsv"


class ContentError(Exception):
    def __init__(self, where, reason):
        super().__init__(f"{where}: {reason}")


def slug(text):
    s = re.sub(r"[^a-z0-9]+", "_", text.lower()).strip("_")
    return s or "x"


def ru(name):
    return [{"lang": RU, "name": name}]


def russian_name(src, where):
    """The source's Russian name, which our own content always gives beside "name"."""
    value = src.get("name_ru")
    if not isinstance(value, str) or not value.strip():
        raise ContentError(where, f"{src.get('name', '?')!r} has no Russian name ('name_ru')")
    return value


def same_picture(text):
    """A picture's emoji without its variation selectors: ❤ and ❤️ draw one picture."""
    return text.replace("\ufe0f", "").replace("\ufe0e", "")


def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def dump_json(obj):
    return (json.dumps(obj, ensure_ascii=False, indent=1) + "\n").encode("utf-8")


# ---------------------------------------------------------------------------------------------
# Pictures


class Painter:
    """Renders emoji from the colour font; keeps every written picture for the archive."""

    def __init__(self, out_dir):
        self.out_dir = out_dir
        self.font = ImageFont.truetype(EMOJI_FONT, 109)  # the font's only bitmap strike
        self.cache = {}
        self.written = set()

    def emoji(self, char, where):
        if char not in self.cache:
            box = self.font.getbbox(char)
            img = Image.new("RGBA", (box[2] + 8, box[3] + 8), (0, 0, 0, 0))
            ImageDraw.Draw(img).text((4, 4), char, font=self.font, embedded_color=True)
            bbox = img.getbbox()
            # A character the font lacks draws nothing or a plain (colourless) box.
            if bbox is None or len(set(img.crop(bbox).convert("RGB").getdata())) < 8:
                raise ContentError(where, f"the picture {char!r} is not an emoji of the colour font")
            self.cache[char] = img.crop(bbox)
        return self.cache[char]

    def fitted(self, char, size, where):
        img = self.emoji(char, where)
        k = size / max(img.size)
        if abs(k - 1) < 0.02:
            return img
        return img.resize((max(1, round(img.width * k)), max(1, round(img.height * k))), Image.LANCZOS)

    def save(self, img, content_path, fmt="PNG"):
        path = os.path.join(self.out_dir, content_path.lstrip("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if fmt == "JPEG":
            img.convert("RGB").save(path, "JPEG", quality=88, optimize=True)
        else:
            img.save(path, "PNG", optimize=True)
        self.written.add(content_path)

    def word_picture(self, char, bg, content_path, where):
        canvas = Image.new("RGBA", (WORD_PICTURE, WORD_PICTURE), hex_rgb(bg) + (255,))
        e = self.fitted(char, 136, where)
        canvas.alpha_composite(e, ((WORD_PICTURE - e.width) // 2, (WORD_PICTURE - e.height) // 2))
        self.save(canvas, content_path)

    def activity_picture(self, char, bg, content_path, where):
        n = ACTIVITY_PICTURE
        canvas = Image.new("RGBA", (n, n), (0, 0, 0, 0))
        mask = Image.new("L", (n, n), 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, n - 1, n - 1], radius=28, fill=255)
        top = tuple(min(255, c + 40) for c in hex_rgb(bg))
        grad = Image.new("RGBA", (n, n))
        d = ImageDraw.Draw(grad)
        for y in range(n):
            t = y / (n - 1)
            d.line([(0, y), (n, y)], fill=tuple(round(top[i] + (hex_rgb(bg)[i] - top[i]) * t)
                                                  for i in range(3)) + (255,))
        canvas.paste(grad, (0, 0), mask)
        e = self.fitted(char, 104, where)
        canvas.alpha_composite(e, ((n - e.width) // 2, (n - e.height) // 2))
        self.save(canvas, content_path)


# ---------------------------------------------------------------------------------------------
# Dictionaries


def read_table(path):
    """One word table: header keys and rows of (line number, six cells)."""
    meta, rows = {}, []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n").rstrip("\r")
            if not line.strip():
                continue
            if line.startswith("#"):
                m = re.match(r"#\s*([A-Za-z_]+)\s*:\s*(.*?)\s*$", line)
                if m:
                    meta[m.group(1)] = m.group(2)
                continue
            cells = [c.strip() for c in line.split("\t")]
            if cells[0] == "english":
                continue
            rows.append((n, (cells + [""] * 6)[:6]))
    return meta, rows


def build_dict(name, path, painter, warnings):
    rel = os.path.relpath(path)
    meta, rows = read_table(path)
    for key in ("name", "name_ru"):
        if not meta.get(key):
            raise ContentError(rel, f"the header line '# {key}:' is missing")
    try:
        min_quiz = int(meta.get("minQuiz", "10"))
    except ValueError:
        raise ContentError(rel, f"'# minQuiz:' is not a whole number: {meta['minQuiz']!r}")
    default_bg = meta.get("bg") or DEFAULT_WORD_BG
    if not COLOUR_RE.match(default_bg):
        raise ContentError(rel, f"'# bg:' is not a #RRGGBB colour: {default_bg!r}")
    items, seen_names, seen_slugs, seen_pictures = [], {}, {}, {}
    for line, (english, ipa, russian, picture, bg, flags) in rows:
        where = f"{rel}:{line}"
        if not english or not russian:
            raise ContentError(where, "a word needs its English and its Russian")
        key = english.lower()
        if key in seen_names:
            raise ContentError(where, f"'{english}' is already on line {seen_names[key]}")
        seen_names[key] = line
        s = slug(english)
        if s in seen_slugs:
            raise ContentError(where, f"'{english}' and line {seen_slugs[s]} would share the picture {s}")
        seen_slugs[s] = line
        if not ipa:
            warnings.append(f"{where}: '{english}' has no transcription")
        item = {"id": len(items) + 1, "name": english, "transcription": ipa}
        if COLOUR_RE.match(picture):
            item["bg"] = picture.upper()
        elif picture.startswith("="):
            item["image"] = f"/fake/{s}"
            if picture[1:]:
                item["nameAnswer"] = picture[1:]
        elif picture:
            # two words of a lesson drawn alike cannot be told apart by their picture
            drawn = same_picture(picture)
            if drawn in seen_pictures:
                raise ContentError(where, f"'{english}' has the picture of '{seen_pictures[drawn][0]}' "
                                          f"(line {seen_pictures[drawn][1]}): give one of them its own")
            seen_pictures[drawn] = (english, line)
            word_bg = bg or default_bg
            if not COLOUR_RE.match(word_bg):
                raise ContentError(where, f"the background {word_bg!r} is not a #RRGGBB colour")
            image = f"/images/dict/{name}/{s}.png"
            painter.word_picture(picture, word_bg, image, where)
            item["image"] = image
            item["bg"] = word_bg.upper()
        if not any(k in item for k in ("image", "bg", "nameAnswer")):
            raise ContentError(where, f"'{english}' has neither a picture, a colour nor an answer text")
        item["translates"] = ru(russian)
        unknown = set(flags.split(",")) - {"", "cn"} if flags else set()
        if unknown:
            raise ContentError(where, f"unknown flags {sorted(unknown)}")
        items.append((item, "cn" in flags.split(",")))
    doc = dict_doc(meta["name"], meta["name_ru"], min_quiz, [i for i, _ in items], meta)
    return doc, [i for i, countable in items if countable]


def dict_doc(title, title_ru, min_quiz, items, meta=None):
    meta = meta or {}
    real = [i["image"] for i in items if i.get("image", "").startswith("/images/")]
    doc = {"name": title, "name_ru": title_ru, "img": real[0] if real else None, "minQuiz": min_quiz}
    if "separator" in meta:
        doc["separator"] = meta["separator"]
    if "isBlur" in meta:
        if meta["isBlur"].lower() not in ("true", "false"):
            raise ContentError(title, f"'# isBlur:' must be true or false, not {meta['isBlur']!r}")
        doc["isBlur"] = meta["isBlur"].lower() == "true"
    doc["Translations"] = ru(title_ru)
    doc["items"] = items
    return doc


def merged(items):
    """Words of several dictionaries, the first of each English name kept, numbered afresh."""
    out, seen = [], set()
    for item in items:
        if item["name"].lower() in seen:
            continue
        seen.add(item["name"].lower())
        out.append(dict(item, id=len(out) + 1))
    return out


def chain_gaps(words):
    """(last character, words it begins) for each chain word ending that begins fewer than four words.

    The game compares characters exactly, so 'Tom' does not follow 'cat'; a question word with such
    an ending has no four options to offer."""
    names = [w["name"] for w in words if w["name"]]
    firsts = {}
    for n in names:
        firsts[n[0]] = firsts.get(n[0], 0) + 1
    lasts = sorted({n[-1] for n in names})
    return [(c, firsts.get(c, 0)) for c in lasts if firsts.get(c, 0) < CHAIN_OPTIONS]


def check_chain(doc, where):
    if any(not w["name"] for w in doc["items"]):
        raise ContentError(where, "a chain word has an empty name")
    gaps = chain_gaps(doc["items"])
    if gaps:
        endings = "; ".join(f"{c!r} begins {n} (after " + ", ".join(
            w["name"] for w in doc["items"] if w["name"].endswith(c)) + ")" for c, n in gaps)
        raise ContentError(where, f"chain words end in letters that begin fewer than {CHAIN_OPTIONS} words: "
                                  f"{endings}")


def shown_text(item):
    """The text a word without a picture shows in the picture's place; None when it has a picture
    or a colour."""
    if "bg" in item or (item.get("image") and not item["image"].startswith("/fake")):
        return None
    if item.get("nameAnswer"):
        return item["nameAnswer"]
    translation = next((t["name"] for t in item.get("translates") or [] if t["lang"].lower() == RU.lower()), "")
    return translation.strip() or item["name"]


def spelt_by_picture(doc):
    """The words whose picture shows the very text letter writing asks them to spell."""
    def letters(text):
        # the letters of the tiles: brackets only group them
        return re.sub(r"[()\[\]]", "", " ".join(text.split())).upper()
    found = []
    for i in doc.get("items") or []:
        shown = shown_text(i)
        spelling = i["nameAnswer"] if "nameAnswer" in i else i["name"]
        if shown is not None and letters(shown) == letters(spelling):
            found.append(i["name"])
    return found


# ---------------------------------------------------------------------------------------------
# Inline sets


def parse_mask(mask):
    """The phrase's elements as the exercise builds them: ("txt", text) and ("gap", answer)."""
    elements, gathered, in_gap = [], "", False
    for i, ch in enumerate(mask):
        if ch == "{":
            elements.append(("txt", gathered))
            in_gap, gathered = True, ""
        elif ch == "}":
            if gathered.startswith("txt:") or gathered.startswith("img:"):
                elements.append(("gap", gathered[4:]))
            in_gap, gathered = False, ""
        else:
            gathered += ch
            if not in_gap and i == len(mask) - 1:
                elements.append(("txt", gathered))
    return elements


def read_also_fits(path):
    """{gap answer: words that fill its gap as well}, all in lower case; {} without the list."""
    fits = {}
    if not os.path.exists(path):
        return fits
    rel = os.path.relpath(path)
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            cells = raw.rstrip("\n").split("\t")
            words = [w.strip().lower() for w in cells[1].split(",")] if len(cells) == 2 else []
            if not cells[0].strip() or not words or not all(words):
                raise ContentError(f"{rel}:{n}", "a line is an answer, a tab and the words that also fit it")
            fits.setdefault(cells[0].strip().lower(), set()).update(words)
    return fits


def second_answers(gaps, tiles, also_fits):
    """(gap answer, tile) for each offered tile that would fill that gap as well as its answer."""
    offered = {t.lower() for t in tiles}
    return [(g, w) for g in gaps for w in sorted(also_fits.get(g.lower(), set()) & offered)]


def build_inline(name, path, also_fits=None):
    rel = os.path.relpath(path)
    src = load_json(path)
    for key in ("name", "name_ru", "isRandom", "items"):
        if key not in src:
            raise ContentError(rel, f"the key '{key}' is missing")
    if not isinstance(src["isRandom"], bool):
        raise ContentError(rel, "'isRandom' must be true or false")
    items = []
    for n, it in enumerate(src["items"], 1):
        where = f"{rel}: item {n}"
        mask = it.get("mask", "")
        elements = parse_mask(mask)
        gaps = [v for kind, v in elements if kind == "gap"]
        if not gaps:
            raise ContentError(where, f"the mask {mask!r} has no gap to fill")
        if not it.get("ru"):
            raise ContentError(where, "the phrase has no Russian translation")
        answer_type = it.get("answerType")
        if answer_type == 0:
            tiles = [str(k) for k in range(11)]
            answers = [{"name": "0-10", "answerType": 0}]
        elif answer_type == 1:
            tiles = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
            answers = [{"name": "A-Z", "answerType": 1}]
        elif answer_type is None:
            tiles = sorted(set(it.get("tiles", [])) | set(gaps), key=str.lower)
            answers = [{"name": t} for t in tiles]
        else:
            raise ContentError(where, f"unknown answerType {answer_type!r}")
        lower_tiles = {t.lower() for t in tiles}
        for g in gaps:
            if g.lower() not in lower_tiles:
                raise ContentError(where, f"no tile can fill the gap {g!r}")
        for g, w in second_answers(gaps, tiles, also_fits or {}):
            raise ContentError(where, f"the tile {w!r} fills the gap {g!r} as well as its answer "
                                      f"(see {ALSO_FITS}): offer another tile or change the phrase")
        phrase = it.get("name") or "".join(v for _, v in elements)
        items.append({"name": phrase, "taskMask": mask, "translates": ru(it["ru"]), "answers": answers})
    doc = {"name": src["name"], "name_ru": src["name_ru"], "img": None, "minQuiz": src.get("minQuiz", 10), "isRandom": src["isRandom"],
           "Translations": ru(src["name_ru"]), "items": items}
    return doc


# ---------------------------------------------------------------------------------------------
# Explore scenes


def gradient(d, box, top, bottom):
    x0, y0, x1, y1 = box
    top, bottom = hex_rgb(top), hex_rgb(bottom)
    for y in range(y0, y1):
        t = (y - y0) / max(1, y1 - y0 - 1)
        d.line([(x0, y), (x1, y)], fill=tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)))


def cloud(d, x, y, k=1.0):
    for dx, dy, r in ((0, 0, 28), (30, -14, 34), (64, 0, 28), (32, 10, 26)):
        d.ellipse([x + (dx - r) * k, y + (dy - r) * k, x + (dx + r) * k, y + (dy + r) * k], fill="white")


def backdrop(kind, where):
    """The drawn background of a panel: sky and ground, walls and furniture, road and houses, a
    classroom's board and floor, a beach's sea and sand."""
    img = Image.new("RGB", (SCENE_PIC_W, SCENE_PIC_H), "white")
    d = ImageDraw.Draw(img)
    W, H = SCENE_PIC_W, SCENE_PIC_H
    if kind in ("farm", "field", "park"):
        gradient(d, (0, 0, W, 330), "#64B5F6", "#E3F2FD")
        cloud(d, 90, 70)
        cloud(d, 470, 50, 0.8)
        d.ellipse([-200, 250, 500, 520], fill="#81C784")
        d.ellipse([300, 260, 1000, 540], fill="#66BB6A")
        gradient(d, (0, 330, W, H), "#7CB342", "#558B2F")
        if kind == "farm":
            for x in range(0, W, 46):  # a wooden fence across the yard
                d.rectangle([x, 300, x + 12, 380], fill="#A1887F", outline="#6D4C41")
            d.rectangle([0, 318, W, 328], fill="#8D6E63")
            d.rectangle([0, 350, W, 360], fill="#8D6E63")
        elif kind == "field":
            for k in range(9):  # furrows of a ploughed field
                y = 400 + k * 24
                d.line([(0, y), (W, y - 30)], fill="#6D4C41", width=6)
        else:
            d.polygon([(330, H), (470, H), (430, 330), (390, 330)], fill="#D7CCC8")
    elif kind in ("kitchen", "shelf"):
        d.rectangle([0, 0, W, 420], fill="#FFF8E1")
        for x in range(0, W, 50):
            for y in range(0, 420, 50):
                d.rectangle([x + 1, y + 1, x + 49, y + 49], outline="#FFE0B2", width=2)
        gradient(d, (0, 420, W, H), "#BCAAA4", "#8D6E63")
        for x in range(0, W, 100):
            d.line([(x, 420), (x - 60, H)], fill="#795548", width=2)
        if kind == "kitchen":
            d.rectangle([60, 380, 740, 410], fill="#8D6E63")  # the table top
            d.rectangle([90, 410, 120, 580], fill="#6D4C41")
            d.rectangle([680, 410, 710, 580], fill="#6D4C41")
        else:
            for y in (200, 380):  # two shelves on the wall
                d.rectangle([60, y, 740, y + 18], fill="#A1887F", outline="#6D4C41")
    elif kind == "street":
        gradient(d, (0, 0, W, 300), "#90CAF9", "#E1F5FE")
        cloud(d, 560, 60, 0.9)
        for x, h, c in ((0, 190, "#FFCC80"), (150, 240, "#CE93D8"), (330, 170, "#A5D6A7"),
                        (480, 220, "#90A4AE"), (640, 200, "#F48FB1")):
            d.rectangle([x, 330 - h, x + 150, 330], fill=c, outline="#616161")
            for wy in range(330 - h + 20, 310, 50):
                for wx in (x + 20, x + 85):
                    d.rectangle([wx, wy, wx + 40, wy + 28], fill="#FFF9C4", outline="#616161")
        d.rectangle([0, 330, W, 400], fill="#BDBDBD")  # pavement
        d.rectangle([0, 400, W, H], fill="#616161")  # road
        for x in range(0, W, 120):
            d.rectangle([x + 20, 492, x + 90, 504], fill="white")
    elif kind == "classroom":
        d.rectangle([0, 0, W, 430], fill="#DCEDC8")  # the wall
        d.rectangle([0, 400, W, 430], fill="#AED581")  # its skirting
        d.rectangle([214, 44, 586, 246], fill="#A1887F")  # the board's wooden frame
        d.rectangle([224, 54, 576, 236], fill="#2E7D32")
        for x0, x1, y in ((250, 420, 100), (250, 520, 150), (250, 380, 200)):  # chalk lines
            d.line([(x0, y), (x1, y)], fill="#E8F5E9", width=4)
        d.rectangle([300, 238, 500, 248], fill="#8D6E63")  # the chalk ledge
        gradient(d, (0, 430, W, H), "#D7B98E", "#B08D5E")
        for x in range(0, W + 200, 80):  # floorboards
            d.line([(x, 430), (x - 120, H)], fill="#A1887F", width=2)
        d.rectangle([40, 440, 760, 462], fill="#8D6E63")  # the teacher's desk
        d.rectangle([60, 462, 84, 590], fill="#6D4C41")
        d.rectangle([716, 462, 740, 590], fill="#6D4C41")
    elif kind == "beach":
        gradient(d, (0, 0, W, 250), "#4FC3F7", "#E1F5FE")
        cloud(d, 300, 60, 0.8)
        cloud(d, 600, 110, 0.6)
        gradient(d, (0, 250, W, 390), "#0288D1", "#4DD0E1")  # the sea
        for k in range(5):  # crests of the waves
            y = 270 + k * 24
            for x in range(-40 + (k % 2) * 40, W, 80):
                d.arc([x, y, x + 60, y + 16], 180, 360, fill="#E0F7FA", width=3)
        d.polygon([(0, 380), (W, 360), (W, 400), (0, 410)], fill="#FFF3E0")  # the surf line
        gradient(d, (0, 400, W, H), "#FFE0B2", "#E6BE8A")
        d.polygon([(0, 380), (W, 360), (W, 405), (0, 415)], fill="#F5DEB3")
        for x, y in ((60, 470), (250, 455), (480, 500), (690, 450), (150, 575), (600, 585)):
            d.ellipse([x, y, x + 6, y + 4], fill="#C8A27A")  # pebbles in the sand
    else:
        raise ContentError(where, f"unknown backdrop {kind!r}")
    return img


def build_scene(name, path, painter):
    rel = os.path.relpath(path)
    src = load_json(path)
    panels = []
    for pn, panel in enumerate(src.get("panels", []), 1):
        where = f"{rel}: panel {pn}"
        panel_ru = russian_name(panel, where)
        img = backdrop(panel.get("backdrop", ""), where).convert("RGBA")
        points, centres = [], []
        sx = SCENE_RECT["imageW"] / SCENE_PIC_W
        sy = SCENE_RECT["imageH"] / SCENE_PIC_H
        for tn, thing in enumerate(panel["things"], 1):
            twhere = f"{where}, {thing.get('name', '?')}"
            for key in ("emoji", "name", "ipa", "ru", "x", "y", "size"):
                if key not in thing:
                    raise ContentError(twhere, f"the key '{key}' is missing")
            x, y, size = thing["x"], thing["y"], thing["size"]
            if not (size / 2 <= x <= SCENE_PIC_W - size / 2 and size / 2 <= y <= SCENE_PIC_H - size / 2):
                raise ContentError(twhere, "the thing does not lie wholly inside the picture")
            e = painter.fitted(thing["emoji"], size, twhere)
            img.alpha_composite(e, (round(x - e.width / 2), round(y - e.height / 2)))
            # the point's circle is centred on the thing's centre, in canvas coordinates
            cx = SCENE_RECT["imageX"] + x * sx
            cy = SCENE_RECT["imageY"] + y * sy
            for other, (ox, oy) in centres:
                if math.hypot(cx - ox, cy - oy) < POINT_SIZE * 1.5:
                    raise ContentError(twhere, f"its point lies too close to the point of '{other}'")
            centres.append((thing["name"], (cx, cy)))
            points.append({
                "id": tn, "name": thing["name"], "transcription": thing["ipa"],
                "pointX": round(cx - POINT_SIZE / 2), "pointY": round(cy - POINT_SIZE / 2), "pointZ": 1,
                "pointH": POINT_SIZE, "pointW": POINT_SIZE, "pointType": 0, "translates": ru(thing["ru"]),
            })
        image = f"/images/explore/{name}/{slug(panel['name'])}.jpg"
        painter.save(img, image, "JPEG")
        panels.append({"id": pn, "name": panel["name"], "name_ru": panel_ru, "image": image,
                       "imageX": SCENE_RECT["imageX"], "imageY": SCENE_RECT["imageY"], "imageZ": 0,
                       "imageH": SCENE_RECT["imageH"], "imageW": SCENE_RECT["imageW"],
                       "bgcolor": panel.get("bgcolor", "#FFFFFF"), "points": points})
    if len(panels) < 1:
        raise ContentError(rel, "a scene needs at least one panel")
    return {"name": src["name"], "name_ru": russian_name(src, rel), "items": panels}


# ---------------------------------------------------------------------------------------------
# Modules


def build_module(name, path, docs, painter, act_pictures):
    rel = os.path.relpath(path)
    src = load_json(path)
    cats = []
    for cn, cat in enumerate(src.get("cats", []), 1):
        acts = []
        for an, act in enumerate(cat.get("activities", []), 1):
            where = f"{rel}: category {cn}, activity {an}"
            act_ru = russian_name(act, where)
            a_type = act.get("aType")
            if a_type not in ACTIVITY_KINDS:
                raise ContentError(where, f"unknown aType {a_type!r}")
            kind = ACTIVITY_KINDS[a_type]
            target = docs[kind].get(act.get("rUrl"))
            if target is None:
                raise ContentError(where, f"there is no {kind} named {act.get('rUrl')!r}")
            bg = act.get("bgColor", "")
            if not COLOUR_RE.match(bg):
                raise ContentError(where, f"bgColor {bg!r} is not a #RRGGBB colour")
            key = (act["emoji"], bg.upper())
            if key not in act_pictures:
                base = slug(act["name"])
                image = f"/images/act/{base}.png"
                k = 2
                while image in painter.written:
                    image = f"/images/act/{base}_{k}.png"
                    k += 1
                painter.activity_picture(act["emoji"], bg, image, where)
                act_pictures[key] = image
            if kind == "dict":
                spelt = spelt_by_picture(target) if a_type == "LetterSelect" else []
                if spelt:
                    raise ContentError(where, f"{act.get('rUrl')}: letter writing would show the answer in place "
                                              f"of the picture of " + ", ".join(repr(w) for w in spelt[:5]))
            if kind == "explore":
                count = sum(len(p["points"]) for p in target["items"])
            else:
                count = len(target["items"])
            out = {"name": act["name"], "name_ru": act_ru, "aType": a_type}
            if act.get("fordev"):
                out["fordev"] = True
            out.update({"img": act_pictures[key], "bgColor": bg.upper(), "rUrl": act["rUrl"], "numAct": count})
            acts.append(out)
        if not 3 <= len(acts) <= 8:
            raise ContentError(f"{rel}: category {cn}", f"has {len(acts)} activities; a category holds 3 to 8")
        cats.append({"name": cat["name"], "name_ru": russian_name(cat, f"{rel}: category {cn}"),
                     "activities": acts})
    return {"name": src["name"], "name_ru": russian_name(src, rel), "description": src.get("description"),
            "version": src.get("version", "1"), "cats": cats}


def transcriptions(docs):
    """(document, English word, transcription) of every word of the tables and the scenes."""
    found = []
    for name, doc in docs["dict"].items():
        found += [(f"dict/{name}.json", i["name"], i["transcription"]) for i in doc["items"]]
    for name, scene in docs["explore"].items():
        found += [(f"explore/{name}.json", p["name"], p["transcription"]) for panel in scene["items"]
                  for p in panel["points"]]
    return found


def check_transcriptions(entries):
    """A word is written one way wherever it stands, whatever its letter case."""
    first = {}
    for where, word, ipa in entries:
        if not ipa:
            continue
        key = word.lower()
        if key in first and first[key][1] != ipa:
            raise ContentError(where, f"'{word}' is /{ipa}/ here and /{first[key][1]}/ in {first[key][0]}")
        first.setdefault(key, (where, ipa))


def auto_play_repeats(module, dicts):
    """(category, repeated English words) for each category whose auto-play would show a word twice.

    The auto-play runs every UNIVERSAL and ListSwipe dictionary of the category, the developer's
    ones too (developer mode may be on); a word counts once whatever its letter case."""
    found = []
    for cat in module["cats"]:
        seen, repeated = set(), {}
        for act in cat["activities"]:
            if act["aType"] in AUTO_PLAY_TYPES:
                for item in dicts[act["rUrl"]]["items"]:
                    word = item["name"].lower()
                    if word in seen:
                        repeated.setdefault(word, item["name"])
                    seen.add(word)
        if repeated:
            found.append((cat["name"], list(repeated.values())))
    return found


# ---------------------------------------------------------------------------------------------


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise ContentError(os.path.relpath(path), str(e))


def sources(src, sub, ext):
    d = os.path.join(src, sub)
    if not os.path.isdir(d):
        return []
    return sorted((f[: -len(ext)], os.path.join(d, f)) for f in os.listdir(d) if f.endswith(ext))


def write_doc(out, rel, obj, written):
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(dump_json(obj))
    written.append(rel)


def picture_refs(docs, modules):
    """(document, content path) of every picture a document names; /fake paths name none."""
    refs = []
    for kind, group in docs.items():
        for name, doc in group.items():
            where = f"{kind}/{name}.json"
            if doc.get("img"):
                refs.append((where, doc["img"]))
            for item in doc["items"]:
                if item.get("image") and not item["image"].startswith("/fake"):
                    refs.append((where, item["image"]))
    for name, module in modules.items():
        for cat in module["cats"]:
            for act in cat["activities"]:
                refs.append((f"module/{name}.json", act["img"]))
    return refs


def check_pictures(out, refs, written):
    """Every named picture was written, and every written one decodes in full."""
    for where, path in refs:
        if path not in written:
            raise ContentError(where, f"the picture {path} was never drawn")
    for path in sorted(written):
        full = os.path.join(out, path.lstrip("/"))
        try:
            with Image.open(full) as img:
                img.verify()
            with Image.open(full) as img:  # verify() leaves the image unusable: decode it afresh
                img.load()
                if img.width < 1 or img.height < 1:
                    raise ValueError("it has no pixels")
        except (OSError, ValueError, SyntaxError) as e:
            raise ContentError(path.lstrip("/"), f"the picture does not decode: {e}")


def pictured_share(words):
    """The share of words that show a picture or a colour rather than a text."""
    pictured = sum(1 for w in words if "bg" in w or not w.get("image", "/fake").startswith("/fake"))
    return pictured, len(words)


def pack(out, archive):
    """Every file of the layout, sorted, with one fixed time stamp: the same tree, the same bytes."""
    files = []
    for root, _, names in os.walk(out):
        for n in names:
            full = os.path.join(root, n)
            rel = os.path.relpath(full, out).replace(os.sep, "/")
            if rel != "all.zip":
                files.append(rel)
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for rel in sorted(files):
            info = zipfile.ZipInfo(rel, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(os.path.join(out, rel), "rb") as f:
                z.writestr(info, f.read())
    with open(archive, "wb") as f:
        f.write(buf.getvalue())
    return len(buf.getvalue())


def build(args):
    src, out = args.src, args.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    painter = Painter(out)
    warnings, written = [], []
    docs = {"dict": {}, "inline": {}, "explore": {}}

    every_word, countable = [], []
    for name, path in sources(src, "dicts", ".tsv"):
        if name in (ALL_DICT, CHAIN_DICT):
            raise ContentError(os.path.relpath(path), "this name is kept for a dictionary the build makes")
        doc, cn = build_dict(name, path, painter, warnings)
        docs["dict"][name] = doc
        every_word += doc["items"]
        countable += cn
    if not docs["dict"]:
        raise ContentError(os.path.join(src, "dicts"), "there is no word table")
    docs["dict"][ALL_DICT] = dict_doc("All words", "Все слова", 10, merged(every_word))
    chain = merged(countable)
    docs["dict"][CHAIN_DICT] = dict_doc("Word chain", "Цепочка слов", 10, chain)
    check_chain(docs["dict"][CHAIN_DICT], os.path.join(src, "dicts"))

    also_fits = read_also_fits(os.path.join(src, "inline", ALSO_FITS))
    for name, path in sources(src, "inline", ".json"):
        docs["inline"][name] = build_inline(name, path, also_fits)
    for name, path in sources(src, "scenes", ".json"):
        docs["explore"][name] = build_scene(name, path, painter)
    check_transcriptions(transcriptions(docs))

    act_pictures, modules = {}, {}
    for name, path in sources(src, "modules", ".json"):
        modules[name] = build_module(name, path, docs, painter, act_pictures)
        for cat, words in auto_play_repeats(modules[name], docs["dict"]):
            shown = ", ".join(words[:5]) + (", ..." if len(words) > 5 else "")
            plural = "s" if len(words) != 1 else ""
            warnings.append(f"{name} / {cat}: auto-play repeats {len(words)} word{plural} ({shown})")
    used = {a["aType"] for m in modules.values() for c in m["cats"] for a in c["activities"]}
    missing = sorted(set(ACTIVITY_KINDS) - used)
    if missing:
        raise ContentError(os.path.join(src, "modules"), f"no activity of the kinds {missing}")

    check_pictures(out, picture_refs(docs, modules), painter.written)
    for kind, group in docs.items():
        for name, doc in sorted(group.items()):
            write_doc(out, f"{kind}/{name}.json", doc, written)
    for name, doc in sorted(modules.items()):
        write_doc(out, f"module/{name}.json", doc, written)

    notes = load_json(os.path.join(src, "info.json"))
    archive = os.path.join(out, "all.zip")
    size_mb = 0
    for _ in range(5):  # the index names the archive's size and lies inside it: settle the figure
        info = {"Name": notes.get("Name", "Wordlane content"), "Notes": notes.get("Notes"),
                "Notes_ru": notes.get("Notes_ru"), "Version": args.version,
                "winversionNumber": args.build_number, "DownloadSizeMB": size_mb,
                "DownloadLinks": [args.base_url.rstrip("/") + "/all.zip"]}
        write_doc(out, "info/info.json", info, [])
        new_mb = max(1, math.ceil(pack(out, archive) / (1024 * 1024)))
        if new_mb == size_mb:
            break
        size_mb = new_mb
    written.append("info/info.json")

    points = sum(len(p["points"]) for s in docs["explore"].values() for p in s["items"])
    print(f"content: {len(docs['dict'][ALL_DICT]['items'])} words, {len(docs['dict'])} dictionaries, "
          f"{sum(len(s['items']) for s in docs['inline'].values())} inline items in {len(docs['inline'])} sets, "
          f"{len(docs['explore'])} scenes, {points} points, {len(painter.written)} pictures, "
          f"{len(modules)} modules, all.zip {os.path.getsize(archive)} bytes")
    pictured, total = pictured_share(docs["dict"][ALL_DICT]["items"])
    print(f"content: {pictured} of {total} words pictured ({100 * pictured / total:.1f} %), "
          f"{len(chain)} chain words")
    for w in warnings:
        print(f"content: warning: {w}")


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--out", required=True)
    p.add_argument("--base-url", required=True)
    p.add_argument("--build-number", required=True, type=int)
    p.add_argument("--version", required=True, type=int)
    p.add_argument("--src", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    p.add_argument("--kinds", required=True, help="the activity kinds, as validate_content --kinds lists them")
    args = p.parse_args()
    try:
        with open(args.kinds, encoding="utf-8") as f:
            load_kinds(f.read())
        build(args)
    except ContentError as e:
        print(f"content: error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
