#!/usr/bin/env python3
"""Draws the background of the scan-to-pay card, 256x320 (no outside
artwork): white, a light blue band under the period line, a thin frame and a
light strip for the investor's line at the foot.
Run from this folder: python3 make_qrcard.py
"""
import struct
import zlib

W, H = 256, 320


def png(path, w, h, pixels):
    raw = b"".join(b"\0" + bytes(c for px in pixels[y * w:(y + 1) * w] for c in px) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def colour(x, y):
    if x == 0 or y == 0 or x == W - 1 or y == H - 1:
        return (0xD9, 0xE3, 0xF5)
    if y < 32:
        return (0xEA, 0xF2, 0xFE)
    if y >= 288:
        return (0xF5, 0xF8, 0xFD)
    return (0xFF, 0xFF, 0xFF)


png("QRCodeCardBG.png", W, H, [colour(x, y) for y in range(H) for x in range(W)])
