#!/usr/bin/env python3
"""Writes the explosives content: the explosion volume, the explodable props with their chunks, the dynamite
stick and box, the bomber and excavator models, the wrecking-ball pad, their animator controllers and data
assets, and the object "Explosives" of each day scene (two props, a dynamite box and the pad). The props'
chunks and the models' wheels repeat, so they come from loops here.

Deterministic: run it again and the same files come out. The scenes' "Explosives" object is replaced, all
else in them is kept; its objects stand clear of the structures the level tool placed, so run it after that. Usage: tools/explosives/make_explosives.py [assets]
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels"))
import make_levels  # noqa: E402  the level tool's footprints and clearances
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import content  # noqa: E402

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

EXPLOSION_LAYER = 14  # explosion and wrecking volumes: break the hit cubes, set props off
CHUNK_LAYER = 9
IGNORED_LAYER = 22    # sensors the hit cubes ignore


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def ref(i):
    return {"ref": i}


def asset(path):
    return {"asset": path}


def mesh(name, shape, material, position, scale, rotation=None, **extra):
    obj = {"name": name, "position": position, "scale": scale,
           "components": [{"type": "MeshFilter", "fields": {"sharedMesh": asset("builtin/" + shape)}},
                          {"type": "MeshRenderer", "fields": {"sharedMaterials": [asset("materials/" + material)]}}]}
    if rotation:
        obj["rotation"] = rotation
    obj.update(extra)
    return obj


def wheels(material, half_width, zs, y=0.45):
    return [mesh("Wheel%s%d" % (side, i), "Capsule", material, [x, y, z], [0.9, 0.25, 0.9], [0, 0, 90])
            for i, z in enumerate(zs) for side, x in (("Left", -half_width), ("Right", half_width))]


# Animator controllers: the throw raises both of its events, the pad's entrance ends in its event.
PROP_ANIMATOR = {
    "parameters": [{"name": "Health01", "type": "float", "default": 1}, {"name": "ShakeSpeed", "type": "float"}],
    "layers": [{"name": "Base", "defaultState": "Idle",
                "states": [{"name": "Idle", "length": 1.0, "loop": True},
                           {"name": "Shake", "length": 0.2, "loop": True}],
                "transitions": [
                    {"from": "Idle", "to": "Shake",
                     "conditions": [{"parameter": "ShakeSpeed", "mode": "greater", "threshold": 0}]},
                    {"from": "Shake", "to": "Idle",
                     "conditions": [{"parameter": "ShakeSpeed", "mode": "less", "threshold": 0.001}]}]}]}
BOMBER_ANIMATOR = {
    "parameters": [{"name": "Throw", "type": "trigger"}],
    "layers": [{"name": "Base", "defaultState": "Idle",
                "states": [{"name": "Idle", "length": 1.0, "loop": True},
                           {"name": "Throw", "length": 0.6,
                            "events": [{"time": 0.5, "function": "ThrowBomb"},
                                       {"time": 1.0, "function": "OnThrowTaskCompleted"}]}],
                "transitions": [{"from": "Idle", "to": "Throw", "conditions": [{"parameter": "Throw", "mode": "if"}]},
                                {"from": "Throw", "to": "Idle", "exitTime": 1.0}]}]}
PAD_ANIMATOR = {
    "parameters": [{"name": "Active", "type": "bool"}, {"name": "Is Filling", "type": "bool"},
                   {"name": "Fill Amount", "type": "float"}],
    "layers": [{"name": "Base", "defaultState": "Exit",
                "states": [{"name": "Exit", "length": 0.5},
                           {"name": "Enter", "length": 0.6,
                            "events": [{"time": 1.0, "function": "OnEntranceAnimationCompleted"}]},
                           {"name": "Shown", "length": 1.0, "loop": True},
                           {"name": "Filling", "length": 1.0, "loop": True}],
                "transitions": [
                    {"from": "Exit", "to": "Enter", "conditions": [{"parameter": "Active", "mode": "if"}]},
                    {"from": "Enter", "to": "Exit", "conditions": [{"parameter": "Active", "mode": "ifNot"}]},
                    {"from": "Enter", "to": "Shown", "exitTime": 1.0},
                    {"from": "Shown", "to": "Exit", "conditions": [{"parameter": "Active", "mode": "ifNot"}]},
                    {"from": "Shown", "to": "Filling", "conditions": [{"parameter": "Is Filling", "mode": "if"}]},
                    {"from": "Filling", "to": "Exit", "conditions": [{"parameter": "Active", "mode": "ifNot"}]},
                    {"from": "Filling", "to": "Shown",
                     "conditions": [{"parameter": "Is Filling", "mode": "ifNot"}]}]}]}


def explosion():
    # A sensor needs a body on one side to meet the static hit cubes; the effect's end destroys it, so a
    # long level does not collect spent blasts.
    return {"name": "Explosion", "id": 1, "layer": EXPLOSION_LAYER,
            "components": [{"type": "Explosion"},
                           {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
                           {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1.5}},
                           {"type": "ParticleSystem",
                            "fields": {"duration": 0.6, "loop": False, "startLifetime": 0.5, "startSize": 1.2,
                                       "bursts": [{"time": 0, "count": 24}], "playOnAwake": True,
                                       "stopAction": "Destroy"}}]}


def prop(name, material, grid, chunk, blast_scale):
    """A prop of grid (x, y, z) box chunks of edge chunk, standing on the ground, with its explosion child."""
    nx, ny, nz = grid
    width, height, depth = nx * chunk, ny * chunk, nz * chunk
    children, refs = [], []
    for iy in range(ny):
        for iz in range(nz):
            for ix in range(nx):
                cid = 10 + len(refs)
                refs.append(ref(cid))
                position = [(ix + 0.5) * chunk - width / 2, (iy + 0.5) * chunk, (iz + 0.5) * chunk - depth / 2]
                piece = mesh("Chunk%d" % len(refs), "Cube", material, position, [chunk * 0.98] * 3,
                             id=cid, layer=CHUNK_LAYER)
                piece["components"] += [
                    {"type": "Rigidbody", "fields": {"mass": 5, "isKinematic": True}},
                    {"type": "BoxCollider", "id": cid + 100},
                    {"type": "FallingBuildingPiece", "fields": {"Collider": ref(cid + 100), "Value": 0}}]
                children.append(piece)
    children.append({"template": "templates/explosives/Explosion", "id": 2, "name": "Explosion", "active": False,
                     "position": [0, height / 2, 0], "scale": [blast_scale] * 3})
    return {"name": name, "id": 1,
            "components": [{"type": "ExplodableItem",
                            "fields": {"explodeObject": ref(2), "anim": ref(1), "attachedBuildingPieces": refs}},
                           {"type": "Animator", "fields": {"controller": asset("animators/ExplodableProp")}},
                           {"type": "BoxCollider", "fields": {"center": [0, height / 2, 0],
                                                               "size": [width, height, depth]}},
                           # Numbered by the level item save at load, so an exploded prop stays gone.
                           {"type": "SaveableWorldGameplayItem"}],
            "children": children}


def dynamite_stick():
    return {"name": "DynamiteStick", "id": 1,
            "components": [{"type": "ThrowableBomb",
                            "fields": {"explodeObject": asset("templates/explosives/Explosion"),
                                       "sparkSystem": ref(2), "throwCurve": [[0, 0, 1, 1], [1, 1, 1, 1]],
                                       "radiusUpgrade": asset("data/Upgrade_BombRadius")}}],
            "children": [mesh("Stick", "Capsule", "VehicleRed", [0, 0, 0], [0.18, 0.25, 0.18]),
                         {"name": "Fuse", "id": 2, "position": [0, 0.3, 0],
                          "components": [{"type": "ParticleSystem",
                                          "fields": {"duration": 5, "loop": True, "startLifetime": 0.2,
                                                     "startSize": 0.08, "rateOverTime": 30,
                                                     "playOnAwake": False}}]}]}


def dynamite_box():
    return {"name": "DynamiteBox", "id": 1,
            "components": [{"type": "DynamiteBox",
                            "fields": {"spawnTransform": ref(2),
                                       "dynamitePrefab": asset("templates/explosives/DynamiteStick"),
                                       "bomberVehicle": asset("data/Vehicle_Bomber")}},
                           {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0],
                                                               "size": [4, 2, 4]}}],
            "children": [mesh("Pad", "Cube", "VehicleRed", [0, 0.02, 0], [4, 0.04, 4]),
                         mesh("Crate", "Cube", "BladeSteel", [0, 0.4, 1.6], [1.2, 0.8, 0.8]),
                         {"name": "Spawn", "id": 2, "position": [0, 1.0, 1.6]}]}


def bomber():
    thrower = {"name": "Thrower", "id": 30, "layer": IGNORED_LAYER, "position": [0, 1.6, -0.4],
               "components": [{"type": "BomberVehicleController",
                               "fields": {"dynamitePile": ref(32), "bombObject": asset("templates/explosives/DynamiteStick"),
                                          "bombTransform": ref(31), "anim": ref(30)}},
                              {"type": "Animator", "fields": {"controller": asset("animators/Bomber")}},
                              {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 6}}],
               "children": [mesh("Torso", "Capsule", "VehicleDark", [0, 0.5, 0], [0.5, 0.5, 0.5]),
                            mesh("Arm", "Cube", "VehicleDark", [0.35, 0.8, 0.2], [0.15, 0.15, 0.6]),
                            {"name": "Hand", "id": 31, "position": [0.35, 0.85, 0.55]},
                            {"name": "DynamitePile", "id": 32, "position": [0, 0.1, -0.9],
                             "components": [{"type": "RubblePile",
                                             "fields": {"overrideCapacity": [10], "maxRadius": 0.4,
                                                        "isCircle": True}}]}]}
    return {"name": "Bomber", "id": 1,
            "components": [{"type": "VechicleGraphicsController",
                            "fields": {"animator": ref(1), "BaseMovementSpeed": 6, "MaxMovementSpeed": 8,
                                       "RotationSpeed": 4, "additionalFadeMove": 2, "Piles": [ref(20)],
                                       "speedUpgradeUsed": asset("data/Upgrade_Speed_Dozer")}},
                           {"type": "Animator", "fields": {"controller": asset("animators/Vehicle")}}],
            "children": [mesh("Body", "Cube", "VehicleRed", [0, 0.9, 0], [1.8, 0.9, 2.6]), thrower,
                         {"name": "Pile0", "id": 20, "position": [0, 1.5, 0.8],
                          "components": [{"type": "RubblePile", "fields": {"overrideCapacity": [8]}}]}]
            + wheels("VehicleDark", 1.05, [-0.8, 0.8])}


def excavator():
    bucket = {"name": "Bucket", "id": 32, "layer": EXPLOSION_LAYER, "position": [0, 0.4, 3.2],
              "components": [{"type": "MeshFilter", "fields": {"sharedMesh": asset("builtin/Cube")}},
                             {"type": "MeshRenderer", "fields": {"sharedMaterials": [asset("materials/BladeSteel")]}},
                             {"type": "BoxCollider", "id": 33, "fields": {"isTrigger": True, "size": [1.2, 1, 1.2]}}]}
    arm = {"name": "Arm", "id": 31, "position": [0, 1.6, 0],
           "children": [mesh("Boom", "Cube", "VehicleYellow", [0, 0.6, 1.6], [0.35, 0.35, 3.2]), bucket]}
    # The sweep: the bucket lifts over the cube, reaches out and drops onto it, all within the second.
    digger = {"name": "Digger", "id": 30, "layer": IGNORED_LAYER,
              "components": [{"type": "ExcavatorVehicleController",
                              "fields": {"targetTransform": ref(32), "rotationTransform": ref(31),
                                         "positionXZCurve": [[0, 0], [0.5, 0.85, 2, 2], [1, 1]],
                                         "positionYCurve": [[0, 0], [0.35, -0.6], [0.8, 1.05], [1, 1]],
                                         "excavatorBucketCollider": ref(33), "colliderActivationTime": 0.2,
                                         "hitGround": ref(34)}},
                             {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 4.5}}],
              "children": [arm, {"name": "HitGround", "id": 34,
                                 "components": [{"type": "ParticleSystem",
                                                 "fields": {"duration": 0.5, "loop": False, "startSize": 0.4,
                                                            "bursts": [{"time": 0, "count": 12}],
                                                            "playOnAwake": False}}]}]}
    return {"name": "Excavator", "id": 1,
            "components": [{"type": "VechicleGraphicsController",
                            "fields": {"animator": ref(1), "BaseMovementSpeed": 5, "MaxMovementSpeed": 7,
                                       "RotationSpeed": 4, "additionalFadeMove": 2, "Piles": [ref(20)],
                                       "speedUpgradeUsed": asset("data/Upgrade_Speed_Dozer")}},
                           {"type": "Animator", "fields": {"controller": asset("animators/Vehicle")}}],
            "children": [mesh("Body", "Cube", "VehicleYellow", [0, 0.9, -0.3], [2, 0.9, 2.4]),
                         mesh("Cab", "Cube", "VehicleDark", [0.4, 1.75, -0.6], [0.9, 0.8, 1.0]), digger,
                         {"name": "Pile0", "id": 20, "position": [0, 1.5, -1.0],
                          "components": [{"type": "RubblePile", "fields": {"overrideCapacity": [10]}}]}]
            + wheels("VehicleDark", 1.1, [-1.0, 0.4])}


def wrecking_ball_pad():
    return {"name": "WreckingBallPad", "id": 1,
            "components": [{"type": "WreckingBallPurchaseAreaController",
                            "fields": {"wreckingBallPowerup": asset("data/Powerup_WreckingBall"), "anim": ref(1),
                                       "adButton": ref(3), "rewardedParent": ref(2),
                                       "delayShowupRange": [15, 35]}},
                           {"type": "Animator", "fields": {"controller": asset("animators/WreckingBallPad")}},
                           {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0],
                                                               "size": [4, 2, 4]}}],
            "children": [mesh("Ring", "Cube", "WreckingBall", [0, 0.02, 0], [4, 0.04, 4]),
                         mesh("Ball", "Sphere", "WreckingBall", [0, 1.2, 0], [1.2, 1.2, 1.2]),
                         {"name": "Rewarded", "id": 2, "active": False,
                          "children": [mesh("Sign", "Quad", "VehicleYellow", [0, 2.6, 0], [1.6, 0.8, 1]),
                                       {"name": "AdButton", "id": 3,
                                        "components": [{"type": "RewardedADButton", "id": 4,
                                                        "fields": {"ADLocation": "WreckingBall",
                                                                   "OnADViewCompleted": [
                                                                       {"target": ref(1), "operation": "Activate"}]}}]}]}]}


def upgrade():
    return {"comment": "Paid in cash; each level adds 5 % to the dynamite's reach.", "type": "ScriptableUpgrade",
            "fields": {"AssociatedCurrency": asset("data/Currency_Cash"),
                       "UpgradeCost": [400, 600, 900, 1350, 2000, 3000, 4500, 6750],
                       "StarsOnValue": [0, 3, 6], "UpgradeString": "BombRadiusUpgrade", "MaxLevel": 8,
                       "UpgradeAnimationString": "Upgrade"}}


# Parts each of the two vehicles is unlocked by, collected on the levels after the crusher's.
VEHICLE_PARTS = 2


def part_paths(name):
    return ["data/VehiclePart_%s_%d" % (name, index) for index in range(VEHICLE_PARTS)]


def vehicle(name, model, comment):
    return {"comment": comment, "type": "ScriptableVehicle",
            "fields": {"VehicleString": name, "GameplayVehicle": asset("templates/vehicles/" + model),
                       "AllParts": [asset(path) for path in part_paths(name)],
                       "VehicleUpgrades": [asset("data/Upgrade_Speed_Dozer"), asset("data/Upgrade_Cargo_Dozer")],
                       "SpeedValue01": 0.5, "CarryValue01": 0.4, "PowerValue01": 0.5, "DisplayScaleValue": 1.0,
                       "SpawnRotationY": 150.0}}


DAY_SCENES = ["Harbour Day 1", "Harbour Day 2", "Quarry Day 1", "Quarry Day 2"]
SCENE_OBJECT = "Explosives"
# Ids clear of the hand-made objects (below 5000) and of the level tool's (from 5000).
FIRST_ID = 9000
# What the scene object holds: (templates side by side 1.5 apart, half extent x, half extent z). The two
# barrels stand close enough to set each other off.
PLACED = [(["templates/explosives/ExplodableBarrel", "templates/explosives/ExplodableBarrel"], 1.5, 0.75),
          (["templates/explosives/ExplodableCrate"], 1.0, 1.0),
          (["templates/explosives/DynamiteBox"], 2.0, 2.0),
          (["templates/WreckingBallPad"], 2.0, 2.0)]
# Where they may go, tried in order, clear of the level's structures, its start and its grinder corner.
SPOTS = [(x, z) for radius in (16, 22, 28, 34) for x, z in
         ((-radius, radius * 0.6), (radius, radius * 0.6), (radius * 0.6, -radius), (-radius * 0.6, -radius),
          (0, radius), (radius, 0), (-radius, 0), (0, -radius))]


def structure_boxes(scene):
    """The footprints of the level tool's structures in a scene, as (x, z, half x, half z)."""
    level = next((o for o in scene["objects"] if o.get("name") == "Level"), {"children": []})
    boxes = []
    for group in level["children"]:
        for item in group.get("children", []):
            kind = item.get("template", "").rpartition("Structure_")[2]
            if kind in make_levels.FOOTPRINTS:
                width, depth = make_levels.FOOTPRINTS[kind]
                turned = item.get("rotation", [0, 0, 0])[1] % 180 == 90
                x, _, z = item["position"]
                boxes.append((x, z, depth / 2, width / 2) if turned else (x, z, width / 2, depth / 2))
    return boxes


def scene_object(scene):
    taken = structure_boxes(scene)
    children = []
    for templates, hx, hz in PLACED:
        for x, z in SPOTS:
            box = (x, z, hx, hz)
            if (make_levels.clear_of(x, z, hx, hz, (0.0, 0.0), make_levels.START_CLEARANCE) and
                    make_levels.clear_of(x, z, hx, hz, make_levels.GRINDER_CORNER, make_levels.GRINDER_CLEARANCE) and
                    not any(make_levels.overlaps(box, other) for other in taken)):
                taken.append(box)
                break
        else:
            sys.exit("make_explosives: no room for " + templates[0])
        start = x - 0.75 * (len(templates) - 1)
        for index, template in enumerate(templates):
            children.append({"template": template, "id": FIRST_ID + 1 + len(children),
                             "position": [start + 1.5 * index, 0, z]})
    return {"name": SCENE_OBJECT, "id": FIRST_ID, "children": children}


def place_in_scenes():
    for name in DAY_SCENES:
        path = os.path.join(ASSETS, "scenes", name + ".json")
        with open(path) as source:
            scene = json.load(source)
        # The object keeps its place in the scene, so a run changes only what it wrote.
        content.replace_or_append(scene["objects"], scene_object(scene))
        with open(path, "w") as out:
            json.dump(scene, out, indent=2)
            out.write("\n")


def main():
    write("animators/ExplodableProp.json", PROP_ANIMATOR)
    write("animators/Bomber.json", BOMBER_ANIMATOR)
    write("animators/WreckingBallPad.json", PAD_ANIMATOR)
    write("templates/explosives/Explosion.json", explosion())
    write("templates/explosives/ExplodableBarrel.json", prop("ExplodableBarrel", "VehicleRed", (2, 3, 2), 0.5, 2.0))
    write("templates/explosives/ExplodableCrate.json", prop("ExplodableCrate", "BladeSteel", (3, 2, 3), 0.5, 2.5))
    write("templates/explosives/DynamiteStick.json", dynamite_stick())
    write("templates/explosives/DynamiteBox.json", dynamite_box())
    write("templates/vehicles/Bomber.json", bomber())
    write("templates/vehicles/Excavator.json", excavator())
    write("templates/WreckingBallPad.json", wrecking_ball_pad())
    write("data/Upgrade_BombRadius.json", upgrade())
    write("data/Vehicle_Bomber.json", vehicle("Bomber", "Bomber", "Throws dynamite from its own pile, refilled at the dynamite boxes."))
    write("data/Vehicle_Excavator.json",
          vehicle("Excavator", "Excavator", "Digs the cubes beside it that its power breaks outright."))
    for name in ("Bomber", "Excavator"):
        for path in part_paths(name):
            write(path + ".json", {"type": "ScriptableVehiclePart", "fields": {}})
    place_in_scenes()


if __name__ == "__main__":
    main()
