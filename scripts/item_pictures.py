#!/usr/bin/env python3
"""Draws a picture for every row of the item table (content/bundles/configs_tables/RItemData.csv)
into content/bundles/textures_items, named after the row's Name: 64 x 64 paletted PNGs. The shape
tells the kind (a sword, a bow, a wand, a bomb, a bottle, a ring ...), the colour the element or
the material, the dot at the top left the rarity (white, cyan, magenta, yellow) and the letter at
the bottom right the row. Stand-ins until real art is drawn; run it again after the table gains
rows, then tools/manifest to list new files."""

import colorsys
import csv
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_sprites as u  # noqa: E402  the shared shape helpers

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "content", "bundles", "configs_tables", "RItemData.csv")
OUT = os.path.join(HERE, "..", "content", "bundles", "textures_items")
SIZE = 64
SAMPLES = 3  # per axis, for smooth edges
NONE, MAIN, ACCENT = 0, 1, 2

# --- shapes: (x, y) in [-1, 1], y up; each returns NONE, MAIN or ACCENT --------------------------


def part(main=False, accent=False):
    return MAIN if main else (ACCENT if accent else NONE)


def sword(x, y):
    a, b = u.rotated(x, y, -45)
    blade = abs(a) <= 0.14 and -0.35 <= b <= 0.85 or u.triangle(a, b, (-0.14, 0.85), (0.14, 0.85), (0, 1.05))
    hilt = abs(b + 0.42) <= 0.09 and abs(a) <= 0.4 or abs(a) <= 0.09 and -0.95 <= b <= -0.42
    return part(blade, hilt)


def great_sword(x, y):
    a, b = u.rotated(x, y, -45)
    blade = abs(a) <= 0.24 and -0.3 <= b <= 0.8 or u.triangle(a, b, (-0.24, 0.8), (0.24, 0.8), (0, 1.1))
    hilt = abs(b + 0.4) <= 0.11 and abs(a) <= 0.5 or abs(a) <= 0.1 and -1.0 <= b <= -0.4
    return part(blade, hilt)


def bow(x, y):
    a, b = u.rotated(x, y, -45)
    d = math.hypot(a + 0.45, b)
    arc = 0.78 <= d <= 0.95 and a + 0.45 >= 0.12
    string = abs(a + 0.3) <= 0.035 and abs(b) <= 0.82
    arrow = abs(b) <= 0.05 and -0.55 <= a <= 0.55 or u.triangle(a, b, (0.5, -0.16), (0.5, 0.16), (0.85, 0))
    return part(arc, string or arrow)


def wand(x, y):
    a, b = u.rotated(x, y, -30)
    stick = abs(a) <= 0.09 and -0.95 <= b <= 0.3
    tip = u.star((a) / 0.42, (b - 0.6) / 0.42)
    return part(tip, stick)


def shield(x, y):
    body = u.shield(x / 0.85, y / 0.9)
    boss = u.disc(x, y, 0, 0.1, 0.22)
    return part(body and not boss, boss)


def ring(x, y):
    band = u.ring(x, y + 0.2, 0.45, 0.68)
    gem = abs(x) / 0.3 + abs(y - 0.62) / 0.3 <= 1
    return part(band, gem)


def orb(x, y):
    core = u.disc(x, y, 0.2, 0.2, 0.45)
    tail = u.triangle(x, y, (-0.05, 0.55), (0.55, -0.05), (-0.85, -0.85))
    return part(core, tail and not core)


def fist(x, y):
    knuckles = any(u.disc(x, y, cx, 0.35, 0.22) for cx in (-0.48, -0.16, 0.16, 0.48))
    palm = u.box(x, y, -0.7, -0.7, 0.7, 0.35)
    thumb = u.box(x, y, -0.95, -0.35, -0.6, 0.05)
    return part(knuckles or palm or thumb)


def empty_hand(x, y):
    angle = math.degrees(math.atan2(y, x)) % 45
    return part(u.ring(x, y, 0.55, 0.72) and angle < 28)


def bomb(x, y):
    body = u.disc(x, y, -0.1, -0.2, 0.68)
    fuse = u.box(x, y, 0.2, 0.4, 0.4, 0.65)
    spark = u.star((x - 0.45) / 0.32, (y - 0.75) / 0.32)
    return part(body, fuse or spark)


def bolt(x, y):
    upper = u.triangle(x, y, (-0.2, 0.95), (0.45, 0.95), (-0.25, -0.05))
    middle = u.triangle(x, y, (-0.55, 0.05), (0.55, 0.05), (-0.15, -0.15)) or u.box(x, y, -0.45, -0.1, 0.45, 0.08)
    lower = u.triangle(x, y, (0.25, 0.0), (-0.4, -0.95), (0.5, 0.0))
    return part(upper or lower, middle)


def worm(x, y):
    body = abs(y - 0.28 * math.sin(3.2 * x)) <= 0.2 and -0.8 <= x <= 0.6
    head = u.disc(x, y, 0.7, 0.28 * math.sin(3.2 * 0.7), 0.27)
    eye = u.disc(x, y, 0.78, 0.28 * math.sin(3.2 * 0.7) + 0.08, 0.07)
    return part((body or head) and not eye, False)


def horn(x, y):
    t = (x + 0.85) / 1.6  # 0 at the mouthpiece, 1 at the bell
    curve = 0.35 * math.sin(t * math.pi * 0.8)
    cone = 0 <= t <= 1 and abs(y - curve + 0.1) <= 0.08 + 0.32 * t * t
    band = 0 <= t <= 1 and abs(t - 0.3) <= 0.05 and cone
    return part(cone and not band, band)


def feather(x, y):
    a, b = u.rotated(x, y, -40)
    vane = (a / 0.36) ** 2 + ((b - 0.12) / 0.85) ** 2 <= 1 and not (a > 0.05 and abs(b - 0.1) < 0.04)
    shaft = abs(a) <= 0.04 and -0.95 <= b <= 0.9
    return part(vane and not shaft, shaft)


def meteor(x, y):
    rock = u.disc(x, y, 0.3, -0.3, 0.45)
    tail = u.triangle(x, y, (0.0, 0.05), (0.6, -0.6), (-0.9, 0.9)) and not rock
    return part(rock, tail)


def drop(x, y):
    return part(u.disc(x, y, 0, -0.3, 0.58) or u.triangle(x, y, (-0.52, -0.05), (0.52, -0.05), (0, 0.95)))


def bottle(x, y):
    glass = u.flask(x, y)
    liquid = u.disc(x, y, 0, -0.35, 0.6) and y < -0.2
    cork = u.box(x, y, -0.32, 0.7, 0.32, 0.9)
    return part(glass and not (liquid or cork), liquid or cork)


def jar(x, y):
    body = u.box(x, y, -0.6, -0.85, 0.6, 0.35) or u.disc(x, y, -0.45, -0.7, 0.15) or u.disc(x, y, 0.45, -0.7, 0.15)
    lid = u.box(x, y, -0.68, 0.42, 0.68, 0.7)
    return part(body, lid)


def leaf(x, y):
    a, b = u.rotated(x, y, 35)
    blade = (a / 0.45) ** 2 + ((b - 0.1) / 0.85) ** 2 <= 1
    vein = abs(a) <= 0.04 and -0.9 <= b <= 0.8
    return part(blade and not vein, vein)


def clover(x, y):
    leaves = any(u.disc(x, y, cx, cy, 0.36) for cx, cy in ((-0.34, 0.2), (0.34, 0.2), (0, 0.55), (0, -0.12)))
    stem = abs(x - 0.1 - 0.15 * (y + 0.9)) <= 0.06 and -0.95 <= y <= -0.3
    return part(leaves, stem)


def crate(x, y):
    body = u.box(x, y, -0.8, -0.8, 0.8, 0.5)
    lid = u.box(x, y, -0.9, 0.5, 0.9, 0.8)
    strap = abs(x) <= 0.12 and -0.8 <= y <= 0.8
    return part((body or lid) and not strap, strap)


def hat(x, y):
    brim = u.box(x, y, -0.95, -0.65, 0.95, -0.42)
    crown = u.box(x, y, -0.52, -0.42, 0.52, 0.75)
    band = u.box(x, y, -0.52, -0.42, 0.52, -0.2)
    return part(brim or (crown and not band), band)


def gem(x, y):
    top = u.box(x, y, -0.8, 0.15, 0.8, 0.45) and abs(x) <= 0.8 - (y - 0.15)
    bottom = u.triangle(x, y, (-0.8, 0.15), (0.8, 0.15), (0, -0.9))
    facet = u.triangle(x, y, (-0.3, 0.15), (0.3, 0.15), (0, -0.6))
    return part((top or bottom) and not facet, facet)


def lamp(x, y):
    glass = u.box(x, y, -0.45, -0.55, 0.45, 0.35)
    flame = (x / 0.2) ** 2 + ((y + 0.1) / 0.32) ** 2 <= 1
    caps = u.box(x, y, -0.6, 0.35, 0.6, 0.5) or u.box(x, y, -0.6, -0.75, 0.6, -0.55)
    handle = u.ring(x, y - 0.62, 0.2, 0.32) and y > 0.5
    return part(glass and not flame or caps or handle, flame)


def hive(x, y):
    body = (x / 0.72) ** 2 + ((y + 0.05) / 0.88) ** 2 <= 1
    stripes = any(abs(y - s) <= 0.05 for s in (0.45, 0.1, -0.25, -0.6))
    hole = u.disc(x, y, 0, -0.45, 0.14)
    return part(body and not stripes and not hole, False)


def fan(x, y):
    d = math.hypot(x, y + 0.6)
    angle = math.degrees(math.atan2(y + 0.6, x))
    leaf = 0.25 <= d <= 1.35 and 35 <= angle <= 145
    ribs = leaf and any(abs(angle - r) <= 2.5 for r in (55, 75, 95, 115, 135))
    handle = abs(x) <= 0.08 and -0.95 <= y <= -0.45
    return part(leaf and not ribs, ribs or handle)


def scroll(x, y):
    sheet = u.box(x, y, -0.55, -0.65, 0.55, 0.65)
    rolls = u.box(x, y, -0.75, 0.6, 0.75, 0.85) or u.box(x, y, -0.75, -0.85, 0.75, -0.6)
    lines = sheet and any(abs(y - s) <= 0.04 for s in (0.35, 0.1, -0.15, -0.4)) and abs(x) <= 0.4
    return part(sheet and not lines, rolls or lines)


def book(x, y):
    cover = u.box(x, y, -0.65, -0.85, 0.7, 0.85)
    spine = u.box(x, y, -0.65, -0.85, -0.45, 0.85)
    pages = u.box(x, y, 0.55, -0.75, 0.7, 0.75)
    return part(cover and not spine and not pages, spine or pages)


def bubble(x, y):
    return part(u.ring(x, y, 0.62, 0.88), u.disc(x, y, -0.3, 0.35, 0.14))


def compass(x, y):
    case = u.ring(x, y, 0.7, 0.92)
    a, b = u.rotated(x, y, 30)
    needle = abs(a) / 0.16 + abs(b) / 0.62 <= 1
    return part(case or (needle and b < 0), needle and b >= 0)


def dice(x, y):
    body = u.box(x, y, -0.78, -0.78, 0.78, 0.78)
    pips = any(u.disc(x, y, cx, cy, 0.14) for cx, cy in ((-0.42, 0.42), (0, 0), (0.42, -0.42)))
    return part(body and not pips, False)


def hourglass(x, y):
    glass = u.triangle(x, y, (-0.6, 0.75), (0.6, 0.75), (0, 0)) or u.triangle(x, y, (-0.6, -0.75), (0.6, -0.75), (0, 0))
    bars = u.box(x, y, -0.8, 0.75, 0.8, 0.95) or u.box(x, y, -0.8, -0.95, 0.8, -0.75)
    sand = glass and (y < -0.35 or (0.25 < y < 0.45))
    return part(glass and not sand, bars or sand)


def tornado(x, y):
    if not -0.9 <= y <= 0.9:
        return NONE
    width = 0.15 + 0.7 * (y + 0.9) / 1.8
    centre = 0.18 * math.sin(3.0 * y)
    body = abs(x - centre) <= width
    gaps = any(abs(y - s) <= 0.04 for s in (0.55, 0.2, -0.15, -0.5))
    return part(body and not gaps, False)


def egg(x, y):
    k = 0.62 - 0.12 * y
    shell = (x / k) ** 2 + ((y + 0.05) / 0.88) ** 2 <= 1
    spots = any(u.disc(x, y, cx, cy, 0.11) for cx, cy in ((-0.2, 0.3), (0.25, -0.1), (-0.15, -0.45)))
    return part(shell and not spots, spots and shell)


def caviar(x, y):
    grains = any(u.disc(x, y, cx, cy, 0.32) for cx, cy in ((-0.35, -0.35), (0.35, -0.35), (0, 0.25)))
    shine = any(u.disc(x, y, cx, cy, 0.08) for cx, cy in ((-0.45, -0.25), (0.25, -0.25), (-0.1, 0.35)))
    return part(grains and not shine, shine)


def pile(x, y):
    heap = y <= 0.2 and (x / 0.9) ** 2 + ((y + 0.8) / 1.0) ** 2 <= 1 and y >= -0.8
    sparkle = u.star((x - 0.35) / 0.3, (y - 0.55) / 0.3)
    return part(heap, sparkle)


def boots(x, y):
    leg = u.box(x, y, -0.45, -0.35, 0.15, 0.9)
    foot = u.box(x, y, -0.45, -0.85, 0.75, -0.35)
    cuff = u.box(x, y, -0.5, 0.7, 0.2, 0.92)
    wing = u.triangle(x, y, (0.15, 0.5), (0.8, 0.85), (0.15, 0.15))
    return part(leg or foot, cuff or wing)


def skull(x, y):
    head = u.disc(x, y, 0, 0.15, 0.72) or u.box(x, y, -0.38, -0.85, 0.38, -0.3)
    holes = u.disc(x, y, -0.3, 0.12, 0.18) or u.disc(x, y, 0.3, 0.12, 0.18) or u.box(x, y, -0.05, -0.85, 0.05, -0.55)
    return part(head and not holes, False)


def purse(x, y):
    return part(u.bag(x, y) and not u.disc(x, y, 0, -0.3, 0.16), u.disc(x, y, 0, -0.3, 0.16))


def piggy(x, y):
    return part(u.piggy(x, y))


def magnet(x, y):
    arc = u.ring(x, y + 0.1, 0.3, 0.75) and y <= -0.1
    arms = u.box(x, y, -0.75, -0.1, -0.3, 0.55) or u.box(x, y, 0.3, -0.1, 0.75, 0.55)
    tips = u.box(x, y, -0.75, 0.55, -0.3, 0.85) or u.box(x, y, 0.3, 0.55, 0.75, 0.85)
    return part(arc or arms, tips)


def heart(x, y):
    return part(u.heart(x, y))


def charm(x, y):
    body = u.heart(x / 0.8, (y + 0.15) / 0.8)
    loop = u.ring(x, y - 0.75, 0.1, 0.2)
    return part(body, loop)


def glove(x, y):
    palm = u.box(x, y, -0.55, -0.9, 0.5, 0.1)
    fingers = any(u.box(x, y, cx - 0.1, 0.1, cx + 0.1, 0.85 - abs(cx) * 0.4) for cx in (-0.4, -0.13, 0.14, 0.4))
    thumb = u.box(x, y, 0.5, -0.4, 0.85, -0.15)
    cuff = u.box(x, y, -0.6, -0.95, 0.55, -0.7)
    return part(palm or fingers or thumb, cuff)


def goo(x, y):
    blob = (x / 0.85) ** 2 + ((y + 0.35) / 0.5) ** 2 <= 1 or u.disc(x, y, -0.2, 0.05, 0.35) or u.disc(x, y, 0.3, 0.15, 0.25)
    drips = u.box(x, y, -0.55, -0.95, -0.4, -0.6) or u.box(x, y, 0.35, -0.95, 0.5, -0.7)
    return part(blob or drips, u.disc(x, y, -0.3, 0.15, 0.1))


def tower(x, y):
    body = u.box(x, y, -0.5, -0.9, 0.5, 0.5)
    merlons = any(u.box(x, y, cx - 0.12, 0.5, cx + 0.12, 0.8) for cx in (-0.38, 0, 0.38))
    door = u.box(x, y, -0.15, -0.9, 0.15, -0.45) or u.disc(x, y, 0, -0.45, 0.15)
    return part((body or merlons) and not door, door)


def hammer(x, y):
    a, b = u.rotated(x, y, -35)
    head = u.box(a, b, -0.55, 0.35, 0.55, 0.8)
    handle = abs(a) <= 0.1 and -0.95 <= b <= 0.35
    return part(head, handle)


def rune(x, y):
    stone = (x / 0.75) ** 2 + (y / 0.9) ** 2 <= 1
    carve = abs(x + 0.2) <= 0.07 and abs(y) <= 0.55 or abs((y - 0.1) - (x + 0.2) * 1.2) <= 0.08 and -0.2 <= x <= 0.35
    return part(stone and not carve, False)


def patch(x, y):
    cloth = u.box(x, y, -0.8, -0.8, 0.8, 0.8)
    edge = max(abs(x), abs(y)) >= 0.6 and cloth
    stitches = edge and (int((x + y + 2) * 5) % 2 == 0)
    return part(cloth and not stitches, stitches)


def mask(x, y):
    face = (x / 0.85) ** 2 + (y / 0.55) ** 2 <= 1
    eyes = ((x + 0.38) / 0.22) ** 2 + ((y - 0.05) / 0.12) ** 2 <= 1 or ((x - 0.38) / 0.22) ** 2 + ((y - 0.05) / 0.12) ** 2 <= 1
    ties = u.box(x, y, -1.0, -0.05, -0.8, 0.1) or u.box(x, y, 0.8, -0.05, 1.0, 0.1)
    return part(face and not eyes, ties)


def key(x, y):
    bow_ = u.ring(x, y - 0.5, 0.18, 0.4)
    shaft = abs(x) <= 0.09 and -0.9 <= y <= 0.12
    teeth = u.box(x, y, 0.0, -0.9, 0.35, -0.75) or u.box(x, y, 0.0, -0.6, 0.28, -0.48)
    return part(bow_ or shaft, teeth)


def cross(x, y):
    return part(u.cancel(x, y))


def star(x, y):
    return part(u.star(x, y))


def totem(x, y):
    return part(u.totem(x, y), u.disc(x, y, 0, 0.62, 0.15))


# --- what each row looks like --------------------------------------------------------------------

# Words of a row's Name, tried in order: (word, shape, colour). A colour of None keeps the element's
# or the kind's.
WOOD = (0.6, 0.42, 0.25)
STEEL = (0.8, 0.83, 0.9)
GOLD = (1.0, 0.8, 0.2)
WEAPON_WORDS = [
    ("NoWeapon", empty_hand, (0.6, 0.6, 0.6)), ("GreatSword", great_sword, STEEL), ("Sword", sword, STEEL),
    ("Blade", sword, STEEL), ("Bow", bow, WOOD), ("Shield", shield, (0.55, 0.62, 0.75)),
    ("Wand", wand, (0.75, 0.45, 1.0)), ("Ring", ring, GOLD), ("Beam", bolt, (0.55, 0.3, 0.9)),
    ("Fist", fist, (0.85, 0.65, 0.5)),
]
ACTIVE_WORDS = [
    ("Tornado", tornado, (0.75, 0.85, 0.9)), ("Bomb", bomb, (0.3, 0.3, 0.36)), ("Beam", bolt, (0.55, 0.3, 0.9)),
    ("Worm", worm, (0.95, 0.55, 0.6)), ("Whistle", horn, (0.75, 0.75, 0.8)), ("Horn", horn, (0.85, 0.75, 0.55)),
    ("Feather", feather, (0.9, 0.9, 0.95)), ("Meteor", meteor, (0.9, 0.45, 0.2)), ("Curse", drop, (0.6, 0.1, 0.2)),
    ("Jar", jar, (0.45, 0.85, 0.35)), ("Herb", leaf, (0.35, 0.8, 0.3)), ("Box", crate, (0.7, 0.3, 0.9)),
    ("Wand", wand, (0.45, 0.9, 0.6)), ("Kit", crate, (0.6, 0.62, 0.65)), ("Hat", hat, (0.25, 0.2, 0.45)),
    ("Core", gem, (0.7, 0.55, 0.4)), ("Lamp", lamp, (0.95, 0.75, 0.3)), ("Lantern", lamp, (0.6, 0.85, 0.9)),
    ("Hive", hive, (1.0, 0.78, 0.2)), ("Fan", fan, None), ("Scroll", scroll, (0.9, 0.85, 0.65)),
    ("Caviar", caviar, None), ("Powder", pile, (0.7, 0.9, 1.0)), ("Stone", gem, (0.85, 0.2, 0.3)),
    ("Field", bubble, (0.45, 0.75, 1.0)), ("Blood", drop, (0.75, 0.05, 0.15)), ("Compass", compass, (0.85, 0.7, 0.4)),
    ("Dice", dice, (0.92, 0.92, 0.95)), ("Sands", hourglass, (0.95, 0.8, 0.5)), ("Bottle", bottle, None),
    ("Egg", egg, None),
]
PASSIVE_WORDS = [
    ("Rune", rune, None), ("Heart", heart, (0.92, 0.2, 0.3)), ("Boots", boots, (0.6, 0.4, 0.25)),
    ("Gem", gem, None), ("Clover", clover, (0.3, 0.8, 0.3)), ("Ward", shield, None), ("Feather", feather, (1.0, 0.5, 0.2)),
    ("Skull", skull, (0.85, 0.82, 0.7)), ("Book", book, (0.55, 0.35, 0.6)), ("Purse", purse, (0.7, 0.5, 0.2)),
    ("Magnet", magnet, (0.85, 0.2, 0.2)), ("Charm", charm, None), ("Glove", glove, (0.35, 0.35, 0.4)),
    ("Goo", goo, (0.45, 0.85, 0.3)), ("Drop", drop, None), ("Flask", bottle, None), ("Jug", jar, None),
    ("Repair", hammer, (0.6, 0.62, 0.68)), ("Stone", tower, (0.65, 0.65, 0.62)), ("Piggy", piggy, (1.0, 0.6, 0.7)),
    ("Patch", patch, (0.65, 0.5, 0.3)), ("Case", crate, (0.5, 0.3, 0.6)), ("Mask", mask, (0.2, 0.2, 0.25)),
    ("Key", key, GOLD), ("Remover", cross, (0.85, 0.3, 0.25)), ("Totem", totem, (0.7, 0.6, 0.4)),
]
# Element and material words, looked for anywhere in the Name.
COLOUR_WORDS = [
    ("Fire", (0.95, 0.38, 0.12)), ("Flame", (0.95, 0.38, 0.12)), ("Magma", (0.9, 0.3, 0.1)),
    ("Phoenix", (1.0, 0.5, 0.15)), ("Ice", (0.45, 0.85, 1.0)), ("Frost", (0.45, 0.85, 1.0)),
    ("Thunder", (1.0, 0.9, 0.2)), ("Light", (1.0, 0.95, 0.55)), ("Golden", GOLD), ("Silver", (0.78, 0.8, 0.85)),
    ("Iron", (0.6, 0.62, 0.68)), ("Mana", (0.3, 0.5, 1.0)), ("Heart", (0.92, 0.2, 0.3)), ("Death", (0.55, 0.2, 0.7)),
    ("Chaos", (0.7, 0.3, 0.9)), ("Dark", (0.4, 0.3, 0.5)), ("Spore", (0.6, 0.8, 0.3)), ("Spirit", (0.8, 0.85, 1.0)),
    ("Ghost", (0.75, 0.9, 0.95)), ("Dragon", (0.3, 0.75, 0.4)), ("Spider", (0.45, 0.4, 0.5)),
    ("Power", (0.9, 0.25, 0.25)), ("Quick", (0.3, 0.9, 0.8)), ("Titan", (0.7, 0.55, 0.35)),
]
ACCENTS = {wand: WOOD, sword: (0.55, 0.4, 0.25), great_sword: (0.55, 0.4, 0.25), bow: (0.95, 0.92, 0.8),
           bomb: (1.0, 0.6, 0.15), ring: (0.4, 0.9, 1.0), shield: (0.95, 0.85, 0.4), fan: WOOD, lamp: (1.0, 0.55, 0.1),
           totem: (0.3, 0.8, 1.0), compass: (0.9, 0.15, 0.15), tower: (0.35, 0.25, 0.2), key: (0.8, 0.6, 0.15)}
KIND_COLOUR = {"active": (0.55, 0.75, 0.9), "passive": (0.9, 0.75, 0.45), "weapon": STEEL}
# Rarity 1 Common white, 2 Rare cyan, 3 Epic magenta, 4 Legendary yellow (as the item names are tinted).
RARITY = {1: (1.0, 1.0, 1.0), 2: (0.0, 1.0, 1.0), 3: (1.0, 0.0, 1.0), 4: (1.0, 1.0, 0.0)}


def kind_of(row):
    t = int(row["RItemType"])
    if 10000 <= t < 20000:
        return "active"
    if 30000 <= t < 50000:
        return "passive"
    return "weapon"


def look(row):
    """The shape, main colour, accent colour and letter of a row."""
    name, kind = row["Name"], kind_of(row)
    words = {"active": ACTIVE_WORDS, "passive": PASSIVE_WORDS, "weapon": WEAPON_WORDS}[kind]
    shape, colour = None, None
    for word, s, c in words:
        if word in name:
            shape, colour = s, c
            break
    if shape is None:  # a monster's or a totem's attack: a shot, or a fist for melee
        if kind == "weapon":
            shape = fist if row["ItemCategory"] == "2" else orb
        else:
            shape = bottle if kind == "active" else star
    for word, c in COLOUR_WORDS:
        if word in name:
            colour = c
            break
    if colour is None:
        colour = KIND_COLOUR[kind]
    # Rows that share a shape and colour drift apart in hue by their name.
    h, l, s = colorsys.rgb_to_hls(*colour)
    drift = (zlib.crc32(name.encode()) % 1000) / 1000.0 - 0.5
    colour = colorsys.hls_to_rgb((h + drift * 0.06) % 1.0, l, s)
    accent = ACCENTS.get(shape, tuple(min(1.0, c * 0.6 + 0.4) for c in colour))
    letter = letter_of(name, words)
    return shape, colour, accent, letter


def letter_of(name, words):
    # The first letter of what is left once the kind word is taken out ("FireBomb" F, "RuneMod" M).
    for word, _, _ in words:
        if word in name and name.replace(word, ""):
            rest = name.replace(word, "", 1)
            return rest[0].upper()
    return name[0].upper()


# --- letters: 5 x 7 -----------------------------------------------------------------------------

FONT = {
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01111 10000 10000 10000 10000 10000 01111", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01111 10000 10000 10011 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "11111 00100 00100 00100 00100 00100 11111", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
}


def letter_pixels(letter, right, bottom, scale=2):
    """The pixels of a letter whose bottom right corner is at (right, bottom)."""
    rows = FONT.get(letter, FONT["X"]).split()
    left, top = right - 5 * scale, bottom - 7 * scale
    cells = set()
    for r, bits in enumerate(rows):
        for c, bit in enumerate(bits):
            if bit == "1":
                for dy in range(scale):
                    for dx in range(scale):
                        cells.add((left + c * scale + dx, top + r * scale + dy))
    return cells


# --- drawing ------------------------------------------------------------------------------------


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def render(row):
    shape, main, accent, letter = look(row)
    # Coverage of each part per pixel; the shape fills the picture but for a small margin.
    cover = [[(0.0, 0.0) for _ in range(SIZE)] for _ in range(SIZE)]
    for py in range(SIZE):
        for px in range(SIZE):
            m = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / SIZE * 2 - 1) * 1.12
                    y = (1 - (py + (sy + 0.5) / SAMPLES) / SIZE * 2) * 1.12
                    p = shape(x, y)
                    m += p == MAIN
                    a += p == ACCENT
            n = SAMPLES * SAMPLES
            cover[py][px] = (m / n, a / n)
    solid = [[sum(cover[py][px]) >= 0.5 for px in range(SIZE)] for py in range(SIZE)]
    pixels = []
    for py in range(SIZE):
        line = []
        for px in range(SIZE):
            m, a = cover[py][px]
            near = any(solid[y][x] for y in range(max(0, py - 2), min(SIZE, py + 3))
                       for x in range(max(0, px - 2), min(SIZE, px + 3)))
            shade = 0.82 + 0.3 * (1 - py / SIZE)  # lit from above
            ink = (0.08, 0.06, 0.05)
            if m + a > 0:
                body = mix(tuple(min(1.0, c * shade) for c in main), tuple(min(1.0, c * shade) for c in accent),
                           a / (m + a))
                colour = mix(ink, body, min(1.0, m + a)) if near else body
                line.append(colour + (1.0 if near else m + a,))
            elif near:
                line.append(ink + (1.0,))
            else:
                line.append((0.0, 0.0, 0.0, 0.0))
        pixels.append(line)
    # The rarity dot at the top left, the letter at the bottom right, each with a dark rim.
    rarity = RARITY.get(int(row["Rarity"]))
    if rarity is not None:
        for py in range(1, 14):
            for px in range(1, 14):
                d = math.hypot(px - 7, py - 7)
                if d <= 6.0:
                    pixels[py][px] = ((0.08, 0.06, 0.05) if d > 4.3 else rarity) + (1.0,)
    glyph = letter_pixels(letter, SIZE - 2, SIZE - 2)
    rim = {(x + dx, y + dy) for x, y in glyph for dx in (-1, 0, 1) for dy in (-1, 0, 1)} - glyph
    for x, y in rim:
        if 0 <= x < SIZE and 0 <= y < SIZE:
            pixels[y][x] = (0.08, 0.06, 0.05, 1.0)
    for x, y in glyph:
        pixels[y][x] = (1.0, 1.0, 1.0, 1.0)
    return pixels


def quantise(pixels):
    """A palette of at most 256 colours and the rows of indices."""
    for step in (8, 16, 24, 32, 48, 64):
        palette, index, rows = [], {}, []
        for line in pixels:
            out = []
            for r, g, b, a in line:
                key = (0, 0, 0, 0) if a < 0.02 else tuple(min(255, int(round(c * 255 / step)) * step) for c in (r, g, b, a))
                if key not in index:
                    index[key] = len(palette)
                    palette.append(key)
                out.append(index[key])
            rows.append(out)
        if len(palette) <= 256:
            return palette, rows
    raise SystemExit("too many colours")


def write_png(path, palette, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(line) for line in rows)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 3, 0, 0, 0))
    data += chunk(b"PLTE", b"".join(bytes(c[:3]) for c in palette))
    data += chunk(b"tRNS", bytes(c[3] for c in palette))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(TABLE, newline="") as f:
        rows = list(csv.DictReader(f))
    names = {row["Name"] for row in rows}
    for old in os.listdir(OUT):
        if old.endswith(".png") and old[:-4] not in names:
            os.remove(os.path.join(OUT, old))
    for row in rows:
        palette, indices = quantise(render(row))
        write_png(os.path.join(OUT, row["Name"] + ".png"), palette, indices)


if __name__ == "__main__":
    main()
