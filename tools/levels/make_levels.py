#!/usr/bin/env python3
"""Writes the playable part of the four day scenes: the ground on its layer, the bounds around it, the
level's managers (pools, shared materials, the fragment mesh cache, the powerup offers), the grinder with
its cash pile in the corner kept free for it, and the structures the day is played on (generated
structure templates, spread around the vehicle's start with power locks that rise with the day, so the
power upgrade matters).

Deterministic: run it again and the same files come out. The object it made before ("Level") is replaced,
everything else in a scene is kept. Usage: tools/levels/make_levels.py [assets folder]
"""
import json
import math
import os
import random
import sys

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
GROUND_LAYER = 3
WALL_LAYER = 10
# The ground plane is 100 x 100 units; the walls stand just inside its edge.
HALF_GROUND = 50.0
WALL_HEIGHT = 1.5
WALL_THICKNESS = 1.0
# Structures stay this far inside the walls, this far from each other and clear of the start and the
# grinder's corner, so the vehicle can drive round each of them.
EDGE_MARGIN = 6.0
GAP = 4.0
START_CLEARANCE = 12.0
GRINDER_CORNER = (-30.0, -30.0)
GRINDER_CLEARANCE = 14.0
# The garage building stands here in every day scene (placed with the upgrade station by hand).
GARAGE_SPOT = (8.0, -18.0)
GARAGE_CLEARANCE = 9.0
GRINDER_ID = 5100
# The cash drone's spawner and its spots: a grid over the ground, each spot clear of the structures, the
# start, the grinder, the garage and the upgrade station (placed by hand at UPGRADE_SPOT).
DRONE_SPAWNER_ID = 5600
DRONE_GRID = 10.0
DRONE_PAD_HALF = 2.0
UPGRADE_SPOT = (8.0, -8.0)
DRONE_CLEARANCE = 6.0
# The tutorial and its hints: the upgrade station's scene id (every day scene has it) and the scenes whose
# player runs the first level's steps (either can be the first level, by the level layout).
UPGRADE_STATION_ID = 4100
TUTORIAL_SCENES = {"Harbour Day 1", "Quarry Day 1"}
# The first level's trailer cart (tools/levels/make_equipment.py) and wrecking-ball pad
# (tools/explosives/make_explosives.py), by their scene ids: the tutorial's trailer and wrecking-ball cues.
TRAILER_CART_ID = 46081
WRECKING_BALL_PAD_ID = 9005
# Ids of the generated objects, clear of every hand-made id in the scenes (they stay below 5000).
FIRST_ID = 5000
# The footprint of each structure template in units (cubes times cube size), see tools/structures.
FOOTPRINTS = {"House": (6.0, 4.0), "Tower": (4.0, 4.0), "WideBlock": (15.0, 10.0), "Warehouse": (18.0, 10.0)}
# Per scene: the seed and the structures as (template, power level needed, count).
SCENES = {
    "Quarry Day 1": (101, [("House", 0, 8), ("WideBlock", 0, 2), ("Tower", 1, 2)]),
    "Quarry Day 2": (102, [("House", 0, 6), ("Tower", 1, 4), ("WideBlock", 1, 2), ("Warehouse", 2, 1)]),
    "Harbour Day 1": (201, [("House", 0, 7), ("WideBlock", 0, 3), ("Tower", 1, 3)]),
    "Harbour Day 2": (202, [("House", 1, 6), ("Tower", 1, 4), ("WideBlock", 2, 3), ("Warehouse", 2, 2)]),
}
PLACEMENT_TRIES = 2000
# A tower's upper floors are out of the vehicle's reach, and a structure comes down only once nine tenths
# of its cubes are broken: a day keeps at most one tower, so its 80 % can be reached by ramming. The others
# stand as houses on the same plots, with the power they needed, so nothing else in the scene moves. The
# first level of either layout is a phone level won in a few minutes: it keeps the tower nearest the start
# (the tutorial's power step), and its wide blocks (many cubes that count little and pay little) stand as
# houses too, all of them without a power lock.
FIRST_LEVEL_SCENES = {"Harbour Day 1", "Quarry Day 1"}
FIRST_LEVEL_SWAPS = {"WideBlock": "House", "Tower": "House"}
LATER_DAY_SWAPS = {"Tower": "House"}


def footprint(template, x, z, turn):
    width, depth = FOOTPRINTS[template]
    return (x, z, depth / 2, width / 2) if turn else (x, z, width / 2, depth / 2)


def fits(box, others):
    x, z, hx, hz = box
    return (clear_of(x, z, hx, hz, (0.0, 0.0), START_CLEARANCE) and
            clear_of(x, z, hx, hz, GRINDER_CORNER, GRINDER_CLEARANCE) and
            clear_of(x, z, hx, hz, GARAGE_SPOT, GARAGE_CLEARANCE) and
            not any(overlaps(box, other) for other in others))


def placed_structures(scene, seed, structures):
    """The scene's structures as (template, power level, x, z, turn), swapped in place: on the first level
    its wide blocks and every tower but the one nearest the start (the tutorial's last building) become
    unlocked houses, on a later day every tower becomes a house of the same power, where a house's plot
    fits; a tower that does not fit is left out (None, its id stays unused so no other id moves)."""
    placed = place(random.Random(seed), structures)
    first_level = scene in FIRST_LEVEL_SCENES
    swaps = FIRST_LEVEL_SWAPS if first_level else LATER_DAY_SWAPS
    towers = [i for i, p in enumerate(placed) if p[0] == "Tower"]
    kept = min(towers, key=lambda i: math.hypot(placed[i][2], placed[i][3])) if towers and first_level else None
    for index, (template, level, x, z, turn) in enumerate(placed):
        if template not in swaps or index == kept:
            continue
        others = [footprint(p[0], *p[2:]) for i, p in enumerate(placed) if i != index and p is not None]
        if fits(footprint(swaps[template], x, z, turn), others):
            placed[index] = (swaps[template], 0 if first_level else level, x, z, turn)
        elif template == "Tower":
            placed[index] = None
    return placed


def overlaps(a, b):
    (ax, az, ahx, ahz), (bx, bz, bhx, bhz) = a, b
    return abs(ax - bx) < ahx + bhx + GAP and abs(az - bz) < ahz + bhz + GAP


def clear_of(x, z, hx, hz, point, clearance):
    dx = max(abs(x - point[0]) - hx, 0.0)
    dz = max(abs(z - point[1]) - hz, 0.0)
    return math.hypot(dx, dz) >= clearance


def place(rng, structures):
    placed = []
    boxes = []
    for template, level, count in structures:
        width, depth = FOOTPRINTS[template]
        for _ in range(count):
            for _ in range(PLACEMENT_TRIES):
                turned = rng.random() < 0.5
                hx, hz = (depth / 2, width / 2) if turned else (width / 2, depth / 2)
                limit_x = HALF_GROUND - EDGE_MARGIN - hx
                limit_z = HALF_GROUND - EDGE_MARGIN - hz
                x = round(rng.uniform(-limit_x, limit_x), 1)
                z = round(rng.uniform(-limit_z, limit_z), 1)
                box = (x, z, hx, hz)
                if (clear_of(x, z, hx, hz, (0.0, 0.0), START_CLEARANCE) and
                        clear_of(x, z, hx, hz, GRINDER_CORNER, GRINDER_CLEARANCE) and
                        clear_of(x, z, hx, hz, GARAGE_SPOT, GARAGE_CLEARANCE) and
                        not any(overlaps(box, other) for other in boxes)):
                    boxes.append(box)
                    placed.append((template, level, x, z, 90 if turned else 0))
                    break
            else:
                sys.exit("make_levels: no room for another " + template)
    return placed


def wall(name, ident, position, size):
    return {"name": name, "id": ident, "layer": WALL_LAYER, "position": position, "scale": size,
            "components": [{"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "builtin/Cube"}}},
                           {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "materials/Concrete"}]}},
                           {"type": "BoxCollider"}]}


# The powerup manager's slots and the powerup asset each holds.
POWERUPS = ["Mass", "BonusMoney", "BonusMoneyDouble", "DaySpeed", "DayCapacity", "DayMagnet", "MaxPower", "WreckingBall",
            "ForeverCapacity", "ForeverCapacity2", "ForeverMagnet", "ForeverMagnet2", "ForeverSpeed"]
SLOTS = {"Mass": "MassPowerup", "BonusMoney": "BonusMoneyPowerup", "BonusMoneyDouble": "BonusMoneyDoublePowerup",
         "DaySpeed": "DaySpeedPowerup", "DayCapacity": "DayCapacityPowerup", "DayMagnet": "DayMagnetPowerup",
         "MaxPower": "MaxPowerPowerup", "WreckingBall": "WreckingBallPowerup"}
# The level's pools: chunk landing bursts, enough for the dust a collapsing structure raises at once;
# cash notes, enough for a full cash pile and the notes flying off it.
POOLS = [("DustandDebris", "templates/effects/DustandDebris", 20), ("CashPayout", "templates/CashNote", 24)]


def managers(ident):
    return {"name": "Managers", "id": ident, "components": [
        {"type": "ResourceManager", "fields": {"pools": [
            {"tag": tag, "prefab": {"asset": prefab}, "size": size} for tag, prefab, size in POOLS]}},
        {"type": "GameObjectReferenceManager", "fields": {
            "OffMaterial": {"asset": "materials/Locked"}, "FadeMaterial": {"asset": "materials/Faded"},
            "GoldMaterial": {"asset": "materials/Gold"}, "GoldExplode": {"asset": "templates/effects/GoldExplode"},
            "CollectableGemPrefab": {"asset": "templates/CollectableGem"}}},
        {"type": "MeshLoadContainer"},
        {"type": "PowerupManager", "fields": {
            SLOTS.get(name, name): {"asset": "data/Powerup_" + name} for name in POWERUPS}}]}


def is_building(template):
    path = os.path.join(os.path.dirname(__file__), "..", "structures", "descriptions", template + ".json")
    with open(path) as f:
        return bool(json.load(f).get("isBuilding", False))


def level_object(scene, seed, structures):
    ident = FIRST_ID
    edge = HALF_GROUND - WALL_THICKNESS / 2
    length = 2 * HALF_GROUND
    walls = []
    for name, position, size in [
            ("North", [0, WALL_HEIGHT / 2, edge], [length, WALL_HEIGHT, WALL_THICKNESS]),
            ("South", [0, WALL_HEIGHT / 2, -edge], [length, WALL_HEIGHT, WALL_THICKNESS]),
            ("East", [edge, WALL_HEIGHT / 2, 0], [WALL_THICKNESS, WALL_HEIGHT, length]),
            ("West", [-edge, WALL_HEIGHT / 2, 0], [WALL_THICKNESS, WALL_HEIGHT, length])]:
        ident += 1
        walls.append(wall("Wall " + name, ident, position, size))
    instances = []
    placed = placed_structures(scene, seed, structures)
    # Buildings get analytics ids 1, 2, ... by distance from the vehicle's start (the gem buildings are
    # chosen by these ids).
    buildings = sorted((i for i, p in enumerate(placed) if p is not None and is_building(p[0])),
                       key=lambda i: math.hypot(placed[i][2], placed[i][3]))
    analytics = {index: number + 1 for number, index in enumerate(buildings)}
    for index, entry in enumerate(placed):
        ident += 1
        if entry is None:
            continue
        template, level, x, z, turn = entry
        # The level's value is shared over its structures by volume, so no instance keeps a fixed amount.
        fields = {"StructureLevel": level, "OverrideValue": False}
        if index in analytics:
            fields["GameAnalyticsStructureEventNumberID"] = analytics[index]
        instances.append({"template": "templates/Structure_" + template, "id": ident,
                          "name": "%s %d" % (template, index), "position": [x, 0, z], "rotation": [0, turn, 0],
                          "overrides": [{"type": "DestructableStructureController", "fields": fields}]})
    return {"name": "Level", "id": FIRST_ID, "children": [
        managers(ident + 3),
        {"template": "templates/Grinder", "id": GRINDER_ID, "name": "Grinder",
         "position": [GRINDER_CORNER[0], 0, GRINDER_CORNER[1]]},
        {"name": "Bounds", "id": ident + 1, "children": walls},
        {"name": "Structures", "id": ident + 2, "children": instances},
        drone_spawner(placed)]}


def drone_spawner(placed):
    boxes = []
    for template, _, x, z, turn in filter(None, placed):
        width, depth = FOOTPRINTS[template]
        boxes.append((x, z, depth / 2, width / 2) if turn else (x, z, width / 2, depth / 2))
    limit = HALF_GROUND - EDGE_MARGIN
    spots = []
    steps = int(limit // DRONE_GRID)
    for i in range(-steps, steps + 1):
        for j in range(-steps, steps + 1):
            x, z = i * DRONE_GRID, j * DRONE_GRID
            pad = (x, z, DRONE_PAD_HALF, DRONE_PAD_HALF)
            if (clear_of(x, z, DRONE_PAD_HALF, DRONE_PAD_HALF, (0.0, 0.0), DRONE_CLEARANCE) and
                    clear_of(x, z, DRONE_PAD_HALF, DRONE_PAD_HALF, GRINDER_CORNER, GRINDER_CLEARANCE) and
                    clear_of(x, z, DRONE_PAD_HALF, DRONE_PAD_HALF, GARAGE_SPOT, GARAGE_CLEARANCE) and
                    clear_of(x, z, DRONE_PAD_HALF, DRONE_PAD_HALF, UPGRADE_SPOT, DRONE_CLEARANCE) and
                    not any(overlaps(pad, box) for box in boxes)):
                spots.append({"name": "DroneSpot %d" % len(spots), "id": DRONE_SPAWNER_ID + 1 + len(spots),
                              "position": [x, 0, z]})
    return {"name": "CashDroneSpawner", "id": DRONE_SPAWNER_ID, "components": [
        {"type": "CashDroneSpawnController", "fields": {
            "droneObject": {"asset": "templates/CashDrone"},
            "moneyDroneSpawnPositions": [{"ref": spot["id"]} for spot in spots]}}], "children": spots}


def nearest_wrench(objects):
    """Scene id of the wrench pickup nearest the start, or None."""
    found = []

    def walk(o):
        if any(c.get("type") == "CollectableWrench" for c in o.get("components", [])) and "position" in o:
            found.append((math.hypot(o["position"][0], o["position"][2]), o["id"]))
        for child in o.get("children", []):
            walk(child)

    for o in objects:
        walk(o)
    return min(found)[1] if found else None


def tutorial_targets(scene, seed, structures, objects):
    """The upgrade station on every day; on the first level also the first building (the level-0 house
    nearest the start), the wrench pickup nearest the start and the final building (the nearest tower)."""
    fields = {"upgradeTrigger": {"ref": UPGRADE_STATION_ID}}
    if scene not in TUTORIAL_SCENES:
        return {"type": "PlayerTutorialController", "fields": fields}
    placed = [(FIRST_ID + 5 + index, entry[0], entry[2], entry[3]) for index, entry in
              enumerate(placed_structures(scene, seed, structures)) if entry is not None]

    def nearest(kind):
        return min((math.hypot(x, z), ident) for ident, template, x, z in placed if template == kind)[1]

    fields.update({"firstStructure": {"ref": nearest("House")}, "finalStructure": {"ref": nearest("Tower")},
                   "followingCart": {"ref": TRAILER_CART_ID}, "wreckingBall": {"ref": WRECKING_BALL_PAD_ID}})
    wrench = nearest_wrench(objects)
    if wrench is not None:
        fields["firstWrench"] = {"ref": wrench}
    return {"type": "PlayerTutorialController", "fields": fields}


def main():
    for scene, (seed, structures) in SCENES.items():
        path = os.path.join(ASSETS, "scenes", scene + ".json")
        with open(path) as f:
            data = json.load(f)
        # The grinder is the level's own now; an older hand-placed one goes.
        objects = [o for o in data["objects"] if o.get("name") != "Grinder"]
        data["objects"] = objects
        for o in objects:
            if o.get("name") == "Ground":
                o["layer"] = GROUND_LAYER
        # The level keeps its place among the scene's objects, so a run changes only what it wrote.
        made = level_object(scene, seed, structures)
        at = next((i for i, o in enumerate(objects) if o.get("name") == "Level"), None)
        if at is None:
            objects.append(made)
        else:
            objects[at] = made
        player = next(o for o in objects if o.get("name") == "Player")
        overrides = [o for o in player.get("overrides", []) if o.get("type") != "PlayerTutorialController"]
        player["overrides"] = overrides + [tutorial_targets(scene, seed, structures, objects)]
        with open(path, "w") as out:
            json.dump(data, out, indent=2)
            out.write("\n")


if __name__ == "__main__":
    main()
