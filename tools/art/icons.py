"""The program's icons, drawn on a 32-unit grid so that one drawing serves
the 32x32 and the 16x16 image (and the larger desktop pictures)."""
from artlib import Pen

OUTLINE = (28, 32, 44)
SILVER = [(0, (150, 156, 166)), (0.35, (240, 242, 246)), (1, (150, 156, 168))]
PLUG_BODY = [(0, (30, 60, 115)), (0.4, (80, 125, 190)), (1, (20, 40, 80))]
CABLE = [(0, (35, 35, 40)), (0.45, (120, 120, 128)), (1, (30, 30, 36))]
BLUE_DISC = [(0, (40, 140, 245)), (1, (0, 60, 170))]
ORANGE_DISC = [(0, (255, 180, 60)), (1, (225, 95, 0))]
RED = [(0, (255, 120, 100)), (1, (200, 0, 0))]
YELLOW = [(0, (255, 244, 130)), (1, (245, 170, 0))]


def render(drawer, size):
    pen = Pen(size, size, unit=size / 32.0)
    drawer(pen, size <= 16)
    return pen.done()


def _mapper(ox, oy, direction, s):
    """Local plug coordinates (tip at 0,0, body towards +y) to the grid."""
    turn = {
        "up": lambda x, y: (ox + x * s, oy + y * s),
        "down": lambda x, y: (ox - x * s, oy - y * s),
        "right": lambda x, y: (ox - y * s, oy + x * s),
        "left": lambda x, y: (ox + y * s, oy - x * s),
    }[direction]

    def box(x0, y0, x1, y1):
        (ax, ay), (bx, by) = turn(x0, y0), turn(x1, y1)
        return min(ax, bx), min(ay, by), max(ax, bx), max(ay, by)

    return box


def plug(pen, ox, oy, direction, length, s=1.0):
    """A USB-A plug whose metal tip points in `direction`, tip centre at
    ox, oy, with `length` units of cable behind it."""
    box = _mapper(ox, oy, direction, s)
    across = direction in ("up", "down")

    def part(b, stops, r=0.0):
        m = pen.mask()
        (m.rrect(*b, r * s) if r else m.rect(*b))
        pen.outlined(m, stops, OUTLINE, 0.9, box=b, horizontal=across)

    part(box(-2.6, 21, 2.6, length), CABLE)
    part(box(-8, 10, 8, 22.5), PLUG_BODY, 2.5)
    part(box(-6, 0, 6, 11), SILVER)
    for hx in (-3.6, 1.2):
        pen.fill(pen.mask().rect(*box(hx, 3, hx + 2.4, 6.2)), (40, 44, 52))


def v_badge(pen, cx, cy, r, stops=BLUE_DISC):
    disc = pen.mask().circle(cx, cy, r)
    pen.outlined(disc, stops, (255, 255, 255), 1.3, box=(cx - r, cy - r, cx + r, cy + r))
    a = r * 0.45
    v = pen.mask().line([(cx - a, cy - a * 0.9), (cx, cy + a), (cx + a, cy - a * 0.9)], r * 0.34)
    pen.fill(v, (255, 255, 255))


def usb_trident(pen, x, y, s, color=(255, 255, 255), w=2.0):
    """The USB symbol, stem at x, arrow tip at y, s = scale."""
    m = pen.mask()
    m.line([(x, y + 4 * s), (x, y + 21 * s)], w, caps=False)
    m.polygon([(x, y), (x - 3.2 * s, y + 5 * s), (x + 3.2 * s, y + 5 * s)])
    m.circle(x, y + 21.5 * s, 2.6 * s)
    m.line([(x, y + 16 * s), (x - 6 * s, y + 11 * s), (x - 6 * s, y + 9 * s)], w, caps=False)
    m.circle(x - 6 * s, y + 8 * s, 2.1 * s)
    m.line([(x, y + 13.5 * s), (x + 6 * s, y + 8.5 * s), (x + 6 * s, y + 6.5 * s)], w, caps=False)
    m.rect(x + 4 * s, y + 3 * s, x + 8 * s, y + 7 * s)
    pen.fill(m, color)


def port(pen, x0, y0, x1, y1, vertical=False):
    """A USB-A socket seen from the front."""
    shell = pen.mask().rrect(x0, y0, x1, y1, 1.2)
    pen.outlined(shell, SILVER, OUTLINE, 0.9, box=(x0, y0, x1, y1))
    pen.fill(pen.mask().rect(x0 + 1.6, y0 + 1.6, x1 - 1.6, y1 - 1.6), (18, 20, 26))
    if vertical:
        mid = (x0 + x1) / 2
        pen.fill(pen.mask().rect(x0 + 2.6, y0 + 2.8, mid, y1 - 2.8), (30, 110, 220))
    else:
        mid = (y0 + y1) / 2
        pen.fill(pen.mask().rect(x0 + 2.8, y0 + 2.6, x1 - 2.8, mid), (30, 110, 220))


def program_icon(pen, small):
    plug(pen, 14, 1.5, "up", 33)
    v_badge(pen, 24.5, 24.5, 7.2 if small else 6.4)


def panel_icon(pen, small):
    tile = pen.mask().rrect(1, 1, 31, 31, 6)
    pen.outlined(tile, [(0, (70, 150, 240)), (1, (10, 60, 160))], (10, 35, 100), 1.0, box=(1, 1, 31, 31))
    usb_trident(pen, 13.5, 4.5, 0.95, w=2.6 if small else 2.0)
    v_badge(pen, 24.5, 24.5, 6.6 if small else 5.8, ORANGE_DISC)


def product_icon(pen, small):
    disc = pen.mask().circle(16, 16, 14.6)
    pen.outlined(disc, [(0, (40, 110, 215)), (1, (5, 35, 100))], (5, 22, 64), 1.0, box=(1, 1, 31, 31))
    ring = pen.mask().circle(16, 16, 12.6)
    ring.cut(pen.mask().circle(16, 16, 11.1))
    pen.fill(ring, (255, 150, 30))
    pen.fill(pen.mask().line([(9.5, 9.5), (16, 23.5), (22.5, 9.5)], 5.4 if small else 4.4), (255, 255, 255))


def wrench_icon(pen, small):
    cx, cy, r = 21, 11, 8.2
    head = pen.mask().circle(cx, cy, r)
    head.line([(cx, cy), (7, 25)], 6.6 if small else 6.0)
    notch = pen.mask().polygon([(cx - 2.4, cy - 4.6), (cx + 4.6, cy + 2.4), (cx + 12, cy - 5), (cx + 5, cy - 12)])
    head.cut(notch)
    head.cut(pen.mask().circle(7.8, 24.2, 1.5))
    steel = [(0, (236, 239, 244)), (0.5, (170, 177, 190)), (1, (105, 113, 128))]
    pen.outlined(head, steel, (40, 45, 56), 1.0, box=(0, 2, 32, 30))


def info_icon(pen, small):
    disc = pen.mask().circle(16, 16, 14.6)
    pen.outlined(disc, [(0, (110, 175, 250)), (1, (20, 80, 185))], (10, 45, 120), 1.0, box=(1, 1, 31, 31))
    pen.fill(pen.mask().ellipse(6, 3, 26, 15), (255, 255, 255, 60))
    glyph = pen.mask().circle(16, 8.6, 2.7 if small else 2.5)
    glyph.rrect(13.2 if small else 13.6, 12.8, 18.8 if small else 18.4, 26, 1.2)
    pen.fill(glyph, (255, 255, 255))


def unplugged_icon(pen, small):
    plug(pen, 15.5, 19, "right", 19, 0.78)
    port(pen, 21, 11, 31, 27, vertical=True)
    cross = pen.mask().line([(12.5, 2.5), (20.5, 10.5)], 3.4 if small else 3.0)
    cross.line([(20.5, 2.5), (12.5, 10.5)], 3.4 if small else 3.0)
    pen.outlined(cross, [(0, (255, 70, 60)), (1, (200, 0, 0))], (255, 255, 255), 1.2, box=(12, 2, 21, 11))


def warning_icon(pen, small):
    tri = pen.mask().polygon([(16, 3.2), (29.8, 27.6), (2.2, 27.6)]).grow(1.3)
    pen.outlined(tri, YELLOW, (120, 78, 0), 1.0, box=(1, 2, 31, 29))
    bang = pen.mask().rrect(13.8 if small else 14.2, 9.5, 18.2 if small else 17.8, 20.4, 1.6)
    bang.circle(16, 24.1, 2.1 if small else 1.9)
    pen.fill(bang, (25, 25, 25))


def plug_in_down_icon(pen, small):
    arrow = pen.mask().rect(11.5, 0.8, 20.5, 10)
    arrow.polygon([(5, 9), (27, 9), (16, 19.5)])
    pen.outlined(arrow, RED, (100, 0, 0), 1.0, box=(5, 1, 27, 20))
    port(pen, 4, 21.5, 28, 31)


def plug_in_right_icon(pen, small):
    arrow = pen.mask().rect(0.8, 11.5, 10.5, 20.5)
    arrow.polygon([(9.5, 4.5), (9.5, 27.5), (20.5, 16)])
    pen.outlined(arrow, YELLOW, (130, 70, 0), 1.1, box=(0, 4, 21, 28))
    port(pen, 22, 4, 31, 28, vertical=True)


ICONS = {
    "ico128.ico": program_icon,
    "ico137.ico": panel_icon,
    "ico142.ico": product_icon,
    "ico159.ico": wrench_icon,
    "ico160.ico": info_icon,
    "ico161.ico": unplugged_icon,
    "ico175.ico": warning_icon,
    "ico178.ico": plug_in_down_icon,
    "ico182.ico": plug_in_right_icon,
}


def usb_device_glyph(pen, small):
    """A generic USB device, as system dialogs show one (not an output icon)."""
    box = pen.mask().rrect(3, 5, 29, 27, 4)
    pen.outlined(box, [(0, (235, 237, 240)), (1, (160, 166, 176))], (70, 75, 88), 1.0, box=(3, 5, 29, 27))
    usb_trident(pen, 15, 7.5, 0.82, color=(40, 60, 110), w=2.6 if small else 1.9)
