#!/usr/bin/python3
"""Draws every point of a built explore scene onto its panel pictures, for checking the placement.

    draw_scene_points.py --layout BUILD/content/server --scene farm --out farm_points.png [--zoom 2]

Each panel is drawn as the explore screen places it (picture stretched into imageX/imageY/imageW/
imageH, offset (0, 0)); each point as a red circle of radius pointW / 2 centred in its box, with a
thin ring showing the area a tap selects (radius pointW around the box's top-left corner) and the
point's name. The panels are stacked top to bottom in one PNG.
"""
import argparse
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def draw_panel(layout, panel, zoom, font):
    w = max(400, panel["imageX"] + panel["imageW"] + 8)
    h = panel["imageY"] + panel["imageH"] + 8
    canvas = Image.new("RGB", (w * zoom, h * zoom), panel.get("bgcolor") or "#FFFFFF")
    if panel.get("image"):
        pic = Image.open(os.path.join(layout, panel["image"].lstrip("/"))).convert("RGB")
        pic = pic.resize((panel["imageW"] * zoom, panel["imageH"] * zoom), Image.LANCZOS)
        canvas.paste(pic, (panel["imageX"] * zoom, panel["imageY"] * zoom))
    d = ImageDraw.Draw(canvas)
    for p in panel.get("points") or []:
        cx = (p["pointX"] + p["pointW"] / 2) * zoom
        cy = (p["pointY"] + p["pointH"] / 2) * zoom
        r = p["pointW"] / 2 * zoom
        d.ellipse([cx - r, cy - r, cx + r, cy + r], outline="red", width=3)
        d.ellipse([cx - 2, cy - 2, cx + 2, cy + 2], fill="red")
        hx, hy, hr = p["pointX"] * zoom, p["pointY"] * zoom, p["pointW"] * zoom
        d.ellipse([hx - hr, hy - hr, hx + hr, hy + hr], outline=(255, 0, 0, 90), width=1)
        d.text((cx + r + 3, cy - 8), p["name"], font=font, fill="red", stroke_width=2, stroke_fill="white")
    d.text((6, 4), panel["name"], font=font, fill="black", stroke_width=2, stroke_fill="white")
    return canvas


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--layout", required=True)
    ap.add_argument("--scene", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--zoom", type=int, default=2)
    args = ap.parse_args()
    with open(os.path.join(args.layout, "explore", args.scene + ".json"), encoding="utf-8") as f:
        scene = json.load(f)
    font = ImageFont.truetype(LABEL_FONT, 12 * args.zoom)
    panels = [draw_panel(args.layout, p, args.zoom, font) for p in scene.get("items") or []]
    if not panels:
        print(f"{args.scene}: the scene has no panels", file=sys.stderr)
        return 1
    sheet = Image.new("RGB", (max(p.width for p in panels), sum(p.height for p in panels)), "white")
    y = 0
    for p in panels:
        sheet.paste(p, (0, y))
        y += p.height
    sheet.save(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
