#!/usr/bin/env python3
"""Adds the construction tutorial to the scene "Building Zone - Iteration 2": the tutorial controller with its
one-time map camera, the hand that points at the map button, and the map's guidance arrow, and points the
map view at that arrow.

The tutorial's zones and tiles are found by their names, the map button and the map view by their types; a
missing one is reported and its reference left empty. Deterministic: objects it made before are replaced in
place, everything else in the scene is kept. Run it after make_building_zone.py.
Usage: tools/construction/make_construction_tutorial.py [assets folder]
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import content  # noqa: E402

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
SCENE = os.path.join(ASSETS, "scenes", "Building Zone - Iteration 2.json")
GENERATED = {"Construction Tutorial", "Construction Tutorial Hand", "Map Tutorial Arrow"}
# The tutorial's places: the first and the second zone, and the first zone's bank, house and other tile.
ZONES = {"firstTileGroup": "Zone 0", "secondTileGroup": "Zone 1"}
TILES = {"bankTileLocation": "Tile 5", "firstBuildTileLocation": "Tile 1", "otherTileOnFirstZone": "Tile 2"}
FIRST_BLUEPRINT = "data/Blueprint_House"
# The one-time map camera looks down on the second zone from this offset.
LOOK_OFFSET = [0, 30, -30]
IDS = 46400  # this tool's local ids start here


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def find_component(objects, kind, name=None):
    """The id of the first component of the kind (on the named object when a name is given); None when absent."""
    for o in walk(objects):
        if name is not None and o.get("name") != name:
            continue
        for c in o.get("components", []):
            if c.get("type") == kind:
                return c, o
    return None, None


def reference(objects, kind, name=None):
    found, owner = find_component(objects, kind, name)
    if found is None or "id" not in found:
        print("construction tutorial: no %s%s in the scene; its reference stays empty"
              % (kind, " '%s'" % name if name else ""), file=sys.stderr)
        return None
    return {"ref": found["id"]}


def position_of(objects, name):
    for o in walk(objects):
        if o.get("name") == name:
            return o.get("position", [0, 0, 0])
    return [0, 0, 0]


def tutorial(objects):
    fields = {"firstBuildingBlueprint": {"asset": FIRST_BLUEPRINT},
              "uiHandObjectZoomOut": {"ref": IDS + 20}, "cameraLookat": {"ref": IDS + 3}}
    for field, name in ZONES.items():
        fields[field] = reference(objects, "ConstructionTileGroupManager", name)
    for field, name in TILES.items():
        fields[field] = reference(objects, "ConstructionTileLocation", name)
    fields["magnifyingButton"] = reference(objects, "MapFlyButtonController")
    fields = {k: v for k, v in fields.items() if v is not None}
    return {"name": "Construction Tutorial", "id": IDS, "components": [
        content.component("ConstructionWorldTutorialController", fields, IDS + 1)], "children": [
        {"name": "Tutorial Look Target", "id": IDS + 2, "position": position_of(objects, ZONES["secondTileGroup"])},
        {"name": "CM Tutorial Look", "components": [content.component("VirtualCamera", {
            "follow": {"ref": IDS + 2}, "lookAt": {"ref": IDS + 2}, "followOffset": LOOK_OFFSET, "fieldOfView": 60},
            IDS + 3) | {"enabled": False}]}]}


def hand():
    """A hand over the map button's corner, shown while the building screen is closed in the sixth step."""
    where = {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [0.5, 0.5],
                                                 "anchoredPosition": [-140, 260], "sizeDelta": [120, 120]}}
    return {"name": "Construction Tutorial Hand", "components": [
        content.component("Canvas", {"sortingOrder": 20}),
        content.component("CanvasScaler", {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "screenMatchMode": "Expand"})],
        "children": [{"name": "Hand", "id": IDS + 20, "active": False, "components": [
            where, content.component("Image", {"color": [1, 1, 1], "raycastTarget": False,
                                               "sprite": {"asset": "sprites/Icon_Hand"}})]}]}


def arrow(objects):
    fields = {"pointTransform": {"ref": IDS + 31}}
    view, _ = find_component(objects, "FlyingNavigationController")
    vehicle = view.get("fields", {}).get("playerVehicleObject") if view else None
    if vehicle is not None:
        fields["playerVehicleTransform"] = vehicle
    return {"name": "Map Tutorial Arrow", "id": IDS + 30, "active": False,
            "components": [content.component("ConstructionModeTutorialArrowController", fields, IDS + 32)],
            "children": [{"name": "Pointer", "id": IDS + 31}]}


def wire_map_view(objects):
    view, _ = find_component(objects, "FlyingNavigationController")
    if view is None:
        print("construction tutorial: no map view in the scene; the map's arrow is not wired", file=sys.stderr)
        return
    view.setdefault("fields", {})["tutorialArrow"] = {"ref": IDS + 32}


def main():
    with open(SCENE) as f:
        data = json.load(f)
    kept = [o for o in data["objects"] if o["name"] not in GENERATED]
    for made in (tutorial(kept), hand(), arrow(kept)):
        content.replace_or_append(data["objects"], made)
    wire_map_view(data["objects"])
    with open(SCENE, "w") as out:
        json.dump(data, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
