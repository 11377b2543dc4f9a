#!/usr/bin/env python3
"""Writes the construction content: the blueprint, tree, paint and power plant assets, the label templates,
and the construction part of the scene "Building Zone - Iteration 2" (its meta manager, player, screens,
zones of hexagonal tiles with the power plant, city hall and bank, trees, and the world manager).

Deterministic: run it again and the same files come out. Objects it made before are replaced, everything
else in the scene is kept. Usage: tools/construction/make_building_zone.py [assets folder]
"""
import json
import math
import os
import sys

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
SCENE = os.path.join(ASSETS, "scenes", "Building Zone - Iteration 2.json")
GENERATED = {"ConstructionMeta", "ConstructionPlayer", "ConstructionWorld", "City Trees"}
SCREENS = ["SelectBlueprintConstructionCanvas", "GoldprintActivationCanvas", "ConstructionActiveCanvas",
           "PostConstructionCanvas", "BuildingPostConstructionCanvas", "PowerplantUpgradeCanvas", "CityHallCanvas",
           "BankCanvas", "ConstructionTimerCanvas", "ConstructionModeTutorialDisplayCanvas"]
# Homes pay 20,000 to 250,000 an hour and build in 2 to 30 minutes; the gold buildings are the city's own.
BLUEPRINTS = [
    ("House", "Residential", 20000, 120, 4),
    ("Apartments", "Residential", 60000, 600, 12),
    ("Tower", "Residential", 250000, 1800, 40),
    ("Corner Shop", "Commercial", 40000, 300, 2),
    ("Mall", "Commercial", 180000, 1500, 6),
    ("Power Plant", "Gold", 0, 60, 0),
    ("City Hall", "Gold", 0, 60, 0),
    ("Bank", "Gold", 0, 60, 0),
]
TREES = [("Oak", 0), ("Palm", 50), ("Pine", 120)]
PAINTS = [("White", 0), ("Brick", 600), ("Teal", 1800)]
UPGRADES = ["PowerplantBuildSpeed", "PowerplantCooldown", "PowerplantTotalIncome"]
# Zones: (state of a fresh save, tile types in order, gold tiles' blueprint and screen).
ZONES = [
    ("CleanedConstruction", ["Gold", "Residential", "Residential", "Commercial", "Gold", "Gold"]),
    ("Locked", ["Residential", "Residential", "Commercial", "Residential"]),
    ("Locked", ["Residential", "Commercial", "Residential", "Residential", "Commercial"]),
]
GOLD = [("Power Plant", "Powerplant"), ("City Hall", "CityHall"), ("Bank", "Bank")]
HEX = 6.0  # metres between tile centres


def asset_id(name):
    return name.replace(" ", "")


def write(path, data):
    full = os.path.join(ASSETS, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(data, out, indent=2)
        out.write("\n")


def assets():
    for name, kind, income, seconds, people in BLUEPRINTS:
        write("data/Blueprint_" + asset_id(name), {
            "type": "ScriptableBlueprint",
            "fields": {"BuildingID": "BP_" + asset_id(name), "ThisBlueprintType": kind, "IdleIncomeValue": income,
                       "BuildTimer": seconds, "PopulationAddition": people,
                       "BuildingPrefab": {"asset": "templates/construction/Building_" + asset_id(name)},
                       "ConstructionObject": {"asset": "templates/construction/Site"}}})
        write("templates/construction/Building_" + asset_id(name), {"name": name})
    write("templates/construction/Site", {"name": "Construction Site"})
    write("templates/construction/TimerLabel", {
        "name": "Timer Label", "components": [{"type": "ConstructionTimerDisplay"}]})
    write("templates/construction/BankLabel", {
        "name": "Bank Label", "components": [{"type": "BankTimerDisplay"}]})
    for name, cost in TREES:
        write("data/Tree_" + name, {"type": "ScriptableCustomTree",
                                     "fields": {"DisplayName": name + " Trees", "ID": "Tree_" + name, "Cost": cost}})
    for name, seconds in PAINTS:
        write("data/Paint_" + name, {"type": "ScriptablePaint",
                                      "fields": {"DisplayName": name, "ID": "Paint_" + name,
                                                 "UnlockTimeInSeconds": seconds}})
    for name in UPGRADES:
        write("data/Upgrade_" + name, {"type": "ScriptableUpgrade", "fields": {"UpgradeString": name}})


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
        "name": "Tile %d" % index, "position": position,
        "components": [{"type": "ConstructionTileLocation", "id": tile_id, "fields": fields},
                       {"type": "WorldGroundPlayerTrigger", "id": pad_id}],
        "children": [
            {"name": "Tile Camera", "id": cam_id, "active": False, "position": [0, 12, -10], "rotation": [45, 0, 0]},
            {"name": "Spawn", "id": spawn_id},
        ]}


def world(ids, prompt_id):
    zones, zone_refs, index, gold = [], [], 0, iter(GOLD)
    for z, (state, kinds) in enumerate(ZONES):
        zone_id, tiles, refs = ids(), [], []
        for i, kind in enumerate(kinds):
            angle = math.radians(60 * i)
            ring = 0 if i == 0 else 1
            x = 40 * z + ring * HEX * math.cos(angle)
            y = ring * HEX * math.sin(angle)
            tid, obj = tile(ids, index, kind, [round(x, 3), 0, round(y, 3)], next(gold) if kind == "Gold" else None)
            tiles.append(obj)
            refs.append({"ref": tid})
            index += 1
        zones.append({"name": "Zone %d" % z, "components": [
            {"type": "ConstructionTileGroupManager", "id": zone_id,
             "fields": {"AllTiles": refs, "CurrentState": state}}], "children": tiles})
        zone_refs.append({"ref": zone_id})
    return {"name": "ConstructionWorld", "components": [{"type": "ConstructionWorldManager", "fields": {
        "AllTiles": zone_refs,
        "PowerplantBuildSpeed": {"asset": "data/Upgrade_PowerplantBuildSpeed"},
        "PowerplantCooldown": {"asset": "data/Upgrade_PowerplantCooldown"},
        "PowerplantTotalIncome": {"asset": "data/Upgrade_PowerplantTotalIncome"},
        "TutorialDisplayCanvas": {"ref": prompt_id},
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
    objects = [o for o in data["objects"] if o["name"] not in GENERATED]
    ids = Ids(1000)
    canvases = next(o for o in objects if o["name"] == "Canvases")
    canvases["children"] = [c for c in canvases["children"] if c["name"] not in SCREENS]
    manager = canvases["components"][0]["fields"]
    kept = {c["components"][0]["id"] for c in canvases["children"] if c.get("components")}
    manager["allCanvases"] = [r for r in manager["allCanvases"] if r["ref"] in kept]
    prompt_id = None
    for name in SCREENS:
        screen_id = ids()
        fields = {}
        if name == "ConstructionTimerCanvas":
            fields = {"timerDisplayObject": {"asset": "templates/construction/TimerLabel"},
                      "bankDisplayObject": {"asset": "templates/construction/BankLabel"}}
        if name == "ConstructionModeTutorialDisplayCanvas":
            prompt_id = screen_id
        canvases["children"].append({"name": name, "components": [{"type": name, "id": screen_id, "fields": fields}]})
        manager["allCanvases"].append({"ref": screen_id})
    objects.append({"name": "ConstructionMeta", "components": [{"type": "WorldMetaConstructionManager", "fields": {
        "AllBlueprints": [{"asset": "data/Blueprint_" + asset_id(b[0])} for b in BLUEPRINTS]}}]})
    objects.append({"name": "ConstructionPlayer", "components": [{"type": "ConstructionPlayer"},
                                                                 {"type": "PlayerController"}]})
    objects.append(world(ids, prompt_id))
    objects.append(trees(ids))
    data["objects"] = objects
    with open(SCENE, "w") as out:
        json.dump(data, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    assets()
    scene()
