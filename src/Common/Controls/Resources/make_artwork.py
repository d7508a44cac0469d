#!/usr/bin/env python3
"""Draws the kit's own small pictures as PNG (no outside artwork):
  SINSELECT1.png, SINSELECT2.png  radio thumbs, unchecked and checked, each
      90x18: five 18x18 frames normal, focused, highlighted, pressed, disabled
  MulSelectStrip1.png, MulSelectStrip2.png  check box thumbs, unchecked and
      checked, each 90x18: five 18x18 frames as the radio thumbs
  MulSelect1.png, MulSelect2.png  the grid's select-all box, 14x14, unchecked
      and checked (written to data/AppModules/ARUKHD/image/Tradition/)
Run from this folder: python3 make_artwork.py
"""
import math
import os
import struct
import zlib

SS = 4  # supersampling per axis


def png(path, w, h, pixels):
    raw = b"".join(b"\0" + bytes(c for px in pixels[y * w:(y + 1) * w] for c in px) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def rgb(hex6):
    return tuple(int(hex6[i:i + 2], 16) for i in (0, 2, 4))


def over(dst, src, a):
    # dst and src are (r, g, b, a) with a in 0..1
    da = dst[3]
    oa = a + da * (1 - a)
    if oa == 0:
        return (0, 0, 0, 0)
    return tuple((src[i] * a + dst[i] * da * (1 - a)) / oa for i in range(3)) + (oa,)


def render(w, h, shapes):
    """shapes: list of (inside(x, y) -> bool, colour); later ones on top."""
    out = []
    for y in range(h):
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    px, py = x + (sx + 0.5) / SS, y + (sy + 0.5) / SS
                    c = (0, 0, 0, 0.0)
                    for inside, colour in shapes:
                        if inside(px, py):
                            c = over(c, colour, 1.0)
                    for i in range(3):
                        acc[i] += c[i] * c[3]
                    acc[3] += c[3]
            a = acc[3] / (SS * SS)
            col = tuple(int(round(acc[i] / acc[3])) if acc[3] else 0 for i in range(3))
            out.append(col + (int(round(a * 255)),))
    return out


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def radio_frame(ox, border, fill, dot):
    cx, cy = ox + 9, 9
    shapes = [(disc(cx, cy, 7.5), rgb(border)), (disc(cx, cy, 6.5), rgb(fill))]
    if dot:
        shapes.append((disc(cx, cy, 3.5), rgb(dot)))
    return shapes


# normal, focused, highlighted, pressed, disabled
LOOKS = [("C8C4C3", "FFFFFF", "4285F4"), ("4285F4", "FFFFFF", "4285F4"), ("4285F4", "EAF4FF", "4285F4"),
         ("3574DB", "D8E8FB", "3574DB"), ("E3E4E8", "F0F2F5", "B8B8B8")]


def radio_strip(checked):
    shapes = []
    for i, (border, fill, dot) in enumerate(LOOKS):
        shapes += radio_frame(i * 18, border, fill, dot if checked else None)
    return render(90, 18, shapes)


def box(checked):
    square = lambda x0, y0, x1, y1: (lambda x, y: x0 <= x < x1 and y0 <= y < y1)
    shapes = [(square(0.5, 0.5, 13.5, 13.5), rgb("A0A0A0" if not checked else "4285F4")),
              (square(1.5, 1.5, 12.5, 12.5), rgb("FFFFFF" if not checked else "4285F4"))]
    if checked:
        def tick(x, y):
            def near(ax, ay, bx, by):
                t = max(0, min(1, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
                return math.hypot(x - ax - t * (bx - ax), y - ay - t * (by - ay)) <= 1.1
            return near(3.5, 7.0, 6.0, 9.8) or near(6.0, 9.8, 10.8, 4.2)
        shapes.append((tick, rgb("FFFFFF")))
    return render(14, 14, shapes)


def check_strip(checked):
    square = lambda x0, y0, x1, y1: (lambda x, y: x0 <= x < x1 and y0 <= y < y1)
    shapes = []
    for i, (border, fill, mark) in enumerate(LOOKS):
        ox = i * 18
        shapes += [(square(ox + 1.5, 1.5, ox + 16.5, 16.5), rgb(border)),
                   (square(ox + 2.5, 2.5, ox + 15.5, 15.5), rgb(fill if not checked else mark))]
        if checked:
            def tick(x, y, ox=ox):
                def near(ax, ay, bx, by):
                    t = max(0, min(1, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
                    return math.hypot(x - ax - t * (bx - ax), y - ay - t * (by - ay)) <= 1.1
                return near(ox + 5.0, 9.0, ox + 8.0, 12.0) or near(ox + 8.0, 12.0, ox + 13.2, 6.0)
            shapes.append((tick, rgb("FFFFFF")))
    return render(90, 18, shapes)


here = os.path.dirname(os.path.abspath(__file__))
png(os.path.join(here, "SINSELECT1.png"), 90, 18, radio_strip(False))
png(os.path.join(here, "SINSELECT2.png"), 90, 18, radio_strip(True))
png(os.path.join(here, "MulSelectStrip1.png"), 90, 18, check_strip(False))
png(os.path.join(here, "MulSelectStrip2.png"), 90, 18, check_strip(True))
images = os.path.join(here, "..", "..", "..", "..", "data", "AppModules", "ARUKHD", "image", "Tradition")
png(os.path.join(images, "MulSelect1.png"), 14, 14, box(False))
png(os.path.join(images, "MulSelect2.png"), 14, 14, box(True))
