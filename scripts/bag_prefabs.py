#!/usr/bin/env python3
"""Writes the bag screen's template and its pooled cell and icon templates (content/bundles); the
layout lives here so that it stays readable. Run it again after changing the layout, then
tools/manifest to list new files."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "bundles")
CARD = 130
BG = [900, 1400]


def rect(size, pos=(0, 0), stretch=False):
    if stretch:
        return {"component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"component": "RectTransform", "sizeDelta": list(size), "anchoredPosition": list(pos)}


def image(color, sprite=None, raycast=True):
    c = {"component": "Image", "color": list(color)}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, color=(1, 1, 1, 1), alignment=4):
    return {"component": "TextMesh", "text": value, "fontSize": size, "alignment": alignment, "color": list(color)}


def node(name, components, children=None):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    return n


def picture(size=CARD - 30):
    # The card's item: the first image below the card, hidden while the card is empty.
    return node("Image", [rect((size, size)), image((1, 1, 1, 1), raycast=False)])


def weapon_card(name, pos, frame=(0.35, 0.28, 0.2, 1), extra=None):
    children = [picture(), node("ImageLock", [rect((40, 40), (CARD / 2 - 24, CARD / 2 - 24)),
                                              image((1, 0.85, 0.2, 1), "lock_icon", raycast=False)])]
    return node(name, [rect((CARD, CARD), pos), image(frame, "slot_frame"), {"component": "WeaponDrag"}],
                children + (extra or []))


def ring_card(name, pos):
    extra = [
        node("Text", [rect((CARD, 30), (0, -CARD / 2 - 18)), text("Ring", 22, (0.85, 0.8, 1, 1))]),
        node("LockImage", [rect((60, 60)), image((0.8, 0.8, 0.8, 1), "lock_icon", raycast=False)]),
    ]
    return weapon_card(name, pos, (0.3, 0.22, 0.4, 1), extra)


def item_card(name, pos):
    return node(name, [rect((CARD, CARD), pos), image((0.15, 0.3, 0.35, 1), "slot_frame"),
                       {"component": "ActiveItemBagDrag"}], [picture()])


def tab(name, label, x):
    return node(name, [rect((250, 90), (x, 620)), image((0.45, 0.33, 0.18, 1)), {"component": "Button"}],
                [node("Label", [rect((250, 90)), text(label, 40)])])


def label(name, value, pos, size=(380, 40), font=30, color=(1, 0.9, 0.7, 1), alignment=4):
    return node(name, [rect(size, pos), text(value, font, color, alignment)])


def grid(name, pos):
    # Cells are placed by the bag in rows of five from the top.
    return node(name, [rect((750, 450), pos)])


def status_text(name, pos, lines):
    # Names on the left, the bag's numbers (one a line) on the right.
    return node(name + "Row", [rect((700, 50 * lines), pos)], [
        node(name, [rect((300, 50 * lines), (200, 0)), text("", 30, (1, 1, 1, 1), 5)]),
    ])


def names(title, pos, lines):
    return label(title.split("\n")[0].replace(" ", "") + "Names", title, (pos[0] - 150, pos[1]),
                 (380, 50 * lines), 30, (1, 0.9, 0.7, 1), 3)


def weapon_page():
    return node("WeaponPage", [rect(BG)], [
        label("MeleeLabel", "Melee", (-340, 530), (CARD, 30), 24),
        label("RangeLabel", "Ranged", (-200, 530), (CARD, 30), 24),
        weapon_card("MeleeWeapon", (-340, 440), (0.45, 0.2, 0.15, 1)),
        weapon_card("RangeWeapon", (-200, 440), (0.2, 0.3, 0.45, 1)),
        ring_card("Equipment1", (-50, 440)),
        ring_card("Equipment2", (85, 440)),
        ring_card("Equipment3", (220, 440)),
        ring_card("Equipment4", (355, 440)),
        label("TextGuideWeapon", "", (0, 320), (820, 60), 26, (0.9, 0.9, 0.9, 1)),
        grid("WeaponGridContainer", (0, 60)),
    ])


def item_page():
    return node("ItemPage", [rect(BG)], [
        label("SlotsLabel", "Item slots", (0, 530), (400, 30), 24),
        item_card("ActiveItem1", (-150, 440)),
        item_card("ActiveItem2", (0, 440)),
        item_card("ActiveItem3", (150, 440)),
        label("TextGuideItem", "", (0, 320), (820, 60), 26, (0.9, 0.9, 0.9, 1)),
        grid("ActiveItemGridContainer", (0, 60)),
    ])


def status_page():
    mode1 = node("PanelStatusMode1", [rect((800, 560), (0, 240))], [
        names("Health\nSpeed\nLuck", (0, 400 - 240), 3),
        status_text("StatusText1", (0, 160), 3),
        names("Shots per second\nRanged damage", (0, 20), 2),
        status_text("StatusText2", (0, 20), 2),
        names("Melee swings per second\nMelee damage", (0, -120), 2),
        status_text("StatusText3", (0, -120), 2),
    ])
    mode2 = node("PanelStatusMode2", [rect((800, 560), (0, 240))], [
        names("Health\nSpeed points\nSpeed\nLuck", (0, 150), 4),
        status_text("BasicText", (0, 150), 4),
        names("Damage points\nFlat damage\nMultiplier\nDamage", (0, -60), 4),
        status_text("DamageText", (0, -60), 4),
        names("Rate points\nShots per second", (0, -220), 2),
        status_text("RateText", (0, -220), 2),
    ])
    mode2["active"] = False
    return node("StatusPage", [rect(BG)], [
        mode1, mode2,
        node("StatusSwitchButton", [rect((300, 70), (0, -100)), image((0.45, 0.33, 0.18, 1)), {"component": "Button"}],
             [node("Label", [rect((300, 70)), text("Details", 30)])]),
        label("PassiveLabel", "Passive items", (0, -180), (400, 40), 30),
        node("StatusContent", [rect((750, 450), (0, -200))]),
    ])


def bag():
    pages = [weapon_page(), item_page(), status_page()]
    return node("UIBagPop", [rect(None, stretch=True), {"component": "CanvasGroup"},
                             {"component": "UIBagPop", "Type": 2, "AnimType": 1}], [
        node("Panel", [rect(None, stretch=True), image((0, 0, 0, 0.6))], [
            node("bg", [rect(BG), image((0.22, 0.16, 0.08, 0.96))], [
                tab("WeaponBtn", "Weapons", -290), tab("ItemBtn", "Items", -20), tab("StatusBtn", "Status", 250),
            ] + pages + [
                node("bt_Close", [rect((90, 90), (400, 620)), image((0.85, 0.3, 0.25, 1), "cancel_icon"),
                                  {"component": "Button"}]),
            ]),
        ]),
        # The drag image above everything, hidden until a card is dragged.
        node("ShowTexture", [rect((CARD, CARD)), image((1, 1, 1, 1), raycast=False)]),
    ])


def cell(name, card):
    return node(name, [rect((CARD + 10, CARD + 10)), image((0.12, 0.09, 0.05, 1), raycast=False)], [card])


def pooled():
    w = weapon_card("WeaponDrag", (0, 0))
    a = item_card("ActiveItemDrag", (0, 0))
    locked = node("WeaponGridLocked", [rect((CARD + 10, CARD + 10)), image((0.12, 0.09, 0.05, 0.6), raycast=False)],
                  [node("LockImage", [rect((60, 60)), image((0.5, 0.45, 0.4, 1), "lock_icon", raycast=False)])])
    passive = node("PassiveGridPrefab", [rect((CARD, CARD)), image((0.3, 0.25, 0.1, 1), "slot_frame"),
                                         {"component": "Button"}, {"component": "PassiveItemClick"}], [
        node("Image", [rect((CARD - 30, CARD - 30)), image((1, 1, 1, 1), raycast=False)]),
        node("TextCount", [rect((60, 40), (CARD / 2 - 30, -CARD / 2 + 20)), text("", 28, (1, 1, 0.6, 1), 5)]),
    ])
    return {"WeaponGrid": cell("WeaponGrid", w), "ActiveItemGrid": cell("ActiveItemGrid", a),
            "WeaponGridLocked": locked, "PassiveGridPrefab": passive}


def strip(n):
    if isinstance(n, dict):
        if "children" in n:
            n["children"] = [strip(c) for c in n["children"] if c is not None]
    return n


def write(folder, name, tree):
    with open(os.path.join(ROOT, folder, name + ".prefab.json"), "w") as f:
        json.dump(strip(tree), f, indent=2)
        f.write("\n")


def top(size, pos, h):
    # Held to the dialog's top edge, so that a dialog sized to its text grows downwards only.
    return {"component": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": list(size),
            "anchoredPosition": [pos[0], pos[1] - h / 2]}


def item_pop(name, panel, size, texts):
    # The item's picture at the top left, its texts beside and below it, the bag's red cross at the
    # top right; positions are from the dialog's centre at its template size.
    w, h = size
    children = [node("ItemImage", [top((140, 140), (-w / 2 + 110, h / 2 - 110), h), image((1, 1, 1, 1), raycast=False)])]
    # The name beside the picture; longer texts read from their top left.
    children += [node(c, [top(sz, p, h), text("", f, (1, 1, 1, 1), 3 if c == "ItemName" else 0)])
                 for c, p, sz, f in texts]
    children.append(node("bt_Close", [top((90, 90), (w / 2 - 45, h / 2 - 45), h),
                                      image((0.85, 0.3, 0.25, 1), "cancel_icon"), {"component": "Button"}]))
    return node(name, [rect(None, stretch=True), {"component": "CanvasGroup"},
                       {"component": name, "Type": 2, "AnimType": 1}], [
        node(panel, [rect(size), image((0.1, 0.1, 0.15, 0.95))], children),
    ])


write("prefabs_screens", "UIBagPop", bag())
write("prefabs_screens", "UIItemOperationPop",
      item_pop("UIItemOperationPop", "DialogItemOperation", (640, 300), [("ItemName", (70, 80), (380, 60), 34)]))
write("prefabs_screens", "UIPassiveItemPop",
      item_pop("UIPassiveItemPop", "DialogPurchaseItem", (700, 520), [
          ("ItemName", (70, 150), (380, 60), 34),
          ("ItemDesc", (0, 20), (620, 100), 26),
          ("ItemEffect", (0, -140), (620, 200), 26),
      ]))
for name, tree in pooled().items():
    write("prefabs_ui", name, tree)
