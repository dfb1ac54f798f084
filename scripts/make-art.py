#!/usr/bin/env python3
"""Draws Brolavek's images, icons, cursors and notice sound into data/pliki/.

Standard library only. Everything is computed with plain IEEE arithmetic (own sine and
exponential, no random numbers, no clock), so every run writes the same bytes.

    python3 scripts/make-art.py [output-folder]
"""

import os
import struct
import sys

# ---------------------------------------------------------------------------------------------
# Palette

BRAND = (11, 61, 145)  # deep blue of the brand
BRAND_SOFT = (120, 150, 200)
RED = (200, 16, 46)  # accent for anything new
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
INK = (24, 34, 54)
GREY = (112, 121, 136)
TITLE_BG = (241, 241, 241)  # the title bar's own background
STRIP_TOP = (252, 253, 255)
STRIP_BOTTOM = (222, 229, 240)
STRIP_LINE = (188, 200, 221)
CARD_FILL = (244, 246, 250)
CARD_EDGE = (211, 219, 232)

# ---------------------------------------------------------------------------------------------
# Deterministic math: only + - * / and sqrt, which IEEE 754 rounds exactly everywhere.

PI = 3.141592653589793
TWO_PI = 6.283185307179586


def det_sin(x):
    x = x - TWO_PI * float(round(x / TWO_PI))  # now in [-pi, pi]
    if x > PI / 2:
        x = PI - x
    elif x < -PI / 2:
        x = -PI - x
    x2 = x * x
    term = x
    total = x
    for n in range(1, 10):
        term = -term * x2 / ((2 * n) * (2 * n + 1))
        total += term
    return total


def det_cos(x):
    return det_sin(x + PI / 2)


def det_exp(x):
    halvings = 0
    while abs(x) > 0.5:
        x /= 2.0
        halvings += 1
    term = 1.0
    total = 1.0
    for n in range(1, 20):
        term = term * x / n
        total += term
    for _ in range(halvings):
        total *= total
    return total


def rad(degrees):
    return degrees * PI / 180.0


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


# ---------------------------------------------------------------------------------------------
# Shapes as signed distance functions: dist < 0 inside, in pixels. Pixel (x, y) covers the
# square [x, x+1) x [y, y+1); coverage is taken at its centre, which anti-aliases the edges.


class Shape:
    bounds = (0.0, 0.0, 0.0, 0.0)

    def dist(self, x, y):
        raise NotImplementedError


class Segment(Shape):
    """A capsule: every point within r of the segment from a to b."""

    def __init__(self, a, b, r):
        self.a, self.b, self.r = a, b, r
        self.bounds = (min(a[0], b[0]) - r, min(a[1], b[1]) - r,
                       max(a[0], b[0]) + r, max(a[1], b[1]) + r)
        self.dx, self.dy = b[0] - a[0], b[1] - a[1]
        self.len2 = self.dx * self.dx + self.dy * self.dy

    def dist(self, x, y):
        px, py = x - self.a[0], y - self.a[1]
        t = 0.0
        if self.len2 > 0.0:
            t = clamp01((px * self.dx + py * self.dy) / self.len2)
        ex, ey = px - self.dx * t, py - self.dy * t
        return (ex * ex + ey * ey) ** 0.5 - self.r


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.bounds = (cx - r, cy - r, cx + r, cy + r)

    def dist(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return (dx * dx + dy * dy) ** 0.5 - self.r


class Box(Shape):
    """Rectangle from (x0, y0) to (x1, y1) with corners rounded by radius."""

    def __init__(self, x0, y0, x1, y1, radius=0.0):
        self.bounds = (x0, y0, x1, y1)
        self.cx, self.cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        self.hx, self.hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius
        self.radius = radius

    def dist(self, x, y):
        qx = abs(x - self.cx) - self.hx
        qy = abs(y - self.cy) - self.hy
        ox, oy = max(qx, 0.0), max(qy, 0.0)
        return (ox * ox + oy * oy) ** 0.5 + min(max(qx, qy), 0.0) - self.radius


class Polygon(Shape):
    def __init__(self, points):
        self.points = points
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.bounds = (min(xs), min(ys), max(xs), max(ys))

    def dist(self, x, y):
        pts = self.points
        best = None
        inside = False
        j = len(pts) - 1
        for i in range(len(pts)):
            ax, ay = pts[j]
            bx, by = pts[i]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            len2 = ex * ex + ey * ey
            t = clamp01((wx * ex + wy * ey) / len2) if len2 > 0.0 else 0.0
            dx, dy = wx - ex * t, wy - ey * t
            d2 = dx * dx + dy * dy
            if best is None or d2 < best:
                best = d2
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
            j = i
        d = best**0.5
        return -d if inside else d


class Union(Shape):
    def __init__(self, shapes):
        self.shapes = list(shapes)
        self.bounds = (min(s.bounds[0] for s in self.shapes), min(s.bounds[1] for s in self.shapes),
                       max(s.bounds[2] for s in self.shapes), max(s.bounds[3] for s in self.shapes))

    def dist(self, x, y):
        return min(s.dist(x, y) for s in self.shapes)


class Minus(Shape):
    def __init__(self, shape, cut):
        self.shape, self.cut = shape, cut
        self.bounds = shape.bounds

    def dist(self, x, y):
        return max(self.shape.dist(x, y), -self.cut.dist(x, y))


class Within(Shape):
    """The part of shape that lies inside clip."""

    def __init__(self, shape, clip):
        self.shape, self.clip = shape, clip
        self.bounds = shape.bounds

    def dist(self, x, y):
        return max(self.shape.dist(x, y), self.clip.dist(x, y))


class Grown(Shape):
    def __init__(self, shape, amount):
        self.shape, self.amount = shape, amount
        b = shape.bounds
        self.bounds = (b[0] - amount, b[1] - amount, b[2] + amount, b[3] + amount)

    def dist(self, x, y):
        return self.shape.dist(x, y) - self.amount


class Rotated(Shape):
    def __init__(self, shape, cx, cy, degrees):
        self.shape, self.cx, self.cy = shape, cx, cy
        self.c, self.s = det_cos(rad(degrees)), det_sin(rad(degrees))
        b = shape.bounds
        corners = [self._forward(px, py) for px in (b[0], b[2]) for py in (b[1], b[3])]
        self.bounds = (min(p[0] for p in corners), min(p[1] for p in corners),
                       max(p[0] for p in corners), max(p[1] for p in corners))

    def _forward(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return (self.cx + dx * self.c - dy * self.s, self.cy + dx * self.s + dy * self.c)

    def dist(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return self.shape.dist(self.cx + dx * self.c + dy * self.s,
                               self.cy - dx * self.s + dy * self.c)


def polyline(points, width):
    return Union(Segment(points[i], points[i + 1], width / 2.0) for i in range(len(points) - 1))


def arc_points(cx, cy, rx, ry, a0, a1):
    """Points along an ellipse; angles in degrees, 0 to the right, 90 downwards."""
    steps = max(6, int(abs(a1 - a0) / 9.0 + 0.999))
    pts = []
    for i in range(steps + 1):
        a = rad(a0 + (a1 - a0) * i / steps)
        pts.append((cx + rx * det_cos(a), cy + ry * det_sin(a)))
    return pts


# ---------------------------------------------------------------------------------------------
# Canvas: premultiplied RGBA floats, 0..1.


class Canvas:
    def __init__(self, w, h, colour=None):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]
        if colour is not None:
            self.rect(0, 0, w, h, colour)

    def blend(self, x, y, rgb, alpha):
        p = self.px[y * self.w + x]
        keep = 1.0 - alpha
        p[0] = rgb[0] / 255.0 * alpha + p[0] * keep
        p[1] = rgb[1] / 255.0 * alpha + p[1] * keep
        p[2] = rgb[2] / 255.0 * alpha + p[2] * keep
        p[3] = alpha + p[3] * keep

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        """Fills whole pixels; colour may be a function of (x, y)."""
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                rgb = colour(x, y) if callable(colour) else colour
                self.blend(x, y, rgb, alpha)

    def clear(self, x, y):
        self.px[y * self.w + x] = [0.0, 0.0, 0.0, 0.0]

    def paint(self, shape, colour, alpha=1.0):
        b = shape.bounds
        x0, y0 = max(0, int(b[0]) - 1), max(0, int(b[1]) - 1)
        x1, y1 = min(self.w, int(b[2]) + 2), min(self.h, int(b[3]) + 2)
        for y in range(y0, y1):
            for x in range(x0, x1):
                cover = 0.5 - shape.dist(x + 0.5, y + 0.5)
                if cover <= 0.0:
                    continue
                rgb = colour(x, y) if callable(colour) else colour
                self.blend(x, y, rgb, alpha * min(cover, 1.0))

    def rgba(self):
        """Straight (not premultiplied) 8-bit pixels, row by row."""
        out = []
        for p in self.px:
            a = p[3]
            if a <= 0.0:
                out.append((0, 0, 0, 0))
                continue
            out.append((int(p[0] / a * 255.0 + 0.5), int(p[1] / a * 255.0 + 0.5),
                        int(p[2] / a * 255.0 + 0.5), int(a * 255.0 + 0.5)))
        return out


def vertical(top, bottom, y0, height):
    span = max(1, height - 1)
    return lambda x, y: mix(top, bottom, clamp01((y - y0) / span))


# ---------------------------------------------------------------------------------------------
# Stroke font. Glyphs are drawn on a grid: cap height and ascenders from 0 to 6, x-height
# from 2 to 6, descenders down to 8. Elements: ("l", points) a polyline, ("a", cx, cy, rx,
# ry, from, to) an elliptic arc, ("d", x, y) a dot. Each glyph has its ink width.

A_BOWL = ("a", 1.5, 4.0, 1.5, 2.0, 0, 360)
N_ARCH = ("a", 1.5, 3.7, 1.5, 1.7, 180, 360)

GLYPHS = {
    "A": (3.6, [("l", [(0, 6), (1.8, 0), (3.6, 6)]), ("l", [(0.65, 3.9), (2.95, 3.9)])]),
    "B": (3.5, [("l", [(1.9, 0), (0, 0), (0, 6), (2.1, 6)]), ("l", [(0, 3), (2.1, 3)]),
                ("a", 1.9, 1.5, 1.3, 1.5, -90, 90), ("a", 2.1, 4.5, 1.4, 1.5, -90, 90)]),
    "C": (3.6, [("a", 1.8, 3.0, 1.8, 3.0, -45, -315)]),
    "E": (3.0, [("l", [(3, 0), (0, 0), (0, 6), (3, 6)]), ("l", [(0, 3), (2.6, 3)])]),
    "H": (3.2, [("l", [(0, 0), (0, 6)]), ("l", [(3.2, 0), (3.2, 6)]), ("l", [(0, 3), (3.2, 3)])]),
    "I": (0.0, [("l", [(0, 0), (0, 6)])]),
    "J": (2.4, [("l", [(2.4, 0), (2.4, 4.6)]), ("a", 1.2, 4.6, 1.2, 1.4, 0, 160)]),
    "L": (2.8, [("l", [(0, 0), (0, 6), (2.8, 6)])]),
    "Ł": (3.6, [("l", [(0.8, 0), (0.8, 6), (3.6, 6)]), ("l", [(0, 4), (2.1, 2.5)])]),
    "N": (3.4, [("l", [(0, 6), (0, 0), (3.4, 6), (3.4, 0)])]),
    "O": (3.6, [("a", 1.8, 3.0, 1.8, 3.0, 0, 360)]),
    "P": (3.3, [("l", [(1.9, 0), (0, 0), (0, 6)]), ("l", [(0, 3.2), (1.9, 3.2)]),
                ("a", 1.9, 1.6, 1.4, 1.6, -90, 90)]),
    "S": (3.0, [("a", 1.5, 1.5, 1.5, 1.5, -25, -270), ("a", 1.5, 4.5, 1.5, 1.5, -90, 155)]),
    "T": (3.2, [("l", [(0, 0), (3.2, 0)]), ("l", [(1.6, 0), (1.6, 6)])]),
    "W": (4.6, [("l", [(0, 0), (1.1, 6), (2.3, 1), (3.5, 6), (4.6, 0)])]),
    "Z": (3.4, [("l", [(0, 0), (3.4, 0), (0, 6), (3.4, 6)])]),
    "a": (3.0, [A_BOWL, ("l", [(3, 2), (3, 6)])]),
    "ą": (3.0, [A_BOWL, ("l", [(3, 2), (3, 6), (2.45, 6.8), (2.6, 7.55), (3.3, 7.75)])]),
    "c": (3.0, [("a", 1.5, 4.0, 1.5, 2.0, -45, -315)]),
    "e": (3.0, [("l", [(0, 4), (3, 4)]), ("a", 1.5, 4.0, 1.5, 2.0, 0, -305)]),
    "h": (3.0, [("l", [(0, 0), (0, 6)]), N_ARCH, ("l", [(3, 3.7), (3, 6)])]),
    "i": (0.0, [("l", [(0, 2), (0, 6)]), ("d", 0, 0.4)]),
    "j": (0.8, [("l", [(0.8, 2), (0.8, 7.2)]), ("a", 0, 7.2, 0.8, 0.8, 0, 90),
                ("l", [(0, 8), (-0.4, 8)]), ("d", 0.8, 0.4)]),
    "k": (3.0, [("l", [(0, 0), (0, 6)]), ("l", [(2.8, 2), (0, 4.6)]), ("l", [(1.1, 3.8), (3, 6)])]),
    "l": (0.0, [("l", [(0, 0), (0, 6)])]),
    "ł": (2.0, [("l", [(1, 0), (1, 6)]), ("l", [(0, 3.9), (2, 2.5)])]),
    "n": (3.0, [("l", [(0, 2), (0, 6)]), N_ARCH, ("l", [(3, 3.7), (3, 6)])]),
    "o": (3.2, [("a", 1.6, 4.0, 1.6, 2.0, 0, 360)]),
    "p": (3.2, [("l", [(0, 2), (0, 8)]), ("a", 1.6, 4.0, 1.6, 2.0, 0, 360)]),
    "r": (2.4, [("l", [(0, 2), (0, 6)]), ("a", 2.0, 4.0, 2.0, 2.0, 180, 270),
                ("l", [(2, 2), (2.4, 2.05)])]),
    "s": (2.8, [("a", 1.4, 3.0, 1.4, 1.0, -25, -270), ("a", 1.4, 5.0, 1.4, 1.0, -90, 155)]),
    "t": (2.0, [("l", [(0.8, 0.7), (0.8, 5.3)]), ("a", 1.8, 5.3, 1.0, 0.7, 180, 90),
                ("l", [(0, 2), (2, 2)])]),
    "v": (3.0, [("l", [(0, 2), (1.5, 6), (3, 2)])]),
    "w": (4.0, [("l", [(0, 2), (1, 6), (2, 2.6), (3, 6), (4, 2)])]),
    "z": (2.8, [("l", [(0, 2), (2.8, 2), (0, 6), (2.8, 6)])]),
    ".": (0.0, [("d", 0, 6)]),
    " ": (0.2, []),
}


def text_width(text, scale, stroke, gap=1.5):
    units = sum(GLYPHS[ch][0] for ch in text) + gap * (len(text) - 1)
    return units * scale + stroke


def draw_text(canvas, text, left, top, scale, stroke, colour, gap=1.5):
    """Draws text with its ink box starting at (left, top): the cap line lies at
    top + stroke / 2. Integer left and top with stroke == scale keep stems crisp."""
    r = stroke / 2.0
    ox, oy = left + r, top + r
    for ch in text:
        width, elements = GLYPHS[ch]
        parts = []
        for e in elements:
            if e[0] == "l":
                pts = [(ox + x * scale, oy + y * scale) for x, y in e[1]]
            elif e[0] == "a":
                pts = [(ox + x * scale, oy + y * scale) for x, y in arc_points(*e[1:])]
            else:
                pts = [(ox + e[1] * scale, oy + e[2] * scale)] * 2
                parts.append(Segment(pts[0], pts[1], r * 1.15))
                continue
            parts.extend(Segment(pts[i], pts[i + 1], r) for i in range(len(pts) - 1))
        if parts:
            canvas.paint(Union(parts), colour)
        ox += (width + gap) * scale


# ---------------------------------------------------------------------------------------------
# GIF: GIF89a, one image, global palette, optional transparent index, LZW by hand.


def index_pixels(canvas, matte):
    """Turns the canvas into palette indexes. Pixels less than half covered become
    transparent; the rest are laid over the matte (the colour the image is drawn on)."""
    matte = tuple(int(v + 0.5) for v in matte)
    rgba = canvas.rgba()
    opaque = []
    transparent = False
    for r, g, b, a in rgba:
        if a < 128:
            opaque.append(None)
            transparent = True
            continue
        t = a / 255.0
        opaque.append((int(r * t + matte[0] * (1 - t) + 0.5), int(g * t + matte[1] * (1 - t) + 0.5),
                       int(b * t + matte[2] * (1 - t) + 0.5)))
    limit = 255 if transparent else 256
    shift = 0
    colours = sorted({c for c in opaque if c is not None})
    while len(colours) > limit:  # coarser channels until the palette fits
        shift += 1
        step = 1 << shift

        def coarse(c):
            return tuple(min(255, (v + step // 2) // step * step) for v in c)

        opaque = [None if c is None else coarse(c) for c in opaque]
        colours = sorted({c for c in opaque if c is not None})
    palette = list(colours)
    transparent_index = None
    if transparent:
        transparent_index = len(palette)
        palette.append(tuple(matte))
    lookup = {c: i for i, c in enumerate(colours)}
    indexes = [transparent_index if c is None else lookup[c] for c in opaque]
    return palette, indexes, transparent_index


def lzw_encode(indexes, min_code_size):
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bits = 0
    nbits = 0

    def emit(code, size):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    size = min_code_size + 1
    table = {}
    next_code = end + 1
    emit(clear, size)
    prefix = indexes[0]
    for pixel in indexes[1:]:
        key = (prefix, pixel)
        if key in table:
            prefix = table[key]
            continue
        emit(prefix, size)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:  # table full: start afresh
            emit(clear, size)
            table = {}
            next_code = end + 1
            size = min_code_size + 1
        prefix = pixel
    emit(prefix, size)
    # The decoder adds one more entry on reading the last code, which may widen the codes.
    if next_code < 4096 and next_code + 1 > (1 << size) and size < 12 and len(indexes) > 1:
        size += 1
    emit(end, size)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def encode_gif(w, h, palette, indexes, transparent_index):
    depth = max(1, (len(palette) - 1).bit_length())
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", w, h, 0x80 | 0x70 | (depth - 1), 0, 0)
    for i in range(1 << depth):  # the table holds a power of two entries
        out += bytes(palette[i] if i < len(palette) else (0, 0, 0))
    if transparent_index is not None:
        out += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, 0x01, 0, transparent_index, 0)
    out += struct.pack("<BHHHHB", 0x2C, 0, 0, w, h, 0)
    min_code_size = max(2, depth)
    data = lzw_encode(indexes, min_code_size)
    out.append(min_code_size)
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out += b"\x00\x3b"
    return bytes(out)


def gif(canvas, matte=WHITE):
    palette, indexes, transparent_index = index_pixels(canvas, matte)
    return encode_gif(canvas.w, canvas.h, palette, indexes, transparent_index)


# ---------------------------------------------------------------------------------------------
# ICO and CUR: 32-bit BGRA bitmaps with alpha, plus the 1-bit AND mask older readers use.


def dib(canvas):
    w, h = canvas.w, canvas.h
    rgba = canvas.rgba()
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = rgba[y * w + x]
            pixels += bytes((b, g, r, a) if a else (0, 0, 0, 0))
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(w):
            if rgba[y * w + x][3] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0,
                         0)
    return header + pixels + mask


def icon_file(canvases, hotspots=None):
    """An .ico file, or a .cur file when hotspots are given (one per image)."""
    kind = 1 if hotspots is None else 2
    out = bytearray(struct.pack("<HHH", 0, kind, len(canvases)))
    images = [dib(c) for c in canvases]
    offset = 6 + 16 * len(canvases)
    for i, c in enumerate(canvases):
        if hotspots is None:
            a, b = 1, 32  # planes, bits per pixel
        else:
            a, b = hotspots[i]
        out += struct.pack("<BBBBHHII", c.w % 256, c.h % 256, 0, 0, a, b, len(images[i]), offset)
        offset += len(images[i])
    for image in images:
        out += image
    return bytes(out)


def png_file(canvas):
    """A PNG file of the canvas, 8-bit RGBA, for the desktop's launcher icon."""
    import zlib

    def part(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    rgba = canvas.rgba()
    rows = bytearray()
    for y in range(canvas.h):
        rows.append(0)
        for x in range(canvas.w):
            rows += bytes(rgba[y * canvas.w + x])
    header = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + part(b"IHDR", header) + part(b"IDAT", zlib.compress(bytes(rows), 9))
            + part(b"IEND", b""))


def chunk(tag, data):
    pad = b"\x00" if len(data) % 2 else b""
    return tag + struct.pack("<I", len(data)) + data + pad


def ani_file(frames, hotspot, jiffies):
    """An animated cursor: RIFF "ACON" with a header and one cursor per frame."""
    n = len(frames)
    header = struct.pack("<9I", 36, n, n, 0, 0, 0, 0, jiffies, 1)
    icons = b"".join(chunk(b"icon", icon_file([f], [hotspot])) for f in frames)
    body = b"ACON" + chunk(b"anih", header) + chunk(b"LIST", b"fram" + icons)
    return b"RIFF" + struct.pack("<I", len(body)) + body


# ---------------------------------------------------------------------------------------------
# WAV: 16-bit PCM mono.

RATE = 22050


def wav_file(samples):
    data = b"".join(struct.pack("<h", s) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + chunk(b"fmt ", fmt) + chunk(b"data", data)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def chime():
    """Two soft bell tones, a fifth apart, about half a second, faded to silence."""
    total = RATE // 2
    notes = [  # start (s), fundamental (Hz), level
        (0.0, 1046.5, 1.0),
        (0.11, 1568.0, 0.8),
    ]
    partials = [  # multiple of the fundamental, level, decay time (s)
        (1.0, 1.0, 0.16),
        (2.0, 0.22, 0.07),
        (2.76, 0.08, 0.045),
    ]
    attack = int(0.004 * RATE)
    fade = int(0.08 * RATE)
    mixed = [0.0] * total
    for start, freq, level in notes:
        first = int(start * RATE)
        for multiple, amount, decay in partials:
            f = freq * multiple
            step = det_exp(-1.0 / (decay * RATE))
            env = level * amount
            for n in range(total - first):
                phase = n * f / RATE
                phase -= float(int(phase))
                shape = 1.0 if n >= attack else n / attack
                mixed[first + n] += env * shape * det_sin(TWO_PI * phase)
                env *= step
    for n in range(total - fade, total):
        t = (total - 1 - n) / fade  # 1 -> 0 over the tail
        mixed[n] *= t * t * (3.0 - 2.0 * t)
    peak = max(abs(v) for v in mixed)
    gain = 0.5 * 32767.0 / peak
    return [int(round(v * gain)) for v in mixed]


# ---------------------------------------------------------------------------------------------
# Title bar, ticker bar and settings footer


def logo():
    c = Canvas(80, 18, BRAND)
    c.rect(0, 0, 80, 1, BRAND_SOFT, 0.35)  # a faint top light
    text = "Brolavek"
    width = text_width(text, 1.75, 1.9, gap=1.4)
    left = int((80 - width - 5) / 2 + 0.5)
    draw_text(c, text, left, 3, 1.75, 1.9, WHITE, gap=1.4)
    c.paint(Circle(left + width + 3.0, 4.5, 1.9), RED)  # the "live" dot
    return c


def strip():
    c = Canvas(16, 18, vertical(STRIP_TOP, STRIP_BOTTOM, 0, 17))
    c.rect(0, 17, 16, 18, STRIP_LINE)
    return c


def ornament():
    w, h = 77, 18
    base = vertical(STRIP_TOP, STRIP_BOTTOM, 0, 17)

    def fill(x, y):
        strip_colour = STRIP_LINE if y == 17 else base(x, y)
        return mix(strip_colour, TITLE_BG, clamp01((x - 30) / 44.0))

    c = Canvas(w, h, fill)
    for i, colour in enumerate((BRAND_SOFT, BRAND, RED)):
        x = 44 + i * 7
        c.paint(Polygon([(x, 15), (x + 3, 15), (x + 8, 3), (x + 5, 3)]), colour)
    return c


def title_button(draw):
    """A 15 x 14 flat button image: the glyph in brand blue on a transparent ground."""
    c = Canvas(15, 14)
    draw(c)
    return c


def draw_close(c):
    cross = [Segment((4, 3.5), (11, 10.5), 0.95), Segment((11, 3.5), (4, 10.5), 0.95)]
    c.paint(Union(cross), BRAND)


def draw_minimize(c):
    c.paint(Segment((4, 10), (11, 10), 1.0), BRAND)


def draw_window(c):
    c.paint(Minus(Box(2, 2, 13, 12, 1.2), Box(3.5, 5, 11.5, 10.5)), BRAND)


def draw_bar(c):
    c.paint(Minus(Box(1, 4.5, 14, 9.5, 1.2), Box(2.5, 6, 12.5, 8)), BRAND)
    c.paint(Segment((4.5, 7), (9, 7), 0.5), BRAND)


def draw_options(c):
    cx, cy = 7.5, 7.0
    teeth = [Rotated(Box(cx - 1.1, cy - 6.2, cx + 1.1, cy - 3.5, 0.4), cx, cy, 45.0 * i)
             for i in range(8)]
    gear = Union([Circle(cx, cy, 4.4)] + teeth)
    c.paint(Minus(gear, Circle(cx, cy, 1.9)), BRAND)


def arrow_button(points_list):
    """A 17 x 16 arrow image for the ticker bar: filled triangles, centred."""
    c = Canvas(17, 16)
    for pts in points_list:
        c.paint(Polygon(pts), BRAND)
    return c


def triangle(tip_x, direction, length=5.0):
    back = tip_x - length * direction
    return [(tip_x, 8.0), (back, 3.0), (back, 13.0)]


def corner_grip():
    c = Canvas(9, 9)
    for i, j in ((7, 1), (4, 4), (7, 4), (1, 7), (4, 7), (7, 7)):
        c.rect(i, j, i + 2, j + 2, (104, 122, 155))
    return c


def footer_fill():
    c = Canvas(8, 18, vertical((236, 240, 247), (220, 227, 238), 1, 17))
    c.rect(0, 0, 8, 1, BRAND)
    return c


def footer_left():
    c = footer_fill()
    c.rect(0, 0, 3, 18, BRAND)
    return c


def separator():
    w = 300

    def fill(x, y):
        edge = clamp01(min(x, w - 1 - x) / 60.0)
        return mix(WHITE, (150, 172, 212), edge)

    c = Canvas(w, 3, WHITE)
    c.rect(0, 1, w, 2, fill)
    return c


def save_button():
    c = Canvas(50, 12)
    c.paint(Box(0, 0, 50, 12, 6.0), vertical((32, 88, 176), BRAND, 0, 12))
    text = "ZAPISZ"
    width = text_width(text, 1.15, 1.3, gap=1.4)
    draw_text(c, text, int((50 - width) / 2 + 0.5), 2, 1.15, 1.3, WHITE, gap=1.4)
    return c


# ---------------------------------------------------------------------------------------------
# Pop-up notice


def popup_logo():
    w, h = 141, 21
    c = Canvas(w, h, BRAND)
    c.rect(0, 0, w, 1, BRAND_SOFT, 0.35)
    draw_text(c, "Brolavek", 7, 4, 1.75, 1.9, WHITE, gap=1.4)
    badge = "PILNE"
    bw = text_width(badge, 1.2, 1.3, gap=1.6)
    x0 = 80
    c.paint(Box(x0, 4, x0 + bw + 10, 17, 3.0), RED)
    draw_text(c, badge, x0 + 5, 6, 1.2, 1.3, WHITE, gap=1.6)
    return c


def popup_close():
    c = Canvas(19, 21, BRAND)
    c.rect(0, 0, 19, 1, BRAND_SOFT, 0.35)
    c.paint(Union([Segment((6, 7), (13, 14), 1.0), Segment((13, 7), (6, 14), 1.0)]), WHITE)
    return c


def popup_footer():
    w, h = 160, 15
    c = Canvas(w, h, vertical((246, 248, 252), (228, 233, 242), 0, h))
    c.rect(0, 0, w, 1, CARD_EDGE)
    text = "Z OSTATNIEJ CHWILI"
    width = text_width(text, 1.0, 1.15, gap=2.4)
    draw_text(c, text, int(w - width - 6), 4, 1.0, 1.15, RED, gap=2.4)
    c.paint(Circle(7.5, 7.5, 2.5), RED)
    return c


# ---------------------------------------------------------------------------------------------
# Pictures inside the pages


def empty_picture():
    return Canvas(1, 1)


def status_card(text, symbol, colour):
    w, h = 220, 48
    c = Canvas(w, h)
    c.paint(Box(0.5, 0.5, w - 0.5, h - 0.5, 8.0), CARD_EDGE)
    c.paint(Box(1.5, 1.5, w - 1.5, h - 1.5, 7.0), CARD_FILL)
    symbol(c, 26.0, 24.0, colour)
    draw_text(c, text, 50, 16, 2.0, 2.0, INK, gap=1.35)
    return c


def draw_no_connection(c, cx, cy, colour):
    waves = []
    for r in (5.0, 10.0, 15.0):
        pts = arc_points(cx, cy + 8, r, r, -135, -45)
        waves.append(polyline(pts, 3.0))
    waves.append(Circle(cx, cy + 8, 2.6))
    c.paint(Union(waves), GREY)
    c.paint(Segment((cx - 11, cy - 9), (cx + 11, cy + 13), 2.6), CARD_FILL)
    c.paint(Segment((cx - 11, cy - 11), (cx + 11, cy + 11), 1.5), colour)


def draw_connecting(c, cx, cy, colour):
    for i in range(8):
        a = rad(-90 + 45 * i)
        x, y = cx + 11.0 * det_cos(a), cy + 11.0 * det_sin(a)
        c.paint(Circle(x, y, 2.6), mix(colour, CARD_FILL, i / 9.0))


# ---------------------------------------------------------------------------------------------
# Icons


def app_icon(size, ground, badge=None):
    """The program's mark: a white B on a rounded square, with an optional dot."""
    c = Canvas(size, size)
    radius = size * 0.22
    c.paint(Box(0, 0, size, size, radius), ground)
    # Scales that put the letter's bars on whole pixels keep it sharp.
    if size == 16:
        scale, stroke, left, top = 4.0 / 3.0, 2.0, 5, 3
    elif size == 64:
        scale, stroke, left, top = 6.0, 8.0, 18, 10
    else:
        scale, stroke, left, top = 3.0, 4.0, 9, 5
    draw_text(c, "B", left, top, scale, stroke, WHITE)
    if badge is not None:
        r = size * 0.19
        cx = size - r - 0.2
        cy = r + 0.2
        c.paint(Circle(cx, cy, r + size / 16.0), WHITE)
        c.paint(Circle(cx, cy, r), badge)
    return c


def icon_set(ground, badge=None):
    return icon_file([app_icon(16, ground, badge), app_icon(32, ground, badge)])


# ---------------------------------------------------------------------------------------------
# Cursors: black with a white outline, 32 x 32.


def outlined_cursor(shape):
    c = Canvas(32, 32)
    c.paint(Grown(shape, 1.3), WHITE)
    c.paint(shape, BLACK)
    return c


def double_arrow(reach=13.0):
    """A horizontal double arrow centred on (16, 16), its tips reach pixels either side."""
    shaft = Box(16 - reach + 5, 15, 16 + reach - 5, 17)
    left = Polygon([(16 - reach, 16), (23 - reach, 9.5), (23 - reach, 22.5)])
    right = Polygon([(16 + reach, 16), (9 + reach, 9.5), (9 + reach, 22.5)])
    return Union([shaft, left, right])


def hand_cursor():
    parts = [
        Segment((11.5, 4.0), (11.5, 16.0), 2.2),  # index finger
        Segment((15.7, 12.0), (15.7, 17.0), 2.1),
        Segment((19.9, 13.0), (19.9, 18.0), 2.1),
        Segment((24.0, 14.5), (24.0, 19.0), 2.0),
        Segment((6.5, 17.0), (10.5, 22.5), 2.1),  # thumb
        Box(9.3, 14.0, 26.0, 27.5, 4.0),  # palm
    ]
    hand = Union(parts)
    c = Canvas(32, 32)
    c.paint(Grown(hand, 1.2), BLACK)
    c.paint(hand, WHITE)
    for x, y0, y1 in ((13.6, 12.5, 17.0), (17.8, 13.5, 18.0), (22.0, 15.0, 19.0)):
        c.paint(Segment((x, y0), (x, y1), 0.45), BLACK)
    return c


def hourglass_frame(step, steps):
    """One frame of the busy cursor: sand runs from the upper bulb to the lower one."""
    c = Canvas(32, 32)
    glass_top = Polygon([(9, 6), (23, 6), (17.2, 16), (14.8, 16)])
    glass_bottom = Polygon([(14.8, 16), (17.2, 16), (23, 26), (9, 26)])
    glass = Union([glass_top, glass_bottom])
    plates = Union([Box(7, 3, 25, 6.5, 1.2), Box(7, 25.5, 25, 29, 1.2)])
    c.paint(Grown(Union([glass, plates]), 1.6), WHITE)
    c.paint(Grown(glass, 1.0), BLACK)
    c.paint(glass, WHITE)
    left = 1.0 - step / float(steps)
    top_level = 16.0 - 9.0 * left  # sand surface in the upper bulb
    if left > 0.0:
        c.paint(Within(glass_top, Box(0, top_level, 32, 17)), BRAND)
        c.paint(Segment((16, 16), (16, 25), 0.5), BRAND)
    heap = 26.0 - 9.0 * (1.0 - left)
    c.paint(Within(glass_bottom, Polygon([(4, 26), (28, 26), (16, heap - 2.0)])), BRAND)
    c.paint(plates, BLACK)
    return c


# ---------------------------------------------------------------------------------------------


def artwork():
    """Every file, in a fixed order: (name, bytes)."""
    files = []

    def add(name, data):
        files.append((name, data))

    add("pusty.gif", gif(empty_picture()))
    add("brak.gif", gif(status_card("Brak połączenia", draw_no_connection, RED)))
    add("laczenie.gif", gif(status_card("Łączenie...", draw_connecting, BRAND)))
    add("logo.gif", gif(logo()))
    add("i_opcje.gif", gif(title_button(draw_options), TITLE_BG))
    add("i_pasek.gif", gif(title_button(draw_bar), TITLE_BG))
    add("i_zamknij.gif", gif(title_button(draw_close), TITLE_BG))
    add("i_tray.gif", gif(title_button(draw_minimize), TITLE_BG))
    add("i_okno.gif", gif(title_button(draw_window), TITLE_BG))
    ticker_ground = mix(STRIP_TOP, STRIP_BOTTOM, 0.5)
    add("sl.gif", gif(arrow_button([triangle(5.5, -1, 6.0)]), ticker_ground))
    add("sp.gif", gif(arrow_button([triangle(11.5, 1, 6.0)]), ticker_ground))
    add("fl.gif", gif(arrow_button([triangle(3.0, -1), triangle(9.0, -1)]), ticker_ground))
    add("fp.gif", gif(arrow_button([triangle(8.0, 1), triangle(14.0, 1)]), ticker_ground))
    add("blk_pasek1.gif", gif(strip()))
    add("blktlo.gif", gif(ornament()))
    add("rozek.gif", gif(corner_grip()))
    add("pow_gtlo.gif", gif(footer_left()))
    add("pow_tlo1.gif", gif(footer_fill()))
    add("li_opcj.gif", gif(separator()))
    add("zapisz.gif", gif(save_button(), (228, 233, 242)))  # on the settings footer
    add("powlogo.gif", gif(popup_logo()))
    add("powzamknij.gif", gif(popup_close()))
    add("zostchw.gif", gif(popup_footer()))
    add("tolvin.ico", icon_set(BRAND))
    add("tolvin_roz.ico", icon_set((150, 156, 166)))
    add("ani_iko1.ico", icon_set(BRAND, RED))
    add("ani_iko2.ico", icon_set(RED))
    add("ani_iko3.ico", icon_set(BRAND))
    centre = [(16, 16)]
    diagonal = Rotated(double_arrow(16.0), 16, 16, 45)  # corner grip: down and right
    add("size2_r.cur", icon_file([outlined_cursor(diagonal)], centre))
    add("size3_r.cur", icon_file([outlined_cursor(double_arrow())], centre))
    add("size4_r.cur", icon_file([outlined_cursor(Rotated(double_arrow(), 16, 16, 90))], centre))
    add("harrow.cur", icon_file([hand_cursor()], [(11, 2)]))
    frames = [hourglass_frame(i, 8) for i in range(8)]
    add("hourglas.ani", ani_file(frames, (16, 16), 8))
    add("powiadom.wav", wav_file(chime()))
    return files


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--desktop-icon":
        # The launcher icon that the installation puts in the desktop's icon theme.
        with open(sys.argv[2] + ".tmp", "wb") as f:
            f.write(png_file(app_icon(64, BRAND)))
        os.replace(sys.argv[2] + ".tmp", sys.argv[2])
        return 0
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "pliki")
    os.makedirs(target, exist_ok=True)
    for name, data in artwork():
        path = os.path.join(target, name)
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
