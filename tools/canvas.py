# SPDX-License-Identifier: GPL-3.0-or-later
"""Drawing helpers for tools/draw_resources.py: an RGBA canvas written as
PNG, colour helpers, distance functions and a small stroke font.

Only the Python standard library is used.
"""

import math
import struct
import zlib


# ---------------------------------------------------------------- canvas

class Canvas:
    """RGBA canvas with premultiplied float pixels, fully transparent at start.

    k is the number of pixels per design unit: fill() and stroke() take shapes,
    colours and boxes in design units, so one drawing serves 1x and 2x.
    rect(), hline() and vline() always work in pixels.
    """

    def __init__(self, w, h, k=1):
        self.w, self.h, self.k = w, h, k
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
        x0, y0, x1, y1 = self._pixel_box(bbox)
        k = self.k
        offs = [(s + 0.5) / ss for s in range(ss)]
        total = ss * ss
        for j in range(y0, y1):
            for i in range(x0, x1):
                n = 0
                for oy in offs:
                    for ox in offs:
                        if inside((i + ox) / k, (j + oy) / k):
                            n += 1
                if n:
                    rgb = colour((i + 0.5) / k, (j + 0.5) / k) if callable(colour) else colour
                    self.blend(i, j, rgb, n / total)

    def stroke(self, dist, width, colour, bbox=None):
        """Anti-aliased stroke from a distance field: pixels within width/2."""
        x0, y0, x1, y1 = self._pixel_box(bbox)
        k = self.k
        half = width * k / 2.0
        for j in range(y0, y1):
            for i in range(x0, x1):
                cov = half - dist((i + 0.5) / k, (j + 0.5) / k) * k + 0.5
                if cov > 0:
                    rgb = colour((i + 0.5) / k, (j + 0.5) / k) if callable(colour) else colour
                    self.blend(i, j, rgb, min(cov, 1.0))

    def _pixel_box(self, bbox):
        """Design-unit box (x0, y0, x1, y1) to whole pixels inside the canvas."""
        if not bbox:
            return 0, 0, self.w, self.h
        x0, y0, x1, y1 = (v * self.k for v in bbox)
        return (max(0, int(math.floor(x0))), max(0, int(math.floor(y0))),
                min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1))))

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
