#!/usr/bin/env python3
"""Draws the HUD's plain icon sprites (white shapes on transparency, tinted by the images that show
them) into content/bundles/textures_ui. Stand-ins until real art is drawn; run it again after
changing a shape, then tools/manifest to list new files."""

import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "bundles", "textures_ui")
SAMPLES = 4  # per axis, for smooth edges


def png(path, width, height, alpha):
    rows = b"".join(b"\x00" + b"".join(struct.pack("BBBB", 255, 255, 255, a) for a in row) for row in alpha)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def draw(name, width, height, inside):
    """`inside(x, y)` with x, y in [-1, 1] (y up) tells whether a point is covered."""
    alpha = []
    for py in range(height):
        row = []
        for px in range(width):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / width) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SAMPLES) / height) * 2
                    hits += 1 if inside(x, y) else 0
            row.append(round(255 * hits / (SAMPLES * SAMPLES)))
        alpha.append(row)
    png(os.path.join(OUT, name + ".png"), width, height, alpha)


def disc(x, y, cx=0.0, cy=0.0, r=1.0):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(x, y, r0, r1):
    d = math.hypot(x, y)
    return r0 <= d <= r1


def box(x, y, x0, y0, x1, y1):
    return x0 <= x <= x1 and y0 <= y <= y1


def triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def rotated(x, y, degrees):
    t = math.radians(degrees)
    return x * math.cos(t) + y * math.sin(t), -x * math.sin(t) + y * math.cos(t)


def heart(x, y):
    return disc(x, y, -0.45, 0.35, 0.5) or disc(x, y, 0.45, 0.35, 0.5) or triangle(x, y, (-0.92, 0.2), (0.92, 0.2), (0, -0.9))


def mana(x, y):  # a crystal: a tall diamond
    return abs(x) / 0.65 + abs(y) / 0.95 <= 1


def coin(x, y):
    return disc(x, y, r=0.95) and not ring(x, y, 0.62, 0.72)


def piggy(x, y):
    body = (x / 0.9) ** 2 + ((y + 0.1) / 0.7) ** 2 <= 1
    ears = triangle(x, y, (-0.6, 0.4), (-0.2, 0.55), (-0.5, 0.95)) or triangle(x, y, (0.6, 0.4), (0.2, 0.55), (0.5, 0.95))
    legs = box(x, y, -0.6, -0.95, -0.35, -0.5) or box(x, y, 0.35, -0.95, 0.6, -0.5)
    slot = box(x, y, -0.25, 0.35, 0.25, 0.45)
    return (body or ears or legs) and not slot


def slot_frame(x, y):
    outer = max(abs(x), abs(y)) <= 0.98
    inner = max(abs(x), abs(y)) <= 0.86
    return outer and not inner


def warning_frame(x, y):  # the screen's edges, fading inward
    return max(abs(x), abs(y)) >= 0.9


def warning_sign(x, y):
    tri = triangle(x, y, (-0.95, -0.8), (0.95, -0.8), (0, 0.9))
    mark = box(x, y, -0.09, -0.25, 0.09, 0.45) or disc(x, y, 0, -0.5, 0.11)
    return tri and not mark


def arrow_up(x, y):
    return triangle(x, y, (-0.85, -0.5), (0.85, -0.5), (0, 0.9)) or box(x, y, -0.3, -0.95, 0.3, -0.5)


def arrow_down(x, y):
    return arrow_up(x, -y)


def bag(x, y):
    body = box(x, y, -0.75, -0.9, 0.75, 0.35) or disc(x, y, -0.55, -0.7, 0.2) or disc(x, y, 0.55, -0.7, 0.2)
    handle = ring(x, y - 0.35, 0.32, 0.48) and y > 0.35
    return body or handle


def refresh(x, y):
    d = math.hypot(x, y)
    angle = math.degrees(math.atan2(y, x)) % 360
    arc = 0.55 <= d <= 0.82 and not (20 <= angle <= 70)
    head = triangle(x, y, (0.25, 0.95), (0.95, 0.95), (0.75, 0.35))
    return arc or head


def cancel(x, y):
    a = rotated(x, y, 45)
    b = rotated(x, y, -45)
    return (abs(a[0]) <= 0.18 and abs(a[1]) <= 0.9) or (abs(b[0]) <= 0.18 and abs(b[1]) <= 0.9)


def alert(x, y):
    return disc(x, y, r=0.95) and not (box(x, y, -0.12, -0.15, 0.12, 0.6) or disc(x, y, 0, -0.45, 0.13))


def dot(x, y):
    return disc(x, y, r=0.9)


def sword(x, y):
    u, v = rotated(x, y, -45)
    blade = abs(u) <= 0.12 and -0.35 <= v <= 0.95 or triangle(u, v, (-0.12, 0.95), (0.12, 0.95), (0, 1.1))
    guard = abs(v + 0.4) <= 0.08 and abs(u) <= 0.38
    grip = abs(u) <= 0.08 and -0.85 <= v <= -0.4
    return blade or guard or grip


def shield(x, y):
    top = box(x, y, -0.85, 0.0, 0.85, 0.9)
    bottom = (x / 0.85) ** 2 + (y / 0.95) ** 2 <= 1 and y <= 0
    return top or bottom


def flask(x, y):  # an active item: a potion
    return disc(x, y, 0, -0.35, 0.6) or box(x, y, -0.2, 0.1, 0.2, 0.75) or box(x, y, -0.32, 0.7, 0.32, 0.9)


def star(x, y):  # a passive item: five points
    angle = math.atan2(y, x) - math.pi / 2
    return math.hypot(x, y) <= 0.45 + 0.5 * abs(math.cos(2.5 * angle)) ** 3


def totem(x, y):
    return box(x, y, -0.45, -0.95, 0.45, 0.6) or disc(x, y, 0, 0.62, 0.38) or box(x, y, -0.7, -0.95, 0.7, -0.75)


def ring_item(x, y):
    return ring(x, y + 0.15, 0.5, 0.75) or mana(x / 0.4, (y - 0.7) / 0.3)


def lock(x, y):  # a padlock: a body and a shackle
    return box(x, y, -0.65, -0.9, 0.65, 0.15) or (y > 0.1 and ring(x, y - 0.15, 0.3, 0.5))


SPRITES = [
    ("heart_icon", 64, 64, heart), ("mana_icon", 64, 64, mana), ("coin_icon", 64, 64, coin),
    ("piggy_icon", 72, 64, piggy), ("slot_frame", 96, 96, slot_frame), ("warning_frame", 64, 64, warning_frame),
    ("warning_sign", 96, 88, warning_sign), ("hud_arrow_up", 64, 64, arrow_up), ("hud_arrow_down", 64, 64, arrow_down),
    ("bag_icon", 64, 64, bag), ("refresh_icon", 64, 64, refresh), ("cancel_icon", 64, 64, cancel),
    ("alert_mark", 48, 48, alert), ("hud_dot", 32, 32, dot), ("sword_icon", 48, 48, sword),
    ("shield_icon", 48, 52, shield), ("weapon_icon", 60, 60, sword), ("active_icon", 60, 60, flask),
    ("passive_icon", 60, 60, star), ("totem_icon", 60, 60, totem), ("ring_icon", 60, 60, ring_item),
    ("lock_icon", 48, 48, lock),
]

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, w, h, shape in SPRITES:
        draw(name, w, h, shape)
    sys.exit(0)
