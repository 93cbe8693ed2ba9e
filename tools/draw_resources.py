#!/usr/bin/env python3
"""Draws Tintaro's pictures (icon, logo, button pictures) as RGBA PNG files.

Only the Python standard library is used, so the pictures can be redrawn on
any machine:  python3 tools/draw_resources.py [output-dir]
The default output directory is resources/ next to this tools/ directory.
"""

import math
import os
import sys

from canvas import Canvas, mix, hsv, seg_dist, arc_dist, draw_text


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
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32"'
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


# ---------------------------------------------------------------- buttons

OUTLINE = (70, 76, 88)
PAPER = (255, 255, 255)
FOLD = (205, 210, 220)
LINES = (120, 140, 175)


def page(cv, x0, y0, x1, y1, fold=3, k=1):
    """A document page with a folded top right corner and a few text lines;
    k = 2 keeps the one-pixel outline but spaces the lines for 2x."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            fx = x - (x1 - fold)   # how far into the fold column range
            fy = y - y0
            if fx > fy:            # cut corner: outside the page
                continue
            edge = x in (x0, x1) or y in (y0, y1) or fx == fy
            cv.blend(x, y, OUTLINE if edge else PAPER, 1.0)
    # the folded-over flap
    for step in range(1, fold):
        for x in range(x1 - fold + 1, x1 - fold + 1 + step):
            cv.blend(x, y0 + step, FOLD, 1.0)
    cv.vline(x1 - fold, y0, y0 + fold, OUTLINE)
    cv.hline(x1 - fold, x1, y0 + fold, OUTLINE)
    # text lines
    y = y0 + fold + 2 * k
    i = 0
    while y <= y1 - 2 * k:
        right = x1 - 2 * k - (2 * k if i % 3 == 2 else 0)
        cv.hline(x0 + 2 * k, right, y, LINES)
        y += k + 1
        i += 1


def draw_copy(k=1):
    cv = Canvas(16 * k, 16 * k, k)
    if k == 1:
        page(cv, 1, 0, 9, 11)
        page(cv, 5, 4, 14, 15)
    else:
        page(cv, 2, 0, 19, 23, fold=6, k=2)
        page(cv, 10, 8, 29, 31, fold=6, k=2)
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


def draw_copy_quit(k=1):
    cv = Canvas(16 * k, 16 * k, k)
    dark, body, light = (20, 100, 30), (55, 175, 60), (150, 225, 145)
    if k == 2:
        page(cv, 0, 0, 15, 21, fold=4, k=2)
        page(cv, 4, 8, 19, 31, fold=4, k=2)
        vector_arrow(cv, dark, body, light)
        return cv
    page(cv, 0, 0, 7, 10, fold=2)
    page(cv, 2, 4, 9, 15, fold=2)
    # green arrow pointing up, in front at the right
    rows = ARROW_UP.strip().splitlines()
    mask = {(x, y) for y, row in enumerate(rows) for x, ch in enumerate(row) if ch == "X"}
    ox, oy, mid = 9, 15 - len(rows), len(rows[0]) // 2
    for (x, y) in mask:
        rim = any((x + dx, y + dy) not in mask for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        colour = dark if rim else (light if x < mid or y < 3 else body)
        cv.px[(oy + y) * 16 + ox + x] = [v / 255.0 for v in colour] + [1.0]
    return cv


def inside_polygon(x, y, pts):
    inside = False
    for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def vector_arrow(cv, dark, body, light):
    """The up arrow of the 16-pixel picture as a shape, for 2x: a dark rim of
    half a unit (one pixel) around a body lit on its left."""
    def arrow(inset):
        i = inset
        return [(12.5, 2.0 + 1.6 * i), (16.0 - 1.4 * i, 7.0 - 0.4 * i), (14.0 - i, 7.0 - 0.4 * i),
                (14.0 - i, 16.0 - i), (11.0 + i, 16.0 - i), (11.0 + i, 7.0 - 0.4 * i),
                (9.0 + 1.4 * i, 7.0 - 0.4 * i)]

    box = (8, 1, 16, 16)
    outer, inner = arrow(0.0), arrow(0.5)
    cv.fill(lambda x, y: inside_polygon(x, y, outer), dark, box)
    cv.fill(lambda x, y: inside_polygon(x, y, inner),
            lambda x, y: light if x < 12.5 or y < 5.0 else body, box)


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


def vector_gear(cv, cx, cy, dark, body, light):
    """The 11-pixel gear as a shape, for 2x: eight teeth, a dark rim of half
    a unit, the body lit at the upper left and a see-through axle hole."""
    def gear(shrink):
        def inside(x, y):
            r = math.hypot(x - cx, y - cy)
            if r <= 4.0 - shrink:
                return True
            if r > 5.5 - shrink:
                return False
            off = math.atan2(y - cy, x - cx) % (math.pi / 4)
            off = min(off, math.pi / 4 - off)
            return r * math.sin(off) <= 1.5 - shrink
        return inside

    box = (cx - 6, cy - 6, cx + 6, cy + 6)
    cv.fill(gear(0.0), dark, box)
    cv.fill(gear(0.5), lambda x, y: light if (x - cx) + (y - cy) < -1.0 else body, box)
    cv.fill(lambda x, y: math.hypot(x - cx, y - cy) <= 1.5, dark, box)
    for j in range(int((cy - 1) * 2), int((cy + 1) * 2)):
        for i in range(int((cx - 1) * 2), int((cx + 1) * 2)):
            if math.hypot((i + 0.5) / 2 - cx, (j + 0.5) / 2 - cy) <= 0.75:
                cv.px[j * cv.w + i] = [0.0, 0.0, 0.0, 0.0]


def draw_gears(k=1):
    """Green gear at the upper left, orange gear in front at the lower right."""
    cv = Canvas(16 * k, 16 * k, k)
    green = ((25, 105, 30), (70, 185, 65), (165, 230, 150))
    orange = ((165, 75, 0), (250, 150, 35), (255, 215, 140))
    if k == 2:
        vector_gear(cv, 5.5, 5.5, *green)
        vector_gear(cv, 10.5, 10.5, *orange)
        return cv
    pixel_gear(cv, GEAR_BIG, 0, 0, *green)
    pixel_gear(cv, GEAR_BIG, 5, 5, *orange)
    return cv


def draw_floppy(k=1):
    dark, body, light = (15, 40, 110), (40, 90, 200), (95, 140, 230)
    metal, metal_dark = (205, 210, 218), (120, 125, 135)
    if k == 2:
        return floppy_2x(dark, body, light, metal, metal_dark)
    cv = Canvas(16, 16)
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


def floppy_2x(dark, body, light, metal, metal_dark):
    """The floppy disk at 32 pixels: the same parts with one-pixel edges."""
    cv = Canvas(32, 32, 2)
    for y in range(2, 32):
        for x in range(2, 32):
            if x - 26 > y - 2:
                continue
            edge = x in (2, 31) or y in (2, 31) or x - 26 == y - 2
            cv.blend(x, y, dark if edge else body, 1.0)
    cv.hline(3, 25, 3, light)
    cv.vline(3, 3, 27, light)
    cv.rect(8, 2, 23, 13, metal_dark)
    cv.rect(9, 2, 22, 12, metal)
    cv.rect(16, 4, 19, 9, dark)
    cv.rect(6, 18, 27, 31, dark)
    cv.rect(7, 19, 26, 31, PAPER)
    cv.hline(10, 23, 24, (170, 180, 200))
    cv.hline(10, 19, 28, (170, 180, 200))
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
