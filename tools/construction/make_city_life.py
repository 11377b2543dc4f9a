#!/usr/bin/env python3
"""Writes the city life of "Building Zone - Iteration 2": the citizen and dove templates with their
animators, the citizens' walking paths, the dove spots and the three city counters on their own screen,
and hands the paths to the tiles and the citizen to the world manager.

Deterministic: run it again and the same files come out. Its own scene objects ("City Paths", "Dove Spots",
"City Counters") are replaced; of the other objects only the world manager's "AllPeople" and the tiles'
"allPaths" are set, in place. Run it after tools/construction/make_building_zone.py.
Usage: tools/construction/make_city_life.py [assets folder]
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import content  # noqa: E402

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
SCENE = "Building Zone - Iteration 2"
OWN_OBJECTS = {"City Paths", "Dove Spots", "City Counters"}
FIRST_ID = 44000  # ids of this generator's scene objects, clear of the other content
# The zones' tiles stand in hexagons about these centres; a ring walk keeps this far out.
ZONE_CENTRES = [(0.0, 0.0), (38.5, 2.6), (78.5, 1.7)]
RING_RADIUS = 10.0
RING_POINTS = 12
# Doves sit a little above the ground around the first zone; each spot asks for a take-off once per clip.
DOVE_SPOTS = [(-12.0, 6.0), (12.0, 6.0), (0.0, -13.0), (24.0, 4.0), (38.5, 14.0), (78.5, 13.0)]
DOVE_ASK_SECONDS = 4.0
DOVE_FLIGHT_SECONDS = 5.0
DOVE_CLIMB = [0.0, 3.0, 5.0]  # units per second up and forward while flying off


def write(path, data):
    content.write_json(ASSETS, path, data)


def citizen_animator():
    def when(parameter, mode):
        return [{"parameter": parameter, "mode": mode}]
    return {
        "parameters": [{"name": "Walking", "type": "bool", "default": False},
                       {"name": "Dizzy", "type": "bool", "default": False}],
        "layers": [{
            "name": "Base", "defaultState": "Idle",
            "states": [{"name": "Idle", "length": 1.0, "loop": True},
                       {"name": "Walk", "length": 0.8, "loop": True},
                       {"name": "Dizzy", "length": 1.2, "loop": True}],
            "transitions": [
                {"from": "Idle", "to": "Walk", "conditions": when("Walking", "if")},
                {"from": "Dizzy", "to": "Walk", "conditions": when("Walking", "if")},
                {"from": "Idle", "to": "Dizzy", "conditions": when("Dizzy", "if")},
                {"from": "Walk", "to": "Dizzy", "conditions": when("Dizzy", "if")},
                {"from": "Walk", "to": "Idle", "conditions": when("Walking", "ifNot") + when("Dizzy", "ifNot")},
                {"from": "Dizzy", "to": "Idle", "conditions": when("Walking", "ifNot") + when("Dizzy", "ifNot")},
            ]}]}


def dove_animator():
    return {"parameters": [], "layers": [{
        "name": "Base", "defaultState": "Fly",
        "states": [{"name": "Fly", "length": DOVE_FLIGHT_SECONDS, "loop": False, "rootMotion": DOVE_CLIMB}]}]}


def dove_spot_animator():
    return {"parameters": [], "layers": [{
        "name": "Base", "defaultState": "Wait",
        "states": [{"name": "Wait", "length": DOVE_ASK_SECONDS, "loop": True,
                    "events": [{"time": DOVE_ASK_SECONDS / 2, "function": "TrySpawn"}]}]}]}


def material(name):
    return [{"asset": "materials/" + name}]


def citizen():
    return {
        "name": "Citizen", "id": 1,
        "components": [
            {"type": "RoamingCitizen", "fields": {"anim": {"ref": 2}, "trample": {"ref": 3}, "follower": {"ref": 4}}},
            {"type": "Animator", "id": 2, "fields": {"controller": {"asset": "animators/Citizen"}}},
            # The body lies over when the vehicle runs in, then springs up while the citizen is dizzy.
            {"type": "TrampleEnvironmentItem", "id": 3,
             "fields": {"trampleItemGFX": {"ref": 10}, "stiffness": 40, "damping": 4}},
            # Still until its tile starts it on a path.
            {"type": "SplineFollower", "id": 4, "fields": {"followSpeed": 0}},
            {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
            {"type": "CapsuleCollider", "fields": {"isTrigger": True, "center": [0, 0.9, 0], "radius": 0.4,
                                                   "height": 1.8}},
        ],
        "children": [{"name": "Body", "id": 10, "children": [
            {"name": "Figure", "position": [0, 0.9, 0], "scale": [0.5, 0.9, 0.5], "components": [
                {"type": "SkinnedMeshRenderer", "fields": {"sharedMesh": {"asset": "builtin/Capsule"},
                                                           "sharedMaterials": material("Citizen")}}]}]}],
    }


def dove():
    return {"name": "Dove", "components": [
        {"type": "Animator", "fields": {"controller": {"asset": "animators/Dove"}, "applyRootMotion": True}}],
        "children": [{"name": "Bird", "scale": [0.25, 0.2, 0.4], "components": [
            {"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "builtin/Sphere"}}},
            {"type": "MeshRenderer", "fields": {"sharedMaterials": material("Dove")}}]}]}


def ring(centre):
    cx, cz = centre
    points = []
    for i in range(RING_POINTS + 1):
        angle = 2 * math.pi * i / RING_POINTS
        points.append([round(cx + RING_RADIUS * math.cos(angle), 3), 0, round(cz + RING_RADIUS * math.sin(angle), 3)])
    return points


def link(a, b):
    (ax, az), (bx, bz) = ZONE_CENTRES[a], ZONE_CENTRES[b]
    return [[ax + RING_RADIUS, 0, az], [round((ax + bx) / 2, 3), 0, round((az + bz) / 2 - 4, 3)],
            [bx - RING_RADIUS, 0, bz]]


def walks():
    """Name, points, zones the walk crosses, and the zones whose tiles start citizens on it."""
    result = []
    for zone, centre in enumerate(ZONE_CENTRES):
        # The first zone is open from the start: its ring is never shut.
        result.append(("Ring " + str(zone), ring(centre), [zone] if zone else [], [zone]))
    for a in range(len(ZONE_CENTRES) - 1):
        result.append(("Road {} to {}".format(a, a + 1), link(a, a + 1), sorted({a, a + 1} - {0}), [a]))
        back = list(reversed(link(a, a + 1)))
        result.append(("Road {} to {}".format(a + 1, a), back, sorted({a, a + 1} - {0}), [a + 1]))
    return result


def zone_ids(world):
    return [ref["ref"] for ref in world["components"][0]["fields"]["AllTiles"]]


def main():
    write("animators/Citizen", citizen_animator())
    write("animators/Dove", dove_animator())
    write("animators/DoveSpot", dove_spot_animator())
    write("materials/Citizen", {"shader": "Standard", "colors": {"_Color": [0.85, 0.45, 0.35]},
                                "floats": {"_Glossiness": 0.1}})
    write("materials/Dove", {"shader": "Standard", "colors": {"_Color": [0.92, 0.92, 0.95]},
                             "floats": {"_Glossiness": 0.2}})
    write("templates/Citizen", citizen())
    write("templates/Dove", dove())

    path = os.path.join(ASSETS, "scenes", SCENE + ".json")
    with open(path) as source:
        scene = json.load(source)
    objects = [o for o in scene["objects"] if o.get("name") not in OWN_OBJECTS]
    world = next(o for o in objects if o.get("name") == "ConstructionWorld")
    zones = zone_ids(world)
    ids = iter(range(FIRST_ID, FIRST_ID + 1000))

    paths = []
    starts = {zone: [] for zone in range(len(zones))}
    for name, points, crossed, starting in walks():
        path_id = next(ids)
        paths.append({"name": name, "id": next(ids), "components": [
            {"type": "Spline", "id": path_id, "fields": {"points": points, "type": "Linear"}},
            {"type": "RoamingPath", "id": next(ids), "fields": {
                "spline": {"ref": path_id}, "restrictionTiles": [{"ref": zones[z]} for z in crossed]}}]})
        for zone in starting:
            starts[zone].append({"ref": paths[-1]["components"][1]["id"]})
    network = {"name": "City Paths", "id": next(ids), "components": [{"type": "PathNetwork"}], "children": paths}

    spots = []
    for x, z in DOVE_SPOTS:
        spots.append({"name": "Dove Spot", "id": next(ids), "position": [x, 0.5, z], "components": [
            {"type": "DoveSpawner", "fields": {"dovePrefab": {"asset": "templates/Dove"}}},
            {"type": "Animator", "fields": {"controller": {"asset": "animators/DoveSpot"}}}]})

    def counter(name, kind, row, extra=None):
        label_id = next(ids)
        fields = {"displayValue": {"ref": label_id}}
        fields.update(extra or {})
        return {"name": name, "id": next(ids), "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                 "anchoredPosition": [40, -260 - 90 * row], "sizeDelta": [420, 80]}},
            {"type": "Text", "id": label_id, "fields": {"text": "0", "fontSize": 56, "color": [1, 1, 1, 1],
                                                        "alignment": "MiddleLeft", "raycastTarget": False}},
            {"type": kind, "fields": fields}]}

    burst_id = next(ids)
    burst = {"name": "Population Burst", "id": next(ids), "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                             "anchoredPosition": [80, -300], "sizeDelta": [10, 10]}},
        {"type": "UIParticleSystem", "id": burst_id}]}
    counters = {"name": "City Counters", "id": next(ids), "components": [
        {"type": "Canvas", "fields": {"sortingOrder": 2}},
        {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "screenMatchMode": "Expand"}}],
        "children": [counter("Population", "PopulationCounter", 0, {"populationBurst": {"ref": burst_id}}),
                     counter("Houses", "HouseNumberCounter", 1),
                     counter("Income", "TotalIdleIncomeValueIndicator", 2), burst]}

    world["components"][0]["fields"]["AllPeople"] = [{"asset": "templates/Citizen"}]
    for zone_number, zone in enumerate(world["children"]):
        for tile in zone.get("children", []):
            for component in tile.get("components", []):
                if component["type"] == "ConstructionTileLocation":
                    component["fields"]["allPaths"] = starts.get(zone_number, [])

    scene["objects"] = objects + [network, {"name": "Dove Spots", "id": next(ids), "children": spots}, counters]
    with open(path, "w") as out:
        json.dump(scene, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
