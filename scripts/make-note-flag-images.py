#!/usr/bin/env python3
"""Draws the script-note flag pictures into resources/Images.

One flag per note colour (none, red, blue, green, orange, purple, yellow,
grey), 16 pixels square: a dark pole on the left and a cloth that waves
gently to the right. The rollover picture of each colour is the same flag
lit up: a lighter cloth and a soft halo behind it.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 16

COLOURS = [
    ("None", (255, 255, 255)),
    ("Red", (214, 48, 49)),
    ("Blue", (41, 98, 214)),
    ("Green", (46, 160, 67)),
    ("Orange", (240, 140, 30)),
    ("Purple", (142, 68, 173)),
    ("Yellow", (241, 196, 15)),
    ("Grey", (128, 128, 128)),
]

POLE = (60, 60, 60)
OUTLINE = (70, 70, 70)


def write_png(path, pixels):
    raw = bytearray()
    for y in range(SIZE):
        raw.append(0)
        for x in range(SIZE):
            raw.extend(pixels[y * SIZE + x])

    def chunk(kind, data):
        block = kind + data
        return struct.pack(">I", len(data)) + block + struct.pack(">I", zlib.crc32(block) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def cloth_bounds(x):
    """Top and bottom of the cloth in column x (it waves a little)."""
    wave = 0.8 * math.sin((x - 4) * math.pi / 5.0)
    return 2.0 + wave, 9.0 + wave


def lighten(colour, amount):
    return tuple(int(c + (255 - c) * amount) for c in colour)


def draw(colour, rollover):
    cloth = lighten(colour, 0.35) if rollover else colour
    pixels = [(0, 0, 0, 0)] * (SIZE * SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            value = None
            if 2 <= x <= 3 and 1 <= y <= 14:
                value = POLE + (255,)
            elif 4 <= x <= 13:
                top, bottom = cloth_bounds(px)
                if top <= py <= bottom:
                    edge = min(py - top, bottom - py, px - 4, 14 - px)
                    value = (OUTLINE if edge < 1.0 else cloth) + (255,)
            if value is None and rollover:
                # A soft halo around the cloth.
                top, bottom = cloth_bounds(min(max(px, 4.5), 13.5))
                dy = max(top - py, py - bottom, 0.0)
                dx = max(4 - px, px - 14, 0.0)
                distance = math.hypot(dx, dy)
                if 0 < distance < 2.0 and x >= 4:
                    alpha = int(110 * (1.0 - distance / 2.0))
                    # A white flag would hide a white halo.
                    halo = (170, 170, 170) if colour == (255, 255, 255) else lighten(colour, 0.5)
                    value = halo + (alpha,)
            if value is not None:
                pixels[y * SIZE + x] = value
    return pixels


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "Images")
    os.makedirs(folder, exist_ok=True)
    for name, colour in COLOURS:
        write_png(os.path.join(folder, "ScriptNote_flags_%s.png" % name), draw(colour, False))
        write_png(os.path.join(folder, "ScriptNote_flags_%s_Rollover.png" % name), draw(colour, True))


if __name__ == "__main__":
    main()
