#!/usr/bin/env python3
"""Gives the driven vehicle models the looks of their upgrades' stars.

Each model gets a child "Upgrade Looks" of simple parts and one section per upgrade in its
VechicleGraphicsController's AllUpgrades. A section's part shows for the star level (star value + 1) it
names, or from a star level on. Re-running replaces the child and the sections this tool owns.
Usage: tools/vehicles/add_upgrade_looks.py [assets]
"""
import json
import pathlib
import sys

LOOKS = "Upgrade Looks"
# Local ids of the parts; the hand-made templates use ids below 100.
FIRST_ID = 100
CUBE = {"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "builtin/Cube"}}}
POWER = "data/Upgrade_Power"
# Power stars add armour plates that stay (star levels 2, 3 and 4 on); speed stars swap the exhausts
# (one pipe at star level 2, a pair at 3). Every look starts hidden, so a display copy shows the bare model.
MODELS = {
    "Bulldozer": {
        "plates": {"front": 1.5, "width": 2.5, "height": 0.3, "y": 1.15},
        "speed": {"upgrade": "data/Upgrade_Speed_Dozer", "x": 0.45, "y": 1.9, "z": -1.2},
    },
    "DumpTruck": {
        "plates": {"front": 1.8, "width": 2.1, "height": 0.3, "y": 0.8},
    },
}
PLATE_LEVELS = [2, 3, 4]
OPEN_END = 99
EXHAUST_SIZE = [0.2, 0.6, 0.2]


def part(ident, name, position, scale, material, active=True):
    return {"name": name, "id": ident, "active": active, "position": position, "scale": scale,
            "components": [CUBE, {"type": "MeshRenderer",
                                  "fields": {"sharedMaterials": [{"asset": material}]}}]}


def looks_of(spec):
    ident = FIRST_ID
    children, plates, exhausts = [], [], []
    p = spec["plates"]
    for step, level in enumerate(PLATE_LEVELS):
        ident += 1
        y = p["y"] + step * p["height"]
        children.append(part(ident, f"Power Plate {level}", [0, y, p["front"]], [p["width"], p["height"], 0.15],
                             "materials/BladeSteel", active=False))
        plates.append({"ActiveObject": {"ref": ident}, "useLevelRange": True, "activeRange": [level, OPEN_END]})
    sections = [{"ScriptableUpgrade": {"asset": POWER}, "PowerLevelUpgradeDetails": plates}]
    speed = spec.get("speed")
    if speed:
        ident += 1
        children.append(part(ident, "Exhaust 2", [speed["x"], speed["y"], speed["z"]], EXHAUST_SIZE,
                             "materials/VehicleDark", active=False))
        exhausts.append({"ActiveObject": {"ref": ident}, "activeLevel": 2})
        ident += 1
        pair = {"name": "Exhaust 3", "id": ident, "active": False, "children": [
            part(ident + 1, "Left", [-speed["x"], speed["y"], speed["z"]], EXHAUST_SIZE, "materials/VehicleRed"),
            part(ident + 2, "Right", [speed["x"], speed["y"], speed["z"]], EXHAUST_SIZE, "materials/VehicleRed")]}
        children.append(pair)
        exhausts.append({"ActiveObject": {"ref": ident}, "activeLevel": 3})
        sections.append({"ScriptableUpgrade": {"asset": speed["upgrade"]}, "PowerLevelUpgradeDetails": exhausts})
    return {"name": LOOKS, "id": FIRST_ID, "children": children}, sections


def main():
    assets = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "assets")
    for model, spec in MODELS.items():
        path = assets / "templates" / "vehicles" / f"{model}.json"
        data = json.loads(path.read_text())
        looks, sections = looks_of(spec)
        data["children"] = [c for c in data["children"] if c.get("name") != LOOKS] + [looks]
        controller = next(c for c in data["components"] if c["type"] == "VechicleGraphicsController")
        controller["fields"]["AllUpgrades"] = sections
        path.write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
