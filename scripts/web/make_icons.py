#!/usr/bin/env python3
"""Draws the game's icons (a gold keyhole on a dark round plate) as PNG files: make_icons.py OUT_DIR."""
import math
import struct
import sys
import zlib
from pathlib import Path


def png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x / size, y / size))
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(data)


def icon(u, v):
    background = (16, 20, 24, 255)
    plate, gold = (38, 46, 56, 255), (216, 162, 58, 255)
    dx, dy = u - 0.5, v - 0.5
    if math.hypot(dx, dy) > 0.42:
        return background
    # The keyhole: a round head over a tapering foot.
    head = math.hypot(dx, v - 0.42) < 0.12
    foot = 0.42 <= v <= 0.72 and abs(dx) < 0.05 + (v - 0.42) * 0.18
    return gold if head or foot else plate


if __name__ == "__main__":
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        png(out / f"icon-{size}.png", size, icon)
