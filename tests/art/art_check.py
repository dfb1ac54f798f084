#!/usr/bin/env python3
"""Checks the image, icon, cursor and sound files that scripts/make-art.py draws.

The files in data/pliki must be exactly what the script writes now, and every file must
decode (by the readers below, written apart from the script's encoders) to the sizes the
windows lay out: title-bar buttons 15 x 14, ticker arrows 17 x 16, logo 80 x 18 and so on.
"""

import importlib.util
import os
import struct
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leave no cache beside the sources

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "make-art.py")
DATA = os.path.join(ROOT, "data", "pliki")


def load_script():
    spec = importlib.util.spec_from_file_location("make_art", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


ART = load_script()

# (width, height) the windows expect; None where only the other side is fixed.
GIF_SIZES = {
    "pusty.gif": (1, 1),
    "logo.gif": (80, 18),
    "i_opcje.gif": (15, 14),
    "i_pasek.gif": (15, 14),
    "i_zamknij.gif": (15, 14),
    "i_tray.gif": (15, 14),
    "i_okno.gif": (15, 14),
    "sl.gif": (17, 16),
    "sp.gif": (17, 16),
    "fl.gif": (17, 16),
    "fp.gif": (17, 16),
    "blk_pasek1.gif": (None, 18),
    "blktlo.gif": (77, 18),
    "rozek.gif": (9, 9),
    "pow_gtlo.gif": (None, 18),
    "pow_tlo1.gif": (None, 18),
    "li_opcj.gif": (None, None),
    "zapisz.gif": (50, 12),
    "powlogo.gif": (141, 21),  # with the 19-pixel close button it fills the 160-pixel notice
    "powzamknij.gif": (19, 21),
    "zostchw.gif": (160, 15),
    "brak.gif": (None, None),
    "laczenie.gif": (None, None),
}
ICONS = ["tolvin.ico", "tolvin_roz.ico", "ani_iko1.ico", "ani_iko2.ico", "ani_iko3.ico"]
CURSORS = ["size2_r.cur", "size3_r.cur", "size4_r.cur", "harrow.cur"]


# --------------------------------------------------------------------------------------------
# Readers


def decode_gif(data):
    """Returns (width, height, palette, indexes, transparent index or None)."""
    if data[:6] != b"GIF89a":
        raise ValueError("not GIF89a")
    w, h, flags, _, _ = struct.unpack_from("<HHBBB", data, 6)
    pos = 13
    palette = []
    if flags & 0x80:
        n = 2 << (flags & 7)
        palette = [tuple(data[pos + 3 * i:pos + 3 * i + 3]) for i in range(n)]
        pos += 3 * n
    transparent = None
    while True:
        tag = data[pos]
        if tag == 0x21:  # extension
            label = data[pos + 1]
            pos += 2
            if label == 0xF9 and data[pos + 1] & 1:
                transparent = data[pos + 4]
            while data[pos]:
                pos += data[pos] + 1
            pos += 1
        elif tag == 0x2C:
            x, y, iw, ih, iflags = struct.unpack_from("<HHHHB", data, pos + 1)
            if (x, y, iw, ih) != (0, 0, w, h) or iflags & 0xC0:
                raise ValueError("unexpected image descriptor")
            pos += 10
            break
        else:
            raise ValueError("unexpected block 0x%02x" % tag)
    min_size = data[pos]
    pos += 1
    stream = bytearray()
    while data[pos]:
        stream += data[pos + 1:pos + 1 + data[pos]]
        pos += data[pos] + 1
    if data[pos + 1:] != b"\x3b":
        raise ValueError("missing trailer")
    return w, h, palette, lzw_decode(bytes(stream), min_size, w * h), transparent


def lzw_decode(stream, min_size, count):
    clear, end = 1 << min_size, (1 << min_size) + 1
    size = min_size + 1
    table = None
    out = []
    prev = None
    bitpos = 0
    total_bits = len(stream) * 8
    while True:
        if bitpos + size > total_bits:
            raise ValueError("code stream ends without end code")
        code = 0
        for i in range(size):
            byte = stream[(bitpos + i) >> 3]
            code |= ((byte >> ((bitpos + i) & 7)) & 1) << i
        bitpos += size
        if code == clear:
            table = [[i] for i in range(clear)] + [None, None]
            size = min_size + 1
            prev = None
            continue
        if table is None:
            raise ValueError("no clear code first")
        if code == end:
            break
        if code < len(table) and table[code] is not None:
            entry = table[code]
            if prev is not None:
                table.append(prev + entry[:1])
        elif code == len(table) and prev is not None:
            entry = prev + prev[:1]
            table.append(entry)
        else:
            raise ValueError("bad code %d" % code)
        out.extend(entry)
        prev = entry
        if len(table) == (1 << size) and size < 12:
            size += 1
    if len(out) != count:
        raise ValueError("%d pixels decoded, %d expected" % (len(out), count))
    return out


def gif_rgba(decoded):
    w, h, palette, indexes, transparent = decoded
    return [(0, 0, 0, 0) if i == transparent else palette[i] + (255,) for i in indexes]


def read_icon_dir(data):
    """Returns (kind, [(width, height, hotspot or None, bgra rows top-down, and-mask)])."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind not in (1, 2):
        raise ValueError("not an icon or cursor")
    images = []
    for i in range(count):
        w, h, colours, _, a, b, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        w, h = w or 256, h or 256
        size, dw, dh, planes, bits = struct.unpack_from("<IiiHH", data, offset)
        if size != 40 or (dw, dh) != (w, 2 * h) or bits != 32 or planes != 1:
            raise ValueError("unexpected bitmap header")
        pixels = offset + 40
        stride = ((w + 31) // 32) * 4
        if offset + 40 + 4 * w * h + stride * h != offset + length or offset + length > len(data):
            raise ValueError("entry length does not match")
        rows = []
        mask = []
        for y in range(h):
            src = h - 1 - y  # bottom-up
            row = data[pixels + 4 * w * src:pixels + 4 * w * (src + 1)]
            rows.append([tuple(row[4 * x:4 * x + 4]) for x in range(w)])
            mrow = data[pixels + 4 * w * h + stride * src:]
            mask.append([(mrow[x // 8] >> (7 - x % 8)) & 1 for x in range(w)])
        images.append((w, h, (a, b) if kind == 2 else None, rows, mask))
    return kind, images


def riff_chunks(data, start, end):
    pos = start
    while pos < end:
        tag = data[pos:pos + 4]
        (length,) = struct.unpack_from("<I", data, pos + 4)
        yield tag, data[pos + 8:pos + 8 + length]
        pos += 8 + length + (length & 1)
    if pos != end:
        raise ValueError("chunks overrun their container")


# --------------------------------------------------------------------------------------------


class Reproducible(unittest.TestCase):
    def test_script_output_is_what_the_repository_holds(self):
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([sys.executable, SCRIPT, tmp], check=True)
            written = sorted(os.listdir(tmp))
            wanted = set(GIF_SIZES) | set(ICONS) | set(CURSORS) | {"hourglas.ani", "powiadom.wav"}
            self.assertEqual(sorted(wanted), written)
            for name in written:
                with open(os.path.join(tmp, name), "rb") as a:
                    fresh = a.read()
                with open(os.path.join(DATA, name), "rb") as b:
                    stored = b.read()
                self.assertEqual(fresh, stored, name + " differs: run scripts/make-art.py")


class GifEncoder(unittest.TestCase):
    def lcg_indexes(self, count, colours, seed, runs):
        """Noise with runs of up to `runs` equal pixels; high bits only, the low bits of
        this generator repeat quickly."""
        state = seed

        def draw(n):
            nonlocal state
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            return (state >> 15) % n

        out = []
        while len(out) < count:
            out.extend([draw(colours)] * (1 + draw(runs)))
        return out[:count]

    def test_round_trip_through_an_independent_decoder(self):
        cases = [  # width, height, colours, longest run: noise fills the code table many times
            (1, 1, 2, 1), (7, 3, 2, 1), (16, 16, 4, 3), (64, 64, 16, 1), (200, 150, 256, 1),
            (300, 40, 256, 60), (255, 255, 3, 500), (40, 40, 128, 2),
        ]
        for w, h, colours, runs in cases:
            with self.subTest(size=(w, h), colours=colours):
                indexes = self.lcg_indexes(w * h, colours, w * 31 + h, runs)
                palette = [(i, 255 - i, (i * 7) % 256) for i in range(colours)]
                data = ART.encode_gif(w, h, palette, indexes, None)
                dw, dh, dpalette, dindexes, transparent = decode_gif(data)
                self.assertEqual((w, h), (dw, dh))
                self.assertEqual(palette, dpalette[:colours])
                self.assertEqual(indexes, dindexes)
                self.assertIsNone(transparent)

    def test_every_short_length(self):
        # The code width grows at table sizes that fall on the last code for some lengths.
        for colours in (2, 4, 5, 16):
            for count in range(1, 400):
                indexes = self.lcg_indexes(count, colours, count, 2)
                palette = [(i, i, i) for i in range(colours)]
                decoded = decode_gif(ART.encode_gif(count, 1, palette, indexes, None))
                self.assertEqual(indexes, decoded[3], "%d colours, %d pixels" % (colours, count))

    def test_transparent_index_survives(self):
        canvas = ART.Canvas(5, 4)
        canvas.rect(1, 1, 3, 3, (10, 20, 30))
        w, h, palette, indexes, transparent = decode_gif(ART.gif(canvas))
        self.assertIsNotNone(transparent)
        rgba = gif_rgba((w, h, palette, indexes, transparent))
        self.assertEqual((10, 20, 30, 255), rgba[1 * 5 + 1])
        self.assertEqual(0, rgba[0][3])
        self.assertEqual(4, sum(1 for p in rgba if p[3]))


class Pictures(unittest.TestCase):
    def load(self, name):
        with open(os.path.join(DATA, name), "rb") as f:
            return decode_gif(f.read())

    def test_sizes_the_windows_expect(self):
        for name, (w, h) in GIF_SIZES.items():
            with self.subTest(name=name):
                dw, dh, _, _, _ = self.load(name)
                if w is not None:
                    self.assertEqual(w, dw)
                if h is not None:
                    self.assertEqual(h, dh)

    def test_fill_pieces_match_their_neighbours(self):
        self.assertEqual(self.load("pow_gtlo.gif")[1], self.load("pow_tlo1.gif")[1])
        self.assertEqual(self.load("blk_pasek1.gif")[1], self.load("blktlo.gif")[1])

    def test_page_pictures_fit_the_narrow_window(self):
        for name in ("brak.gif", "laczenie.gif"):
            w, h, _, _, _ = self.load(name)
            self.assertLessEqual(w, 280, name)
            self.assertLessEqual(h, 80, name)
        self.assertNotEqual(self.load("brak.gif")[3], self.load("laczenie.gif")[3])

    def test_empty_picture_is_transparent(self):
        self.assertEqual([(0, 0, 0, 0)], gif_rgba(self.load("pusty.gif")))

    def test_buttons_show_a_glyph_on_a_transparent_ground(self):
        names = [n for n, size in GIF_SIZES.items() if size in ((15, 14), (17, 16))]
        glyphs = []
        for name in names:
            with self.subTest(name=name):
                decoded = self.load(name)
                rgba = gif_rgba(decoded)
                w = decoded[0]
                self.assertEqual(0, rgba[0][3], "corner")
                self.assertEqual(0, rgba[w - 1][3], "corner")
                ink = [p for p in rgba if p[3] and p[:3] == ART.BRAND]
                self.assertGreater(len(ink), 6)
                glyphs.append(tuple(p[3] for p in rgba))
        self.assertEqual(len(set(glyphs)), len(glyphs), "two buttons look the same")


class Icons(unittest.TestCase):
    def load(self, name):
        with open(os.path.join(DATA, name), "rb") as f:
            return read_icon_dir(f.read())

    def opaque_colours(self, image):
        return [p for row in image[3] for p in row if p[3] >= 128]

    def test_icons_hold_16_and_32_pixels_with_transparency(self):
        for name in ICONS:
            with self.subTest(name=name):
                kind, images = self.load(name)
                self.assertEqual(1, kind)
                self.assertEqual([(16, 16), (32, 32)], [(i[0], i[1]) for i in images])
                for w, h, _, rows, mask in images:
                    alphas = [p[3] for row in rows for p in row]
                    self.assertIn(0, alphas)
                    self.assertGreater(alphas.count(255), w * h // 2)
                    for y in range(h):
                        for x in range(w):
                            self.assertEqual(rows[y][x][3] < 128, mask[y][x] == 1)

    def test_disconnected_icon_is_grey(self):
        for image in self.load("tolvin_roz.ico")[1]:
            for b, g, r, _ in self.opaque_colours(image):
                self.assertLess(max(r, g, b) - min(r, g, b), 24)
        for image in self.load("tolvin.ico")[1]:
            blue = [p for p in self.opaque_colours(image) if p[0] > p[2] + 60]
            self.assertGreater(len(blue), image[0] * image[1] // 3)

    def test_blink_frames_differ_visibly(self):
        frames = [self.load(n)[1] for n in ("ani_iko1.ico", "ani_iko2.ico", "ani_iko3.ico")]
        for size in (0, 1):
            for a in range(3):
                for b in range(a + 1, 3):
                    pa, pb = frames[a][size][3], frames[b][size][3]
                    changed = sum(1 for ra, rb in zip(pa, pb) for x, y in zip(ra, rb)
                                  if max(abs(x[i] - y[i]) for i in range(4)) > 60)
                    n = frames[a][size][0]
                    self.assertGreater(changed, n * n // 16, "frames %d and %d" % (a + 1, b + 1))


class Cursors(unittest.TestCase):
    def check_cursor(self, kind, images):
        self.assertEqual(2, kind)
        self.assertEqual(1, len(images))
        w, h, (hx, hy), rows, _ = images[0]
        self.assertEqual((32, 32), (w, h))
        near = [rows[y][x][3] for y in range(max(0, hy - 2), min(h, hy + 3))
                for x in range(max(0, hx - 2), min(w, hx + 3))]
        self.assertGreater(max(near), 200, "the hot spot points at nothing")
        self.assertEqual(0, rows[0][31][3])

    def test_cursors(self):
        for name in CURSORS:
            with self.subTest(name=name):
                with open(os.path.join(DATA, name), "rb") as f:
                    self.check_cursor(*read_icon_dir(f.read()))

    def test_resize_cursors_point_their_own_way(self):
        shapes = []
        for name in ("size2_r.cur", "size3_r.cur", "size4_r.cur"):
            with open(os.path.join(DATA, name), "rb") as f:
                rows = read_icon_dir(f.read())[1][0][3]
            shapes.append(tuple(p[3] > 128 and p[0] < 50 for row in rows for p in row))
        wide = [sum(1 for y in range(32) if shapes[1][y * 32 + x]) for x in range(32)]
        tall = [sum(1 for x in range(32) if shapes[2][y * 32 + x]) for y in range(32)]
        self.assertGreater(sum(1 for c in wide if c), 20)  # the left-right arrow spans the width
        self.assertGreater(sum(1 for c in tall if c), 20)  # the up-down arrow spans the height
        self.assertEqual(3, len(set(shapes)))

    def test_busy_cursor_animates(self):
        with open(os.path.join(DATA, "hourglas.ani"), "rb") as f:
            data = f.read()
        self.assertEqual(b"RIFF", data[:4])
        self.assertEqual(len(data) - 8, struct.unpack_from("<I", data, 4)[0])
        self.assertEqual(b"ACON", data[8:12])
        chunks = dict(riff_chunks(data, 12, len(data)))
        size, frames, steps, _, _, _, _, rate, flags = struct.unpack("<9I", chunks[b"anih"])
        self.assertEqual((36, frames), (size, steps))
        self.assertTrue(flags & 1)
        self.assertGreater(rate, 0)
        listing = chunks[b"LIST"]
        self.assertEqual(b"fram", listing[:4])
        icons = [body for tag, body in riff_chunks(listing, 4, len(listing)) if tag == b"icon"]
        self.assertEqual(frames, len(icons))
        self.assertGreater(frames, 3)
        looks = set()
        for body in icons:
            kind, images = read_icon_dir(body)
            self.check_cursor(kind, images)
            looks.add(tuple(p for row in images[0][3] for p in row))
        self.assertEqual(frames, len(looks))


class Sound(unittest.TestCase):
    def test_short_soft_chime(self):
        with open(os.path.join(DATA, "powiadom.wav"), "rb") as f:
            data = f.read()
        self.assertEqual((b"RIFF", b"WAVE"), (data[:4], data[8:12]))
        self.assertEqual(len(data) - 8, struct.unpack_from("<I", data, 4)[0])
        chunks = dict(riff_chunks(data, 12, len(data)))
        fmt = struct.unpack("<HHIIHH", chunks[b"fmt "])
        self.assertEqual((1, 1, 22050, 44100, 2, 16), fmt)
        pcm = chunks[b"data"]
        samples = struct.unpack("<%dh" % (len(pcm) // 2), pcm)
        self.assertTrue(0.35 <= len(samples) / 22050.0 <= 0.7)
        peak = max(abs(s) for s in samples)
        self.assertTrue(8000 < peak < 30000, peak)  # audible, never clipped
        self.assertLess(abs(samples[0]), 100)  # no click at either end
        self.assertLess(max(abs(s) for s in samples[-20:]), 100)
        quarter = len(samples) // 4
        loudness = [sum(abs(s) for s in samples[i * quarter:(i + 1) * quarter]) for i in range(4)]
        self.assertGreater(loudness[0], loudness[3] * 3)  # it rings out


if __name__ == "__main__":
    unittest.main()
