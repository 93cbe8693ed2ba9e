#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws Tintaro's pictures (icon, logo, button pictures) as RGBA PNG files.

Only the Python standard library is used, so the pictures can be redrawn on
any machine:  python3 tools/draw_resources.py [output-dir]
The default output directory is resources/ next to this tools/ directory.
"""

import math
import os
import sys

from buttons import draw_copy, draw_copy_quit, draw_floppy, draw_gears
from canvas import Canvas, mix, hsv, arc_dist, draw_text


# ---------------------------------------------------------------- icon

ICON_SHADES = [
    [(150, 0, 0), (225, 30, 30), (255, 135, 135)],
    [(0, 115, 0), (30, 190, 30), (140, 240, 140)],
    [(0, 0, 160), (40, 80, 235), None],
]
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def icon_spans(n):
    """Pixel spans (first, last) of the three cells across an n-pixel icon:
    a white outline and black grid lines of n/32 pixels (at least one), the
    cells sharing the rest; a spare pixel goes to the middle cell, two to the
    outer ones. At 32 this is the original drawing."""
    line = max(1, round(n / 32))
    inner = n - 2 * line - 4 * line
    base, spare = divmod(inner, 3)
    sizes = [base + (spare == 2), base + (spare == 1), base + (spare == 2)]
    spans, x = [], 2 * line
    for size in sizes:
        spans.append((x, x + size - 1))
        x += size + line
    return spans, line


def draw_icon(n=32):
    """n x n: a 3 x 3 grid of colour cells, rows red, green, blue growing
    lighter to the right, lower right cell left empty; black grid lines and a
    white outline that follows the filled cells. Drawn on whole pixels at
    every size, so it stays sharp."""
    cv = Canvas(n, n)
    spans, line = icon_spans(n)
    white, black = (255, 255, 255), (0, 0, 0)
    filled = [(r, c) for r in range(3) for c in range(3) if ICON_SHADES[r][c]]
    # White outline: every filled cell grown by two lines, then black grid
    # grown by one, then the colour.
    for grow, colour in ((2 * line, white), (line, black)):
        for r, c in filled:
            (x0, x1), (y0, y1) = spans[c], spans[r]
            cv.rect(x0 - grow, y0 - grow, x1 + grow, y1 + grow, colour)
    for r, c in filled:
        (x0, x1), (y0, y1) = spans[c], spans[r]
        base = ICON_SHADES[r][c]
        cv.rect(x0, y0, x1, y1, base)
        # a soft highlight along the top and left edge gives the cells some body
        light = mix(base, white, 0.25)
        cv.rect(x0, y0, x1 - 1, y0 + line - 1, light)
        cv.rect(x0, y0, x0 + line - 1, y1 - 1, light)
    return cv


def icon_svg():
    """The 32-pixel drawing as SVG rectangles, for any size."""
    spans, _ = icon_spans(32)
    hexa = lambda c: "#%02x%02x%02x" % tuple(int(v) for v in c)
    filled = [(r, c) for r in range(3) for c in range(3) if ICON_SHADES[r][c]]
    out = ["<!-- SPDX-License-Identifier: GPL-3.0-or-later -->",
           '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32"'
           ' shape-rendering="crispEdges">']

    def rect(x0, y0, x1, y1, colour):
        out.append('  <rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                   % (x0, y0, x1 - x0 + 1, y1 - y0 + 1, hexa(colour)))

    for grow, colour in ((2, (255, 255, 255)), (1, (0, 0, 0))):
        for r, c in filled:
            (x0, x1), (y0, y1) = spans[c], spans[r]
            rect(x0 - grow, y0 - grow, x1 + grow, y1 + grow, colour)
    for r, c in filled:
        (x0, x1), (y0, y1) = spans[c], spans[r]
        base = ICON_SHADES[r][c]
        rect(x0, y0, x1, y1, base)
        light = mix(base, (255, 255, 255), 0.25)
        rect(x0, y0, x1 - 1, y0, light)
        rect(x0, y0, x0, y1 - 1, light)
    out.append("</svg>")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------- logo

PLATE, PLATE_RIM = (250, 250, 247), (178, 180, 186)


def rounded_rect_sd(x, y, W, H, radius):
    """Signed distance to a W x H rectangle at the origin with round corners."""
    qx = abs(x - W / 2.0) - (W / 2.0 - radius)
    qy = abs(y - H / 2.0) - (H / 2.0 - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def draw_plate(cv, W, H, radius=3.0):
    """The light plate the logo stands on, so that its dark wordmark keeps
    its contrast on any window colour, dark ones included."""
    cv.fill(lambda x, y: rounded_rect_sd(x, y, W, H, radius) <= 0, PLATE, (0, 0, W, H))
    cv.stroke(lambda x, y: abs(rounded_rect_sd(x, y, W, H, radius) + 0.5), 1.0, PLATE_RIM, (0, 0, W, H))


def draw_logo(k=1):
    """81 x 151 logo (times k pixels): on a light plate, a two-tier hue wheel
    with an ink drop in its middle, the product name below it and a small
    maker line under a hue bar."""
    W, H = 81, 151
    cv = Canvas(W * k, H * k, k)
    draw_plate(cv, W, H)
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


# ---------------------------------------------------------------- main

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, os.pardir, "resources")
    pictures = {}
    for n in ICON_SIZES:
        pictures["icons/hicolor/%dx%d/apps/tintaro.png" % (n, n)] = draw_icon(n)
    # Qt finds a picture's "@2x" twin by that name.
    for k, suffix in ((1, ""), (2, "@2x")):
        pictures["logo%s.png" % suffix] = draw_logo(k)
        pictures["kopieren%s.png" % suffix] = draw_copy(k)
        pictures["kopierenbeenden%s.png" % suffix] = draw_copy_quit(k)
        pictures["windows%s.png" % suffix] = draw_gears(k)
        pictures["speichern%s.png" % suffix] = draw_floppy(k)
    for name, cv in pictures.items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        cv.save_png(path)
        print(path)
    svg = os.path.join(out, "icons/hicolor/scalable/apps/tintaro.svg")
    os.makedirs(os.path.dirname(svg), exist_ok=True)
    with open(svg, "w") as f:
        f.write(icon_svg())
    print(svg)


if __name__ == "__main__":
    main()
