#!/usr/bin/env python3
"""Places the level objectives, the level item save and the pickups in the four day scenes, and puts the
vehicle roster in each scene's vehicle unlock manager.

Re-running replaces the objects this tool owns (ids from FIRST_ID on) and leaves every other object as it is.
Run it after tools/levels/make_levels.py: the objectives list the structures that tool placed, and the item
save numbers their cubes at load.
Usage: tools/levels/place_level_pickups.py [assets/scenes]
"""
import importlib.util
import json
import math
import os
import pathlib
import sys

# Per scene: the day it is. A second day asks more of the player (more wrenches) and pays more for it.
SCENES = {"Quarry Day 1.json": 1, "Harbour Day 1.json": 1, "Quarry Day 2.json": 2, "Harbour Day 2.json": 2}
FIRST_ID = 29000
OWNED_NAMES = {"Level Objectives", "Level Item Save", "Level Pickups"}

WRENCHES = [(-8, 12), (9, 18), (0, 32)]
# The second day's extra wrench.
DAY_TWO_WRENCHES = [(-24, 34)]
BLUEPRINT_SLOTS = [(-14, 26), (14, 30)]
QUEST_ITEMS = [(18, 8)]
VEHICLE_PART_SLOTS = [(-18, 10), (6, 40)]
GEMS = [(-4, 20), (4, 24)]
# Numbers in the level item save, one range per kind.
WRENCH_INDEX, BLUEPRINT_INDEX, QUEST_INDEX, PART_INDEX = 0, 10, 20, 30
PICKUP_RADIUS = 0.6
# The second day's task rewards are this much larger.
DAY_TWO_REWARD = 1.5
# A pickup keeps this far from a structure's footprint; a blocked spot moves out along this ring of
# offsets (in steps of ESCAPE_STEP), first free one taken.
STRUCTURE_GAP = 2.0
ESCAPE_STEP = 3.0
ESCAPE_RINGS = 6
# The roster in unlock order: the starter, the four of the first release, then the bomber and the
# excavator, whose parts come after the crusher's.
ROSTER = ["Dozer", "Loader", "Crusher", "MonsterTruck", "Bomber", "Excavator"]
GEM_LAYER = 19  # ChunkNoCollide: the vehicle drives over gems


class Ids:
    def __init__(self):
        self.next = FIRST_ID

    def take(self):
        self.next += 1
        return self.next - 1


def trigger():
    return {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": PICKUP_RADIUS}}


def saved(ids, index, links):
    component = {"type": "SaveableWorldGameplayItem", "id": ids.take(), "fields": {"Index": index}}
    links.append({"ref": component["id"]})
    return component


def pickup(ids, name, at, kind, fields, index, links, refs):
    component = {"type": kind, "id": ids.take(), "fields": fields}
    refs.append({"ref": component["id"]})
    components = [trigger(), component]
    if index is not None:
        components.append(saved(ids, index, links))
    return {"name": name, "id": ids.take(), "position": [at[0], 0, at[1]], "components": components}


def gem(ids, name, at):
    body, ground = ids.take(), ids.take()
    return {
        "name": name,
        "id": ids.take(),
        "layer": GEM_LAYER,
        "position": [at[0], 1, at[1]],
        "components": [
            {"type": "Rigidbody", "id": body},
            {"type": "SphereCollider", "id": ground, "fields": {"radius": 0.3}},
            trigger(),
            {"type": "CollectableGem", "fields": {"rb": {"ref": body}, "groundCollider": {"ref": ground},
                                                   "collectClip": {"asset": "audio/Coin"}}},
        ],
    }


def task(task_id, text, multiplier, optional=False):
    return {"IsOptional": optional, "DisplayString": text, "TaskID": task_id,
            "CurrencyType": {"asset": "data/Currency_Cash"}, "RewardMultiplier": multiplier,
            "DisplayPrefab": {"asset": "templates/screens/TaskRow"}}


def level_tool():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_levels.py")
    spec = importlib.util.spec_from_file_location("make_levels", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def placed_structures(data):
    """The structures tools/levels/make_levels.py placed under "Level/Structures"."""
    for level in (o for o in data["objects"] if o.get("name") == "Level"):
        for group in (c for c in level.get("children", []) if c.get("name") == "Structures"):
            return [s for s in group.get("children", []) if "id" in s]
    return []


def footprints(structures, levels):
    boxes = []
    for placed in structures:
        width, depth = levels.FOOTPRINTS[placed["template"].rpartition("Structure_")[2]]
        turned = placed.get("rotation", [0, 0, 0])[1] % 180 == 90
        hx, hz = (depth / 2, width / 2) if turned else (width / 2, depth / 2)
        boxes.append((placed["position"][0], placed["position"][2], hx, hz))
    return boxes


def free_spot(at, boxes, taken):
    """The spot itself when it is clear of every structure and earlier pickup, else the first clear one
    on rings of offsets around it (deterministic), so a day's own structures never bury a pickup."""
    def clear(x, z):
        return (all(abs(x - bx) > hx + STRUCTURE_GAP or abs(z - bz) > hz + STRUCTURE_GAP
                    for bx, bz, hx, hz in boxes) and
                all(math.hypot(x - tx, z - tz) > STRUCTURE_GAP for tx, tz in taken))

    candidates = [at] + [(at[0] + ring * ESCAPE_STEP * dx, at[1] + ring * ESCAPE_STEP * dz)
                         for ring in range(1, ESCAPE_RINGS + 1)
                         for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, 1), (1, -1), (-1, -1))]
    for x, z in candidates:
        if clear(x, z):
            taken.append((x, z))
            return (x, z)
    sys.exit(f"place_level_pickups: no free spot near {at}")


def owned_objects(structures, boxes, day):
    ids = Ids()
    links, wrenches, blueprints, quests, parts = [], [], [], [], []
    children = []
    taken = []

    def spot(at):
        return free_spot(at, boxes, taken)

    for i, at in enumerate(WRENCHES + (DAY_TWO_WRENCHES if day == 2 else [])):
        children.append(pickup(ids, f"Wrench {i}", spot(at), "CollectableWrench",
                               {"collectClip": {"asset": "audio/Coin"}}, WRENCH_INDEX + i, links, wrenches))
    for i, at in enumerate(BLUEPRINT_SLOTS):
        children.append(pickup(ids, f"Blueprint {i}", spot(at), "CollectableBlueprint", {}, BLUEPRINT_INDEX + i,
                               links, blueprints))
    for i, at in enumerate(QUEST_ITEMS):
        children.append(pickup(ids, f"Quest Item {i}", spot(at), "CollectableQuestItem", {}, QUEST_INDEX + i, links,
                               quests))
    for i, at in enumerate(VEHICLE_PART_SLOTS):
        children.append(pickup(ids, f"Vehicle Part {i}", spot(at), "CollectableVehiclePart", {}, PART_INDEX + i,
                               links, parts))
    for i, at in enumerate(GEMS):
        children.append(gem(ids, f"Gem {i}", spot(at)))
    reward = 1.0 if day == 1 else DAY_TWO_REWARD
    objectives = {
        "name": "Level Objectives",
        "id": ids.take(),
        "components": [{
            "type": "ObjectiveManager",
            "id": ids.take(),
            "fields": {
                "allStructures": [{"ref": s["id"]} for s in structures],
                "allWrenches": wrenches,
                "allBlueprints": blueprints,
                "allVehicleParts": parts,
                "eightyPercentTask": task("Demolish80", "Demolish 80% of the day", 0.5 * reward),
                "wrenchTask": task("Wrenches", "Find $WRENCH_VALUE wrenches", 0.25 * reward, optional=True),
                "oneHundredPercentTask": task("Demolish100", "Clear the whole day", 1.0 * reward, optional=True),
            },
        }],
    }
    save = {
        "name": "Level Item Save",
        "id": ids.take(),
        "components": [{"type": "WorldGameSaveController", "id": ids.take(),
                        "fields": {"allSavableItems": links, "collectSceneItems": True}}],
    }
    return [objectives, save, {"name": "Level Pickups", "id": ids.take(), "children": children}]


def set_roster(objects):
    manager = next(o for o in objects if o.get("name") == "VehicleUnlockManager")
    roster = next(c for c in manager["components"] if c["type"] == "VehicleUnlockManager")
    roster.setdefault("fields", {})["allVehicles"] = [{"asset": "data/Vehicle_" + v} for v in ROSTER]


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "assets/scenes")
    levels = level_tool()
    for scene, day in SCENES.items():
        path = folder / scene
        data = json.loads(path.read_text())
        structures = placed_structures(data)
        # Each object keeps its place in the scene; new ones go at the end.
        made = {o["name"]: o for o in owned_objects(structures, footprints(structures, levels), day)}
        objects = [made.pop(o["name"]) if o.get("name") in made else o for o in data["objects"]]
        data["objects"] = objects + list(made.values())
        set_roster(data["objects"])
        path.write_text(json.dumps(data, indent=2) + "\n")


if __name__ == "__main__":
    main()
