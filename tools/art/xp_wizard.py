"""Illustrations of the three pages of Windows XP's Found New Hardware
Wizard, in the XP "Luna" style, with the button to press circled in red."""
from PIL import Image, ImageDraw

import icons
from artlib import Pen, font, stamp, vgradient, wrap

W = 503
BEHIND = (236, 236, 236)
FACE = (236, 233, 216)
FRAME = (0, 84, 227)
TEXT = (0, 0, 0)
LINK = (0, 102, 204)
CIRCLE_RED = (225, 20, 20)
DEVICE = "Vexo USB Logger"
TITLE_H = 30
BORDER = 4
BAND_H = 47
BANNER_W = 164
TEXT_X = BORDER + BANNER_W + 13
TEXT_W = W - BORDER - 12 - TEXT_X
BODY = font(11, family="tahoma")
BODY_BOLD = font(11, bold=True, family="tahoma")
HEADING = font(16, bold=True, family="verdana")


def _patch(img, x0, y0, w, h, draw):
    """Antialiased drawing in a w x h patch at x0, y0 (local coordinates)."""
    pen = Pen(w, h)
    draw(pen)
    stamp(img, x0, y0, pen.done())


def _frame(img, h):
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, W - 1, h - 1], fill=BEHIND)

    def window(pen):
        outer = pen.mask().rrect(0, 0, W, h + 8, 8).rect(0, h - 10, W, h)
        pen.fill(outer, (0, 30, 150))
        pen.fill(pen.mask().rrect(1, 1, W - 1, h + 7, 7).rect(1, h - 10, W - 1, h - 1), FRAME)
        pen.fill(pen.mask().rrect(1, 1, W - 1, TITLE_H + 8, 7).rect(1, 12, W - 1, TITLE_H),
                 [(0, (70, 150, 255)), (0.12, (10, 100, 245)), (0.35, (0, 86, 236)),
                  (0.8, (0, 84, 227)), (1, (0, 66, 200))], box=(0, 0, W, TITLE_H))
    _patch(img, 0, 0, W, h, window)
    d.rectangle([BORDER - 1, TITLE_H - 1, W - BORDER, h - BORDER], fill=(0, 61, 190))
    d.rectangle([BORDER, TITLE_H, W - BORDER - 1, h - BORDER - 1], fill=FACE)
    stamp(img, 7, 7, icons.render(icons.usb_device_glyph, 16))
    title = font(13, bold=True)
    d.text((29, 15), "Found New Hardware Wizard", font=title, fill=(10, 24, 131), anchor="lm")
    d.text((28, 14), "Found New Hardware Wizard", font=title, fill=(255, 255, 255), anchor="lm")

    def close_box(pen):
        box = pen.mask().rrect(0, 0, 21, 21, 3)
        pen.fill(box, (255, 255, 255))
        inner = pen.mask().rrect(1, 1, 20, 20, 2.5)
        pen.fill(inner, [(0, (240, 140, 110)), (0.5, (220, 80, 45)), (1, (190, 50, 20))], box=(0, 0, 21, 21))
        pen.fill(pen.mask().line([(6.5, 6.5), (14.5, 14.5)], 2.2).line([(14.5, 6.5), (6.5, 14.5)], 2.2),
                 (255, 255, 255))
    _patch(img, W - BORDER - 22, 5, 21, 21, close_box)


def _banner(img, bottom):
    h = bottom - TITLE_H
    stamp(img, BORDER, TITLE_H, vgradient(BANNER_W, h, [(0, (120, 160, 230)), (1, (35, 75, 165))]))

    def art(pen):
        pen.fill(pen.mask().circle(82, 86, 62), (255, 255, 255, 40))
        pen.fill(pen.mask().circle(82, 86, 44), (255, 255, 255, 45))
        icons.plug(pen, 82, 56, "up", 120, s=3.0)
        star = pen.mask().polygon([(82, 12), (86, 30), (104, 34), (86, 38), (82, 56), (78, 38), (60, 34), (78, 30)])
        pen.fill(star, (255, 255, 255, 230))
    _patch(img, BORDER, TITLE_H, BANNER_W, h, art)


def _button(img, x, y, label, default=False, enabled=True):
    def face(pen):
        edge = (0, 60, 116) if enabled else (201, 199, 186)
        pen.fill(pen.mask().rrect(0, 0, 75, 23, 3), edge)
        fill = [(0, (255, 255, 255)), (0.8, (236, 235, 230)), (1, (214, 208, 197))]
        pen.fill(pen.mask().rrect(1, 1, 74, 22, 2.5), fill if enabled else (245, 244, 234), box=(0, 0, 75, 23))
        if default:
            ring = pen.mask().rrect(1, 1, 74, 22, 2.5).cut(pen.mask().rect(3, 3, 72, 20))
            pen.fill(ring, [(0, (206, 231, 255)), (1, (105, 130, 238))], box=(0, 0, 75, 23))
    _patch(img, x, y, 75, 23, face)
    colour = TEXT if enabled else (161, 161, 146)
    ImageDraw.Draw(img).text((x + 37, y + 11), label, font=BODY, fill=colour, anchor="mm")


def _radio(img, x, y, label, selected):
    def dot(pen):
        pen.fill(pen.mask().circle(6.5, 6.5, 6.5), (28, 81, 128))
        pen.fill(pen.mask().circle(6.5, 6.5, 5.5), [(0, (220, 220, 215)), (1, (255, 255, 255))], box=(0, 0, 13, 13))
        if selected:
            pen.fill(pen.mask().circle(6.5, 6.5, 3.0), [(0, (90, 210, 90)), (1, (30, 150, 30))], box=(3, 3, 10, 10))
    _patch(img, x, y, 13, 13, dot)
    ImageDraw.Draw(img).text((x + 19, y + 6), label, font=BODY, fill=TEXT, anchor="lm")


def _ring(img, x, y, w, h):
    """The red circle around the button the user has to press."""
    pad_x, pad_y = 15, 9
    bw, bh = w + 2 * pad_x + 4, h + 2 * pad_y + 4

    def ring(pen):
        m = pen.mask().ellipse(2, 2, bw - 2, bh - 2).cut(pen.mask().ellipse(5, 5, bw - 5, bh - 5))
        pen.fill(m, CIRCLE_RED)
    _patch(img, x - pad_x - 2, y - pad_y - 2, bw, bh, ring)


def _paragraph(d, y, text, width=TEXT_W, x=TEXT_X, fnt=BODY, step=14):
    for line in wrap(text, fnt, width):
        d.text((x, y), line, font=fnt, fill=TEXT)
        y += step
    return y


def _cd(pen):
    pen.outlined(pen.mask().circle(12, 12, 11), [(0, (250, 250, 255)), (0.5, (190, 205, 230)),
                                                 (1, (235, 225, 250))], (120, 125, 140), 0.8, box=(1, 1, 23, 23))
    pen.fill(pen.mask().circle(12, 12, 3.2), (150, 155, 170))
    pen.fill(pen.mask().circle(12, 12, 2.0), (255, 255, 255))


def _device_line(img, d, y):
    stamp(img, TEXT_X + 22, y - 1, icons.render(icons.usb_device_glyph, 16))
    d.text((TEXT_X + 46, y), DEVICE, font=BODY_BOLD, fill=TEXT)
    return y + 28


def _page(h, heading, body, last):
    img = Image.new("RGBA", (W, h))
    _frame(img, h)
    bottom = h - BORDER - BAND_H
    d = ImageDraw.Draw(img)
    d.rectangle([BORDER, TITLE_H, W - BORDER - 1, bottom - 1], fill=(255, 255, 255))
    _banner(img, bottom)
    d.line([(BORDER, bottom), (W - BORDER - 1, bottom)], fill=(172, 168, 153))
    d.line([(BORDER, bottom + 1), (W - BORDER - 1, bottom + 1)], fill=(255, 255, 255))
    y = TITLE_H + 16
    for line in wrap(heading, HEADING, TEXT_W):
        d.text((TEXT_X, y), line, font=HEADING, fill=TEXT)
        y += 21
    body(img, d, y + 16)
    by = bottom + 12
    cancel_x = W - BORDER - 10 - 75
    next_x = cancel_x - 10 - 75
    _button(img, next_x - 75, by, "< Back", enabled=not last)
    _button(img, next_x, by, "Finish" if last else "Next >", default=True)
    _button(img, cancel_x, by, "Cancel", enabled=not last)
    _ring(img, next_x, by, 75, 23)
    return img.convert("RGB")


def _page1_body(img, d, y):
    y = _paragraph(d, y, "Windows will search for current and updated software by looking on your "
                         "computer, on the hardware installation CD, or on the Windows Update Web "
                         "site (with your permission).")
    y += 10
    d.text((TEXT_X, y), "Read our privacy policy", font=BODY, fill=LINK)
    d.line([(TEXT_X, y + 12), (TEXT_X + round(BODY.getlength("Read our privacy policy")), y + 12)], fill=LINK)
    y += 32
    y = _paragraph(d, y, "Can Windows connect to Windows Update to search for software?") + 12
    for label, chosen in (("Yes, this time only", False),
                          ("Yes, now and every time I connect a device", False),
                          ("No, not this time", True)):
        _radio(img, TEXT_X + 8, y, label, chosen)
        y += 22
    d.text((TEXT_X, y + 26), "Click Next to continue.", font=BODY, fill=TEXT)


def _page2_body(img, d, y):
    d.text((TEXT_X, y), "This wizard helps you install software for:", font=BODY, fill=TEXT)
    y = _device_line(img, d, y + 22)
    _patch(img, TEXT_X + 2, y, 24, 24, _cd)
    y = _paragraph(d, y + 2, "If your hardware came with an installation CD or floppy disk, insert it now.",
                   width=TEXT_W - 36, x=TEXT_X + 36) + 20
    d.text((TEXT_X, y), "What do you want the wizard to do?", font=BODY, fill=TEXT)
    y += 24
    for label, chosen in (("Install the software automatically (Recommended)", True),
                          ("Install from a list or specific location (Advanced)", False)):
        _radio(img, TEXT_X + 8, y, label, chosen)
        y += 22
    d.text((TEXT_X, y + 30), "Click Next to continue.", font=BODY, fill=TEXT)


def _page3_body(img, d, y):
    d.text((TEXT_X, y), "The wizard has finished installing the software for:", font=BODY, fill=TEXT)
    y = _device_line(img, d, y + 22)
    d.text((TEXT_X, y + 150), "Click Finish to close the wizard.", font=BODY, fill=TEXT)


WELCOME = "Welcome to the Found New Hardware Wizard"


def page1():
    return _page(393, WELCOME, _page1_body, last=False)


def page2():
    return _page(392, WELCOME, _page2_body, last=False)


def page3():
    return _page(392, "Completing the Found New Hardware Wizard", _page3_body, last=True)
