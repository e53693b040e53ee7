#!/usr/bin/env python3
"""Draws the swatches of the revisions dialog's page-colour pop-up into
resources/Images: "RevPage<Name>.png", a 16-pixel square of the page colour
inside a one-pixel grey frame, one for each of the nine revision page
colours (their 16-bit components' high bytes).
"""
import os
import struct
import sys
import zlib

COLOURS = [
    ("Blue", (0xC6, 0xED, 0xFE)),
    ("Pink", (253, 204, 212)),
    ("Yellow", (253, 255, 171)),
    ("Green", (0xD1, 0xFE, 0xD0)),
    ("Goldenrod", (0xFA, 0xCD, 0x39)),
    ("Buff", (0xFC, 0xED, 0x9D)),
    ("Salmon", (0xF8, 0xAE, 0x8E)),
    ("Cherry", (0xFB, 0xA4, 0xB4)),
    ("Tan", (253, 241, 199)),
]
SIZE = 16
FRAME = (0x88, 0x88, 0x88)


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
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Images")
    for name, colour in COLOURS:
        pixels = []
        for y in range(SIZE):
            for x in range(SIZE):
                edge = x in (0, SIZE - 1) or y in (0, SIZE - 1)
                pixels.append(FRAME if edge else colour)
        write_png(os.path.join(folder, "RevPage" + name + ".png"), pixels)


if __name__ == "__main__":
    main()
