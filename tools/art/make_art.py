#!/usr/bin/python3
"""Writes every bitmap and icon of the program's panels into resources/art/.

Run from anywhere: /usr/bin/python3 tools/art/make_art.py
The output is the same, byte for byte, on every run on the same fonts and
Pillow version; the build uses the committed files and never runs this.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

import icons  # noqa: E402
import logos  # noqa: E402
import win7_pictures  # noqa: E402
import xp_wizard  # noqa: E402
from artlib import write_bmp24, write_ico  # noqa: E402

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "art"))

BITMAPS = {
    "bmp135.bmp": (logos.small_logo, (50, 22)),
    "bmp136.bmp": (logos.setup_logo, (150, 65)),
    "bmp156.bmp": (win7_pictures.context_menu_picture, (456, 458)),
    "bmp177.bmp": (win7_pictures.desktop_strip_picture, (151, 327)),
    "bmp179.bmp": (xp_wizard.page1, (503, 393)),
    "bmp180.bmp": (xp_wizard.page2, (503, 392)),
    "bmp181.bmp": (xp_wizard.page3, (503, 392)),
    "bmp188.bmp": (win7_pictures.balloons_picture, (381, 227)),
}
ICON_SIZES = (32, 16)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (make, size) in BITMAPS.items():
        img = make()
        if img.size != size:
            sys.exit(f"{name}: drawn {img.size}, expected {size}")
        write_bmp24(img, os.path.join(OUT, name))
        print(name)
    for name, drawer in icons.ICONS.items():
        write_ico([icons.render(drawer, s) for s in ICON_SIZES], os.path.join(OUT, name))
        print(name)


if __name__ == "__main__":
    main()
