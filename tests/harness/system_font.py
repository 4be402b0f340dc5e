#!/usr/bin/python3
"""Writes the CJK font the test prefixes use for the "System" face.

On Windows "System" is a bold raster font with one size, so a dialog whose
template asks for "System" 8 pt gets the same 16-pixel font as the stock
SYSTEM_FONT its controls draw with, and the template's dialog units fit the
text. A scalable substitute breaks that three ways: 8 pt is an 11-pixel em
(13-pixel cell) while the stock font asks for a 16-pixel cell, 7 pixels wide,
bold. These copies of WenQuanYi Micro Hei map every one of those requests to
the same glyphs: a 16/11 cell-to-em ratio, an average width of 7 pixels at
that size, and a regular and a bold face with the same outlines (no synthetic
emboldening).
  system_font.py SOURCE.ttc DEST_DIR FAMILY     writes DEST_DIR/<family>.ttf and -bold.ttf
"""
import os
import sys
from fontTools.ttLib import TTCollection

src, dest, family = sys.argv[1:4]
stem = os.path.join(dest, family.lower().replace(' ', '-'))
for bold in (False, True):
    font = TTCollection(src).fonts[0]
    upem = font['head'].unitsPerEm
    os2, hhea, head = font['OS/2'], font['hhea'], font['head']
    em = 11
    cell = round(upem * 16 / em)
    ascent = round(cell * os2.usWinAscent / (os2.usWinAscent + os2.usWinDescent))
    descent = cell - ascent
    os2.usWinAscent, os2.usWinDescent = ascent, descent
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0
    os2.xAvgCharWidth = round(7 * upem / em)
    style = 'Bold' if bold else 'Regular'
    if bold:
        os2.usWeightClass = 700
        os2.fsSelection = (os2.fsSelection & ~0x40) | 0x20
        head.macStyle |= 1
    else:
        os2.usWeightClass = 400
        os2.fsSelection = (os2.fsSelection & ~0x21) | 0x40
        head.macStyle &= ~1
    for rec in font['name'].names:
        if rec.nameID in (1, 16):
            rec.string = family
        elif rec.nameID in (2, 17):
            rec.string = style
        elif rec.nameID == 4:
            rec.string = family + ('' if not bold else ' Bold')
        elif rec.nameID == 6:
            rec.string = family.replace(' ', '') + '-' + style
    out = stem + ('-bold' if bold else '') + '.ttf'
    font.save(out + '.tmp')
    os.replace(out + '.tmp', out)
