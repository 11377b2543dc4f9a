#!/usr/bin/env python3
"""Writes the living-world content: the zombie with its ragdoll, trampled plants, grass spots, trash
pieces, conveyor items and the vacuum truck, the city's player vehicle (templates, materials and the zombie's
animator), and places them in the scenes: zombies, plants, grass spots and a vehicle hold in the world
scenes, and the vacuum truck with its grinders and a conveyor path in "Building Zone - Iteration 2" (the
city's trash is the littered zones' own).

Deterministic: run it again and the same files come out. Objects it made before are replaced, everything
else in the scenes is kept. Usage: tools/world/make_living_world.py [assets folder]
"""
import importlib.util
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "construction"))
import content  # noqa: E402
import zone_map  # noqa: E402

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
WORLD_SCENES = ["Quarry Day 1", "Quarry Day 2", "Harbour Day 1", "Harbour Day 2"]
CONSTRUCTION_SCENE = "Building Zone - Iteration 2"
WORLD_OBJECTS = {"Zombies", "Trample Plants", "Grass Spots", "Vehicle Holds"}
CONSTRUCTION_OBJECTS = {"Vacuum Truck", "Trash Grinders", "Conveyor", "Trash"}
FIRST_ID = 39000  # ids of placed objects: this generator's own range, clear of the other content
ZOMBIES = 6
PLANTS = 12
GRASS_SPOTS = 8
GRASS_VARIANTS = 3
PLAYER_LAYER = 8
CITY_SPEED = 6
# The city's vehicle starts in front of the first zone, facing it.
CITY_START = [0, 0, -14]
GRINDERS = 3
# A trash grinder's trigger, a little larger than its cube so the truck reaches it from beside.
GRINDER_TRIGGER = [2, 2, 2]
# The world scenes' ground is 100 by 100 about the origin, walled in; the player starts at the origin.
SPREAD = 40.0
CLEAR_OF_START = 12.0
# Props and zombies keep this far from the structures the level tool placed, and from its grinder corner.
STRUCTURE_GAP = 3.0
# Limbs of the ragdoll: name, position under the hips, size, mass.
LIMBS = [
    ("Torso", [0, 0.45, 0], [0.5, 0.55, 0.3], 12),
    ("Head", [0, 0.95, 0], [0.3, 0.3, 0.3], 4),
    ("Arm L", [-0.4, 0.45, 0], [0.15, 0.6, 0.15], 3),
    ("Arm R", [0.4, 0.45, 0], [0.15, 0.6, 0.15], 3),
    ("Leg L", [-0.15, -0.5, 0], [0.18, 0.7, 0.18], 5),
    ("Leg R", [0.15, -0.5, 0], [0.18, 0.7, 0.18], 5),
]
HIPS_HEIGHT = 0.95
WALK_SPEED = 1.2  # metres per second of the walking clip's root motion


def write(path, data):
    content.write_json(ASSETS, path, data)


def cube(material, size):
    return [{"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "builtin/Cube"}}},
            {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "materials/" + material}]}}]


def zombie():
    limbs = []
    for index, (name, position, size, mass) in enumerate(LIMBS):
        limbs.append({
            "name": name, "id": 20 + index, "position": position, "scale": size,
            "components": [
                {"type": "Rigidbody", "fields": {"mass": mass, "isKinematic": True}},
                {"type": "BoxCollider", "enabled": False},
                {"type": "Joint", "fields": {"type": "ConeTwist", "connectedBody": {"ref": 10},
                                              "anchor": [0, -0.5 if name in ("Torso", "Head") else 0.5, 0],
                                              "axis": [0, 1, 0], "swingLimit": 60, "twistLimit": 20}},
            ] + cube("ZombieCloth" if name.startswith("Leg") or name == "Torso" else "ZombieSkin", size),
        })
    return {
        "name": "Zombie", "id": 1,
        "components": [
            {"type": "WalkingZombie", "fields": {"collectableZombie": {"ref": 10}, "agent": {"ref": 2},
                                                 "anim": {"ref": 3}, "sourceWrapper": {"ref": 4}}},
            # Off until the zombie's first walk: the world's mesh is built after its objects first wake.
            {"type": "NavMeshAgent", "id": 2, "enabled": False, "fields": {"speed": WALK_SPEED, "updatePosition": False,
                                                         "updateRotation": False}},
            {"type": "Animator", "id": 3, "fields": {"controller": {"asset": "animators/Zombie"}}},
            {"type": "AudioSource", "fields": {"clip": {"asset": "audio/Hit"}}},
            {"type": "AudioSourceWrapper", "id": 4, "fields": {"randomizePitch": True}},
            {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
            # Clear of the ground, so that only what walks or drives into the zombie knocks it down.
            {"type": "CapsuleCollider", "fields": {"isTrigger": True, "center": [0, 1.0, 0], "radius": 0.45,
                                                   "height": 1.6}},
            # Numbered by the level item save at load, so a knocked-down zombie does not pay again.
            {"type": "SaveableWorldGameplayItem"},
        ],
        "children": [{
            "name": "Body", "id": 10, "position": [0, HIPS_HEIGHT, 0],
            "components": [
                {"type": "CollectableZombie", "enabled": False,
                 "fields": {"Rigidbody": {"ref": 10}, "Collider": {"ref": 11}}},
                {"type": "Rigidbody", "fields": {"mass": 10, "isKinematic": True}},
                {"type": "BoxCollider", "id": 11, "enabled": False, "fields": {"size": [0.45, 0.35, 0.3]}},
            ],
            "children": limbs,
        }],
    }


def animator():
    return {
        "parameters": [{"name": "Walking", "type": "bool", "default": False}],
        "layers": [{
            "name": "Base", "defaultState": "Idle",
            "states": [{"name": "Idle", "length": 1.0, "loop": True},
                       {"name": "Walk", "length": 1.0, "loop": True, "rootMotion": [0, 0, WALK_SPEED]}],
            "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walking", "mode": "if"}]},
                            {"from": "Walk", "to": "Idle",
                             "conditions": [{"parameter": "Walking", "mode": "ifNot"}]}],
        }],
    }


def plant():
    return {
        "name": "TramplePlant", "id": 1,
        "components": [
            {"type": "TrampleEnvironmentItem", "fields": {"trampleItemGFX": {"ref": 2}}},
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.5, 0], "size": [1.2, 1, 1.2]}},
        ],
        "children": [{"name": "Stalk", "id": 2, "children": [
            {"name": "Leaves", "position": [0, 0.6, 0], "scale": [0.5, 1.2, 0.5], "components": cube("Plant", 1)}]}],
    }


def grass_spot():
    variants = []
    for index in range(GRASS_VARIANTS):
        tufts = index + 1
        variants.append({
            "name": "Variant %d" % index, "active": index == 0,
            "children": [{"name": "Tuft %d" % tuft, "position": [0.4 * (tuft - (tufts - 1) / 2), 0.15, 0],
                          "scale": [0.3, 0.3, 0.3], "components": cube("Grass", 1)} for tuft in range(tufts)],
        })
    return {"name": "GrassSpot", "components": [{"type": "GrassSpotActivator"}], "children": variants}


def trash_piece():
    return {
        "name": "TrashPiece", "layer": 17,
        "components": [{"type": "CleanableGroundPiece", "fields": {"Value": 25, "YOffsetUsed": 1.5}},
                       {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}] + cube("Trash", 1),
        "scale": [0.6, 0.4, 0.6],
    }


def conveyor_item():
    return {"name": "ConveyorItem", "scale": [0.5, 0.5, 0.5],
            "components": [{"type": "ConveyerItem", "fields": {"punchInCurve": [[0, 0], [0.7, 1.15], [1, 1]]}}]
            + cube("Trash", 1)}


def vacuum_truck():
    """The city's player vehicle: the player's root with its drag steering, freeze stack and guidance arrow,
    on the vacuum truck that sucks trash through the trigger at its mouth. It carries no rubble."""
    return {
        "name": "VacuumTruck", "id": 1, "tag": "Player", "layer": PLAYER_LAYER,
        "components": [
            {"type": "PlayerController"},
            {"type": "PlayerInputController"},
            {"type": "PlayerVehicleMovementController",
             "fields": {"MovementSpeed": CITY_SPEED}},
            {"type": "PlayerTutorialController", "fields": {"arrow": {"ref": 6}}},
            {"type": "VaccumTruckInteractionController",
             "fields": {"collectionTransform": {"ref": 2}, "spitOutTransform": {"ref": 3}, "system": {"ref": 1},
                        "suckItemWrapper": {"ref": 5}}},
            {"type": "Rigidbody", "fields": {"mass": 100, "useGravity": False}},
            # The body rides over the trash lying on the ground (a metre at most), so that only the suction takes it.
            {"type": "BoxCollider", "fields": {"center": [0, 2.1, 0], "size": [2.2, 1.8, 4]}},
            # The suction in front of the mouth takes trash before the body reaches it.
            {"type": "SphereCollider", "fields": {"isTrigger": True, "center": [0, 0.5, 2.2], "radius": 1.2}},
            {"type": "AudioSource", "fields": {"clip": {"asset": "audio/BrickSlide"}}},
            {"type": "AudioSourceWrapper", "id": 5},
            # The suction effect sits on the truck itself, so that it can start as the truck is switched on.
            {"type": "ParticleSystem", "fields": {"playOnAwake": False, "loop": True}},
        ] + cube("Truck", 1),
        "scale": [1, 1, 1],
        "children": [
            {"name": "Mouth", "id": 2, "position": [0, 1.2, 2]},
            {"name": "SpitOut", "id": 3, "position": [0, 2.5, -2]},
            {"name": "Tank", "position": [0, 1.2, -0.5], "scale": [2, 1.6, 3], "components": cube("Truck", 1)},
            {"template": "templates/GuidanceArrow", "id": 6, "name": "GuidanceArrow"},
        ],
    }


def level_tool():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels", "make_levels.py")
    spec = importlib.util.spec_from_file_location("make_levels", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def structure_boxes(data, levels):
    """The footprints (x, z, half x, half z) of the structures the level tool placed in a scene."""
    boxes = []
    for root in data["objects"]:
        if root.get("name") != "Level":
            continue
        for group in root.get("children", []):
            for placed in group.get("children", []) if group.get("name") == "Structures" else []:
                width, depth = levels.FOOTPRINTS[placed["template"].split("_", 1)[1]]
                turned = placed.get("rotation", [0, 0, 0])[1] == 90
                hx, hz = (depth / 2, width / 2) if turned else (width / 2, depth / 2)
                boxes.append((placed["position"][0], placed["position"][2], hx, hz))
    return boxes


def placements(rng, count, boxes, levels):
    def clear(x, z):
        corner = levels.GRINDER_CORNER
        return (math.hypot(x, z) >= CLEAR_OF_START and
                math.hypot(x - corner[0], z - corner[1]) >= levels.GRINDER_CLEARANCE and
                all(abs(x - bx) > hx + STRUCTURE_GAP or abs(z - bz) > hz + STRUCTURE_GAP for bx, bz, hx, hz in boxes))

    spots = []
    while len(spots) < count:
        x, z = rng.uniform(-SPREAD, SPREAD), rng.uniform(-SPREAD, SPREAD)
        if clear(x, z):
            spots.append([round(x, 2), 0, round(z, 2)])
    return spots


def world_objects(scene, boxes, levels):
    rng = random.Random(scene)
    ids = iter(range(FIRST_ID, FIRST_ID + 1000))
    zombies = [{"template": "templates/Zombie", "id": next(ids), "name": "Zombie %d" % i, "position": p,
                "rotation": [0, rng.randrange(0, 360, 15), 0]} for i, p in enumerate(placements(rng, ZOMBIES, boxes, levels))]
    plants = [{"template": "templates/TramplePlant", "id": next(ids), "name": "Plant %d" % i, "position": p}
              for i, p in enumerate(placements(rng, PLANTS, boxes, levels))]
    grass = []
    for i, p in enumerate(placements(rng, GRASS_SPOTS, boxes, levels)):
        # The editor's random pick of a variant, made here once and kept as the variants' active flags.
        spot = grass_spot()
        spot.update({"id": next(ids), "name": "Grass %d" % i, "position": p})
        chosen = rng.randrange(GRASS_VARIANTS)
        for index, variant in enumerate(spot["children"]):
            variant["active"] = index == chosen
        grass.append(spot)
    holds = {"name": "Vehicle Holds", "id": next(ids), "children": [
        {"name": "Hold Vehicle", "id": next(ids), "active": False, "components": [{"type": "OnEnableMovementBlocker"}]}]}
    return [{"name": "Zombies", "id": next(ids), "children": zombies},
            {"name": "Trample Plants", "id": next(ids), "children": plants},
            {"name": "Grass Spots", "id": next(ids), "children": grass}, holds]


def construction_objects():
    ids = iter(range(FIRST_ID, FIRST_ID + 1000))
    grinder_ids = []
    grinders = []
    for i in range(GRINDERS):
        grinder, pile = next(ids), next(ids)
        grinder_ids.append(grinder)
        grinders.append({
            "name": "Grinder %d" % i, "id": grinder, "position": [-8 + 8 * i, 0, -44],
            # The trigger the vacuum truck's load is taken through.
            "components": [{"type": "GrinderDropoff", "fields": {"attachedPile": {"ref": pile}}},
                           {"type": "BoxCollider", "fields": {"isTrigger": True, "size": GRINDER_TRIGGER}}]
            + cube("Truck", 1),
            "children": [{"name": "Grinding Pile", "id": pile, "position": [0, 1, 0],
                          "components": [{"type": "RubblePile", "fields": {"hasUnlimitedCapactiy": True,
                                                                           "isCircle": True, "maxRadius": 1.5}}]}],
        })
    truck = {"template": "templates/VacuumTruck", "id": zone_map.IDS["player"], "name": "Vacuum Truck",
             "position": CITY_START,
             "overrides": [{"type": "VaccumTruckInteractionController",
                            "fields": {"allDropoffs": [{"ref": g} for g in grinder_ids]}}]}
    path = [[-12, 0.6, -48], [-4, 0.6, -47], [4, 0.6, -47], [12, 0.6, -48]]
    conveyor = {"name": "Conveyor", "id": next(ids), "components": [
        {"type": "Spline", "fields": {"points": path, "type": "CatmullRom"}}],
        "children": [{"template": "templates/ConveyorItem", "id": next(ids), "name": "Conveyor Item",
                      "position": path[0]}]}
    return [truck, {"name": "Trash Grinders", "id": next(ids), "children": grinders}, conveyor]


def read_scene(scene):
    with open(os.path.join(ASSETS, "scenes", scene + ".json")) as source:
        return json.load(source)


def place(scene, names, objects):
    path = os.path.join(ASSETS, "scenes", scene + ".json")
    data = read_scene(scene)
    # Each object keeps its place in the scene, so a run changes only what it wrote.
    for made in objects:
        content.replace_or_append(data["objects"], made)
    data["objects"] = [o for o in data["objects"] if o.get("name") not in names or o in objects]
    with open(path, "w") as out:
        json.dump(data, out, indent=2)
        out.write("\n")


def main():
    write("animators/Zombie", animator())
    for name, color in [("ZombieSkin", [0.45, 0.62, 0.4]), ("ZombieCloth", [0.3, 0.28, 0.4]),
                        ("Plant", [0.25, 0.55, 0.2]), ("Grass", [0.35, 0.65, 0.25]), ("Trash", [0.55, 0.5, 0.42]),
                        ("Truck", [0.85, 0.6, 0.15])]:
        write("materials/" + name, {"shader": "Standard", "colors": {"_Color": color}, "floats": {"_Glossiness": 0.1}})
    write("templates/Zombie", zombie())
    write("templates/TramplePlant", plant())
    write("templates/TrashPiece", trash_piece())
    write("templates/ConveyorItem", conveyor_item())
    write("templates/VacuumTruck", vacuum_truck())
    levels = level_tool()
    for scene in WORLD_SCENES:
        place(scene, WORLD_OBJECTS, world_objects(scene, structure_boxes(read_scene(scene), levels), levels))
    place(CONSTRUCTION_SCENE, CONSTRUCTION_OBJECTS, construction_objects())


if __name__ == "__main__":
    main()
