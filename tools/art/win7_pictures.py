"""The three Windows 7 illustrations: the shortcut's context menu with
"Run as administrator", the desktop strip with the new shortcut, and the
notification balloons of the automatic driver installation."""
from PIL import Image, ImageDraw, ImageFilter

import icons
from artlib import Pen, font, stamp, vgradient
from win7_parts import (background, clock, computer_glyph, folder_glyph, recycle_bin_glyph, red_arrow,
                        shortcut, taskbar, vexo_shortcut_glyph, TASKBAR_H)

SHORTCUT = "Vexo_USB_2008"
DEVICE = "Vexo USB Logger"
MENU_FONT = font(12)
MENU_BOLD = font(12, bold=True)
ITEM_H = 22
SEP_H = 8
GUTTER = 28
MENU = [
    ("Open", "bold"), ("Run as administrator", "shield"), ("Troubleshoot compatibility", ""),
    ("Open file location", ""), None, ("Pin to Taskbar", ""), ("Pin to Start Menu", ""), None,
    ("Send to", "submenu"), None, ("Cut", ""), ("Copy", ""), None,
    ("Create shortcut", ""), ("Delete", ""), ("Rename", ""), None, ("Properties", ""),
]
HOT_ITEM = "Run as administrator"


def _shadow(img, x0, y0, x1, y1, radius=4, offset=3, alpha=110):
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(layer).rectangle([x0 + offset, y0 + offset, x1 + offset, y1 + offset], fill=(0, 0, 0, alpha))
    img.alpha_composite(layer.filter(ImageFilter.GaussianBlur(radius)))


def _uac_shield():
    pen = Pen(16, 16)
    shape = [(8, 0.8), (14.6, 3.2), (14, 9.6), (8, 15.2), (2, 9.6), (1.4, 3.2)]
    shield = pen.mask().polygon(shape)
    pen.outlined(shield, (30, 95, 210), (20, 40, 90), 0.6)
    pen.fill(shield.copy().clip(8, 0, 16, 8), (250, 200, 40))
    pen.fill(shield.copy().clip(0, 8, 8, 16), (250, 200, 40))
    return pen.done()


def _menu(img, x, y):
    """Draws the context menu at x, y; returns (right edge, centre of the hot item)."""
    width = GUTTER + 10 + max(MENU_BOLD.getlength(e[0]) for e in MENU if e) + 50
    width = int(width)
    height = 6 + sum(SEP_H if e is None else ITEM_H for e in MENU)
    _shadow(img, x, y, x + width - 1, y + height - 1)
    d = ImageDraw.Draw(img)
    d.rectangle([x, y, x + width - 1, y + height - 1], fill=(240, 240, 240), outline=(151, 151, 151))
    d.rectangle([x + 1, y + 1, x + GUTTER, y + height - 2], fill=(241, 241, 241))
    d.line([(x + GUTTER, y + 2), (x + GUTTER, y + height - 3)], fill=(226, 227, 227))
    d.line([(x + GUTTER + 1, y + 2), (x + GUTTER + 1, y + height - 3)], fill=(255, 255, 255))
    cy = y + 3
    hot = None
    for entry in MENU:
        if entry is None:
            d.line([(x + GUTTER + 2, cy + 3), (x + width - 3, cy + 3)], fill=(226, 227, 227))
            d.line([(x + GUTTER + 2, cy + 4), (x + width - 3, cy + 4)], fill=(255, 255, 255))
            cy += SEP_H
            continue
        label, kind = entry
        if label == HOT_ITEM:
            hot = cy + ITEM_H // 2
            band = vgradient(width - 6, ITEM_H, [(0, (242, 247, 253)), (1, (214, 232, 252))])
            bmask = Image.new("L", band.size, 0)
            ImageDraw.Draw(bmask).rounded_rectangle([0, 0, band.width - 1, band.height - 1], radius=3, fill=255)
            img.paste(band, (x + 3, cy), bmask)
            d.rounded_rectangle([x + 3, cy, x + width - 4, cy + ITEM_H - 1], radius=3, outline=(160, 200, 245))
        if kind == "shield":
            stamp(img, x + 6, cy + 3, _uac_shield())
        fnt = MENU_BOLD if kind == "bold" else MENU_FONT
        d.text((x + GUTTER + 8, cy + ITEM_H // 2), label, font=fnt, fill=(0, 0, 0), anchor="lm")
        if kind == "submenu":
            ax, ay = x + width - 14, cy + ITEM_H // 2
            d.polygon([(ax, ay - 4), (ax + 4, ay), (ax, ay + 4)], fill=(0, 0, 0))
        cy += ITEM_H
    return x + width, hot


def _cursor(img, x, y):
    pen = Pen(14, 22)
    arrow = pen.mask().polygon([(1, 1), (1, 17), (4.8, 13.4), (7.6, 19.8), (10, 18.8), (7.3, 12.5), (12.2, 12.5)])
    pen.outlined(arrow, (255, 255, 255), (0, 0, 0), 1.0)
    stamp(img, x, y, pen.done())


def context_menu_picture():
    """456 x 458: the shortcut selected, its menu open, the red arrow on
    "Run as administrator"."""
    w, h = 456, 458
    img = background(w, h)
    top = taskbar(img)
    clock(img, w - 42, top)
    cell = 88
    shortcut(img, 2, 6, vexo_shortcut_glyph, SHORTCUT, cell_w=cell, selected=True)
    shortcut(img, 2, 88, computer_glyph, "Computer", cell_w=cell)
    shortcut(img, 2, 170, recycle_bin_glyph, "Recycle Bin", cell_w=cell)
    shortcut(img, 2, 252, folder_glyph, "Documents", cell_w=cell)
    right, hot = _menu(img, 96, 40)
    _cursor(img, right - 52, hot - 3)
    red_arrow(img, right + 6, hot, w - 10)
    return img.convert("RGB")


def desktop_strip_picture():
    """151 x 327: a strip of the desktop, the new shortcut marked by a red arrow."""
    w, h = 151, 327
    img = background(w, h)
    cell = 86
    shortcut(img, 2, 6, computer_glyph, "Computer", cell_w=cell)
    shortcut(img, 2, 86, recycle_bin_glyph, "Recycle Bin", cell_w=cell)
    shortcut(img, 2, 166, folder_glyph, "Documents", cell_w=cell)
    shortcut(img, 2, 246, vexo_shortcut_glyph, SHORTCUT, cell_w=cell)
    red_arrow(img, 72, 274, w - 4, head=22, half=14, shaft=6)
    return img.convert("RGB")


def _tray(img, top, w):
    d = ImageDraw.Draw(img)
    d.rectangle([w - 15, top + 2, w - 1, top + TASKBAR_H - 1], outline=(110, 140, 180))
    clock(img, w - 52, top)
    d.polygon([(214, top + 23), (222, top + 23), (218, top + 17)], fill=(235, 240, 248))
    stamp(img, 236, top + 12, icons.render(icons.usb_device_glyph, 16))
    for i in range(4):
        bx = 262 + i * 4
        d.rectangle([bx, top + 27 - 3 * (i + 1), bx + 2, top + 27], fill=(255, 255, 255))
    d.polygon([(284, top + 17), (288, top + 17), (293, top + 12), (293, top + 29), (288, top + 24),
               (284, top + 24)], fill=(255, 255, 255))
    d.arc([292, top + 15, 300, top + 26], -60, 60, fill=(255, 255, 255), width=1)
    return 244


def _check_badge(pen, cx, cy):
    disc = pen.mask().circle(cx, cy, 6.5)
    pen.outlined(disc, [(0, (110, 210, 90)), (1, (30, 140, 30))], (255, 255, 255), 1.0,
                 box=(cx - 7, cy - 7, cx + 7, cy + 7))
    pen.fill(pen.mask().line([(cx - 3.2, cy), (cx - 0.8, cy + 2.6), (cx + 3.4, cy - 2.6)], 1.8), (255, 255, 255))


def _balloon(img, x0, y0, x1, y1, title, lines, done, tail_x=None):
    _shadow(img, x0, y0, x1, y1, radius=3, offset=2, alpha=120)
    w, h = x1 - x0, y1 - y0 + (16 if tail_x else 0)
    pen = Pen(w, h)
    body = pen.mask().rrect(0, 0, w, y1 - y0, 5)
    if tail_x:
        tx = tail_x - x0
        body.polygon([(tx - 22, y1 - y0 - 2), (tx - 6, y1 - y0 - 2), (tx, h)])
    pen.fill(body, (118, 118, 118))
    inner = pen.mask().rrect(1, 1, w - 1, y1 - y0 - 1, 4)
    if tail_x:
        inner.polygon([(tx - 21, y1 - y0 - 3), (tx - 6.5, y1 - y0 - 3), (tx - 0.8, h - 2)])
    pen.fill(inner, [(0, (255, 255, 255)), (1, (228, 230, 240))], box=(0, 0, w, y1 - y0))
    stamp(img, x0, y0, pen.done())
    pic = icons.render(icons.usb_device_glyph, 32)
    if done:
        badge = Pen(32, 32)
        _check_badge(badge, 24, 24)
        pic.alpha_composite(badge.done())
    stamp(img, x0 + 10, y0 + 12, pic)
    d = ImageDraw.Draw(img)
    d.text((x0 + 52, y0 + 10), title, font=font(12, bold=True), fill=(0, 0, 0))
    for i, line in enumerate(lines):
        d.text((x0 + 52, y0 + 30 + i * 16), line, font=font(12), fill=(30, 30, 30))
    cx = x1 - 14
    d.line([(cx - 3, y0 + 9), (cx + 3, y0 + 15)], fill=(110, 110, 110), width=1)
    d.line([(cx + 3, y0 + 9), (cx - 3, y0 + 15)], fill=(110, 110, 110), width=1)


def balloons_picture():
    """381 x 227: the tray with the two balloons of the driver installation."""
    w, h = 381, 227
    img = background(w, h)
    top = taskbar(img, with_orb=False)
    tray_icon = _tray(img, top, w)
    _balloon(img, 12, 8, 368, 74, "Installing device driver software", [DEVICE, "Click here for status."], False)
    pen = Pen(24, 22)
    step = pen.mask().polygon([(6, 0), (18, 0), (18, 9), (23, 9), (12, 21), (1, 9), (6, 9)])
    pen.outlined(step, (255, 255, 255), (20, 50, 110), 1.0)
    stamp(img, 164, 78, pen.done())
    _balloon(img, 12, 104, 368, 168, "Device driver software installed successfully",
             [DEVICE, "Click here for status."], True, tail_x=tray_icon)
    return img.convert("RGB")
