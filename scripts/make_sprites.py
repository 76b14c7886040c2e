#!/usr/bin/env python3
"""Draws the game's small UI pictures (the tutorial hand, buttons, the vibration switch) into content/Resources/Sprites as PNG files.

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


def haptic_switch(on, width=220, height=150):
    """The vibration switch: a button (white and grey, for an image to tint) with a phone in its upper part,
    shaking (waves at its sides) when on, faded and struck through when off."""
    ink = 60 if on else 150
    cx, cy = width / 2, height * 0.38

    def icon(x, y):
        phone = abs(rounded_box(x, y, cx, cy, 17, 27, 7)) - 3.5
        shapes = [phone]
        if on:
            for side in (-1, 1):
                for radius in (30, 42):
                    ring = abs(math.hypot(x - cx, y - cy) - radius) - 3.0
                    # Only the arcs beside the phone, not above or below it.
                    beside = (x - cx) * side > 0 and abs(y - cy) < 0.55 * abs(x - cx)
                    if beside:
                        shapes.append(ring)
        else:
            shapes.append(capsule(x, y, cx - 30, cy - 30, cx + 30, cy + 30, 4.5))
        return min(shapes)

    w, h, rows = rounded_panel(width, height, 34, 0, (255, 255, 255), (190, 190, 190), bevel=0.12)
    for j in range(height):
        for i in range(width):
            cover = max(0.0, min(1.0, 0.5 - icon(i + 0.5, j + 0.5)))
            if cover <= 0:
                continue
            for k in range(3):
                p = 4 * i + k
                rows[j][p] = int(round(rows[j][p] + (ink - rows[j][p]) * cover))
    return w, h, rows


def mix(a, b, t):
    return [a[k] + (b[k] - a[k]) * t for k in range(3)]


def skin_picture(top, bottom, motif, width=180, height=320):
    """A background skin: a vertical gradient with the skin's motif painted over it, opaque."""
    rows = []
    for j in range(height):
        row = []
        for i in range(width):
            x, y = i + 0.5, j + 0.5
            colour = mix(top, bottom, y / height)
            for shape, tint in motif:
                coverage = max(0.0, min(1.0, 0.5 - shape(x, y)))
                if coverage > 0:
                    colour = mix(colour, tint[:3], coverage * tint[3])
            row += [int(round(c)) for c in colour] + [255]
        rows.append(row)
    return width, height, rows


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def hill(base, amplitude, wavelength, phase):
    """Everything below a gentle wave: a signed distance that is close enough for soft edges."""
    return lambda x, y: base - amplitude * math.sin(x / wavelength + phase) - y


def band(y0, y1):
    return lambda x, y: max(y0 - y, y - y1)


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width


def wave(base, amplitude, wavelength, phase, thickness):
    """A wavy ribbon across the picture."""
    return lambda x, y: abs(y - base - amplitude * math.sin(x / wavelength + phase)) - thickness


def petal(cx, cy, rx, ry):
    """An upright ellipse; the scaled distance is close enough for soft edges at this size."""
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)


SKINS = {
    # A night sky: a moon and a scatter of stars.
    "SkinDusk": lambda: skin_picture(
        (38, 44, 92), (122, 86, 140),
        [(disc(130, 62, 22), (250, 240, 210, 1.0))]
        + [(disc(x, y, 2.2), (255, 255, 255, 0.9)) for x, y in
           [(24, 30), (60, 80), (92, 24), (40, 140), (150, 130), (110, 170), (20, 210), (160, 230), (70, 250)]]),
    # Rolling hills under a morning sky.
    "SkinMeadow": lambda: skin_picture(
        (170, 214, 236), (236, 244, 220),
        [(hill(220, 14, 30, 0.0), (120, 180, 96, 1.0)), (hill(260, 18, 24, 2.0), (82, 146, 74, 1.0))]),
    # A low sun through warm bands of haze.
    "SkinEmber": lambda: skin_picture(
        (250, 178, 96), (196, 72, 60),
        [(disc(90, 210, 46), (255, 226, 140, 0.95))]
        + [(band(y, y + 6), (255, 236, 200, 0.35)) for y in (150, 176, 250, 280)]),
    # Ripples spreading on still water.
    "SkinLagoon": lambda: skin_picture(
        (150, 214, 214), (40, 132, 160),
        [(ring(x, y, r, 2.0), (240, 252, 252, 0.45)) for x, y, r in
         [(50, 90, 18), (50, 90, 34), (130, 170, 14), (130, 170, 28), (130, 170, 42), (70, 250, 20), (70, 250, 36)]]
        + [(disc(150, 60, 10), (120, 190, 120, 0.9)), (disc(30, 200, 8), (120, 190, 120, 0.9))]),
    # Blossom petals drifting down a pink sky.
    "SkinBlossom": lambda: skin_picture(
        (252, 228, 236), (226, 160, 190),
        [(petal(x, y, 7, 10), (255, 250, 252, 0.9)) for x, y in
         [(30, 40), (120, 30), (80, 100), (150, 120), (40, 170), (110, 200), (160, 250), (60, 270), (20, 300)]]
        + [(petal(x, y, 5, 7), (236, 120, 160, 0.8)) for x, y in [(60, 60), (140, 80), (90, 160), (30, 240), (130, 290)]]),
    # Sand dunes under a warm sky and a pale sun.
    "SkinDunes": lambda: skin_picture(
        (252, 220, 168), (232, 170, 110),
        [(disc(124, 80, 26), (255, 244, 214, 0.95)),
         (hill(210, 20, 34, 1.0), (226, 170, 104, 1.0)), (hill(262, 16, 26, 3.0), (196, 128, 72, 1.0))]),
    # Ribbons of northern light over a night sky.
    "SkinAurora": lambda: skin_picture(
        (22, 36, 66), (36, 86, 96),
        [(wave(110, 18, 26, 0.0, 8), (110, 230, 170, 0.55)), (wave(150, 14, 22, 1.7, 6), (120, 200, 240, 0.45)),
         (wave(190, 20, 30, 3.1, 5), (160, 240, 190, 0.35))]
        + [(disc(x, y, 1.8), (255, 255, 255, 0.85)) for x, y in [(20, 30), (70, 20), (140, 40), (170, 80), (40, 250), (150, 280), (90, 300)]]),
    # Soft drifting snow on a pale sky.
    "SkinFrost": lambda: skin_picture(
        (222, 238, 248), (176, 206, 230),
        [(disc(x, y, r), (255, 255, 255, 0.85)) for x, y, r in
         [(30, 40, 7), (120, 70, 10), (70, 130, 6), (150, 170, 8), (40, 220, 9), (110, 260, 7), (160, 300, 6)]]),
}


def skin_icon(size=128):
    """The progress icon of a skin in white, for an image to tint: a framed picture of a hill and a sun."""
    rows = []
    c = size / 2
    for j in range(size):
        row = []
        for i in range(size):
            x, y = i + 0.5, j + 0.5
            frame = rounded_box(x, y, c, c, c - 2, c - 2, 22)
            alpha = max(0.0, min(1.0, 0.5 - frame))
            inner = max(0.0, min(1.0, -frame - 8 + 0.5))
            sun = max(0.0, min(1.0, 0.5 - (math.hypot(x - 84, y - 42) - 13)))
            ground = max(0.0, min(1.0, 0.5 - (92 - 16 * math.sin(x / 18) - y)))
            shade = 255 - 70 * inner * (1 - max(sun, ground))
            row += [int(shade)] * 3 + [int(round(255 * alpha))]
        rows.append(row)
    return size, size, rows


def nail_dots(width=160, height=180):
    """The nails of a board theme's preview in white, for an image to tint: a grid of pins with a shade."""
    rows = []
    centres = [(x, y) for x in (36, 80, 124) for y in (40, 90, 140)]
    for j in range(height):
        row = []
        for i in range(width):
            x, y = i + 0.5, j + 0.5
            d = min(math.hypot(x - cx, y - cy) for cx, cy in centres) - 11
            alpha = max(0.0, min(1.0, 0.5 - d))
            shade = 255 - 50 * max(0.0, min(1.0, (d + 11) / 11))
            row += [int(shade)] * 3 + [int(round(255 * alpha))]
        rows.append(row)
    return width, height, rows


SPRITES = {
    "Hand": hand,
    # Buttons: white, a grey lower edge; images tint them.
    "Button": lambda: rounded_panel(220, 150, 34, 0, (255, 255, 255), (190, 190, 190), bevel=0.12),
    "WideButton": lambda: rounded_panel(420, 170, 40, 0, (255, 255, 255), (190, 190, 190), bevel=0.12),
    # The end-of-level card, in its own colours.
    "Card": lambda: rounded_panel(460, 380, 40, 6, (255, 247, 234), (214, 184, 140)),
    "Coin": coin,
    # The vibration switch's pictures: on, off.
    "HapticOn": lambda: haptic_switch(True),
    "HapticOff": lambda: haptic_switch(False),
    # The background skins' pictures and the icon their progress fills.
    "SkinIcon": skin_icon,
    # The pins drawn over a board theme's colour in the skin gallery.
    "NailDots": nail_dots,
    **SKINS,
}


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, draw in SPRITES.items():
        w, h, rows = draw()
        write_png(os.path.join(OUT, name + ".png"), w, h, rows)
