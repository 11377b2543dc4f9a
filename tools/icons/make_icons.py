#!/usr/bin/env python3
"""Writes the icons: one atlas texture, a sprite file per icon and the inline sprite sets of the currencies.

Each icon is a few flat shapes (a coin, a gem, a ticket, a wrench, a magnet, ...) drawn with smoothed
edges; outlined variants put a white or black rim around the shape's outline. Deterministic: the same
descriptions give the same bytes. Run from anywhere; it writes under assets/.
"""
import json
import math
import pathlib
import struct
import zlib

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
# One square cell per icon: enough pixels for a shape to read at a button's size.
CELL = 64
COLUMNS = 8
# Samples per pixel along each axis, for smooth edges.
SAMPLES = 3
# Width of the rim of outlined variants, as a share of the cell.
RIM = 0.05

# Unit coordinates: 0..1 across the cell, y up.


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def bar(ax, ay, bx, by, r):
    """A segment with round ends."""
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= r * r
    return inside


def polygon(*points):
    def inside(x, y):
        hit = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(hole(x, y) for hole in holes)


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def rim_of(shapes, width):
    """The shapes' union grown by width, for outlined variants."""
    whole = union(*[shape for shape, _ in shapes])
    ring = [(math.cos(a * math.pi / 8) * width, math.sin(a * math.pi / 8) * width) for a in range(16)]
    return lambda x, y: whole(x, y) or any(whole(x + dx, y + dy) for dx, dy in ring)


GOLD, GOLD_DARK, GOLD_LIGHT = (245, 190, 40), (200, 135, 20), (255, 225, 110)
GEM, GEM_DARK, GEM_LIGHT = (60, 130, 235), (35, 80, 180), (150, 200, 255)
TICKET, TICKET_DARK = (250, 150, 40), (190, 95, 20)
STEEL, STEEL_DARK = (170, 175, 185), (105, 110, 120)
RED, WHITE, GREEN, BROWN = (220, 50, 45), (255, 255, 255), (60, 180, 75), (130, 85, 45)


def coin(cx=0.5, cy=0.5, r=0.42):
    return [(disc(cx, cy, r), GOLD_DARK), (disc(cx, cy, r * 0.8), GOLD),
            (bar(cx - r * 0.25, cy + r * 0.35, cx + r * 0.1, cy + r * 0.55, r * 0.09), GOLD_LIGHT)]


def gem():
    return [(polygon((0.5, 0.08), (0.08, 0.6), (0.28, 0.86), (0.72, 0.86), (0.92, 0.6)), GEM),
            (polygon((0.28, 0.86), (0.72, 0.86), (0.92, 0.6), (0.08, 0.6)), GEM_LIGHT),
            (polygon((0.5, 0.08), (0.36, 0.6), (0.64, 0.6)), GEM_DARK)]


def ticket():
    body = minus(box(0.06, 0.24, 0.94, 0.76), disc(0.06, 0.5, 0.11), disc(0.94, 0.5, 0.11))
    dashes = [(box(0.66, 0.3 + i * 0.1, 0.69, 0.35 + i * 0.1), TICKET_DARK) for i in range(5)]
    return [(body, TICKET)] + dashes + [(box(0.2, 0.4, 0.55, 0.6), TICKET_DARK)]


def wrench():
    head = minus(disc(0.7, 0.7, 0.2), bar(0.7, 0.7, 0.98, 0.98, 0.09))
    tail = minus(disc(0.26, 0.26, 0.13), disc(0.26, 0.26, 0.055))
    return [(union(bar(0.28, 0.28, 0.66, 0.66, 0.08), head, tail), STEEL),
            (bar(0.36, 0.4, 0.56, 0.6, 0.025), STEEL_DARK)]


def magnet():
    arc = minus(disc(0.5, 0.5, 0.36), disc(0.5, 0.5, 0.16), box(0, 0.5, 1, 1))
    arms = union(box(0.14, 0.5, 0.34, 0.72), box(0.66, 0.5, 0.86, 0.72))
    tips = union(box(0.14, 0.72, 0.34, 0.88), box(0.66, 0.72, 0.86, 0.88))
    return [(union(arc, arms), RED), (tips, STEEL)]


def speed():
    chevron = lambda dx: polygon((0.18 + dx, 0.2), (0.36 + dx, 0.2), (0.6 + dx, 0.5), (0.36 + dx, 0.8),
                                 (0.18 + dx, 0.8), (0.42 + dx, 0.5))
    return [(chevron(0.0), WHITE), (chevron(0.26), WHITE)]


def crate():
    return [(box(0.16, 0.16, 0.84, 0.84), BROWN), (box(0.24, 0.24, 0.76, 0.76), (180, 125, 70)),
            (union(bar(0.24, 0.24, 0.76, 0.76, 0.05), bar(0.24, 0.76, 0.76, 0.24, 0.05)), BROWN)]


def bolt():
    return [(polygon((0.58, 0.92), (0.22, 0.46), (0.46, 0.46), (0.38, 0.08), (0.78, 0.56), (0.54, 0.56)),
             GOLD_LIGHT)]


def weight():
    return [(minus(disc(0.5, 0.72, 0.16), disc(0.5, 0.72, 0.08)), STEEL_DARK),
            (polygon((0.3, 0.62), (0.7, 0.62), (0.86, 0.14), (0.14, 0.14)), STEEL_DARK)]


def wrecking_ball():
    return [(bar(0.44, 0.5, 0.78, 0.92, 0.035), STEEL), (disc(0.42, 0.36, 0.26), (60, 60, 70)),
            (disc(0.34, 0.44, 0.06), (120, 120, 135))]


def plus(cx, cy, r):
    return (union(box(cx - r, cy - r * 0.3, cx + r, cy + r * 0.3), box(cx - r * 0.3, cy - r, cx + r * 0.3, cy + r)),
            GREEN)


def badge(colour, shapes):
    """A powerup: its picture on a round badge of its kind's colour."""
    return [(disc(0.5, 0.5, 0.48), colour)] + shapes


def scaled(shapes, s, dx=0.0, dy=0.0):
    """The shapes shrunk around the centre by s and moved."""
    return [(lambda x, y, f=f: f((x - 0.5 - dx) / s + 0.5, (y - 0.5 - dy) / s + 0.5), c) for f, c in shapes]


DAY, FOREVER, ONCE = (40, 160, 170), (120, 70, 190), (235, 120, 40)


def antlers():
    brown = (150, 100, 55)
    side = lambda s: [bar(0.5 + s * 0.1, 0.2, 0.5 + s * 0.34, 0.7, 0.05), bar(0.5 + s * 0.26, 0.52, 0.5 + s * 0.44, 0.6, 0.04),
                      bar(0.5 + s * 0.31, 0.64, 0.5 + s * 0.26, 0.88, 0.04)]
    return [(union(*side(-1), *side(1)), brown)]


def cone():
    body = polygon((0.5, 0.9), (0.22, 0.18), (0.78, 0.18))
    stripes = union(box(0, 0.38, 1, 0.46), box(0, 0.6, 1, 0.67))
    return [(body, TICKET), (lambda x, y: body(x, y) and stripes(x, y), WHITE), (box(0.12, 0.1, 0.88, 0.2), TICKET_DARK)]


def flag():
    return [(box(0.2, 0.08, 0.26, 0.92), STEEL_DARK), (polygon((0.26, 0.9), (0.84, 0.74), (0.26, 0.52)), RED)]


def siren():
    return [(box(0.2, 0.14, 0.8, 0.3), STEEL_DARK), (minus(disc(0.5, 0.3, 0.28), box(0, 0, 1, 0.3)), RED),
            (bar(0.4, 0.42, 0.44, 0.5, 0.04), (255, 170, 160))]


def harbour():
    return [(disc(0.5, 0.5, 0.48), (150, 205, 240)),
            (minus(disc(0.5, 0.5, 0.48), box(0, 0.36, 1, 1)), (40, 110, 200)),
            (polygon((0.22, 0.42), (0.78, 0.42), (0.68, 0.3), (0.32, 0.3)), RED),
            (box(0.42, 0.42, 0.58, 0.56), WHITE)]


def quarry():
    return [(disc(0.5, 0.5, 0.48), (245, 220, 160)),
            (minus(disc(0.5, 0.5, 0.48), polygon((0, 0.5), (0.4, 0.74), (0.7, 0.56), (1, 0.66), (1, 1), (0, 1))),
             (185, 120, 60)),
            (minus(disc(0.5, 0.5, 0.48), box(0, 0.34, 1, 1)), (130, 80, 40))]


def vehicle(body_colour, tool):
    """A side view: body, cab, two wheels, and the vehicle's own tool."""
    wheels = [(disc(0.32, 0.24, 0.11), (40, 40, 45)), (disc(0.7, 0.24, 0.11), (40, 40, 45))]
    return tool + [(box(0.18, 0.3, 0.82, 0.5), body_colour), (box(0.42, 0.5, 0.7, 0.72), body_colour),
                   (box(0.48, 0.55, 0.64, 0.68), (170, 215, 240))] + wheels


def building():
    """A block of flats: walls, a roof and rows of windows."""
    windows = union(*[box(0.28 + c * 0.17, 0.3 + r * 0.17, 0.38 + c * 0.17, 0.4 + r * 0.17) for r in range(3) for c in range(3)])
    return [(box(0.2, 0.08, 0.8, 0.82), (190, 110, 80)), (box(0.14, 0.82, 0.86, 0.9), BROWN),
            (windows, (170, 215, 240)), (box(0.44, 0.08, 0.56, 0.22), BROWN)]


def hand():
    """A hand pointing up with its index finger, for tutorial pointers."""
    skin = union(bar(0.46, 0.5, 0.46, 0.88, 0.075), box(0.3, 0.12, 0.76, 0.5), disc(0.59, 0.5, 0.07),
                 disc(0.7, 0.46, 0.065), bar(0.32, 0.36, 0.2, 0.5, 0.065))
    return [(rim_of([(skin, None)], RIM), (60, 40, 30)), (skin, (255, 214, 170)), (box(0.3, 0.06, 0.76, 0.14), (70, 110, 200))]


BLADE = [(box(0.06, 0.14, 0.16, 0.58), STEEL_DARK)]
BUCKET = [(bar(0.2, 0.45, 0.1, 0.75, 0.04), STEEL_DARK), (polygon((0.02, 0.7), (0.2, 0.7), (0.16, 0.86), (0.02, 0.86)), STEEL_DARK)]
CRUSHER = [(union(*[disc(0.1, 0.2 + i * 0.13, 0.06) for i in range(4)]), STEEL_DARK)]
ARM = [(bar(0.3, 0.5, 0.18, 0.86, 0.04), STEEL_DARK), (bar(0.18, 0.86, 0.06, 0.6, 0.035), STEEL_DARK),
       (polygon((0.02, 0.6), (0.12, 0.6), (0.08, 0.48)), STEEL_DARK)]
BOMB = [(disc(0.12, 0.72, 0.09), (40, 40, 45)), (bar(0.12, 0.8, 0.18, 0.9, 0.02), GOLD)]

ICONS = {
    "Icon_Cash": coin(), "Icon_Gem": gem(), "Icon_Ticket": ticket(), "Icon_Wrench": wrench(),
    "Powerup_BonusMoney": badge(ONCE, scaled(coin(), 0.75, -0.04, -0.04) + [plus(0.76, 0.76, 0.12)]),
    "Powerup_BonusMoneyDouble": badge(ONCE, scaled(coin(), 0.6, 0.12, -0.08) + scaled(coin(), 0.6, -0.12, 0.08)),
    "Powerup_DayCapacity": badge(DAY, scaled(crate(), 0.75)),
    "Powerup_DayMagnet": badge(DAY, scaled(magnet(), 0.75)),
    "Powerup_DaySpeed": badge(DAY, scaled(speed(), 0.8)),
    "Powerup_ForeverCapacity": badge(FOREVER, scaled(crate(), 0.75)),
    "Powerup_ForeverCapacity2": badge(FOREVER, scaled(crate(), 0.55, -0.12, -0.1) + scaled(crate(), 0.55, 0.12, 0.1)),
    "Powerup_ForeverMagnet": badge(FOREVER, scaled(magnet(), 0.75)),
    "Powerup_ForeverMagnet2": badge(FOREVER, scaled(magnet(), 0.55, -0.12, -0.08) + scaled(magnet(), 0.55, 0.12, 0.1)),
    "Powerup_ForeverSpeed": badge(FOREVER, scaled(speed(), 0.8)),
    "Powerup_Mass": badge(ONCE, scaled(weight(), 0.75)),
    "Powerup_MaxPower": badge(ONCE, scaled(bolt(), 0.85)),
    "Powerup_WreckingBall": badge(ONCE, scaled(wrecking_ball(), 0.8)),
    "Skin_Antlers": antlers(), "Skin_Cone": cone(), "Skin_Flag": flag(), "Skin_Siren": siren(),
    "World_Harbour": harbour(), "World_Quarry": quarry(),
    "Vehicle_Dozer": vehicle((240, 180, 30), BLADE), "Vehicle_Loader": vehicle((235, 130, 40), BUCKET),
    "Vehicle_Crusher": vehicle((200, 60, 50), CRUSHER), "Vehicle_Excavator": vehicle((240, 200, 40), ARM),
    "Vehicle_Bomber": vehicle((90, 110, 70), BOMB), "Vehicle_MonsterTruck": vehicle((60, 120, 200), []),
    "Icon_Hand": hand(), "Icon_Building": building(),
    # The drag joystick: white, tinted by the screen that shows it.
    "Joystick_Ring": [(minus(disc(0.5, 0.5, 0.48), disc(0.5, 0.5, 0.4)), WHITE)],
    "Joystick_Knob": [(disc(0.5, 0.5, 0.46), WHITE)],
}
# The currencies also come with a white and a black rim.
OUTLINED = ["Icon_Cash", "Icon_Gem", "Icon_Ticket", "Icon_Wrench"]
CURRENCY_SET = ["Icon_Wrench", "Icon_Gem", "Icon_Cash", "Icon_Ticket"]
# Each currency's own inline set: every index the texts use shows that currency.
CURRENCY_NAMES = {"Cash": "Icon_Cash", "Gems": "Icon_Gem", "Tickets": "Icon_Ticket", "Wrenches": "Icon_Wrench"}
CURRENCY_SET_SIZE = 3


def names():
    listed = []
    for name in ICONS:
        listed.append(name)
        if name in OUTLINED:
            listed += [name + "_WhiteOutline", name + "_BlackOutline"]
    return listed


def coverage(shapes):
    """Per shape, the share of each pixel's samples inside it."""
    step = 1.0 / (CELL * SAMPLES)
    layers = []
    for shape, colour in shapes:
        cover = [[0.0] * CELL for _ in range(CELL)]
        for py in range(CELL):
            for px in range(CELL):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        x = (px * SAMPLES + sx + 0.5) * step
                        y = 1.0 - (py * SAMPLES + sy + 0.5) * step  # rows from the top
                        hits += 1 if shape(x, y) else 0
                cover[py][px] = hits / (SAMPLES * SAMPLES)
        layers.append((cover, colour))
    return layers


def paint(name):
    base = name.replace("_WhiteOutline", "").replace("_BlackOutline", "")
    shapes = [(lambda x, y, f=f: f((x - 0.5) / 0.88 + 0.5, (y - 0.5) / 0.88 + 0.5), c) for f, c in ICONS[base]] \
        if base != name else ICONS[base]
    if name.endswith("_WhiteOutline") or name.endswith("_BlackOutline"):
        shapes = [(rim_of(shapes, RIM), WHITE if name.endswith("_WhiteOutline") else (0, 0, 0))] + shapes
    rgba = [[[0.0, 0.0, 0.0, 0.0] for _ in range(CELL)] for _ in range(CELL)]
    for cover, colour in coverage(shapes):
        for py in range(CELL):
            for px in range(CELL):
                a = cover[py][px]
                if a <= 0.0:
                    continue
                r, g, b, alpha = rgba[py][px]
                out = a + alpha * (1.0 - a)
                blend = lambda c, d: (c * a + d * alpha * (1.0 - a)) / out
                rgba[py][px] = [blend(colour[0], r), blend(colour[1], g), blend(colour[2], b), out]
    return [[(round(r), round(g), round(b), round(a * 255)) for r, g, b, a in row] for row in rgba]


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    listed = names()
    rows_count = (len(listed) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL, rows_count * CELL
    pixels = [[0, 0, 0, 0] * width for _ in range(height)]
    sprites = ASSETS / "sprites"
    sprites.mkdir(parents=True, exist_ok=True)
    for index, name in enumerate(listed):
        column, row = index % COLUMNS, index // COLUMNS
        for y, line in enumerate(paint(name)):
            at = (column * CELL) * 4
            pixels[row * CELL + y][at:at + CELL * 4] = [channel for texel in line for channel in texel]
        # Sprite rectangles count from the bottom left; the atlas rows are written from the top.
        rect = [column * CELL, height - (row + 1) * CELL, CELL, CELL]
        sprite = {"texture": {"asset": "textures/Icons"}, "rect": rect, "pivot": [0.5, 0.5], "pixelsPerUnit": 100}
        (sprites / f"{name}.json").write_text(json.dumps(sprite) + "\n")
    textures = ASSETS / "textures"
    textures.mkdir(parents=True, exist_ok=True)
    (textures / "Icons.png").write_bytes(png(width, height, pixels))
    sprite_set = {"sprites": [{"asset": f"sprites/{name}"} for name in CURRENCY_SET]}
    (sprites / "CurrencyIcons.json").write_text(json.dumps(sprite_set) + "\n")
    for currency, icon in CURRENCY_NAMES.items():
        own = {"sprites": [{"asset": f"sprites/{icon}"}] * CURRENCY_SET_SIZE}
        (sprites / f"CurrencyIcons_{currency}.json").write_text(json.dumps(own) + "\n")


if __name__ == "__main__":
    main()
