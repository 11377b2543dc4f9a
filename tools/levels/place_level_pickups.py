#!/usr/bin/env python3
"""Places the level objectives, the level item save and the pickups of the first level in its day scenes.

Re-running replaces the objects this tool owns (ids from FIRST_ID on) and leaves every other object as it is.
Run it after tools/levels/make_levels.py: the objectives list the structures that tool placed, and the item
save numbers their cubes at load.
Usage: tools/levels/place_level_pickups.py [assets/scenes]
"""
import json
import pathlib
import sys

SCENES = ["Quarry Day 1.json", "Harbour Day 1.json"]
FIRST_ID = 29000
OWNED_NAMES = {"Level Objectives", "Level Item Save", "Level Pickups"}

WRENCHES = [(-8, 12), (9, 18), (0, 32)]
BLUEPRINT_SLOTS = [(-14, 26), (14, 30)]
QUEST_ITEMS = [(18, 8)]
VEHICLE_PART_SLOTS = [(-18, 10), (6, 40)]
GEMS = [(-4, 20), (4, 24)]
# Numbers in the level item save, one range per kind.
WRENCH_INDEX, BLUEPRINT_INDEX, QUEST_INDEX, PART_INDEX = 0, 10, 20, 30
PICKUP_RADIUS = 0.6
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
            "CurrencyType": {"asset": "data/Currency_Cash"}, "RewardMultiplier": multiplier}


def structures_of(data):
    """References to the structures tools/levels/make_levels.py placed under "Level/Structures"."""
    for level in (o for o in data["objects"] if o.get("name") == "Level"):
        for group in (c for c in level.get("children", []) if c.get("name") == "Structures"):
            return [{"ref": s["id"]} for s in group.get("children", []) if "id" in s]
    return []


def owned_objects(structures):
    ids = Ids()
    links, wrenches, blueprints, quests, parts = [], [], [], [], []
    children = []
    for i, at in enumerate(WRENCHES):
        children.append(pickup(ids, f"Wrench {i}", at, "CollectableWrench", {"collectClip": {"asset": "audio/Coin"}},
                               WRENCH_INDEX + i, links, wrenches))
    for i, at in enumerate(BLUEPRINT_SLOTS):
        children.append(pickup(ids, f"Blueprint {i}", at, "CollectableBlueprint", {}, BLUEPRINT_INDEX + i, links,
                               blueprints))
    for i, at in enumerate(QUEST_ITEMS):
        children.append(pickup(ids, f"Quest Item {i}", at, "CollectableQuestItem", {}, QUEST_INDEX + i, links, quests))
    for i, at in enumerate(VEHICLE_PART_SLOTS):
        children.append(pickup(ids, f"Vehicle Part {i}", at, "CollectableVehiclePart", {}, PART_INDEX + i, links,
                               parts))
    for i, at in enumerate(GEMS):
        children.append(gem(ids, f"Gem {i}", at))
    objectives = {
        "name": "Level Objectives",
        "id": ids.take(),
        "components": [{
            "type": "ObjectiveManager",
            "id": ids.take(),
            "fields": {
                "allStructures": structures,
                "allWrenches": wrenches,
                "allBlueprints": blueprints,
                "allVehicleParts": parts,
                "eightyPercentTask": task("Demolish80", "Demolish 80% of the day", 0.5),
                "wrenchTask": task("Wrenches", "Find $WRENCH_VALUE wrenches", 0.25, optional=True),
                "oneHundredPercentTask": task("Demolish100", "Clear the whole day", 1.0, optional=True),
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


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "assets/scenes")
    for scene in SCENES:
        path = folder / scene
        data = json.loads(path.read_text())
        # Each object keeps its place in the scene; new ones go at the end.
        made = {o["name"]: o for o in owned_objects(structures_of(data))}
        objects = [made.pop(o["name"]) if o.get("name") in made else o for o in data["objects"]]
        data["objects"] = objects + list(made.values())
        path.write_text(json.dumps(data, indent=2) + "\n")


if __name__ == "__main__":
    main()
