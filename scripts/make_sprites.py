#!/usr/bin/env python3
"""Draws the game's small UI pictures (the tutorial hand) into content/Resources/Sprites as PNG files.

Shapes are signed distance fields, so the edges come out smooth at any size. Run it again after changing a
shape; the PNGs are committed so that a build needs no image tools.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "Resources", "Sprites")


def capsule(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) - r


def rounded_box(px, py, cx, cy, hw, hh, r):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def hand(width=128, height=176):
    """A hand pointing up with its index finger; the fingertip touches the top edge, a little left of centre.

    Parts are painted back to front, each with its own outline, so the curled fingers read as separate.
    """
    outline = 5.0
    fill = (255, 255, 255)
    ink = (58, 42, 30)
    shadow = (210, 196, 182)
    parts = [
        lambda x, y: rounded_box(x, y, 68, 134, 32, 32, 18),  # palm
        lambda x, y: capsule(x, y, 70, 134, 98, 134, 11),  # curled fingers, lowest first
        lambda x, y: capsule(x, y, 70, 113, 100, 113, 11),
        lambda x, y: capsule(x, y, 70, 92, 98, 92, 11),
        lambda x, y: capsule(x, y, 56, 18, 56, 118, 14),  # index finger
        lambda x, y: capsule(x, y, 46, 150, 26, 118, 12),  # thumb
    ]

    rows = []
    for j in range(height):
        row = []
        for i in range(width):
            x, y = i + 0.5, j + 0.5
            colour, alpha = [0.0, 0.0, 0.0], 0.0
            for part in parts:
                d = part(x, y)
                coverage = max(0.0, min(1.0, outline * 0.5 - d + 0.5)) if d > 0 else 1.0
                if coverage <= 0:
                    continue
                inner = max(0.0, min(1.0, -d - outline * 0.5 + 0.5))
                # A soft shade towards the lower right gives the flat picture some volume.
                shade = max(0.0, min(1.0, (x - 56) / 70 + (y - 110) / 90)) * 0.7 * inner
                part_colour = [ink[k] + (fill[k] + (shadow[k] - fill[k]) * shade - ink[k]) * inner for k in range(3)]
                colour = [colour[k] + (part_colour[k] - colour[k]) * coverage for k in range(3)]
                alpha = alpha + (1 - alpha) * coverage
            row += [int(round(c)) for c in colour] + [int(round(255 * alpha))]
        rows.append(row)
    return width, height, rows


def rounded_panel(width, height, radius, border, fill, edge, bevel=0.0):
    """A rounded rectangle with a border; bevel darkens the lower part so a tinted button looks raised.

    Buttons are drawn in white and grey so that an image's colour tints them; cards carry their own colours.
    """
    rows = []
    for j in range(height):
        row = []
        for i in range(width):
            x, y = i + 0.5, j + 0.5
            d = rounded_box(x, y, width / 2, height / 2, width / 2 - 1, height / 2 - 1, radius)
            alpha = max(0.0, min(1.0, 0.5 - d))
            inner = max(0.0, min(1.0, -d - border + 0.5))
            lower = max(0.0, min(1.0, (y - height * (1 - bevel)) / 2.0)) if bevel > 0 else 0.0
            body = [fill[k] + (edge[k] - fill[k]) * lower for k in range(3)]
            colour = [edge[k] + (body[k] - edge[k]) * inner for k in range(3)]
            row += [int(round(c)) for c in colour] + [int(round(255 * alpha))]
        rows.append(row)
    return width, height, rows


def coin(size=96):
    """A coin in white and greys, for an image to tint: a rim, a face and a raised mark."""
    rows = []
    c = size / 2
    for j in range(size):
        row = []
        for i in range(size):
            x, y = i + 0.5, j + 0.5
            r = math.hypot(x - c, y - c)
            alpha = max(0.0, min(1.0, c - 1 - r + 0.5))
            rim = max(0.0, min(1.0, r - (c - 9) + 0.5))
            mark = max(0.0, min(1.0, 0.5 - rounded_box(x, y, c, c, 7, 20, 7)))
            shade = 255 - 40 * rim - 55 * mark * (1 - rim)
            row += [int(shade)] * 3 + [int(round(255 * alpha))]
        rows.append(row)
    return size, size, rows


SPRITES = {
    "Hand": hand,
    # Buttons: white, a grey lower edge; images tint them.
    "Button": lambda: rounded_panel(220, 150, 34, 0, (255, 255, 255), (190, 190, 190), bevel=0.12),
    "WideButton": lambda: rounded_panel(420, 170, 40, 0, (255, 255, 255), (190, 190, 190), bevel=0.12),
    # The end-of-level card, in its own colours.
    "Card": lambda: rounded_panel(460, 380, 40, 6, (255, 247, 234), (214, 184, 140)),
    "Coin": coin,
}


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, draw in SPRITES.items():
        w, h, rows = draw()
        write_png(os.path.join(OUT, name + ".png"), w, h, rows)
