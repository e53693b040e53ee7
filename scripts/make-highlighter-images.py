#!/usr/bin/env python3
"""Draws the highlighter button's pictures into resources/Images.

"hilighter" is the marker's outline and cap over transparency, so the colour
the button is tinted with shows through its body; "hilighterMask" is the
marker's silhouette, which cuts the tinted square to the marker's shape. Each
comes at 50 pixels square and, with "@2x", at 100.
"""
import math
import os
import struct
import sys
import zlib


def write_png(path, size, pixels):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw.extend(pixels[y * size + x])
    def chunk(kind, data):
        block = kind + data
        return struct.pack(">I", len(data)) + block + struct.pack(">I", zlib.crc32(block) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def marker_parts(size, x, y):
    """Where the pixel centre lies: 'outline', 'cap', 'body', 'tip' or None."""
    s = size / 50.0
    cx, cy = 25 * s, 25 * s
    # Along the marker (from the tip at the lower left) and across it.
    dx, dy = x + 0.5 - cx, y + 0.5 - cy
    u = (dx - dy) / math.sqrt(2)
    v = (dx + dy) / math.sqrt(2)
    half = 7 * s
    edge = 1.6 * s
    if -13 * s <= u <= 19 * s and abs(v) <= half:
        inner = min(u + 13 * s, 19 * s - u, half - abs(v))
        if inner < edge:
            return "outline"
        return "cap" if u > 9 * s else "body"
    # The chisel tip narrows towards the lower left.
    if -21 * s <= u < -13 * s:
        width = half * (u + 21 * s) / (8 * s)
        width = max(width, 2.5 * s)
        if abs(v) <= width:
            return "outline" if width - abs(v) < edge or u < -21 * s + edge else "tip"
    return None


def draw(size):
    picture, mask = [], []
    for y in range(size):
        for x in range(size):
            part = marker_parts(size, x, y)
            if part is None:
                picture.append((0, 0, 0, 0))
                mask.append((0, 0, 0, 0))
                continue
            mask.append((0, 0, 0, 255))
            if part == "outline":
                picture.append((40, 40, 40, 255))
            elif part == "cap":
                picture.append((90, 90, 90, 255))
            elif part == "tip":
                picture.append((0, 0, 0, 70))
            else:
                picture.append((0, 0, 0, 0))
    return picture, mask


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "resources", "Images")
    os.makedirs(folder, exist_ok=True)
    for size, suffix in ((50, ""), (100, "@2x")):
        picture, mask = draw(size)
        write_png(os.path.join(folder, "hilighter%s.png" % suffix), size, picture)
        write_png(os.path.join(folder, "hilighterMask%s.png" % suffix), size, mask)


if __name__ == "__main__":
    main()
