#!/usr/bin/env python3
"""Writes the grinder and the cash pile templates: the grinder's three piles (grinding, magnet, cash
notes), its trigger, magnet camera and animator, and the cash pile's grid of note slots with its pad.

Deterministic: the same constants give the same bytes. Run from anywhere; it writes under assets/.
"""
import json
import pathlib

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"

# The cash pile: a grid of slots, notes stacked two high, so a full pile reads as a bundle of cash.
SLOT_COLUMNS = 3
SLOT_ROWS = 2
SLOT_LAYERS = 2
SLOT_SPACING_X = 0.8
SLOT_SPACING_Z = 0.45
SLOT_HEIGHT = 0.12
# The pad the player stands on to take the notes straight away: a little wider than the grid.
PAD_SIZE = [3.5, 1.0, 2.5]
# The grinder's hopper and its trigger, which the vehicle drives into to dump its load.
HOPPER_SIZE = [4.0, 2.0, 4.0]
TRIGGER_SIZE = [5.0, 3.0, 5.0]
# Pieces sink this far from the base into the grinding line before they are ground.
GRIND_DEPTH = 1.5
# The magnet pile beside the hopper: big enough for a level's loose chunks, ground after the magnet.
MAGNET_CAPACITY = 300
MAGNET_OFFSET = [5.0, 0.0, 0.0]
CASH_PILE_OFFSET = [0.0, 0.0, -5.0]
CASH_SPAWN_HEIGHT = 3.0
# The magnet camera wins over the follow camera while it is on.
MAGNET_CAMERA_PRIORITY = 50


def cube(name, scale, material, position=(0.0, 0.0, 0.0)):
    return {
        "name": name,
        "position": list(position),
        "scale": list(scale),
        "components": [
            {"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "builtin/Cube"}}},
            {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": material}]}},
        ],
    }


def cash_pile():
    pile_id, pad_id = 1, 2
    slots = []
    next_id = 3
    for layer in range(SLOT_LAYERS):
        for row in range(SLOT_ROWS):
            for column in range(SLOT_COLUMNS):
                x = (column - (SLOT_COLUMNS - 1) / 2) * SLOT_SPACING_X
                z = (row - (SLOT_ROWS - 1) / 2) * SLOT_SPACING_Z
                slots.append({
                    "name": f"Slot{len(slots)}",
                    "id": next_id,
                    "position": [round(x, 4), round(SLOT_HEIGHT * (layer + 1), 4), round(z, 4)],
                })
                next_id += 1
    pile = {
        "name": "CashPile",
        "id": pile_id,
        "layer": 9,
        "components": [{
            "type": "CashPile",
            "fields": {
                "allCashPositions": [{"ref": slot["id"]} for slot in slots],
                "playerTrigger": {"ref": pad_id},
            },
        }],
        "children": [
            {
                "name": "Pad",
                "id": pad_id,
                "layer": 9,
                "components": [
                    {"type": "BoxCollider", "fields": {"isTrigger": True, "size": PAD_SIZE}},
                    {"type": "WorldGroundPlayerTrigger"},
                ],
            },
            cube("Tray", [PAD_SIZE[0] - 0.5, 0.1, PAD_SIZE[2] - 0.5], "materials/GrinderSteel"),
        ] + slots,
    }
    return pile


def grinder():
    root_id, spawn_id, magnet_id, magnet_base_id, camera_id, grinding_id, base_id = 1, 2, 3, 4, 5, 6, 7
    pile_id = 8
    return {
        "name": "Grinder",
        "id": root_id,
        "components": [
            {
                "type": "GrinderDropoff",
                "fields": {
                    "pile": {"ref": pile_id},
                    "cashSpawnTransform": {"ref": spawn_id},
                    "magnetPile": {"ref": magnet_id},
                    "magnetCamera": {"ref": camera_id},
                    "anim": {"ref": root_id},
                    "attachedPile": {"ref": grinding_id},
                    "valuePerStack": 10,
                },
            },
            {"type": "Animator", "fields": {"controller": {"asset": "animators/Grinder"}}},
            {"type": "BoxCollider",
             "fields": {"isTrigger": True, "center": [0, TRIGGER_SIZE[1] / 2, 0], "size": TRIGGER_SIZE}},
        ],
        "children": [
            cube("Hopper", HOPPER_SIZE, "materials/GrinderSteel", (0.0, HOPPER_SIZE[1] / 2 - 1.0, 0.0)),
            {
                "name": "GrindingPile",
                "id": grinding_id,
                "position": [0.0, HOPPER_SIZE[1] - 1.0, 0.0],
                "components": [{
                    "type": "RubblePile",
                    "fields": {
                        "collectionBaseTransform": {"ref": base_id},
                        "hasUnlimitedCapactiy": True,
                        "maxRadius": 1.5,
                        "radiusIncrement": 0.02,
                        "heightToRadiusMultiplier": 0.4,
                    },
                }],
                "children": [{"name": "Base", "id": base_id, "position": [0.0, GRIND_DEPTH, 0.0]}],
            },
            {
                "name": "MagnetPile",
                "id": magnet_id,
                "position": MAGNET_OFFSET,
                "components": [{
                    "type": "RubblePile",
                    "fields": {
                        "collectionBaseTransform": {"ref": magnet_base_id},
                        "overrideCapacity": [MAGNET_CAPACITY],
                        "maxRadius": 2.0,
                        "radiusIncrement": 0.02,
                        "heightToRadiusMultiplier": 0.4,
                    },
                }],
                "children": [{"name": "MagnetBase", "id": magnet_base_id}],
            },
            {"name": "CashSpawn", "id": spawn_id, "position": [0.0, CASH_SPAWN_HEIGHT, 0.0]},
            {
                "name": "MagnetCamera",
                "id": camera_id,
                "active": False,
                "position": [0.0, 14.0, -16.0],
                "components": [{
                    "type": "VirtualCamera",
                    "fields": {"priority": MAGNET_CAMERA_PRIORITY, "lookAt": {"ref": root_id}},
                }],
            },
            {"template": "templates/CashPile", "id": pile_id, "position": CASH_PILE_OFFSET},
        ],
    }


def write(name, template):
    path = ASSETS / "templates" / f"{name}.json"
    path.write_text(json.dumps(template, indent=1) + "\n")


def main():
    write("CashPile", cash_pile())
    write("Grinder", grinder())


if __name__ == "__main__":
    main()
