#!/usr/bin/env python3
"""Writes the flat placeholder icons: one atlas texture, a sprite file per icon and the currency sprite set.

Deterministic: the same names give the same bytes. Run from anywhere; it writes under assets/.
"""
import json
import pathlib
import struct
import zlib

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
# One square cell per icon; 32 pixels is enough for a flat swatch and keeps the atlas small.
CELL = 32
COLUMNS = 8
# A dark frame marks outlined variants apart from plain ones.
FRAME = 3

ICONS = [
    "Icon_Cash", "Icon_Cash_WhiteOutline", "Icon_Cash_BlackOutline",
    "Icon_Gem", "Icon_Gem_WhiteOutline", "Icon_Gem_BlackOutline",
    "Icon_Ticket", "Icon_Ticket_WhiteOutline", "Icon_Ticket_BlackOutline",
    "Icon_Wrench", "Icon_Wrench_WhiteOutline", "Icon_Wrench_BlackOutline",
    "Powerup_BonusMoney", "Powerup_BonusMoneyDouble", "Powerup_DayCapacity", "Powerup_DayMagnet",
    "Powerup_DaySpeed", "Powerup_ForeverCapacity", "Powerup_ForeverCapacity2", "Powerup_ForeverMagnet",
    "Powerup_ForeverMagnet2", "Powerup_ForeverSpeed", "Powerup_Mass", "Powerup_MaxPower",
    "Powerup_WreckingBall", "Skin_Antlers", "Skin_Cone", "Skin_Flag", "Skin_Siren",
    "World_Harbour", "World_Quarry", "Icon_Building",
]
BASE_COLOURS = {
    "Icon_Cash": (60, 180, 75), "Icon_Gem": (70, 140, 230), "Icon_Ticket": (240, 190, 40),
    "Icon_Wrench": (150, 150, 160),
}
CURRENCY_SET = ["Icon_Wrench", "Icon_Gem", "Icon_Cash", "Icon_Ticket"]


def colour_of(name):
    for base, colour in BASE_COLOURS.items():
        if name.startswith(base):
            return colour
    seed = zlib.crc32(name.encode())
    return (64 + seed % 160, 64 + (seed >> 8) % 160, 64 + (seed >> 16) % 160)


def frame_of(name):
    if name.endswith("_WhiteOutline"):
        return (255, 255, 255)
    if name.endswith("_BlackOutline"):
        return (0, 0, 0)
    return None


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    rows_count = (len(ICONS) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL, rows_count * CELL
    pixels = [[0, 0, 0, 0] * width for _ in range(height)]
    sprites = ASSETS / "sprites"
    sprites.mkdir(parents=True, exist_ok=True)
    for index, name in enumerate(ICONS):
        column, row = index % COLUMNS, index // COLUMNS
        fill, frame = colour_of(name), frame_of(name)
        for y in range(CELL):
            for x in range(CELL):
                edge = min(x, y, CELL - 1 - x, CELL - 1 - y) < FRAME
                r, g, b = frame if (frame and edge) else fill
                px = (row * CELL + y, (column * CELL + x) * 4)
                pixels[px[0]][px[1]:px[1] + 4] = [r, g, b, 255]
        # Sprite rectangles count from the bottom left; the atlas rows are written from the top.
        rect = [column * CELL, height - (row + 1) * CELL, CELL, CELL]
        sprite = {"texture": {"asset": "textures/Icons"}, "rect": rect, "pivot": [0.5, 0.5], "pixelsPerUnit": 100}
        (sprites / f"{name}.json").write_text(json.dumps(sprite) + "\n")
    textures = ASSETS / "textures"
    textures.mkdir(parents=True, exist_ok=True)
    (textures / "Icons.png").write_bytes(png(width, height, pixels))
    sprite_set = {"sprites": [{"asset": f"sprites/{name}"} for name in CURRENCY_SET]}
    (sprites / "CurrencyIcons.json").write_text(json.dumps(sprite_set) + "\n")


if __name__ == "__main__":
    main()
