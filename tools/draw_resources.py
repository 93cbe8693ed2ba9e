#!/usr/bin/env python3
"""Draws Tintaro's pictures (icon, logo, button pictures) as RGBA PNG files.

Only the Python standard library is used, so the pictures can be redrawn on
any machine:  python3 tools/draw_resources.py [output-dir]
The default output directory is resources/ next to this tools/ directory.
"""

import math
import os
import struct
import sys
import zlib


# ---------------------------------------------------------------- canvas

class Canvas:
    """RGBA canvas with premultiplied float pixels, fully transparent at start."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def blend(self, x, y, rgb, alpha):
        """Paints colour rgb (0..255 triple) with coverage alpha over pixel x, y."""
        if not (0 <= x < self.w and 0 <= y < self.h) or alpha <= 0.0:
            return
        alpha = min(alpha, 1.0)
        p = self.px[y * self.w + x]
        keep = 1.0 - alpha
        for i in range(3):
            p[i] = p[i] * keep + rgb[i] / 255.0 * alpha
        p[3] = p[3] * keep + alpha

    def rect(self, x0, y0, x1, y1, rgb, alpha=1.0):
        """Fills the pixel rectangle x0..x1, y0..y1 (inclusive)."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.blend(x, y, rgb, alpha)

    def hline(self, x0, x1, y, rgb, alpha=1.0):
        self.rect(x0, y, x1, y, rgb, alpha)

    def vline(self, x, y0, y1, rgb, alpha=1.0):
        self.rect(x, y0, x, y1, rgb, alpha)

    def fill(self, inside, colour, bbox=None, ss=5):
        """Anti-aliased fill of the shape inside(x, y) -> bool by supersampling.

        colour is a 0..255 triple or a function (x, y) -> triple, asked at the
        pixel centre. Pixel (i, j) covers [i, i+1) x [j, j+1).
        """
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        offs = [(k + 0.5) / ss for k in range(ss)]
        total = ss * ss
        for j in range(y0, y1):
            for i in range(x0, x1):
                n = 0
                for oy in offs:
                    for ox in offs:
                        if inside(i + ox, j + oy):
                            n += 1
                if n:
                    rgb = colour(i + 0.5, j + 0.5) if callable(colour) else colour
                    self.blend(i, j, rgb, n / total)

    def stroke(self, dist, width, colour, bbox=None):
        """Anti-aliased stroke from a distance field: pixels within width/2."""
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        half = width / 2.0
        for j in range(y0, y1):
            for i in range(x0, x1):
                cov = half - dist(i + 0.5, j + 0.5) + 0.5
                if cov > 0:
                    rgb = colour(i + 0.5, j + 0.5) if callable(colour) else colour
                    self.blend(i, j, rgb, min(cov, 1.0))

    def save_png(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)  # filter: none
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a <= 1e-6:
                    raw += b"\0\0\0\0"
                    continue
                raw += bytes(min(255, int(round(c / a * 255))) for c in (r, g, b))
                raw.append(min(255, int(round(a * 255))))

        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


# ---------------------------------------------------------------- helpers

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def hsv(h, s, v):
    """h in degrees; returns a 0..255 triple."""
    h = (h % 360.0) / 60.0
    i = int(h)
    f = h - i
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6]
    return (r * 255, g * 255, b * 255)


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / l2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def arc_dist(px, py, cx, cy, r, a0, a1):
    """Distance to a circular arc; angles in degrees, counter-clockwise on
    screen (y grows downwards, so 90 degrees points up), from a0 to a1."""
    ang = math.degrees(math.atan2(cy - py, px - cx))
    if (ang - a0) % 360.0 <= (a1 - a0) % 360.0 or (a1 - a0) >= 360.0:
        return abs(math.hypot(px - cx, py - cy) - r)
    ends = []
    for a in (a0, a1):
        ex, ey = cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a))
        ends.append(math.hypot(px - ex, py - ey))
    return min(ends)


# ---------------------------------------------------------------- stroke font
# Glyphs drawn as centre lines in font units: baseline y = 0, x-height 10,
# cap height 14, y upwards. ("seg", x0, y0, x1, y1) or ("arc", cx, cy, r, a0, a1).

XH, CAP = 10.0, 14.0
GLYPHS = {
    "T": (9.0, [("seg", 0, CAP, 9, CAP), ("seg", 4.5, CAP, 4.5, 0)]),
    "O": (10.0, [("arc", 5, CAP - 5, 5, 0, 180), ("arc", 5, 5, 5, 180, 360),
                 ("seg", 0, 5, 0, CAP - 5), ("seg", 10, 5, 10, CAP - 5)]),
    "i": (0.0, [("seg", 0, 0, 0, XH), ("seg", 0, XH + 3.6, 0, XH + 3.6)]),
    "l": (0.0, [("seg", 0, 0, 0, CAP + 0.5)]),
    "n": (7.0, [("seg", 0, 0, 0, XH), ("arc", 3.5, XH - 3.5, 3.5, 0, 180), ("seg", 7, XH - 3.5, 7, 0)]),
    "u": (7.0, [("seg", 7, 0, 7, XH), ("arc", 3.5, 3.5, 3.5, 180, 360), ("seg", 0, 3.5, 0, XH)]),
    "t": (5.0, [("seg", 1.5, CAP - 1.5, 1.5, 3), ("arc", 4.5, 3, 3, 180, 270), ("seg", -0.5, XH, 5, XH)]),
    "a": (9.6, [("arc", 4.8, 5, 4.8, 0, 360), ("seg", 9.6, 0, 9.6, XH)]),
    "d": (9.6, [("arc", 4.8, 5, 4.8, 0, 360), ("seg", 9.6, 0, 9.6, CAP + 0.5)]),
    "o": (9.6, [("arc", 4.8, 5, 4.8, 0, 360)]),
    "e": (9.6, [("arc", 4.8, 5, 4.8, 0, 320), ("seg", 0, 5, 9.6, 5)]),
    "r": (5.5, [("seg", 0, 0, 0, XH), ("arc", 4.2, XH - 4.2, 4.2, 65, 180)]),
    "s": (6.0, [("arc", 3, 7.5, 2.5, 35, 270), ("arc", 3, 2.5, 2.5, -145, 90)]),
}


def text_primitives(text, scale, gap):
    """Lays out text from x = 0 on baseline 0 (screen coordinates, y down).
    Returns the primitives and the advance width of the ink's centre lines."""
    prims, x = [], 0.0
    for idx, ch in enumerate(text):
        adv, parts = GLYPHS[ch]
        for p in parts:
            if p[0] == "seg":
                _, x0, y0, x1, y1 = p
                prims.append(("seg", x + x0 * scale, -y0 * scale, x + x1 * scale, -y1 * scale))
            else:
                _, cx, cy, r, a0, a1 = p
                prims.append(("arc", x + cx * scale, -cy * scale, r * scale, a0, a1))
        x += adv * scale + (gap if idx < len(text) - 1 else 0)
    return prims, x


def draw_text(cv, text, cx, baseline, scale, width, gap, colour):
    prims, tw = text_primitives(text, scale, gap)
    ox = cx - tw / 2.0
    placed = []
    for p in prims:
        if p[0] == "seg":
            placed.append(("seg", p[1] + ox, p[2] + baseline, p[3] + ox, p[4] + baseline))
        else:
            placed.append(("arc", p[1] + ox, p[2] + baseline, p[3], p[4], p[5]))

    def dist(x, y):
        best = 1e9
        for p in placed:
            d = seg_dist(x, y, *p[1:]) if p[0] == "seg" else arc_dist(x, y, *p[1:])
            if d < best:
                best = d
        return best

    top = baseline - (CAP + 4) * scale - width
    cv.stroke(dist, width, colour, (ox - width - 1, top, ox + tw + width + 1, baseline + width + 1))


# ---------------------------------------------------------------- icon

def draw_icon():
    """32 x 32: a 3 x 3 grid of colour cells, rows red, green, blue growing
    lighter to the right, lower right cell left empty; black grid lines and a
    white outline that follows the filled cells."""
    cv = Canvas(32, 32)
    cols = [(2, 10), (12, 19), (21, 29)]  # inner pixel spans of the cells
    rows = cols
    shades = [
        [(150, 0, 0), (225, 30, 30), (255, 135, 135)],
        [(0, 115, 0), (30, 190, 30), (140, 240, 140)],
        [(0, 0, 160), (40, 80, 235), None],
    ]
    white, black = (255, 255, 255), (0, 0, 0)
    filled = [(r, c) for r in range(3) for c in range(3) if shades[r][c]]
    # White outline: every filled cell grown by two pixels, then black grid
    # grown by one, then the colour.
    for r, c in filled:
        (x0, x1), (y0, y1) = cols[c], rows[r]
        cv.rect(x0 - 2, y0 - 2, x1 + 2, y1 + 2, white)
    for r, c in filled:
        (x0, x1), (y0, y1) = cols[c], rows[r]
        cv.rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, black)
    for r, c in filled:
        (x0, x1), (y0, y1) = cols[c], rows[r]
        base = shades[r][c]
        cv.rect(x0, y0, x1, y1, base)
        # a soft highlight along the top and left edge gives the cells some body
        light = mix(base, white, 0.25)
        cv.hline(x0, x1 - 1, y0, light)
        cv.vline(x0, y0, y1 - 1, light)
    return cv


# ---------------------------------------------------------------- logo

def draw_logo():
    """81 x 151 logo: a two-tier hue wheel with an ink drop in its middle,
    the product name below it and a small maker line under a hue bar."""
    W, H = 81, 151
    cv = Canvas(W, H)
    cx, cy = 40.5, 41.0
    r_out, r_mid, r_in = 36.0, 25.5, 15.5
    n = 12
    gap = 1.1

    def segment_index(x, y):
        # clockwise from the top, half a segment back so red sits on top
        ang = (math.degrees(math.atan2(x - cx, cy - y)) + 180.0 / n) % 360.0
        return ang, int(ang // (360.0 / n))

    def in_ring(lo, hi):
        def f(x, y):
            r = math.hypot(x - cx, y - cy)
            if not (lo <= r <= hi):
                return False
            ang, _ = segment_index(x, y)
            step = 360.0 / n
            off = min(ang % step, step - ang % step)
            return r * math.sin(math.radians(off)) > gap / 2.0
        return f

    def ring_colour(sat, val):
        def f(x, y):
            _, k = segment_index(x, y)
            return hsv(k * 360.0 / n, sat, val)
        return f

    box = (cx - r_out - 1, cy - r_out - 1, cx + r_out + 1, cy + r_out + 1)
    cv.fill(in_ring(r_mid + 0.6, r_out), ring_colour(0.92, 0.95), box)
    cv.fill(in_ring(r_in, r_mid - 0.6), ring_colour(0.45, 1.0), box)

    # Ink drop in the middle: a circle with a pointed top.
    dr, dcy = 8.2, cy + 3.2
    tip = dcy - 2.05 * dr

    def drop(x, y):
        if math.hypot(x - cx, y - dcy) <= dr:
            return True
        if tip <= y <= dcy:
            # sides tangent to the circle, meeting at the tip
            d = dcy - tip
            half = math.asin(dr / d)
            t = (y - tip) / d
            w = math.tan(half) * (y - tip)
            return abs(x - cx) <= w and t <= 1.0
        return False

    ink_dark, ink_light = (28, 38, 70), (62, 82, 140)
    dbox = (cx - dr - 1, tip - 1, cx + dr + 1, dcy + dr + 1)
    cv.fill(drop, lambda x, y: mix(ink_light, ink_dark, max(0.0, min(1.0, (y - tip) / (2.9 * dr)))), dbox)
    # a glint along the lower left of the drop
    cv.stroke(lambda x, y: arc_dist(x, y, cx, dcy, dr - 2.6, 165, 245), 1.5, (175, 195, 240), dbox)

    # Product name.
    text_col = (45, 45, 50)
    draw_text(cv, "Tintaro", W / 2.0, 108.0, 1.12, 2.3, 3.5, text_col)

    # Hue bar with rounded ends.
    by0, by1, bx0, bx1 = 117.0, 121.0, 9.0, 72.0
    rad = (by1 - by0) / 2.0

    def bar(x, y):
        if not (by0 <= y <= by1):
            return False
        if bx0 + rad <= x <= bx1 - rad:
            return True
        ex = bx0 + rad if x < bx0 + rad else bx1 - rad
        return math.hypot(x - ex, y - (by0 + rad)) <= rad

    cv.fill(bar, lambda x, y: hsv((x - bx0) / (bx1 - bx0) * 300.0, 0.85, 0.95), (bx0 - 1, by0 - 1, bx1 + 1, by1 + 1))

    # Maker line.
    draw_text(cv, "Ostrelund", W / 2.0, 137.0, 0.6, 1.25, 2.4, (95, 95, 100))
    return cv


# ---------------------------------------------------------------- buttons

OUTLINE = (70, 76, 88)
PAPER = (255, 255, 255)
FOLD = (205, 210, 220)
LINES = (120, 140, 175)


def page(cv, x0, y0, x1, y1, fold=3):
    """A document page with a folded top right corner and a few text lines."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            fx = x - (x1 - fold)   # how far into the fold column range
            fy = y - y0
            if fx > fy:            # cut corner: outside the page
                continue
            edge = x in (x0, x1) or y in (y0, y1) or fx == fy
            cv.blend(x, y, OUTLINE if edge else PAPER, 1.0)
    # the folded-over flap
    for k in range(1, fold):
        for x in range(x1 - fold + 1, x1 - fold + 1 + k):
            cv.blend(x, y0 + k, FOLD, 1.0)
    cv.vline(x1 - fold, y0, y0 + fold, OUTLINE)
    cv.hline(x1 - fold, x1, y0 + fold, OUTLINE)
    # text lines
    y = y0 + fold + 2
    i = 0
    while y <= y1 - 2:
        right = x1 - 2 - (2 if i % 3 == 2 else 0)
        cv.hline(x0 + 2, right, y, LINES)
        y += 2
        i += 1


def draw_copy():
    cv = Canvas(16, 16)
    page(cv, 1, 0, 9, 11)
    page(cv, 5, 4, 14, 15)
    return cv


ARROW_UP = """
...X...
..XXX..
.XXXXX.
XXXXXXX
XXXXXXX
..XXX..
..XXX..
..XXX..
..XXX..
..XXX..
..XXX..
..XXX..
..XXX..
..XXX..
"""


def draw_copy_quit():
    cv = Canvas(16, 16)
    page(cv, 0, 0, 7, 10, fold=2)
    page(cv, 2, 4, 9, 15, fold=2)
    # green arrow pointing up, in front at the right
    dark, body, light = (20, 100, 30), (55, 175, 60), (150, 225, 145)
    rows = ARROW_UP.strip().splitlines()
    mask = {(x, y) for y, row in enumerate(rows) for x, ch in enumerate(row) if ch == "X"}
    ox, oy, mid = 9, 15 - len(rows), len(rows[0]) // 2
    for (x, y) in mask:
        rim = any((x + dx, y + dy) not in mask for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        colour = dark if rim else (light if x < mid or y < 3 else body)
        cv.px[(oy + y) * 16 + ox + x] = [v / 255.0 for v in colour] + [1.0]
    return cv


GEAR_BIG = """
....XXX....
.XX.XXX.XX.
.XXXXXXXXX.
..XXXXXXX..
XXXXXXXXXXX
XXXXXXXXXXX
XXXXXXXXXXX
..XXXXXXX..
.XXXXXXXXX.
.XX.XXX.XX.
....XXX....
"""

def pixel_gear(cv, art, ox, oy, dark, body, light):
    """Draws a gear from its pixel mask: dark rim, body lit at the upper
    left, and a transparent axle hole in the middle ringed by the rim colour."""
    rows = art.strip().splitlines()
    mask = {(x, y) for y, row in enumerate(rows) for x, ch in enumerate(row) if ch == "X"}
    c = len(rows) // 2
    n4 = ((1, 0), (-1, 0), (0, 1), (0, -1))
    for (x, y) in mask:
        rim = any((x + dx, y + dy) not in mask for dx, dy in n4)
        ring = max(abs(x - c), abs(y - c)) == 1
        if (x, y) == (c, c):
            cv.px[(oy + y) * cv.w + ox + x] = [0.0, 0.0, 0.0, 0.0]
            continue
        colour = dark if rim or ring else (light if x + y < 2 * c - 1 else body)
        cv.px[(oy + y) * cv.w + ox + x] = [v / 255.0 for v in colour] + [1.0]


def draw_gears():
    """Green gear at the upper left, orange gear in front at the lower right."""
    cv = Canvas(16, 16)
    pixel_gear(cv, GEAR_BIG, 0, 0, (25, 105, 30), (70, 185, 65), (165, 230, 150))
    pixel_gear(cv, GEAR_BIG, 5, 5, (165, 75, 0), (250, 150, 35), (255, 215, 140))
    return cv


def draw_floppy():
    cv = Canvas(16, 16)
    dark, body, light = (15, 40, 110), (40, 90, 200), (95, 140, 230)
    metal, metal_dark = (205, 210, 218), (120, 125, 135)
    # body with a cut corner at the top right
    for y in range(1, 16):
        for x in range(1, 16):
            if x - 13 > y - 1:
                continue
            edge = x in (1, 15) or y in (1, 15) or x - 13 == y - 1
            cv.blend(x, y, dark if edge else body, 1.0)
    cv.hline(2, 12, 2, light)
    cv.vline(2, 2, 13, light)
    # metal shutter at the top with its window
    cv.rect(4, 1, 11, 6, metal_dark)
    cv.rect(5, 1, 10, 5, metal)
    cv.rect(8, 2, 9, 4, dark)
    # white label at the bottom
    cv.rect(3, 9, 13, 15, dark)
    cv.rect(4, 10, 12, 15, PAPER)
    cv.hline(5, 11, 12, (170, 180, 200))
    cv.hline(5, 9, 14, (170, 180, 200))
    return cv


# ---------------------------------------------------------------- main

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, os.pardir, "resources")
    os.makedirs(out, exist_ok=True)
    pictures = {
        "tintaro.png": draw_icon(),
        "logo.png": draw_logo(),
        "kopieren.png": draw_copy(),
        "kopierenbeenden.png": draw_copy_quit(),
        "windows.png": draw_gears(),
        "speichern.png": draw_floppy(),
    }
    for name, cv in pictures.items():
        cv.save_png(os.path.join(out, name))
        print(os.path.join(out, name))


if __name__ == "__main__":
    main()
