"""Pieces of a Windows 7 screen: the desktop background, the taskbar,
desktop shortcuts with their labels, and the red pointer arrow."""
from PIL import Image, ImageDraw, ImageFilter

import icons
from artlib import Pen, font, stamp, vgradient

LABEL = font(11)
TASKBAR_H = 40


def background(w, h):
    img = vgradient(w, h, [(0, (40, 120, 200)), (0.55, (18, 78, 160)), (1, (8, 42, 110))])
    glow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(glow)
    # Soft light bands, as on the default Windows 7 wallpaper.
    d.ellipse([-w * 0.6, h * 0.35, w * 1.3, h * 1.2], outline=(140, 210, 255, 70), width=max(6, w // 25))
    d.ellipse([-w * 0.2, h * 0.55, w * 1.6, h * 1.5], outline=(120, 200, 255, 50), width=max(4, w // 40))
    d.ellipse([w * 0.3, -h * 0.4, w * 1.8, h * 0.5], fill=(255, 255, 255, 18))
    img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(6)))
    return img


def taskbar(img, with_orb=True):
    w, h = img.size
    top = h - TASKBAR_H
    bar = vgradient(w, TASKBAR_H, [(0, (95, 125, 165)), (0.08, (60, 85, 122)),
                                   (0.5, (36, 56, 88)), (1, (22, 36, 60))])
    img.alpha_composite(bar, (0, top))
    d = ImageDraw.Draw(img)
    d.line([(0, top), (w - 1, top)], fill=(20, 30, 50))
    d.line([(0, top + 1), (w - 1, top + 1)], fill=(150, 180, 215))
    if with_orb:
        pen = Pen(40, 40)
        pen.fill(pen.mask().circle(20, 20, 17), (130, 200, 255, 70))
        pen.outlined(pen.mask().circle(20, 20, 14.5), [(0, (110, 180, 250)), (0.5, (20, 90, 190)),
                                                      (1, (40, 140, 230))], (10, 30, 70), 0.8, box=(5, 5, 35, 35))
        pen.fill(pen.mask().ellipse(9, 7, 31, 20), (255, 255, 255, 90))
        stamp(img, 4, top, pen.done())
    return top


def clock(img, cx, top):
    d = ImageDraw.Draw(img)
    d.text((cx, top + 13), "10:42 AM", font=LABEL, fill=(255, 255, 255), anchor="mm")
    d.text((cx, top + 28), "2/15/2011", font=LABEL, fill=(255, 255, 255), anchor="mm")


def computer_glyph(pen, small):
    bezel = pen.mask().rrect(2, 3, 30, 23.5, 1.6)
    pen.outlined(bezel, [(0, (95, 100, 110)), (1, (35, 38, 46))], (20, 22, 28), 0.6, box=(2, 3, 30, 24))
    pen.fill(pen.mask().rect(4, 5, 28, 21), [(0, (110, 190, 250)), (1, (20, 85, 180))], box=(4, 5, 28, 21))
    pen.fill(pen.mask().polygon([(4, 5), (20, 5), (10, 21), (4, 21)]), (255, 255, 255, 45))
    stand = pen.mask().polygon([(13, 23.5), (19, 23.5), (20.5, 27.5), (11.5, 27.5)]).rrect(7, 27, 25, 29.8, 1.2)
    pen.outlined(stand, [(0, (150, 155, 165)), (1, (70, 74, 84))], (30, 32, 40), 0.6, box=(7, 23, 25, 30))


def recycle_bin_glyph(pen, small):
    body = pen.mask().polygon([(7, 8), (25, 8), (23, 30), (9, 30)])
    pen.outlined(body, [(0, (235, 245, 252, 235)), (1, (160, 190, 215, 235))], (70, 95, 120), 0.7,
                 box=(7, 8, 25, 30), horizontal=True)
    ribs = pen.mask()
    for x0, x1 in ((11, 11.8), (16, 16), (21, 20.2)):
        ribs.line([(x0, 11), (x1, 27.5)], 0.9)
    pen.fill(ribs, (110, 140, 170))
    rim = pen.mask().ellipse(5.5, 5.5, 26.5, 10.5)
    pen.outlined(rim, [(0, (250, 252, 255)), (1, (175, 195, 215))], (70, 95, 120), 0.7, box=(5, 5, 27, 11))


def folder_glyph(pen, small):
    back = pen.mask().rrect(3, 5, 14, 10, 1.2).rrect(3, 8, 29, 27, 1.5)
    pen.outlined(back, [(0, (235, 190, 80)), (1, (205, 150, 40))], (150, 105, 20), 0.6, box=(3, 5, 29, 27))
    pen.fill(pen.mask().rect(5, 10, 27, 16), (255, 255, 255))
    front = pen.mask().polygon([(3, 13), (29, 13), (29, 27), (3, 27)])
    pen.outlined(front, [(0, (255, 225, 130)), (1, (240, 185, 60))], (160, 115, 25), 0.6, box=(3, 13, 29, 27))


def vexo_shortcut_glyph(pen, small):
    icons.program_icon(pen, small)
    box = pen.mask().rrect(1, 21, 11.5, 31.5, 1)
    pen.outlined(box, (255, 255, 255), (110, 110, 110), 0.5)
    pen.fill(pen.mask().line([(4, 29), (4.6, 26), (7.6, 24.6)], 1.5), (20, 90, 200))
    pen.fill(pen.mask().polygon([(7, 22.3), (10.2, 24.6), (7, 27)]), (20, 90, 200))


def shortcut(img, x, y, glyph, label, cell_w=76, selected=False):
    """A desktop item: 48-pixel picture and a white label, in a cell at x, y."""
    if selected:
        sel = Image.new("RGBA", (cell_w, 74), (0, 0, 0, 0))
        ImageDraw.Draw(sel).rounded_rectangle([0, 0, cell_w - 1, 73], radius=3, fill=(120, 180, 240, 95),
                                              outline=(175, 215, 255, 220))
        img.alpha_composite(sel, (x, y))
    stamp(img, x + (cell_w - 48) // 2, y + 4, icons.render(glyph, 48))
    # A soft dark shadow keeps the white label legible on any wallpaper.
    shadow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(shadow).text((x + cell_w // 2 + 1, y + 61), label, font=LABEL, fill=(0, 0, 0, 230), anchor="mm")
    img.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(1.0)))
    ImageDraw.Draw(img).text((x + cell_w // 2, y + 60), label, font=LABEL, fill=(255, 255, 255), anchor="mm")


def red_arrow(img, tip_x, tip_y, tail_x, head=24, half=15, shaft=6):
    """A bold red arrow pointing left, its tip at tip_x, tip_y."""
    x0 = min(tip_x, tail_x) - 4
    w = abs(tail_x - tip_x) + 8
    h = 2 * half + 10
    oy = tip_y - h // 2
    pen = Pen(w, h)
    t = tip_x - x0
    c = tip_y - oy
    shape = pen.mask().polygon([(t, c), (t + head, c - half), (t + head, c - shaft),
                                (tail_x - x0, c - shaft), (tail_x - x0, c + shaft),
                                (t + head, c + shaft), (t + head, c + half)])
    pen.fill(shape.grow(2.2), (255, 255, 255))
    pen.outlined(shape, [(0, (255, 90, 70)), (1, (205, 0, 0))], (120, 0, 0), 1.0, box=(0, c - half, w, c + half))
    stamp(img, x0, oy, pen.done())
