"""The product logos: the small "VEXO" plate and the larger setup logo."""
from PIL import ImageDraw

from artlib import Pen, font, stamp, vgradient
from icons import usb_trident

NAVY = (10, 45, 110)
ORANGE = (255, 145, 20)


def small_logo():
    """50 x 22: white "VEXO" on a navy plate with an orange underline."""
    img = vgradient(50, 22, [(0, (40, 100, 190)), (0.5, (15, 60, 140)), (1, (5, 30, 85))])
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 49, 21], outline=(3, 22, 60))
    d.line([(1, 1), (48, 1)], fill=(90, 150, 230))
    pen = Pen(50, 22)
    pen.fill(pen.mask().rrect(9, 17, 41, 18.6, 0.8), ORANGE + (255,))
    stamp(img, 0, 0, pen.done())
    # Hinted text at the final size stays crisp at this small scale.
    d.text((25, 10), "VEXO", font=font(15, bold=True), fill=(255, 255, 255), anchor="mm")
    return img


def setup_logo():
    """150 x 65: the USB symbol on a navy disc, "Vexo" and "USB driver setup"."""
    img = vgradient(150, 65, [(0, (255, 255, 255)), (1, (226, 234, 246))])
    pen = Pen(150, 65)
    disc = pen.mask().circle(29, 31, 23)
    pen.outlined(disc, [(0, (50, 125, 225)), (1, (5, 40, 110))], (3, 25, 70), 1.0, box=(6, 8, 52, 54))
    usb_trident(pen, 27.5, 12.5, 1.45, w=3.0)
    pen.fill(pen.mask().text(60, 27, "Vexo", 31, bold=True, anchor="ls"), NAVY)
    pen.fill(pen.mask().rect(60, 33, 143, 35.5), ORANGE)
    stamp(img, 0, 0, pen.done())
    d = ImageDraw.Draw(img)
    d.text((60, 50), "USB driver setup", font=font(11), fill=(60, 70, 90), anchor="ls")
    d.rectangle([0, 0, 149, 64], outline=(170, 185, 210))
    return img

