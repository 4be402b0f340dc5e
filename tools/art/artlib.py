"""Drawing helpers shared by the picture makers: fonts, antialiased shapes
drawn on a supersampled patch, gradients, and the two Windows file writers.

Everything here is deterministic: no randomness, no timestamps, fixed fonts.
"""
import os
import struct

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SUPERSAMPLE = 8

_FONT_FILES = {
    ("sans", False): "liberation/LiberationSans-Regular.ttf",
    ("sans", True): "liberation/LiberationSans-Bold.ttf",
    ("verdana", False): "dejavu/DejaVuSans.ttf",
    ("verdana", True): "dejavu/DejaVuSans-Bold.ttf",
    ("tahoma", False): "dejavu/DejaVuSansCondensed.ttf",
    ("tahoma", True): "dejavu/DejaVuSansCondensed-Bold.ttf",
}
_FONT_ROOT = "/usr/share/fonts/truetype"
_font_cache = {}


def font(size, bold=False, family="sans"):
    key = (family, bold, size)
    if key not in _font_cache:
        path = os.path.join(_FONT_ROOT, _FONT_FILES[(family, bold)])
        _font_cache[key] = ImageFont.truetype(path, size)
    return _font_cache[key]


def text_width(text, fnt):
    return fnt.getlength(text)


def wrap(text, fnt, width):
    """Greedy word wrap by measured width; returns the lines."""
    lines, line = [], ""
    for word in text.split(" "):
        probe = word if not line else line + " " + word
        if line and text_width(probe, fnt) > width:
            lines.append(line)
            line = word
        else:
            line = probe
    if line:
        lines.append(line)
    return lines


def mix(c0, c1, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c0, c1))


def stops_color(stops, t):
    """Colour at t (0..1) of a gradient given as [(t, colour), ...]."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0)
    return stops[-1][1]


def vgradient(w, h, stops):
    """RGBA image whose colour follows the stops from top to bottom."""
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        c = stops_color(stops, (y + 0.5) / h if h else 0)
        d.line([(0, y), (w - 1, y)], fill=c + (255,) if len(c) == 3 else c)
    return img


class Mask:
    """A coverage mask in the supersampled space of a Pen."""

    def __init__(self, pen):
        self.pen = pen
        self.img = Image.new("L", pen.img.size, 0)
        self.d = ImageDraw.Draw(self.img)

    def rect(self, x0, y0, x1, y1):
        self.d.rectangle(self.pen.box(x0, y0, x1, y1), fill=255)
        return self

    def rrect(self, x0, y0, x1, y1, r):
        self.d.rounded_rectangle(self.pen.box(x0, y0, x1, y1), radius=r * self.pen.k, fill=255)
        return self

    def ellipse(self, x0, y0, x1, y1):
        self.d.ellipse(self.pen.box(x0, y0, x1, y1), fill=255)
        return self

    def circle(self, cx, cy, r):
        return self.ellipse(cx - r, cy - r, cx + r, cy + r)

    def polygon(self, pts):
        self.d.polygon(self.pen.pts(pts), fill=255)
        return self

    def line(self, pts, width, caps=True):
        """Polyline with round joints and, optionally, round caps."""
        self.d.line(self.pen.pts(pts), fill=255, width=self.pen.width(width), joint="curve")
        if caps:
            for x, y in (pts[0], pts[-1]):
                self.circle(x, y, width / 2)
        return self

    def text(self, x, y, s, fnt_size, bold=False, family="sans", anchor="mm"):
        f = font(round(fnt_size * self.pen.k), bold, family)
        self.d.text(self.pen.pt(x, y), s, font=f, fill=255, anchor=anchor)
        return self

    def grow(self, by):
        """A new mask dilated by `by` units (for outlines)."""
        px = max(1, round(by * self.pen.k))
        out = Mask(self.pen)
        out.img = self.img.filter(ImageFilter.MaxFilter(2 * px + 1))
        out.d = ImageDraw.Draw(out.img)
        return out

    def clip(self, x0, y0, x1, y1):
        """Keep only the part inside a rectangle."""
        keep = Image.new("L", self.img.size, 0)
        ImageDraw.Draw(keep).rectangle(self.pen.box(x0, y0, x1, y1), fill=255)
        self.img = Image.composite(self.img, keep, keep)
        self.d = ImageDraw.Draw(self.img)
        return self

    def copy(self):
        out = Mask(self.pen)
        out.img = self.img.copy()
        out.d = ImageDraw.Draw(out.img)
        return out

    def cut(self, other):
        """Remove another mask's area from this one."""
        self.img = Image.composite(Image.new("L", self.img.size, 0), self.img, other.img)
        self.d = ImageDraw.Draw(self.img)
        return self


class Pen:
    """Draws in a w x h patch at SUPERSAMPLE times the final resolution.

    Coordinates are in `unit`s of final pixels, so an icon can be drawn on a
    32-unit grid at any pixel size. `done()` gives the antialiased RGBA patch.
    """

    def __init__(self, w, h, unit=1.0, ss=SUPERSAMPLE):
        self.size = (w, h)
        self.k = ss * unit
        self.img = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))

    def pt(self, x, y):
        return (x * self.k, y * self.k)

    def pts(self, pts):
        return [self.pt(x, y) for x, y in pts]

    def box(self, x0, y0, x1, y1):
        return [x0 * self.k, y0 * self.k, x1 * self.k - 1, y1 * self.k - 1]

    def width(self, w):
        return max(1, round(w * self.k))

    def mask(self):
        return Mask(self)

    def fill(self, mask, color, box=None, horizontal=False):
        """Paint a mask with a colour, or with gradient stops across `box`
        (x0, y0, x1, y1 in units; vertical unless `horizontal`)."""
        if isinstance(color, list):
            x0, y0, x1, y1 = [v * self.k for v in box]
            w, h = self.img.size
            n, a, b = (w, x0, x1) if horizontal else (h, y0, y1)
            strip = Image.new("RGBA", (1, n))
            for i in range(n):
                c = stops_color(color, min(max((i + 0.5 - a) / max(b - a, 1), 0.0), 1.0))
                strip.putpixel((0, i), c if len(c) == 4 else c + (255,))
            if horizontal:
                strip = strip.transpose(Image.Transpose.TRANSPOSE)
            layer = strip.resize((w, h), Image.Resampling.NEAREST)
        else:
            c = color if len(color) == 4 else tuple(color) + (255,)
            layer = Image.new("RGBA", self.img.size, c)
        alpha = Image.composite(layer.getchannel("A"), Image.new("L", self.img.size, 0), mask.img)
        layer.putalpha(alpha)
        self.img = Image.alpha_composite(self.img, layer)
        return self

    def outlined(self, mask, color, outline, ow=1.0, box=None, horizontal=False):
        self.fill(mask.grow(ow), outline)
        return self.fill(mask, color, box, horizontal)

    def done(self):
        return self.img.resize(self.size, Image.Resampling.BOX)


def stamp(dst, x, y, patch):
    """Composite an RGBA patch onto dst (RGBA) at x, y."""
    dst.alpha_composite(patch, (x, y))


def write_bmp24(img, path):
    """Bottom-up 24-bit Windows bitmap with a BITMAPINFOHEADER."""
    img = img.convert("RGB")
    w, h = img.size
    raw = img.tobytes("raw", "BGR")
    stride = (w * 3 + 3) & ~3
    pad = b"\0" * (stride - w * 3)
    data = b"".join(raw[y * w * 3:(y + 1) * w * 3] + pad for y in range(h - 1, -1, -1))
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(head + info + data)


def _and_mask(alpha, w, h, threshold):
    stride = ((w + 31) // 32) * 4
    out = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if alpha[y * w + x] < threshold:
                row[x >> 3] |= 0x80 >> (x & 7)
        out += row
    return bytes(out)


def _icon_image_32(im):
    w, h = im.size
    alpha = im.getchannel("A").tobytes()
    clean = Image.composite(im, Image.new("RGBA", im.size, (0, 0, 0, 0)), im.getchannel("A"))
    px = clean.tobytes("raw", "BGRA")
    xor = b"".join(px[y * w * 4:(y + 1) * w * 4] for y in range(h - 1, -1, -1))
    mask = _and_mask(alpha, w, h, 1)
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + xor + mask, 32, 0


# Colour under half-transparent edges of the 256-colour images: a neutral
# dialog grey, where these icons are shown.
_MATTE = (212, 208, 200)


def _icon_image_8(im):
    w, h = im.size
    alpha = im.getchannel("A").tobytes()
    flat = Image.alpha_composite(Image.new("RGBA", im.size, _MATTE + (255,)), im).convert("RGB")
    pal = flat.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    colours = pal.getpalette()[:256 * 3]
    colours += [0] * (256 * 3 - len(colours))
    table = b"".join(struct.pack("<BBBB", colours[i * 3 + 2], colours[i * 3 + 1], colours[i * 3], 0) for i in range(256))
    idx = pal.tobytes()
    stride = (w + 3) & ~3
    xor = b"".join(idx[y * w:(y + 1) * w] + b"\0" * (stride - w) for y in range(h - 1, -1, -1))
    mask = _and_mask(alpha, w, h, 128)
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 8, 0, len(xor) + len(mask), 0, 0, 256, 0)
    return info + table + xor + mask, 8, 0


def write_ico(images, path):
    """Icon file with a 32-bit (alpha) and a 256-colour (mask) image of
    every size given, so older Windows still find an image they can draw."""
    parts = []
    for maker in (_icon_image_32, _icon_image_8):
        for im in images:
            blob, bits, colours = maker(im)
            parts.append((im.size, blob, bits, colours))
    offset = 6 + 16 * len(parts)
    entries = b""
    for (w, h), blob, bits, colours in parts:
        entries += struct.pack("<BBBBHHII", w & 0xFF, h & 0xFF, colours, 0, 1, bits, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(parts)) + entries + b"".join(p[1] for p in parts))
