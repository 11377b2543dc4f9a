#!/usr/bin/env python3
"""Writes the construction content: the blueprint, tree, paint and power plant assets, the label templates,
and the construction part of the scene "Building Zone - Iteration 2" (its meta manager, floor, screens,
zones of hexagonal tiles with the power plant, city hall and bank, trees, and the world manager, and through
zone_map.py the zones' ground, pins, screens and map view).

Deterministic: run it again and the same files come out. Objects it made before are replaced, everything
else in the scene is kept. Usage: tools/construction/make_building_zone.py [assets folder]
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import content  # noqa: E402
import zone_map  # noqa: E402

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
SCENE = os.path.join(ASSETS, "scenes", "Building Zone - Iteration 2.json")
GENERATED = {"ConstructionMeta", "ConstructionWorld", "City Trees"} | set(zone_map.NAMES)
SCREENS = ["SelectBlueprintConstructionCanvas", "GoldprintActivationCanvas", "ConstructionActiveCanvas",
           "PostConstructionCanvas", "BuildingPostConstructionCanvas", "PowerplantUpgradeCanvas", "CityHallCanvas",
           "BankCanvas", "ConstructionTimerCanvas", "ConstructionModeTutorialDisplayCanvas", "ZoneLockedCanvas",
           "SimpleZoneEntranceCanvas"]
# Homes pay 20,000 to 250,000 an hour and build in 2 to 30 minutes; the gold buildings are the city's own.
# (name, type, income per hour, build seconds, population, gem price, cooldown seconds, stars)
BLUEPRINTS = [
    ("House", "Residential", 20000, 120, 4, 10, 300, 1),
    ("Apartments", "Residential", 60000, 600, 12, 25, 900, 2),
    ("Tower", "Residential", 250000, 1800, 40, 60, 3600, 3),
    ("Corner Shop", "Commercial", 40000, 300, 2, 15, 600, 1),
    ("Mall", "Commercial", 180000, 1500, 6, 50, 2700, 3),
    ("Power Plant", "Gold", 0, 60, 0, 0, 0, 3),
    ("City Hall", "Gold", 0, 60, 0, 0, 0, 3),
    ("Bank", "Gold", 0, 60, 0, 0, 0, 3),
]
# The gold buildings are found on these days (0-based levels) unless collected earlier.
GOLD_FOUND_LEVEL = {"Power Plant": 1, "City Hall": 3, "Bank": 5}
# Remaining build seconds to a finish-now value: 100 gems an hour, never under 5.
COST_CURVE = [[0, 5, 0, 0.02778], [3600, 105, 0.02778, 0.02778], [36000, 1005, 0.02778, 0.02778]]
WORKERS = 4
# Upgrades every home and shop offers: (name, share of the blueprint's income added).
BUILDING_UPGRADES = [("Garden", 0.1), ("Solar Panels", 0.15), ("Neon Sign", 0.2)]
TREES = [("Oak", 0), ("Palm", 50), ("Pine", 120)]
PAINTS = [("White", 0), ("Brick", 600), ("Teal", 1800)]
UPGRADES = ["PowerplantBuildSpeed", "PowerplantCooldown", "PowerplantTotalIncome"]
# Zones: (state of a fresh save, tile types in order, gold tiles' blueprint and screen).
ZONES = [
    (0, ["Gold", "Residential", "Residential", "Commercial", "Gold", "Gold"]),
    (0, ["Residential", "Residential", "Commercial", "Residential"]),
    (0, ["Residential", "Commercial", "Residential", "Residential", "Commercial"]),
]
# The zones after the first arrive littered.
TRASH_ZONES = {1, 2}
# Each zone's unlock condition: (level index reached, zones already unlocked).
LOCK_CONDITIONS = [(0, 0), (1, 0), (3, 1)]
GOLD = [("Power Plant", "Powerplant"), ("City Hall", "CityHall"), ("Bank", "Bank")]
HEX = 6.0  # metres between tile centres
# A tile's pad: the square inside its hexagon that the vehicle drives onto, as high as the vehicle's body.
PAD_WIDTH = 4.5
PAD_HEIGHT = 2.5
# Pads sense the vehicle, not the citizens and props of the default layer.
PAD_LAYER = 12
# The scene's floor under every zone and the truck's yard in front of them. It is not on the ground layer:
# trash lies only on the tiles' ground.
GROUND = {"position": [40, 0, -10], "scale": [16, 1, 10]}


def asset_id(name):
    return name.replace(" ", "")


def write(path, data):
    content.write_json(ASSETS, path, data)


def rect(anchor_min=(0.5, 0.5), anchor_max=None, position=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min), "pivot": [0.5, 0.5],
        "anchoredPosition": list(position), "sizeDelta": list(size)}}


def element(name, oid, where, components=(), children=(), active=True):
    made = {"name": name, "id": oid, "components": [where] + list(components), "children": list(children)}
    if not active:
        made["active"] = False
    return made


def label(name, oid, where, text, size=40):
    return element(name, oid, where, [{"type": "Text", "fields": {"text": text, "fontSize": size,
                                                                  "alignment": "MiddleCenter", "raycastTarget": False}}])


def image(name, oid, where, color, children=(), active=True, extra=()):
    return element(name, oid, where, [{"type": "Image", "fields": {"color": color}}] + list(extra), children, active)


def button(name, oid, where, color, target, operation, children=(), active=True):
    click = {"type": "Button", "fields": {"onClick": [{"target": {"ref": target}, "operation": operation}]}}
    return image(name, oid, where, color, children, active, [click])


def screen(name, fields, children, order=5):
    """A screen over the whole display that opens and closes through the shared screen animator."""
    fields = dict(fields, anim={"ref": 3})
    return {"name": name, "id": 1, "active": False, "components": [
        {"type": name, "id": 2, "fields": fields},
        {"type": "Canvas", "fields": {"sortingOrder": order}},
        {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "screenMatchMode": "Expand"}},
        {"type": "Animator", "id": 3, "fields": {"controller": {"asset": "animators/ConstructionScreen"}}}],
        "children": children}


PANEL = [0.1, 0.12, 0.18, 0.92]
CARD = [0.95, 0.93, 0.86]
GREY = [0.2, 0.2, 0.2, 0.6]
GREEN = [0.3, 0.75, 0.35]
GOLD_COLOUR = [0.95, 0.75, 0.2]


def exit_button(oid, screen_id=2):
    return button("Exit", oid, rect((1, 1), position=(-90, -90), size=(120, 120)), [0.8, 0.2, 0.2], screen_id,
                  "OnExitButtonPressed", [label("X", oid + 1, rect((0, 0), (1, 1)), "X", 60)])


def hand(name, oid, position):
    # A hand points at a button it lies over: the tap goes through it to the button.
    picture = {"type": "Image",
               "fields": {"color": [1, 1, 1], "sprite": {"asset": "sprites/Icon_Hand"}, "raycastTarget": False}}
    return element(name, oid, rect((0.5, 0), position=position, size=(120, 120)), [picture], (), False)


def blueprint_card(oid, blueprint, index):
    """One card; ids oid .. oid + 39."""
    name, kind, income, seconds, people, price, cooldown, stars = blueprint
    i = iter(range(oid + 2, oid + 40))
    parts = {}

    def part(key, make):
        parts[key] = next(i)
        return make(parts[key])

    children = [
        part("picture", lambda n: image("Picture", n, rect((0.5, 1), position=(0, -170), size=(300, 260)), [1, 1, 1])),
        part("name", lambda n: label("Name", n, rect((0.5, 1), position=(0, -330), size=(380, 60)), name, 44)),
        part("rent", lambda n: label("Rent", n, rect((0.5, 1), position=(0, -390), size=(380, 50)), "", 36)),
        part("stars", lambda n: element("Stars", n, rect((0.5, 1), position=(0, -440), size=(300, 50)), [], [
            image("Star %d" % s, n + 1 + s, rect((0.5, 0.5), position=(-100 + 100 * s, 0), size=(44, 44)), GOLD_COLOUR)
            for s in range(3)])),
    ]
    star_ids = [parts["stars"] + 1 + s for s in range(3)]
    for _ in range(3):
        next(i)
    children += [
        part("residential", lambda n: image("Residential Badge", n, rect((0, 1), position=(50, -50), size=(60, 60)),
                                            [0.4, 0.6, 0.95], active=False)),
        part("commercial", lambda n: image("Commercial Badge", n, rect((0, 1), position=(50, -50), size=(60, 60)),
                                           [0.95, 0.5, 0.3], active=False)),
        part("new", lambda n: label("New", n, rect((1, 1), position=(-60, -40), size=(110, 50)), "NEW!", 36)),
        part("buy", lambda n: button("Build", n, rect((0.5, 0), position=(0, 70), size=(340, 100)), GREEN, oid + 1,
                                     "OnButtonPressed", [label("Price", n + 1, rect((0, 0), (1, 1)), str(price), 44)])),
    ]
    next(i)
    children += [
        part("buyText", lambda n: label("Build Label", n, rect((0.5, 0), position=(0, 140), size=(340, 40)), "BUILD", 30)),
        part("locked", lambda n: image("Locked Cover", n, rect((0, 0), (1, 1)), GREY, active=False)),
        part("lockedButton", lambda n: image("Locked Button", n, rect((0.5, 0), position=(0, 70), size=(340, 100)),
                                             [0.5, 0.5, 0.5], active=False)),
        part("find", lambda n: label("Find Hint", n, rect((0.5, 0.5), position=(0, 0), size=(380, 120)),
                                     "Find me in the levels!", 34)),
        part("timer", lambda n: element("Cooldown", n, rect((0.5, 0.5), size=(380, 120)), [], [
            label("Cooldown Time", n + 1, rect((0, 0), (1, 1)), "", 44)], active=False)),
    ]
    next(i)
    children += [
        part("timerLock", lambda n: image("Cooldown Button", n, rect((0.5, 0), position=(0, 70), size=(340, 100)),
                                          [0.5, 0.5, 0.5], active=False)),
        part("residentialOnly", lambda n: label("Homes Only", n, rect((0.5, 0.5), size=(380, 80)),
                                                "Homes only", 36)),
        part("commercialOnly", lambda n: label("Shops Only", n, rect((0.5, 0.5), size=(380, 80)), "Shops only", 36)),
    ]
    for key in ("new", "find", "residentialOnly", "commercialOnly"):
        next(c for c in children if c["id"] == parts[key])["active"] = False
    fields = {
        "Blueprint": {"asset": "data/Blueprint_" + asset_id(name)},
        "buildingNameText": {"ref": parts["name"]}, "buildingCostText": {"ref": parts["buy"] + 1},
        "buildingRentPerHourText": {"ref": parts["rent"]}, "buildingCooldownText": {"ref": parts["timer"] + 1},
        "allDisplayImages": [{"ref": oid}, {"ref": parts["picture"]}],
        "stars": [{"ref": s} for s in star_ids], "displayBuildingImage": {"ref": parts["picture"]},
        "newObjectParent": {"ref": parts["new"]}, "timerParent": {"ref": parts["timer"]},
        "lockedParent": {"ref": parts["locked"]}, "purchaseableButtonParent": {"ref": parts["buy"]},
        "purchaseableButtonTextParent": {"ref": parts["buyText"]},
        "lockedButtonParent": {"ref": parts["lockedButton"]}, "timerLockParent": {"ref": parts["timerLock"]},
        "residentialParent": {"ref": parts["residential"]}, "commercialParent": {"ref": parts["commercial"]},
        "findItemParent": {"ref": parts["find"]}, "residentialOnlyParent": {"ref": parts["residentialOnly"]},
        "commercialOnlyParent": {"ref": parts["commercialOnly"]}}
    card = image("Card " + name, oid, rect((0, 1), position=(250 + 470 * index, -330), size=(440, 620)), CARD,
                 children, extra=[{"type": "BuildingBlueprintButton", "id": oid + 1, "fields": fields}])
    return card


def blueprint_page(oid, kind, active):
    cards, refs = [], []
    chosen = [b for b in BLUEPRINTS if b[1] == kind]
    for n, blueprint in enumerate(chosen):
        cid = oid + 10 + 40 * n
        cards.append(blueprint_card(cid, blueprint, n))
        refs.append({"ref": cid + 1})
    layout = {"type": "HorizontalLayoutGroup", "fields": {"spacing": 30}}
    return element(kind + " Page", oid, rect((0, 0.5), (1, 0.5), (0, -60), (-80, 680)), [layout, {
        "type": "SelectBuildingLayoutGroupOrganizationController", "id": oid + 1, "fields": {"allBlueprints": refs}}],
        cards, active)


def tab(oid, text, page_id, x, on):
    return image(text + " Tab", oid, rect((0.5, 0.5), position=(x, 520), size=(380, 110)), [0.3, 0.4, 0.6], [
        label("Label", oid + 1, rect((0, 0), (1, 1)), text, 44)], extra=[
        {"type": "Toggle", "fields": {"isOn": on, "group": {"ref": 10},
                                      "onValueChanged": [{"target": {"ref": oid + 2}, "operation": "SetPageShown"}]}},
        {"type": "PageToggle", "id": oid + 2, "fields": {"page": {"ref": page_id}}}])


def select_blueprint_screen():
    residential, commercial = 200, 400
    children = [
        image("Panel", 5, rect((0, 0.2), (1, 0.8)), PANEL, [
            label("Title", 6, rect((0.5, 1), position=(0, -60), size=(800, 90)), "Choose a blueprint", 60),
            element("Tabs", 10, rect((0.5, 0.5)), [{"type": "ToggleGroup"}], [
                tab(11, "Homes", residential, -200, True), tab(14, "Shops", commercial, 200, False)]),
            blueprint_page(residential, "Residential", True),
            blueprint_page(commercial, "Commercial", False),
            hand("Tutorial Hand", 20, (-300, 500)),
            hand("Tutorial Exit Hand", 21, (380, 1280)),
        ]),
        exit_button(22),
    ]
    return screen("SelectBlueprintConstructionCanvas", {
        "residentialToggle": {"ref": 11}, "commercialToggle": {"ref": 14}, "toggleGroup": {"ref": 10},
        "tutorialHandAnimator": {"ref": 20}, "tutorialHandAnimatorExit": {"ref": 21}, "exitButton": {"ref": 22}},
        children)


def goldprint_screen():
    prompts = {"Power Plant": "The power plant speeds up every build in the city.",
               "City Hall": "The city hall keeps count of your citizens.",
               "Bank": "The bank keeps the rent your buildings earn while you are away."}
    children = [
        image("Panel", 5, rect((0.1, 0.25), (0.9, 0.75)), PANEL, [
            image("Building", 6, rect((0.5, 1), position=(0, -300), size=(500, 420)), [1, 1, 1]),
            image("Goldprint", 7, rect((0, 1), position=(200, -200), size=(220, 220)), GOLD_COLOUR),
            label("Name", 8, rect((0.5, 1), position=(0, -580), size=(700, 80)), "", 60),
            label("Found On Day", 9, rect((0.5, 1), position=(0, -660), size=(700, 60)), "", 40),
            image("Locked Button", 10, rect((0.5, 0), position=(0, 110), size=(420, 120)), [0.5, 0.5, 0.5], [
                label("Label", 11, rect((0, 0), (1, 1)), "Not found yet", 40)]),
            button("Build Button", 12, rect((0.5, 0), position=(0, 110), size=(420, 120)), GREEN, 2,
                   "OnPurchaseButtonPressed", [label("Label", 13, rect((0, 0), (1, 1)), "BUILD FREE", 44)],
                   active=False),
            hand("Tutorial Hand", 14, (120, 110)),
        ]),
        exit_button(20),
    ]
    details = [{"Blueprint": {"asset": "data/Blueprint_" + asset_id(name)}, "DisplayString": text}
               for name, text in prompts.items()]
    return screen("GoldprintActivationCanvas", {
        "displayBuilding": {"ref": 6}, "displayBuildingGoldprint": {"ref": 7}, "displayName": {"ref": 8},
        "foundOnDay": {"ref": 9}, "lockedButtonParent": {"ref": 10}, "unlockedButtonParent": {"ref": 12},
        "tutorialHandAnimator": {"ref": 14}, "exitButton": {"ref": 20}, "allTutorialDetails": details}, children)


def construction_active_screen():
    children = [
        image("Panel", 5, rect((0, 0), (1, 0)), PANEL, [
            label("Time", 6, rect((0.5, 1), position=(0, -70), size=(600, 90)), "", 64),
            element("Workers", 7, rect((0, 0.5), position=(200, 0), size=(300, 100)), [], [
                label("Count", 8, rect((0, 0), (1, 1)), "", 48)]),
            button("Worker Button", 10, rect((0.5, 0.5), position=(-150, -60), size=(360, 130)), GREEN, 2,
                   "OnBuyWorkerButtonPressed", [
                       label("Worker Label", 11, rect((0.5, 1), position=(0, -30), size=(340, 50)), "+1 WORKER", 36),
                       label("Worker Price", 12, rect((0.5, 0), position=(0, 35), size=(340, 60)), "", 44),
                       image("Worker Grey", 13, rect((0, 0), (1, 1)), GREY, active=False),
                       label("All Workers", 14, rect((0, 0), (1, 1)), "FULL CREW", 40)]),
            button("Finish Button", 20, rect((0.5, 0.5), position=(250, -60), size=(360, 130)), GOLD_COLOUR, 2,
                   "OnFinishNowButtonPressed", [
                       label("Finish Label", 21, rect((0.5, 1), position=(0, -30), size=(340, 50)), "FINISH NOW", 36),
                       label("Finish Price", 22, rect((0.5, 0), position=(0, 35), size=(340, 60)), "", 44),
                       image("Finish Grey", 23, rect((0, 0), (1, 1)), GREY, active=False)]),
            hand("Tutorial Hand", 24, (250, 100)),
        ]),
        exit_button(30),
    ]
    children[0]["components"][0]["fields"]["sizeDelta"] = [0, 560]
    children[0]["components"][0]["fields"]["anchoredPosition"] = [0, 280]
    next(c for c in children[0]["children"][2]["children"] if c["id"] == 14)["active"] = False
    return screen("ConstructionActiveCanvas", {
        "grayOutWorkerButtonParent": {"ref": 13}, "grayOutFinishNowButtonParent": {"ref": 23},
        "numberWorkerParent": {"ref": 7}, "maxWorkersParent": {"ref": 14}, "workerButtonImage": {"ref": 10},
        "costPerWorkerText": {"ref": 12}, "costFinishNowText": {"ref": 22}, "numberWorkerText": {"ref": 8},
        "timerText": {"ref": 6}, "tutorialHandAnimator": {"ref": 24}, "exitButton": {"ref": 30}}, children)


def slider(name, oid, where, colour):
    """A bar: its fill's right edge follows the value."""
    return element(name, oid, where, [{"type": "Slider", "fields": {"fillRect": {"ref": oid + 1}}}], [
        image("Fill", oid + 1, rect((0, 0), (1, 1)), colour)])


def upgrade_button(oid, index):
    parts = {"buy": oid + 2, "short": oid + 3, "tick": oid + 4, "owned": oid + 5, "name": oid + 6, "gain": oid + 7,
             "cost": oid + 8, "hand": oid + 9}
    children = [
        image("Owned", parts["owned"], rect((0, 0), (1, 1)), [0.85, 0.95, 0.85], active=False),
        label("Name", parts["name"], rect((0.5, 1), position=(0, -40), size=(300, 50)), "", 36),
        label("Gain", parts["gain"], rect((0.5, 1), position=(0, -90), size=(300, 50)), "", 32),
        button("Buy", parts["buy"], rect((0.5, 0), position=(0, 60), size=(260, 90)), GREEN, oid + 1,
               "OnButtonPressed", [label("Cost", parts["cost"], rect((0, 0), (1, 1)), "", 40)]),
        image("Short", parts["short"], rect((0.5, 0), position=(0, 60), size=(260, 90)), [0.5, 0.5, 0.5],
              active=False),
        label("Tick", parts["tick"], rect((1, 1), position=(-40, -40), size=(60, 60)), "OK", 36),
        hand("Hand", parts["hand"], (0, 60)),
    ]
    children[5]["active"] = False
    fields = {"selectedButtonParent": {"ref": parts["owned"]}, "cantAffordParent": {"ref": parts["short"]},
              "purchaseButton": {"ref": parts["buy"]}, "checkParent": {"ref": parts["tick"]},
              "displayName": {"ref": parts["name"]}, "displayValueAddedPerHour": {"ref": parts["gain"]},
              "displayCost": {"ref": parts["cost"]}, "tutorialHand": {"ref": parts["hand"]}}
    return image("Upgrade %d" % index, oid, rect((0, 1), position=(200 + 340 * index, -520), size=(320, 300)), CARD,
                 children, extra=[{"type": "BuildingUpgradeButton", "id": oid + 1, "fields": fields}])


def tree_button(oid, index, name, cost):
    fields = {"Tree": {"asset": "data/Tree_" + name}, "selectButtonParent": {"ref": oid + 2},
              "selectedButtonParent": {"ref": oid + 3}, "buyButtonParent": {"ref": oid + 4},
              "buyButtonCanAffordParent": {"ref": oid + 5}, "buyButtonNoAffordParent": {"ref": oid + 6},
              "displayText": {"ref": oid + 7}, "costText": {"ref": oid + 8}}
    return image("Tree " + name, oid, rect((0, 1), position=(200 + 340 * index, -880), size=(320, 200)), CARD, [
        label("Name", oid + 7, rect((0.5, 1), position=(0, -40), size=(300, 50)), name + " Trees", 34),
        button("Select", oid + 2, rect((0.5, 0), position=(0, 50), size=(260, 80)), GREEN, oid + 1,
               "OnButtonPressed", [label("Label", oid + 9, rect((0, 0), (1, 1)), "SELECT", 34)], active=False),
        label("Selected", oid + 3, rect((0.5, 0), position=(0, 50), size=(260, 80)), "IN USE", 34),
        button("Buy", oid + 4, rect((0.5, 0), position=(0, 50), size=(260, 80)), GOLD_COLOUR, oid + 1,
               "OnButtonPressed", [
                   label("Cost", oid + 8, rect((0, 0), (1, 1)), str(cost), 34),
                   element("Can Afford", oid + 5, rect((0, 0), (1, 1))),
                   image("Cannot Afford", oid + 6, rect((0, 0), (1, 1)), GREY, active=False)], active=False),
    ], extra=[{"type": "SelectableTreeButton", "id": oid + 1, "fields": fields}])


def paint_button(oid, index, name):
    fields = {"Paint": {"asset": "data/Paint_" + name}, "selectButtonParent": {"ref": oid + 2},
              "selectedButtonParent": {"ref": oid + 3}, "lockedButtonParent": {"ref": oid + 4},
              "checkBoxCheck": {"ref": oid + 5}, "displayText": {"ref": oid + 6},
              "allDisplaySaturationImages": [{"ref": oid}]}
    return image("Paint " + name, oid, rect((0, 1), position=(200 + 340 * index, -1120), size=(320, 180)), CARD, [
        label("Name", oid + 6, rect((0.5, 1), position=(0, -40), size=(300, 50)), name, 34),
        button("Select", oid + 2, rect((0.5, 0), position=(0, 45), size=(260, 70)), GREEN, oid + 1,
               "OnButtonPressed", [label("Label", oid + 7, rect((0, 0), (1, 1)), "PAINT", 32)]),
        label("Selected", oid + 3, rect((0.5, 0), position=(0, 45), size=(260, 70)), "IN USE", 32),
        image("Locked", oid + 4, rect((0.5, 0), position=(0, 45), size=(260, 70)), [0.5, 0.5, 0.5]),
        label("Check", oid + 5, rect((1, 1), position=(-40, -40), size=(60, 60)), "OK", 32),
    ], extra=[{"type": "SelectablePaintButton", "id": oid + 1, "fields": fields}])


def building_screen():
    upgrades = [upgrade_button(100 + 20 * i, i) for i in range(len(BUILDING_UPGRADES))]
    children = [
        image("Panel", 5, rect((0, 0.1), (1, 0.9)), PANEL, [
            label("Name", 6, rect((0.5, 1), position=(0, -70), size=(800, 90)), "", 60),
            label("Income", 7, rect((0.5, 1), position=(0, -160), size=(600, 70)), "", 48),
            element("Renting", 8, rect((0.5, 1), position=(0, -260), size=(800, 120)), [], [
                label("Renting Name", 9, rect((0.5, 1), position=(0, -30), size=(800, 50)), "", 40),
                slider("Renting Bar", 10, rect((0, 0), (1, 0), (0, 30), (0, 40)), GREEN)]),
            element("Payout", 12, rect((0.5, 1), position=(0, -260), size=(800, 120)), [], [
                slider("Payout Bar", 13, rect((0, 0), (1, 0), (0, 30), (0, 40)), GOLD_COLOUR)], active=False),
        ] + upgrades + [tree_button(200 + 20 * i, i, name, cost) for i, (name, cost) in enumerate(TREES)]
          + [paint_button(300 + 20 * i, i, name) for i, (name, _) in enumerate(PAINTS)]),
        exit_button(30),
        hand("Exit Hand", 32, (380, 1480)),
    ]
    return screen("BuildingPostConstructionCanvas", {
        "rentingSlider": {"ref": 10}, "payoutSlider": {"ref": 13}, "rentingParent": {"ref": 8},
        "payoutBarParent": {"ref": 12}, "payoutTextDisplay": {"ref": 7}, "buildingNameText": {"ref": 6},
        "rentingNameText": {"ref": 9}, "exitButton": {"ref": 30}, "exitHand": {"ref": 32},
        "allBuildingUpgradeButtons": [{"ref": 101 + 20 * i} for i in range(len(BUILDING_UPGRADES))]}, children)


def bank_screen():
    children = [
        image("Panel", 5, rect((0.1, 0.3), (0.9, 0.7)), PANEL, [
            label("Title", 6, rect((0.5, 1), position=(0, -70), size=(700, 90)), "Bank", 60),
            label("Total", 7, rect((0.5, 1), position=(0, -180), size=(800, 80)), "", 52),
            slider("Fill", 8, rect((0.1, 0.5), (0.9, 0.5), size=(0, 50)), GOLD_COLOUR),
            label("Full", 10, rect((0.5, 0.5), position=(0, -70), size=(600, 60)), "THE BANK IS FULL!", 40),
            element("Cash Spawn", 11, rect((0.5, 0.5))),
            button("Collect", 12, rect((0.5, 0), position=(-200, 110), size=(340, 120)), GREEN, 2,
                   "OnCollectButtonPressed", [label("Label", 13, rect((0, 0), (1, 1)), "COLLECT", 44),
                                              image("Empty Cover", 14, rect((0, 0), (1, 1)), GREY)]),
            button("Double", 15, rect((0.5, 0), position=(200, 110), size=(340, 120)), GOLD_COLOUR, 2,
                   "OnRVButtonPressed", [label("Label", 16, rect((0, 0), (1, 1)), "x2 VIDEO", 44),
                                         image("Empty Cover", 17, rect((0, 0), (1, 1)), GREY)]),
            hand("Tutorial Hand", 18, (-200, 110)),
        ]),
        exit_button(30),
    ]
    children[0]["children"][3]["active"] = False
    return screen("BankCanvas", {
        "totalValueInSafe": {"ref": 7}, "cashSpawnTransform": {"ref": 11}, "fullObjects": [{"ref": 10}],
        "deactiveButtonParents": [{"ref": 14}, {"ref": 17}], "fillSlider": {"ref": 8},
        "tutorialHandAnimator": {"ref": 18}}, children)


def gold_shell(name, title):
    def make():
        return screen(name, {}, [
            image("Panel", 5, rect((0.1, 0.3), (0.9, 0.7)), PANEL, [
                label("Title", 6, rect((0.5, 1), position=(0, -70), size=(700, 90)), title, 60)]),
            exit_button(30)])
    return make


def world_label(name, kind, text_field, colour):
    """A label over a world point: its text and bar on a panel, which is what goes while out of view."""
    body = image("Body", 3, rect((0, 0), (1, 1)), PANEL, [
        label("Text", 4, rect((0, 0.4), (1, 1)), "", 40),
        slider("Bar", 5, rect((0.1, 0.12), (0.9, 0.32)), colour)])
    body["components"][1]["fields"]["raycastTarget"] = False
    body["children"][1]["children"][0]["components"][1]["fields"]["raycastTarget"] = False
    return {"name": name, "id": 1, "components": [
        rect(size=(300, 110)),
        {"type": kind, "id": 2, "fields": {text_field: {"ref": 4}, "sliderBar": {"ref": 5},
                                           "rootActivationObject": {"ref": 3}}}],
        "children": [body]}


def prompt_box():
    """The tutorial's prompt box: a panel at the top and one at the bottom, each with its label, shown by the
    prompt animator's bools. A prompt closes on a tap anywhere, so the panels take none."""
    def panel(name, oid, anchor_y):
        where = rect((0, anchor_y), (1, anchor_y), size=(-80, 360))
        return element(name, oid, where, [{"type": "Image", "fields": {"color": PANEL, "raycastTarget": False}}],
                       [label("Text", oid + 1, rect((0, 0), (1, 1), size=(-60, -40)), "", 44)], False)
    return {"name": "ConstructionModeTutorialDisplayCanvas", "id": 1, "components": [
        {"type": "ConstructionModeTutorialDisplayCanvas", "id": 2,
         "fields": {"anim": {"ref": 3}, "topText": {"ref": 11}, "bottomText": {"ref": 21}}},
        {"type": "Animator", "id": 3, "fields": {"controller": {"asset": "animators/QuestPrompt"}}},
        {"type": "ScreenParts"},
        {"type": "Canvas", "fields": {"sortingOrder": 8}},
        {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                                            "screenMatchMode": "Expand"}}],
        "children": [panel("Top", 10, 0.85), panel("Bottom", 20, 0.15)]}


def timer_canvas():
    """The world labels' screen: build countdowns and the bank's cash, drawn under its own canvas."""
    return {"name": "ConstructionTimerCanvas", "id": 1, "components": [
        {"type": "ConstructionTimerCanvas", "id": 2, "fields": {
            "timerDisplayObject": {"asset": "templates/construction/TimerLabel"},
            "bankDisplayObject": {"asset": "templates/construction/BankLabel"}}},
        {"type": "Canvas", "fields": {"sortingOrder": 1}},
        {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                                            "screenMatchMode": "Expand"}}]}


SCREEN_TEMPLATES = {"SelectBlueprintConstructionCanvas": select_blueprint_screen,
                    "ConstructionModeTutorialDisplayCanvas": prompt_box,
                    "ConstructionTimerCanvas": timer_canvas,
                    "GoldprintActivationCanvas": goldprint_screen,
                    "ConstructionActiveCanvas": construction_active_screen,
                    "BuildingPostConstructionCanvas": building_screen, "BankCanvas": bank_screen,
                    "CityHallCanvas": gold_shell("CityHallCanvas", "City Hall"),
                    "PowerplantUpgradeCanvas": gold_shell("PowerplantUpgradeCanvas", "Power Plant"),
                    "ZoneLockedCanvas": lambda: zone_map.zone_locked_screen(
                        screen, rect, image, label, button, exit_button, PANEL, GREEN),
                    "SimpleZoneEntranceCanvas": lambda: zone_map.zone_entrance_screen(
                        screen, rect, image, label, button, PANEL, GREEN)}


def site():
    """The construction site: a fenced pad, four worker rigs around it and the building rising in the middle."""
    workers, refs = [], []
    for w in range(WORKERS):
        angle = math.radians(45 + 90 * w)
        wid = 20 + 10 * w
        workers.append({"name": "Worker %d" % w, "id": wid,
                        "position": [round(2.4 * math.cos(angle), 3), 0, round(2.4 * math.sin(angle), 3)],
                        "children": [{"name": "Bones", "id": wid + 1, "active": w == 0},
                                     {"name": "Body", "id": wid + 2, "active": w == 0}]})
        refs.append({"BoneRootParentObject": {"ref": wid + 1}, "MeshRendererParentObject": {"ref": wid + 2}})
    return {"name": "Construction Site", "id": 1, "components": [
        {"type": "ConstructionAnimationZone", "fields": {
            "allWorkers": refs, "dustSystem": {"ref": 3}, "anim": {"ref": 2},
            "constructionConfinementBounds": {"center": [0, 2, 0], "size": [4, 4, 4]},
            "constructionTransform": {"ref": 4}, "spawnWorkerSystem": {"ref": 5}}},
        {"type": "Animator", "id": 2, "fields": {"controller": {"asset": "animators/ConstructionSite"}}}],
        "children": [
            {"name": "Dust", "id": 3, "components": [{"type": "ParticleSystem", "fields": {
                "duration": 1.0, "loop": False, "playOnAwake": False, "bursts": [{"time": 0, "count": 20}]}}]},
            {"name": "Building Root", "id": 4},
            {"name": "Worker Spawn", "id": 5, "components": [{"type": "ParticleSystem", "fields": {
                "duration": 0.5, "loop": False, "playOnAwake": False, "bursts": [{"time": 0, "count": 8}]}}]},
        ] + workers}


def building(name, kind):
    """A finished building: smoke, its upgrades' parts (hidden until bought) and, for the bank, its label point."""
    children = [{"name": "Smoke", "id": 2, "position": [0, 4, 0], "components": [{"type": "ParticleSystem", "fields": {
        "loop": True, "playOnAwake": False, "rateOverTime": 4}}]}]
    components = [{"type": "ConstructionBuildingController", "id": 1, "fields": {"allSystems": [{"ref": 2}]}}]
    if kind != "Gold":
        details = []
        for n, (upgrade, _) in enumerate(BUILDING_UPGRADES):
            children.append({"name": upgrade, "id": 10 + n, "active": False, "position": [1.5 * (n - 1), 0, 2]})
            details.append({"BuildingUpgrade": {"asset": "data/BuildingUpgrade_" + asset_id(upgrade)},
                            "ActivationObjects": [{"ref": 10 + n}]})
        components.append({"type": "BuildingUpgradeController", "fields": {
            "BuildingController": {"ref": 1}, "AllBuildingUpgrades": details}})
    if name == "Bank":
        children.append({"name": "Label Point", "id": 20, "position": [0, 6, 0]})
        components.append({"type": "BankBuildingController", "fields": {
            "trackingTransform": {"ref": 20}, "constructionBuilding": {"ref": 1}}})
    return {"name": name, "components": components, "children": children}


def assets():
    for name, kind, income, seconds, people, price, cooldown, stars in BLUEPRINTS:
        fields = {"BuildingID": "BP_" + asset_id(name), "BuildingName": name, "ThisBlueprintType": kind,
                  "IdleIncomeValue": income, "BuildTimer": seconds, "PopulationAddition": people,
                  "NewBlueprintCost": price, "CooldownTimer": cooldown, "NumberStars": stars,
                  "BuildingScale": [0.6, 0.6, 0.6], "BuildingOffset": [0, 0, 0],
                  "BuildingPrefab": {"asset": "templates/construction/Building_" + asset_id(name)},
                  "ConstructionObject": {"asset": "templates/construction/Site"}}
        if name in GOLD_FOUND_LEVEL:
            fields["ForceUnlockLevel"] = GOLD_FOUND_LEVEL[name]
        write("data/Blueprint_" + asset_id(name), {"type": "ScriptableBlueprint", "fields": fields})
        write("templates/construction/Building_" + asset_id(name), building(name, kind))
    for name, share in BUILDING_UPGRADES:
        write("data/BuildingUpgrade_" + asset_id(name), {"type": "ScriptableBuildingUpgrade", "fields": {
            "DisplayName": name, "ID": asset_id(name), "AdditionalMultiplier": share}})
    write("templates/construction/Site", site())
    for name, template in SCREEN_TEMPLATES.items():
        write("templates/construction/" + name, template())
    write("templates/construction/TimerLabel", world_label("Timer Label", "ConstructionTimerDisplay",
                                                           "displayTimer", GREEN))
    write("templates/construction/BankLabel", world_label("Bank Label", "BankTimerDisplay", "totalValueInSafe",
                                                          GOLD_COLOUR))
    for name, cost in TREES:
        write("data/Tree_" + name, {"type": "ScriptableCustomTree",
                                     "fields": {"DisplayName": name + " Trees", "ID": "Tree_" + name, "Cost": cost}})
    for name, seconds in PAINTS:
        write("data/Paint_" + name, {"type": "ScriptablePaint",
                                      "fields": {"DisplayName": name, "ID": "Paint_" + name,
                                                 "UnlockTimeInSeconds": seconds}})
    for z, (level, unlocked) in enumerate(LOCK_CONDITIONS):
        write("data/LockCondition_Zone%d" % z, {"type": "ScriptableLockCondition", "fields": {
            "ID": "Zone%d" % z, "LevelOnCondition": level, "RequiredUnlockNumberCondition": unlocked}})
    for name in UPGRADES:
        write("data/Upgrade_" + name, {"type": "ScriptableUpgrade", "fields": {"UpgradeString": name}})
    zone_map.write_assets(ASSETS)


class Ids:
    def __init__(self, start):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next


def tile(ids, index, kind, position, gold):
    tile_id, pad_id, cam_id, spawn_id = ids(), ids(), ids(), ids()
    fields = {"TileIndex": index, "ThisBlueprintType": kind, "YOffsetUsed": 3,
              "cam": {"ref": cam_id}, "groundPlayerTrigger": {"ref": pad_id},
              "constructedBuildingSpawnTransform": {"ref": spawn_id}, "timerAttachmentTransform": {"ref": spawn_id}}
    if gold is not None:
        fields["forcedBlueprint"] = {"asset": "data/Blueprint_" + asset_id(gold[0])}
        fields["postConstructionCanvasOverride"] = gold[1]
    return tile_id, {
        "name": "Tile %d" % index, "position": position, "layer": PAD_LAYER,
        "components": [{"type": "ConstructionTileLocation", "id": tile_id, "fields": fields},
                       {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, PAD_HEIGHT / 2, 0],
                                                          "size": [PAD_WIDTH, PAD_HEIGHT, PAD_WIDTH]}},
                       {"type": "WorldGroundPlayerTrigger", "id": pad_id}],
        "children": [
            {"name": "Tile Camera", "id": cam_id, "active": False, "position": [0, 12, -10], "rotation": [45, 0, 0]},
            {"name": "Spawn", "id": spawn_id},
        ]}


def world(ids, prompt_id):
    zones, zone_refs, index, gold, centres = [], [], 0, iter(GOLD), []
    for z, (state, kinds) in enumerate(ZONES):
        zone_id, tiles, refs = ids(), [], []
        centres.append(([40 * z, 0, 0], kinds.count("Residential") >= kinds.count("Commercial")))
        for i, kind in enumerate(kinds):
            angle = math.radians(60 * i)
            ring = 0 if i == 0 else 1
            x = ring * HEX * math.cos(angle)
            y = ring * HEX * math.sin(angle)
            tid, obj = tile(ids, index, kind, [round(x, 3), 0, round(y, 3)], next(gold) if kind == "Gold" else None)
            obj["children"].append(zone_map.ruin(index))
            obj["components"][0]["fields"]["brokenBuildingObject"] = {"ref": obj["children"][-1]["id"]}
            tiles.append(obj)
            tiles.append(zone_map.hex_tile(index, obj["position"]))
            refs.append({"ref": tid})
            index += 1
        zones.append({"name": "Zone %d" % z, "position": centres[-1][0], "components": [
            {"type": "ConstructionTileGroupManager", "id": zone_id,
             "fields": {"AllTiles": refs, "TileGroupIndex": z, "FreshSaveState": state,
                        "isTrashTile": z in TRASH_ZONES, "IsResidential": centres[-1][1],
                        "tileSectionActivationIndicator": {"ref": zone_map.pin_id(z)},
                        "lockCondition": {"asset": "data/LockCondition_Zone%d" % z}}}], "children": tiles})
        zone_refs.append({"ref": zone_id})
    return centres, {"name": "ConstructionWorld", "components": [{"type": "ConstructionWorldManager", "fields": {
        "AllTiles": zone_refs, "CostCurve": COST_CURVE,
        "PowerplantBuildSpeed": {"asset": "data/Upgrade_PowerplantBuildSpeed"},
        "PowerplantCooldown": {"asset": "data/Upgrade_PowerplantCooldown"},
        "PowerplantTotalIncome": {"asset": "data/Upgrade_PowerplantTotalIncome"},
        "TutorialDisplayCanvas": {"ref": prompt_id}, "OffMaterial": {"asset": "materials/Locked"},
        "AllTrees": [{"asset": "data/Tree_" + name} for name, _ in TREES]}}], "children": zones}


def trees(ids):
    made = []
    for t in range(4):
        refs, variants = [], []
        for name, _ in TREES:
            vid = ids()
            variants.append({"name": name, "id": vid, "active": False})
            refs.append({"ScriptableCustomTree": {"asset": "data/Tree_" + name}, "ActivationObject": {"ref": vid}})
        made.append({"name": "Tree %d" % t, "position": [-8 + 16 * (t % 2), 0, -8 + 16 * (t // 2)],
                     "components": [{"type": "CustomizeableTree", "fields": {"allTreeReferences": refs}}],
                     "children": variants})
    return {"name": "City Trees", "children": made}


def scene():
    with open(SCENE) as f:
        data = json.load(f)
    # What it made goes back where it stood, so that the objects of other tools keep their order.
    at = next((i for i, o in enumerate(data["objects"]) if o["name"] in GENERATED), len(data["objects"]))
    objects = [o for o in data["objects"][:at] if o["name"] not in GENERATED]
    after = [o for o in data["objects"][at:] if o["name"] not in GENERATED]
    ids = Ids(1000)
    canvases = next(o for o in objects + after if o["name"] == "Canvases")
    canvases["children"] = [c for c in canvases["children"] if c["name"] not in SCREENS]
    manager = canvases["components"][0]["fields"]
    kept = {c["components"][0]["id"] if c.get("components") else c.get("id") for c in canvases["children"]}
    manager["allCanvases"] = [r for r in manager["allCanvases"] if r["ref"] in kept]
    prompt_id = None
    for name in SCREENS:
        screen_id = zone_map.SCREEN_IDS[name] if name in zone_map.SCREEN_IDS else ids()
        if name == "ConstructionModeTutorialDisplayCanvas":
            prompt_id = screen_id
        if name in SCREEN_TEMPLATES:
            canvases["children"].append({"template": "templates/construction/" + name, "id": screen_id, "name": name})
        else:
            canvases["children"].append({"name": name, "components": [{"type": name, "id": screen_id}]})
        manager["allCanvases"].append({"ref": screen_id})
    objects.append({"name": "ConstructionMeta", "components": [{"type": "WorldMetaConstructionManager", "fields": {
        "AllBlueprints": [{"asset": "data/Blueprint_" + asset_id(b[0])} for b in BLUEPRINTS]}}]})
    # The player is the vacuum truck, placed with the living-world content under this id.
    player_id = zone_map.IDS["player"]
    ground = next(o for o in objects + after if o["name"] == "Ground")
    ground.update(GROUND)
    centres, made = world(ids, prompt_id)
    objects.append(made)
    objects.append(trees(ids))
    objects.append(zone_map.pins(centres))
    objects.append(zone_map.references())
    objects.append(zone_map.map_view(player_id))
    objects.append(zone_map.map_button(rect, image, label))
    data["objects"] = objects + after
    with open(SCENE, "w") as out:
        json.dump(data, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    assets()
    scene()
