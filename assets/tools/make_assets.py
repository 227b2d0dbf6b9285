#!/usr/bin/python3
"""Draws the pictures that ship with the application into assets/images/.

Every picture is made here: emoji from the Noto Color Emoji font placed on rounded colour tiles,
the two flags drawn from their geometry, the logo drawn from shapes and a letter. Run it again after
changing a picture; the output is deterministic, so unchanged pictures stay byte-identical.

    /usr/bin/python3 assets/tools/make_assets.py
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SIZE = 256  # drawn large, shown at 80-200 px
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")


def emoji_image(char):
    """The emoji as an RGBA bitmap at the font's native size (109 px strike)."""
    font = ImageFont.truetype(EMOJI_FONT, 109)
    box = font.getbbox(char)
    img = Image.new("RGBA", (box[2] + 8, box[3] + 8), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((4, 4), char, font=font, embedded_color=True)
    return img.crop(img.getbbox())


def fit(img, size):
    w, h = img.size
    k = size / max(w, h)
    return img.resize((max(1, round(w * k)), max(1, round(h * k))), Image.LANCZOS)


def vertical_gradient(size, top, bottom):
    w, h = size
    grad = Image.new("RGBA", size)
    d = ImageDraw.Draw(grad)
    for y in range(h):
        t = y / max(1, h - 1)
        c = tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        d.line([(0, y), (w, y)], fill=c)
    return grad


def rounded_mask(size, radius):
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius=radius, fill=255)
    return mask


def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def tile(emoji, top, bottom, emoji_size=150, grey=False, extra=None, full_bleed=False):
    """A rounded tile with a soft gradient and a drop-shadowed emoji in the middle.

    full_bleed fills the whole square (for JPEG, which has no transparency for the corners)."""
    canvas = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    margin = 0 if full_bleed else 8
    inner = (SIZE - 2 * margin, SIZE - 2 * margin)
    shadow = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).rounded_rectangle(
        [margin, margin + 6, SIZE - margin, SIZE - margin + 4], radius=48, fill=(40, 20, 60, 90))
    canvas.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(5)))
    grad = vertical_gradient(inner, hex_rgb(top), hex_rgb(bottom))
    canvas.paste(grad, (margin, margin), rounded_mask(inner, 0 if full_bleed else 44))
    # a light sheen on the upper half keeps the tiles from looking flat
    sheen = Image.new("RGBA", inner, (0, 0, 0, 0))
    ImageDraw.Draw(sheen).ellipse([-inner[0] * 0.3, -inner[1] * 0.9, inner[0] * 1.3, inner[1] * 0.45],
                                  fill=(255, 255, 255, 40))
    masked = Image.new("RGBA", inner, (0, 0, 0, 0))
    masked.paste(sheen, (0, 0), rounded_mask(inner, 0 if full_bleed else 44))
    canvas.alpha_composite(masked, (margin, margin))
    glyphs = emoji if isinstance(emoji, list) else [emoji]
    if len(glyphs) == 1:
        spots = [((SIZE) / 2, (SIZE) / 2, emoji_size)]
    else:  # two glyphs side by side, slightly overlapping
        s = round(emoji_size * 0.7)
        spots = [(SIZE * 0.36, SIZE * 0.42, s), (SIZE * 0.64, SIZE * 0.60, s)]
    for g, (cx, cy, s) in zip(glyphs, spots):
        e = fit(emoji_image(g), s)
        if grey:
            alpha = e.getchannel("A")
            e = e.convert("L").convert("RGBA")
            e.putalpha(alpha)
        drop = Image.new("RGBA", e.size, (30, 20, 40, 0))
        drop.putalpha(e.getchannel("A").point(lambda a: a * 0.35))
        x, y = round(cx - e.width / 2), round(cy - e.height / 2)
        canvas.alpha_composite(drop.filter(ImageFilter.GaussianBlur(3)), (x + 3, y + 5))
        canvas.alpha_composite(e, (x, y))
    if extra:
        extra(canvas)
    return canvas


def flag_usa(w=300, h=158):
    img = Image.new("RGB", (w, h), "white")
    d = ImageDraw.Draw(img)
    stripe = h / 13
    for i in range(0, 13, 2):
        d.rectangle([0, round(i * stripe), w, round((i + 1) * stripe) - 1], fill=(178, 34, 52))
    cw, ch = round(w * 0.4), round(7 * stripe)
    d.rectangle([0, 0, cw - 1, ch - 1], fill=(60, 59, 110))
    # 50 stars: 9 rows alternating 6 and 5
    r = stripe * 0.32
    for row in range(9):
        n = 6 if row % 2 == 0 else 5
        for col in range(n):
            cx = cw / 12 * (2 * col + 1 + (0 if n == 6 else 1))
            cy = ch / 10 * (row + 1)
            star(d, cx, cy, r, "white")
    return img


def star(d, cx, cy, r, fill):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.4
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.polygon(pts, fill=fill)


def flag_russia(w=300, h=200):
    img = Image.new("RGB", (w, h), "white")
    d = ImageDraw.Draw(img)
    d.rectangle([0, round(h / 3), w, round(2 * h / 3) - 1], fill=(0, 57, 166))
    d.rectangle([0, round(2 * h / 3), w, h], fill=(213, 43, 30))
    return img


def flag_icon(flag):
    """A flag on a rounded card with a thin border, square canvas."""
    canvas = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    fw = SIZE - 24
    fh = round(fw * flag.height / flag.width)
    flag = flag.resize((fw, fh), Image.LANCZOS).convert("RGBA")
    top = (SIZE - fh) // 2
    shadow = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).rounded_rectangle([12, top + 5, 12 + fw, top + fh + 5], radius=18,
                                             fill=(0, 0, 0, 80))
    canvas.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(5)))
    canvas.paste(flag, (12, top), rounded_mask((fw, fh), 18))
    ImageDraw.Draw(canvas).rounded_rectangle([12, top, 12 + fw - 1, top + fh - 1], radius=18,
                                             outline=(0, 0, 0, 60), width=2)
    return canvas


def logo():
    """The application's mark: a purple disc with a winding lane and a bold W on it."""
    n = 512
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    disc = vertical_gradient((n - 32, n - 32), (142, 68, 173), (74, 20, 140))
    shadow = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).ellipse([16, 28, n - 16, n - 4], fill=(30, 0, 60, 110))
    img.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(8)))
    mask = Image.new("L", (n - 32, n - 32), 0)
    ImageDraw.Draw(mask).ellipse([0, 0, n - 33, n - 33], fill=255)
    img.paste(disc, (16, 16), mask)
    d = ImageDraw.Draw(img)
    # the lane: a golden road winding up from the bottom
    lane = [(n * 0.30, n * 0.95), (n * 0.42, n * 0.80), (n * 0.62, n * 0.74), (n * 0.70, n * 0.66)]
    d.line(lane, fill=(255, 193, 7), width=34, joint="curve")
    d.line(lane, fill=(255, 236, 179), width=6, joint="curve")
    font = ImageFont.truetype(BOLD_FONT, 250)
    d.text((n / 2, n * 0.42), "W", font=font, fill=(255, 255, 255), anchor="mm",
           stroke_width=6, stroke_fill=(74, 20, 140))
    d.ellipse([16, 16, n - 17, n - 17], outline=(255, 255, 255, 200), width=10)
    return img


def save_png(img, rel):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def save_jpg(img, rel, backdrop=(255, 255, 255)):
    flat = Image.new("RGB", img.size, backdrop)
    flat.paste(img, (0, 0), img)
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    flat.save(path, quality=90, optimize=True)


def no_image_mark(canvas):
    d = ImageDraw.Draw(canvas)
    d.line([(60, 60), (SIZE - 60, SIZE - 60)], fill=(120, 120, 120, 220), width=14)


def main():
    save_png(logo(), "logo/wl_logo.png")

    save_png(tile(["📚", "🃏"], "#B39DDB", "#7E57C2"), "level/all_dict.png")
    save_jpg(tile(["🔢", "📐"], "#81D4FA", "#0288D1", full_bleed=True), "level/level_maths.jpg")
    save_jpg(tile("🏆", "#FFCC80", "#F57C00", full_bleed=True), "level/level_top.jpg")

    save_png(tile("⚙️", "#CFD8DC", "#78909C"), "common/com_settings.png")
    save_png(tile("ℹ️", "#90CAF9", "#1E88E5"), "common/com_info.png")
    save_png(tile("🚧", "#FFE082", "#FFA000"), "common/com_coming_soon.png")
    save_png(tile("🌐", "#80DEEA", "#00838F"), "common/com_online.png")
    save_png(tile("📥", "#A5D6A7", "#388E3C"), "common/com_download.png")
    save_png(tile("👻", "#EEEEEE", "#BDBDBD", grey=True), "common/com_sad_ghost_g.png")
    save_png(tile("🖼️", "#F5F5F5", "#E0E0E0", grey=True, extra=no_image_mark), "common/no_image.png")

    save_png(flag_icon(flag_usa()), "lang/lang_usa.png")
    save_png(flag_icon(flag_russia()), "lang/lang_russia.png")

    save_png(tile("🃏", "#CE93D8", "#8E24AA"), "activitytype/activity_flashcard.png")
    save_png(tile("🚗", "#90CAF9", "#1565C0"), "activitytype/activity_carmode.png")
    save_png(tile("🖼️", "#FFAB91", "#E64A19"), "activitytype/activity_cards.png")
    save_png(tile(["✅", "❌"], "#C5E1A5", "#689F38"), "activitytype/activity_tf.png")
    save_png(tile("🧩", "#80CBC4", "#00796B"), "activitytype/activity_match.png")
    save_png(tile("⌨️", "#FFF59D", "#FBC02D"), "activitytype/activity_typing.png")
    save_png(tile("🎤", "#F48FB1", "#C2185B"), "activitytype/activity_voice.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
