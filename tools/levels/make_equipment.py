#!/usr/bin/env python3
"""Writes the vehicle equipment content: the drop-off truck, trailer pad and cart templates, the
equipment buy screens and the vehicle part announcement in the day scenes, and the truck with its road
to the grinder where a scene has one. Deterministic; replaces only the objects it wrote (by name)."""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import content  # noqa: E402

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
DAY_SCENES = ["Quarry Day 1", "Quarry Day 2", "Harbour Day 1", "Harbour Day 2"]
# Ids of the written scene objects, clear of the hand-made ids and of the level tool's.
FIRST_ID = 46000
# The truck's sign in the world, in metres: one line of its name.
SIGN_SIZE = (9, 1.2)
# The truck waits this far along the wall from the grinder's corner, facing it; its road ends here
# short of the grinder so the load is dumped into the hopper, not onto it.
TRUCK_OFFSET = (14.0, 0.0, 4.0)
ROAD_END_SHORT = 4.0
# The trailer pad and its cart, inside the structure-free ring round the start, away from the upgrade
# station and the garage.
TRAILER_PAD = (-6.0, 0.0, 6.0)
CART_OFFSET = (-3.0, 0.0, 0.0)
SCREEN_NAMES = ["BuyDropoffCanvas", "BuyTrailerCanvas", "BuyWreckingBallCanvas", "UnlockVehicleCanvas"]


def rect(position, size):
    return {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                "pivot": [0.5, 0.5], "anchoredPosition": position,
                                                "sizeDelta": size}}


def label(name, ident, text, position, size, font):
    return {"name": name, "id": ident, "components": [
        rect(position, size),
        {"type": "Text", "id": ident + 1, "fields": {"text": text, "fontSize": font, "color": [1, 1, 1, 1],
                                                   "alignment": "MiddleCenter", "raycastTarget": False}}]}


def button(name, ident, text, position, target, operation, color):
    return {"name": name, "id": ident, "components": [
        rect(position, [420, 130]),
        {"type": "Image", "fields": {"color": color, "raycastTarget": True}},
        {"type": "Button", "fields": {"onClick": [{"target": {"ref": target}, "operation": operation}]}}],
        "children": [label("Label", ident + 1, text, [0, 0], [420, 130], 56)]}


def buy_screen(kind, ident, title):
    """One buy screen: ids ident..ident+19."""
    screen = ident + 1
    return {"name": kind, "id": ident, "active": False, "components": [
        {"type": kind, "id": screen, "fields": {"anim": {"ref": ident + 2}, "exitObject": {"ref": ident + 10},
                                               "buyButtonFree": {"ref": ident + 13},
                                               "buyButtonRV": {"ref": ident + 16},
                                               "adButton": {"ref": ident + 16}}},
        {"type": "Animator", "id": ident + 2, "fields": {"controller": {"asset": "animators/ScreenPopup"}}},
        {"type": "Canvas", "fields": {"sortingOrder": 6}},
        {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "screenMatchMode": "Expand"}}],
        "children": [
            {"name": "Panel", "id": ident + 3, "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                     "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                                                     "sizeDelta": [0, 0]}},
                {"type": "Image", "fields": {"color": [0, 0, 0, 0.8], "raycastTarget": True}}]},
            label("Title", ident + 4, title, [0, 420], [1000, 120], 72),
            button("Exit", ident + 10, "X", [420, 780], screen, "OnExitButtonPressed", [0.6, 0.2, 0.2, 1]),
            button("BuyFree", ident + 13, "FREE", [0, -280], screen, "OnBuyButtonPressed", [0.2, 0.7, 0.3, 1]),
            # Shown in place of the free button once bought (the screen switches the two as it opens).
            {"template": "templates/RewardedADButton", "id": ident + 16, "name": "BuyVideo", "active": False,
             "position": [0, 0, 0], "overrides": [
                 {"type": "RectTransform", "fields": {"anchoredPosition": [0, -280]}},
                 {"type": "Button", "fields": {"onClick": [{"target": {"ref": screen},
                                                            "operation": "OnBuyButtonPressed"}]}},
                 {"type": "RewardedADButton", "fields": {"ADLocation": kind, "OnADViewCompleted": [
                     {"target": {"ref": screen}, "operation": "DoBuyThis"}]}},
                 {"path": "Label", "type": "Text", "fields": {"text": "GET"}}]}]}


def unlock_screen(ident):
    screen = ident + 1
    return {"name": "UnlockVehicleCanvas", "id": ident, "active": False, "components": [
        {"type": "UnlockVehicleCanvas", "id": screen, "fields": {
            "anim": {"ref": ident + 2}, "displayNameText": {"ref": ident + 5},
            "unlockNumberText": {"ref": ident + 7}, "displayTransform": {"ref": ident + 8}}},
        {"type": "Animator", "id": ident + 2, "fields": {"controller": {"asset": "animators/UnlockVehicleScreen"}}},
        {"type": "Canvas", "fields": {"sortingOrder": 7}},
        {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "screenMatchMode": "Expand"}}],
        "children": [
            label("Name", ident + 4, "", [0, 520], [1000, 120], 80),
            label("Parts", ident + 6, "0/0", [0, -420], [600, 100], 64),
            {"name": "Display", "id": ident + 8, "components": [rect([0, 60], [600, 600])]}]}


def box(name, position, size, material):
    return {"name": name, "position": position, "scale": size, "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "builtin/Cube"}}},
        {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": material}]}}]}


def pad_marking(ident):
    return {"name": "Marking", "id": ident, "position": [0, 0.02, 0], "scale": [0.4, 1, 0.4], "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "builtin/Plane"}}},
        {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "materials/UpgradePad"}]}}]}


def truck_template():
    return {"name": "DropoffTruck", "id": 1, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.5, 0], "size": [4, 1, 4]}},
        {"type": "WorldGroundPlayerTrigger"},
        {"type": "DropoffTruckController", "fields": {
            "followSpline": {"ref": 5}, "accelerationRate": 12.0, "anim": {"ref": 2},
            "movingTransform": {"ref": 3}, "pile": {"ref": 4}, "unlockThisCanvas": {"ref": 6},
            "YOffsetUsed": 3.0}},
        {"type": "Animator", "id": 2, "fields": {"controller": {"asset": "animators/DropoffTruck"}}}],
        "children": [
            pad_marking(7),
            {"name": "Body", "id": 3, "children": [
                box("Cab", [1.4, 0.9, 0], [1.2, 1.4, 1.8], "materials/Truck"),
                box("Bed", [-0.5, 0.6, 0], [2.6, 0.8, 1.9], "materials/VehicleDark"),
                {"name": "Load", "position": [-0.5, 1.0, 0], "components": [
                    {"type": "RubblePile", "id": 4, "fields": {"maxRadius": 0.8, "radiusIncrement": 0.01,
                                                              "heightToRadiusMultiplier": 0.5,
                                                              "hasUnlimitedCapactiy": True}}]}]},
            {"name": "Road", "components": [{"type": "Spline", "id": 5, "fields": {"points": [[0, 0, 0]]}}]},
            {"name": "Sign", "id": 6, "position": [0, 2.5, 0], "components": content.world_label(
                {"text": "DROP-OFF TRUCK", "fontSize": 0.8, "color": [1, 1, 1, 1], "alignment": "MiddleCenter",
                 "raycastTarget": False}, SIGN_SIZE)}]}


def trailer_pad_template():
    return {"name": "TrailerPad", "id": 1, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.5, 0], "size": [4, 1, 4]}},
        {"type": "WorldFollowTrailerTrigger", "fields": {"groundDisplayObject": {"ref": 2}}}],
        "children": [pad_marking(2)]}


def cart_template():
    return {"name": "FollowingCart", "id": 1, "components": [
        {"type": "FollowingCartController", "fields": {
            "followRadius": 3.0, "followRadiusSafeZone": 5.0, "anim": {"ref": 2}, "parentAnim": {"ref": 3},
            "pile": {"ref": 4}}},
        {"type": "Animator", "id": 2, "fields": {"controller": {"asset": "animators/FollowingCart"}}}],
        "children": [
            {"name": "Display", "components": [
                {"type": "Animator", "id": 3, "fields": {"controller": {"asset": "animators/FollowingCartDisplay"}}}],
             "children": [
                 box("Tub", [0, 0.6, 0], [1.6, 0.8, 2.0], "materials/VehicleYellow"),
                 box("Axle", [0, 0.25, 0], [1.8, 0.3, 0.3], "materials/VehicleDark"),
                 {"name": "Load", "position": [0, 1.0, 0], "components": [
                     {"type": "RubblePile", "id": 4, "fields": {
                         "maxRadius": 0.7, "radiusIncrement": 0.01, "heightToRadiusMultiplier": 0.5,
                         "overrideCapacity": [20], "capacityUpgrade": {"asset": "data/Upgrade_Cargo_Loader"}}}]}]}]}


def write(path, data):
    with open(os.path.join(ASSETS, path), "w") as out:
        json.dump(data, out, indent=2)
        out.write("\n")


def sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def find_grinder(objects, offset):
    """The grinder instance anywhere in the tree and its world position (the parents are not rotated)."""
    for o in objects:
        at = add(offset, o.get("position", [0.0, 0.0, 0.0]))
        if o.get("template") == "templates/Grinder":
            return o, at
        found = find_grinder(o.get("children", []), at)
        if found is not None:
            return found
    return None


def scene_objects(objects):
    canvases = next(o for o in objects if o.get("name") == "Canvases")
    screens = [buy_screen("BuyDropoffCanvas", FIRST_ID, "DROP-OFF TRUCK"),
               buy_screen("BuyTrailerCanvas", FIRST_ID + 20, "TRAILER"),
               buy_screen("BuyWreckingBallCanvas", FIRST_ID + 40, "WRECKING BALL"),
               unlock_screen(FIRST_ID + 60)]
    content.add_screens(canvases, screens)
    pad = {"template": "templates/TrailerPad", "id": FIRST_ID + 80, "name": "TrailerPad",
           "position": list(TRAILER_PAD), "overrides": [
               {"type": "WorldFollowTrailerTrigger", "fields": {"followingCart": {"ref": FIRST_ID + 81}}}]}
    cart = {"template": "templates/FollowingCart", "id": FIRST_ID + 81, "name": "TrailerCart",
            "position": add(list(TRAILER_PAD), list(CART_OFFSET))}
    content.replace_or_append(objects, pad)
    content.replace_or_append(objects, cart)
    found = find_grinder(objects, [0.0, 0.0, 0.0])
    if found is None:
        return
    grinder, at = found
    truck_at = add(at, list(TRUCK_OFFSET))
    end = sub(at, truck_at)
    length = (end[0] ** 2 + end[2] ** 2) ** 0.5
    end = [end[0] * (1 - ROAD_END_SHORT / length), 0.0, end[2] * (1 - ROAD_END_SHORT / length)]
    middle = [end[0] * 0.5, 0.0, end[2] * 0.5 + 2.0]
    truck = {"template": "templates/DropoffTruck", "id": FIRST_ID + 82, "name": "DropoffTruck",
             "position": truck_at, "overrides": [
                 {"type": "DropoffTruckController", "fields": {"grinder": {"ref": grinder["id"]}}},
                 {"path": "Road", "type": "Spline", "fields": {"points": [[0, 0, 0], middle, end]}}]}
    content.replace_or_append(objects, truck)


def main():
    write("templates/DropoffTruck.json", truck_template())
    write("templates/TrailerPad.json", trailer_pad_template())
    write("templates/FollowingCart.json", cart_template())
    for scene in DAY_SCENES:
        path = os.path.join(ASSETS, "scenes", scene + ".json")
        with open(path) as f:
            data = json.load(f)
        scene_objects(data["objects"])
        with open(path, "w") as out:
            json.dump(data, out, indent=2)
            out.write("\n")


if __name__ == "__main__":
    main()
