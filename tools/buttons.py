# SPDX-License-Identifier: GPL-3.0-or-later
"""The four 16-pixel button pictures of tools/draw_resources.py and their
32-pixel variants for 2x screens. Only the Python standard library is used.
"""

import math

from canvas import Canvas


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
