#!/usr/bin/env python3
"""Writes the level's two bonus tasks and puts their choice into a day scene.

- The premium task: the golden bonus zone (templates/BonusZone), a fenced ground beyond the level's north
  wall with golden copies of the generated structures, reached by the helicopter pad that stands near the
  vehicle's start; the pad's animator (animators/HelicopterPad) flies it there and back with root motion.
- The free task: the special-items set (templates/SpecialItemsSet), marked structures in free spots of
  the scene's level, each hiding an item.
- The two task records (data/Task_GoldenZone, data/Task_SpecialItems), the gold effect the found items
  show (templates/effects/GoldExplode), and in SCENES the object "Bonus Task Choice" offering them.

Deterministic; re-running replaces only what it wrote (its files, and in the scene the object of its name
and the gold effect slot of the shared references). Run it after tools/levels/make_levels.py: the set's
spots keep clear of the structures that tool placed.
Usage: tools/levels/make_bonus_zone.py [assets folder]
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from content import component, replace_or_append, write_json  # noqa: E402

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
# The first day scenes: level 2 of either level layout (and every later first day) offers the choice.
SCENES = ["Quarry Day 1", "Harbour Day 1"]
CHOICE_NAME = "Bonus Task Choice"
CHOICE_ID = 47000
GROUND_LAYER = 3
WALL_LAYER = 10
# The pad stands east of the start, clear of the upgrade station and the trailer pad; the zone's ground
# lies north of the level's wall (the level spans -50..50), so the flight is a straight line north.
PAD = (12.0, 6.0)
ZONE_CENTER_Z = 120.0
ZONE_HALF = (30.0, 20.0)
FLIGHT = ZONE_CENTER_Z - 10.0 - PAD[1]
FLIGHT_SECONDS = 4.0
ENTRANCE_SECONDS = 2.0
# Where the player gets off: west of the pad at either end, out of its trigger.
LANDING_OFFSET = -6.0
PAD_TRIGGER = (5.0, 3.0, 5.0)
SEAT_HEIGHT = 2.0
# The golden structures and their slots on the zone's ground.
GOLDEN = [("House", (-18.0, ZONE_CENTER_Z + 6.0)), ("Tower", (0.0, ZONE_CENTER_Z + 10.0)),
          ("House", (18.0, ZONE_CENTER_Z + 6.0)), ("Tower", (-10.0, ZONE_CENTER_Z - 6.0))]
# The marked structures of the special-items set, and the spots tried for them in scan order.
SPECIAL = ["House", "House", "Tower"]
FOOTPRINTS = {"House": (6.0, 4.0), "Tower": (4.0, 4.0), "WideBlock": (15.0, 10.0), "Warehouse": (18.0, 10.0)}
SPOT_GRID = 6.0
SPOT_LIMIT = 42.0
SPOT_CLEARANCE = 5.0
SPOT_HALF = 4.0
# What the set keeps clear of besides the structures: the start, the grinder's corner and the pad, (x, z,
# radius), and every other object placed in the scene or in a group of its own by this radius.
KEEP_CLEAR = [(0.0, 0.0, 12.0), (-30.0, -30.0, 14.0), (PAD[0], PAD[1], 8.0)]
PLACED_CLEARANCE = 6.0
MARKER_HEIGHT = 9.0


def ref(ident):
    return {"ref": ident}


def asset(path):
    return {"asset": path}


def task(task_id, text, multiplier, sprite):
    return {"IsOptional": True, "DisplayString": text, "TaskID": task_id, "DisplaySprite": asset(sprite),
            "CurrencyType": asset("data/Currency_Cash"), "RewardMultiplier": multiplier,
            "DisplayPrefab": asset("templates/screens/TaskRow")}


def box(name, position, scale, layer, material):
    return {"name": name, "layer": layer, "position": position, "scale": scale,
            "components": [component("MeshFilter", {"sharedMesh": asset("builtin/Cube")}),
                           component("MeshRenderer", {"sharedMaterials": [asset(material)]}),
                           component("BoxCollider")]}


def animator():
    """Entrance, then two flights by root motion: north to the zone, and south back to the level."""
    speed = FLIGHT / FLIGHT_SECONDS
    flight_event = [{"time": 1.0, "function": "OnMotionCompleted"}]
    return {
        "parameters": [{"name": "Transport", "type": "trigger"}],
        "layers": [{
            "name": "Base",
            "defaultState": "Entrance",
            "states": [
                {"name": "Entrance", "length": ENTRANCE_SECONDS,
                 "events": [{"time": 1.0, "function": "OnHelicopterEntranceAnimationCompleted"}]},
                {"name": "At Level", "length": 1.0, "loop": True},
                {"name": "Fly To Zone", "length": FLIGHT_SECONDS, "rootMotion": [0, 0, speed], "events": flight_event},
                {"name": "At Zone", "length": 1.0, "loop": True},
                {"name": "Fly Back", "length": FLIGHT_SECONDS, "rootMotion": [0, 0, -speed], "events": flight_event},
            ],
            "transitions": [
                {"from": "Entrance", "to": "At Level", "exitTime": 1.0},
                {"from": "At Level", "to": "Fly To Zone", "conditions": [{"parameter": "Transport", "mode": "if"}]},
                {"from": "Fly To Zone", "to": "At Zone", "exitTime": 1.0},
                {"from": "At Zone", "to": "Fly Back", "conditions": [{"parameter": "Transport", "mode": "if"}]},
                {"from": "Fly Back", "to": "At Level", "exitTime": 1.0},
            ],
        }],
    }


def bonus_zone():
    zone, pad_object, pad, seat, bar_left, bar_right = 2, 10, 11, 12, 13, 14
    camera, landing_start, landing_zone = 16, 20, 21
    slots, links, children = [], [], []
    hx, hz = ZONE_HALF
    children.append({"name": "Zone Ground", "layer": GROUND_LAYER, "position": [0, 0, ZONE_CENTER_Z],
                     "scale": [hx / 5.0, 1, hz / 5.0], "components": [
                         component("MeshFilter", {"sharedMesh": asset("builtin/Plane")}),
                         component("MeshRenderer", {"sharedMaterials": [asset("materials/Ground")]}),
                         component("BoxCollider", {"center": [0, -0.05, 0], "size": [10, 0.1, 10]})]})
    for name, position, scale in [("North", [0, 0.75, ZONE_CENTER_Z + hz], [2 * hx, 1.5, 1]),
                                  ("South", [0, 0.75, ZONE_CENTER_Z - hz], [2 * hx, 1.5, 1]),
                                  ("East", [hx, 0.75, ZONE_CENTER_Z], [1, 1.5, 2 * hz]),
                                  ("West", [-hx, 0.75, ZONE_CENTER_Z], [1, 1.5, 2 * hz])]:
        children.append(box("Zone Wall " + name, position, scale, WALL_LAYER, "materials/Concrete"))
    children.append({
        "name": "Helicopter Pad", "id": pad_object, "position": [PAD[0], 0, PAD[1]],
        "components": [
            component("Animator", {"controller": asset("animators/HelicopterPad"), "applyRootMotion": True}),
            component("BoxCollider", {"isTrigger": True, "center": [0, PAD_TRIGGER[1] / 2, 0],
                                      "size": list(PAD_TRIGGER)}),
            component("PlayerTransportVehicle", {
                "playerPositionTransform": ref(seat), "dropoffStartTransform": ref(landing_start),
                "dropoffDestinationTransform": ref(landing_zone), "anim": ref(pad_object),
                "fillSliders": [ref(bar_left), ref(bar_right)], "inEase": "OutExpo", "outEase": "OutExpo"},
                pad)],
        "children": [
            {"name": "Seat", "id": seat, "position": [0, SEAT_HEIGHT, 0]},
            {"name": "Body", "position": [0, 1.0, 0], "scale": [3, 1.5, 5], "components": [
                component("MeshFilter", {"sharedMesh": asset("builtin/Cube")}),
                component("MeshRenderer", {"sharedMaterials": [asset("materials/Gold")]})]},
            {"name": "Fill Bar Left", "id": bar_left, "position": [-2.5, 0.1, 0], "components": [component("Slider")]},
            {"name": "Fill Bar Right", "id": bar_right, "position": [2.5, 0.1, 0], "components": [component("Slider")]},
        ]})
    children.append({"name": "Helicopter Camera", "position": [PAD[0], 12, PAD[1] - 14], "components": [
        {"type": "VirtualCamera", "id": camera, "enabled": False,
         "fields": {"priority": 20, "follow": ref(pad_object), "lookAt": ref(pad_object),
                    "followOffset": [0, 12, -14]}}]})
    children.append({"name": "Landing Start", "id": landing_start, "position": [PAD[0] + LANDING_OFFSET, 0, PAD[1]]})
    children.append({"name": "Landing Zone", "id": landing_zone,
                     "position": [PAD[0] + LANDING_OFFSET, 0, PAD[1] + FLIGHT]})
    for i, (template, (x, z)) in enumerate(GOLDEN):
        spawner, link = 100 + 2 * i, 101 + 2 * i
        slots.append(ref(spawner))
        links.append(ref(link))
        children.append({"name": f"Golden Slot {i}", "position": [x, 0, z], "components": [
            component("RVGoldenInstanceSpawner", {"spawnObject": asset("templates/Structure_" + template),
                                                  "ForceInstantSave": True}, spawner),
            component("SaveableWorldGameplayItem", {"Index": i, "SaveController": ref(zone)}, link),
            component("GoldenRVSpawner")]})
    return {"name": "Bonus Zone", "id": 1, "components": [component("RVZoneSaveController", {
        "allSavableItems": links,
        "attachedTask": task("GoldenZone", "Destroy every golden building", 1.5, "sprites/Icon_Cash"),
        "allSpawners": slots, "helicopterVehicle": ref(pad), "heliCam": ref(camera)}, zone)],
        "children": children}


def level_structures(scene):
    """(x, z, half x, half z) of every structure tools/levels/make_levels.py placed in the scene."""
    placed = []
    for level in (o for o in scene["objects"] if o.get("name") == "Level"):
        for group in (c for c in level.get("children", []) if c.get("name") == "Structures"):
            for s in group.get("children", []):
                w, d = FOOTPRINTS[s["template"].rsplit("_", 1)[-1]]
                if s.get("rotation", [0, 0, 0])[1] % 180 != 0:
                    w, d = d, w
                placed.append((s["position"][0], s["position"][2], w / 2, d / 2))
    return placed


def placed_points(scene):
    """(x, z, radius) of the objects placed in the scene and in its groups, other than the level's."""
    points = []
    for o in scene["objects"]:
        if o.get("name") in ("Level", "Ground", CHOICE_NAME):
            continue
        base = o.get("position", [0, 0, 0])
        for p in [o.get("position")] + [c.get("position") for c in o.get("children", [])]:
            if p is not None:
                x, z = (p[0], p[2]) if p is base else (base[0] + p[0], base[2] + p[2])
                points.append((x, z, PLACED_CLEARANCE))
    return points


def free_spots(scenes, count):
    """The first spots of a grid scan (south to north, west to east) clear of everything in the levels of
    every scene that places the set."""
    taken = [box for scene in scenes for box in level_structures(scene)]
    keep_clear = KEEP_CLEAR + [point for scene in scenes for point in placed_points(scene)]
    spots = []
    steps = int(2 * SPOT_LIMIT / SPOT_GRID) + 1
    for row in range(steps):
        for column in range(steps):
            x, z = -SPOT_LIMIT + column * SPOT_GRID, -SPOT_LIMIT + row * SPOT_GRID
            clear = all(abs(x - sx) > SPOT_HALF + shx + SPOT_CLEARANCE or abs(z - sz) > SPOT_HALF + shz + SPOT_CLEARANCE
                        for sx, sz, shx, shz in taken)
            clear = clear and all((x - cx) ** 2 + (z - cz) ** 2 > (r + SPOT_HALF) ** 2 for cx, cz, r in keep_clear)
            if clear:
                spots.append((x, z))
                taken.append((x, z, SPOT_HALF, SPOT_HALF))
                if len(spots) == count:
                    return spots
    raise SystemExit(f"{SCENES}: only {len(spots)} free spots for the special-items set")


def special_items_set(scenes):
    structures, children = [], []
    for i, (template, (x, z)) in enumerate(zip(SPECIAL, free_spots(scenes, len(SPECIAL)))):
        ident = 10 + i
        structures.append(ref(ident))
        children.append({"template": "templates/Structure_" + template, "id": ident, "name": f"Marked {template} {i}",
                         "position": [x, 0, z], "children": [
                             {"name": "Marker", "position": [0, MARKER_HEIGHT, 0], "scale": [0.8, 0.8, 0.8],
                              "components": [component("MeshFilter", {"sharedMesh": asset("builtin/Cube")}),
                                             component("MeshRenderer", {"sharedMaterials": [asset("materials/Gold")]})]}]})
    return {"name": "Special Items", "id": 1, "components": [component("FindSpecialItemsController", {
        "attachedTask": task("SpecialItems", "Find the items hidden in $BLGD_VALUE buildings", 1.0,
                             "sprites/Icon_Wrench"),
        "allStructures": structures}, 2)], "children": children}


def gold_explode():
    return {"name": "Gold Explode", "components": [component("ParticleSystem", {
        "duration": 1.0, "loop": False, "startLifetime": 1.0, "startSize": 0.5, "rateOverTime": 0,
        "maxParticles": 30, "bursts": [{"time": 0, "count": 30}], "playOnAwake": True,
        "stopAction": "Destroy"})]}


def task_record(selection, world_object, sprite, video=""):
    fields = {"SelectionID": selection, "DisplaySprite": asset(sprite), "WorldObject": asset(world_object)}
    if video:
        fields["RVADString"] = video
    return {"type": "ConfigurableTask", "fields": fields}


def wire_scene(path):
    with open(path) as f:
        scene = json.load(f)
    choice = {"name": CHOICE_NAME, "id": CHOICE_ID, "components": [component("LevelBonusTaskController", {
        "freeTask": asset("data/Task_SpecialItems"), "premiumTask": asset("data/Task_GoldenZone")})]}
    replace_or_append(scene["objects"], choice)
    pending = list(scene["objects"])
    while pending:
        o = pending.pop()
        pending.extend(o.get("children", []))
        for c in o.get("components", []):
            if c.get("type") == "GameObjectReferenceManager":
                c.setdefault("fields", {})["GoldExplode"] = asset("templates/effects/GoldExplode")
    with open(path, "w") as f:
        f.write(json.dumps(scene, indent=2) + "\n")
    return scene


def main():
    scenes = [wire_scene(os.path.join(ASSETS, "scenes", name + ".json")) for name in SCENES]
    with open(os.path.join(ASSETS, "animators", "HelicopterPad.json"), "w") as f:
        f.write(json.dumps(animator(), indent=2) + "\n")
    write_json(ASSETS, "templates/BonusZone", bonus_zone())
    write_json(ASSETS, "templates/SpecialItemsSet", special_items_set(scenes))
    write_json(ASSETS, "templates/effects/GoldExplode", gold_explode())
    write_json(ASSETS, "data/Task_GoldenZone", task_record("GoldenZone", "templates/BonusZone", "sprites/Icon_Cash",
                                                          "GoldenZone"))
    write_json(ASSETS, "data/Task_SpecialItems", task_record("SpecialItems", "templates/SpecialItemsSet",
                                                            "sprites/Icon_Wrench"))


if __name__ == "__main__":
    main()
