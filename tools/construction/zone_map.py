"""The zones' part of the construction content, written by make_building_zone.py: the hexagonal tile mesh
and the tiles' ground, the ruins on empty tiles, the zone pins, the zone screens, the map view with its
button, and the shared trash templates the zones scatter. Placed objects take ids from 43000 up, so that
the rest keeps its ids.
"""
import math

import content

HEX_MESH = "meshes/HexTile"
# The tiles' ground: a hexagonal slab whose flat sides face the neighbouring tiles, its top just over the
# scene's floor so that the floor never covers it.
HEX_TOP = 0.05
HEX_DEPTH = 1.0
GROUND_LAYER = 3
# Ruins stand where trash may not lie; the vehicle drives through them (the layers ignore each other).
NO_TRASH_LAYER = 18
RUIN_SIZE = [3, 2.5, 3]
PIVOT_LAYER = 25
# Pins stand this high over their zone's centre, and a tap may land anywhere in their box.
PIN_HEIGHT = 8
# ... and this far in front of it: the vehicle lands there, off the zone's pads.
PIN_FRONT = 12
PIN_BOX = 6
# A pin's requirement line in the world: wide enough for "Unlock Zones 2/3" and its mark, in metres.
WORLD_LABEL = (9, 1.2)
# Trash templates' own height: a 1-unit cube resting on the ground's top.
TRASH_HEIGHT = 0.55
TRASH_TEMPLATES = [(0, 1.0), (35, 0.8), (70, 0.6)]  # (turn in degrees, size)
# The map roams over every zone and the truck's yard in front of them.
FLYING_BOUNDS = {"center": [40, 0, -10], "size": [130, 20, 90]}

IDS = {"pins": 43000, "hex": 43100, "references": 43200, "button": 43300, "map": 43400, "player": 43500,
       "ruins": 43700}
NAMES = ["Zone Pins", "ConstructionReferences", "Map Controls", "FlyingNavigation"]
SCREEN_IDS = {"ZoneLockedCanvas": 43600, "SimpleZoneEntranceCanvas": 43601}


def pin_name(zone):
    return "ZonePin %d" % zone


def hex_mesh():
    """Top face and sides; no bottom (never seen)."""
    radius = 6.0 / math.sqrt(3.0)
    ring = [(round(radius * math.cos(math.radians(30 + 60 * k)), 4),
             round(radius * math.sin(math.radians(30 + 60 * k)), 4)) for k in range(6)]
    vertices, normals, triangles = [[0, HEX_TOP, 0]], [[0, 1, 0]], []
    for x, z in ring:
        vertices.append([x, HEX_TOP, z])
        normals.append([0, 1, 0])
    for k in range(6):
        triangles += [0, 1 + (k + 1) % 6, 1 + k]
    for k in range(6):
        (x0, z0), (x1, z1) = ring[k], ring[(k + 1) % 6]
        angle = math.radians(60 * k + 60)
        normal = [round(math.cos(angle), 4), 0, round(math.sin(angle), 4)]
        first = len(vertices)
        vertices += [[x0, HEX_TOP - HEX_DEPTH, z0], [x0, HEX_TOP, z0], [x1, HEX_TOP - HEX_DEPTH, z1], [x1, HEX_TOP, z1]]
        normals += [normal] * 4
        triangles += [first, first + 1, first + 2, first + 2, first + 1, first + 3]
    return {"vertices": vertices, "normals": normals, "triangles": triangles}


def hex_tile(index, position):
    """A tile's ground: what the zone raises, lowers, lights and scatters its trash over."""
    return {"name": "Hex %d" % index, "id": IDS["hex"] + index, "tag": "HexTile", "layer": GROUND_LAYER,
            "position": position, "components": [
                content.component("MeshFilter", {"sharedMesh": {"asset": HEX_MESH}}),
                content.component("MeshRenderer", {"sharedMaterials": [{"asset": "materials/Concrete"}]}),
                content.component("MeshCollider", {"sharedMesh": {"asset": HEX_MESH}}),
                content.component("ObjectColorOnOff")]}


def ruin(index):
    """The ruin on an empty tile, see-through while it hides the vehicle from the camera."""
    base = IDS["ruins"] + 4 * index
    return {"name": "Ruin", "id": base, "layer": NO_TRASH_LAYER, "position": [0, RUIN_SIZE[1] / 2, 0],
            "scale": RUIN_SIZE, "components": [
                content.component("MeshFilter", {"sharedMesh": {"asset": "builtin/Cube"}}),
                content.component("MeshRenderer", {"sharedMaterials": [{"asset": "materials/Brick"}]}, base + 1),
                content.component("BoxCollider", {"size": [1, 1, 1]}, base + 2),
                content.component("BuildingFader", {
                    "fadeDetails": [{"Renderer": {"ref": base + 1}, "OffMaterials": [{"asset": "materials/Faded"}]}],
                    "collider": {"ref": base + 2}})]}


def pin_id(zone):
    """The pin's component id."""
    return IDS["pins"] + 20 * zone + 11


def pin(zone, position, residential):
    base = IDS["pins"] + 20 * zone + 10
    part = {key: base + n for n, key in enumerate(
        ["object", "component", "anim", "residential", "commercial", "residentialMarker", "commercialMarker",
         "ui", "unlockText", "levelText"])}

    def body(name, oid, material, mesh, active=False, scale=(2, 2, 2)):
        return {"name": name, "id": oid, "active": active, "scale": list(scale), "components": [
            content.component("MeshFilter", {"sharedMesh": {"asset": mesh}}),
            content.component("MeshRenderer", {"sharedMaterials": [{"asset": material}]})]}

    def text(name, oid, y):
        return {"name": name, "id": oid, "position": [0, y, 0], "components": content.world_label(
            {"text": "", "fontSize": 0.8, "alignment": "MiddleCenter", "raycastTarget": False}, WORLD_LABEL)}

    fields = {"anim": {"ref": part["anim"]}, "unlockZoneText": {"ref": part["unlockText"]},
              "reachLevelText": {"ref": part["levelText"]}, "uiParent": {"ref": part["ui"]},
              "commercialParentUnlockType": {"ref": part["commercialMarker"]},
              "residentialParentUnlockType": {"ref": part["residentialMarker"]},
              "commercialParent": {"ref": part["commercial"]}, "residentialParent": {"ref": part["residential"]}}
    return {"name": pin_name(zone), "id": part["object"], "position": [position[0], PIN_HEIGHT, position[2] - PIN_FRONT],
            "components": [
                content.component("TileSectionActivationIndicator", fields, part["component"]),
                content.component("Animator", {"controller": {"asset": "animators/ZonePin"}}, part["anim"]),
                content.component("BoxCollider", {"size": [PIN_BOX] * 3})],
            "children": [
                body("Residential", part["residential"], "materials/MapMarker", "builtin/Sphere"),
                body("Commercial", part["commercial"], "materials/MapMarker", "builtin/Cube"),
                body("Residential Marker", part["residentialMarker"], "materials/ArrowBlue", "builtin/Sphere",
                     scale=(1, 1, 1)),
                body("Commercial Marker", part["commercialMarker"], "materials/ArrowYellow", "builtin/Cube",
                     scale=(1, 1, 1)),
                {"name": "Requirements", "id": part["ui"], "active": False, "position": [0, 3, 0], "children": [
                    text("Unlock Zones", part["unlockText"], 1), text("Reach Day", part["levelText"], 0)]}]}


def pins(zones):
    """zones: (centre, residential) per zone."""
    return {"name": "Zone Pins", "id": IDS["pins"], "children": [
        pin(z, centre, residential) for z, (centre, residential) in enumerate(zones)]}


def references():
    """The scene's shared references: the locked look and the templates a littered zone scatters."""
    holder = IDS["references"] + 2
    templates = [{"template": "templates/TrashPiece", "id": holder + 1 + n, "name": "Trash Template %d" % n,
                  "active": False, "position": [0, TRASH_HEIGHT * size, 0], "rotation": [0, turn, 0],
                  "scale": [size] * 3} for n, (turn, size) in enumerate(TRASH_TEMPLATES)]
    return {"name": "ConstructionReferences", "id": IDS["references"], "components": [
        content.component("GameObjectReferenceManager", {
            "OffMaterial": {"asset": "materials/Locked"}, "MiscTrashParent": {"ref": holder}},
            IDS["references"] + 1)],
        "children": [{"name": "Trash Templates", "id": holder, "position": [0, -50, 0], "children": templates}]}


def map_view(player_id):
    base = IDS["map"]
    return {"name": "FlyingNavigation", "id": base, "components": [
        content.component("FlyingNavigationController", {
            "playerVehicleObject": {"ref": player_id}, "flyingBounds": FLYING_BOUNDS}, base + 1)],
        "children": [
            {"name": "Camera Pivot", "id": base + 2, "components": [content.component("CameraPivotController")]},
            {"name": "Pivot Ground", "id": base + 3, "layer": PIVOT_LAYER, "position": [40, -10, -10],
             "components": [content.component("BoxCollider", {"size": [400, 1, 400]})]}]}


def map_button(rect, image, label):
    base = IDS["button"]
    badge = image("Badge", base + 3, rect((1, 1), position=(-20, -20), size=(60, 60)), [0.9, 0.2, 0.2],
                  active=False)
    button = image("MapFlyButton", base + 1, rect((1, 0), position=(-140, 260), size=(200, 200)),
                   [0.3, 0.4, 0.6], [label("Label", base + 4, rect((0, 0), (1, 1)), "MAP", 48), badge], extra=[
                       content.component("Button", {"onClick": [{"target": {"ref": base + 2},
                                                                 "operation": "OnButtonPressed"}]}),
                       content.component("MapFlyButtonController", {
                           "navigationController": {"ref": IDS["map"] + 1}, "indicatorButton": {"ref": base + 3}},
                           base + 2)])
    return {"name": "Map Controls", "id": base, "components": [
        content.component("Canvas", {"sortingOrder": 4}),
        content.component("CanvasScaler", {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "screenMatchMode": "Expand"})],
        "children": [button]}


def zone_locked_screen(screen, rect, image, label, button, exit_button, panel, green):
    children = [
        image("Panel", 5, rect((0.1, 0.3), (0.9, 0.7)), panel, [
            label("Title", 6, rect((0.5, 1), position=(0, -70), size=(800, 90)), "Locked Zone", 60),
            image("Requirements", 7, rect((0, 0.3), (1, 0.85)), [0, 0, 0, 0], [
                label("Unlock Zones", 8, rect((0.5, 1), position=(0, -60), size=(800, 70)), "", 44),
                label("Reach Day", 9, rect((0.5, 1), position=(0, -140), size=(800, 70)), "", 44),
                label("Can Afford", 10, rect((0.5, 0), position=(0, 60), size=(800, 60)), "Unlock it for free!", 38),
                label("Cant Afford", 11, rect((0.5, 0), position=(0, 60), size=(800, 60)),
                      "Meet the requirements to unlock it", 38)]),
            image("Clean Up", 12, rect((0, 0.3), (1, 0.85)), [0, 0, 0, 0], [
                label("Label", 13, rect((0, 0), (1, 1)), "Clean the open zone first!", 44)], active=False),
            button("Unlock", 14, rect((0.5, 0), position=(0, 110), size=(420, 120)), green, 2, "OnBuyButtonPressed",
                   [label("Label", 15, rect((0, 0), (1, 1)), "UNLOCK", 44)])]),
        exit_button(20)]
    made = screen("ZoneLockedCanvas", {
        "unlockZoneText": {"ref": 8}, "reachLevelText": {"ref": 9}, "cleanUpParentObject": {"ref": 12},
        "regularParent": {"ref": 7}, "canAffordDescriptionParent": {"ref": 10},
        "cantAffordDescriptionParent": {"ref": 11}}, children)
    return zone_screen_animator(made)


def zone_entrance_screen(screen, rect, image, label, button, panel, green):
    children = [
        image("Panel", 5, rect((0.1, 0.05), (0.9, 0.2)), panel, [
            button("Go", 6, rect((0.5, 0.5), size=(420, 120)), green, 2, "OnButtonPressed",
                   [label("Label", 7, rect((0, 0), (1, 1)), "GO THERE", 44)])])]
    return zone_screen_animator(screen("SimpleZoneEntranceCanvas", {}, children))


def zone_screen_animator(made):
    for part in made["components"]:
        if part["type"] == "Animator":
            part["fields"]["controller"] = {"asset": "animators/ZoneScreen"}
    return made


def write_assets(assets):
    content.write_json(assets, HEX_MESH, hex_mesh())
    content.write_json(assets, "animators/ZonePin", {
        "parameters": [{"name": "Active", "type": "bool", "default": False},
                       {"name": "State", "type": "int", "default": 0},
                       {"name": "ForceOff", "type": "bool", "default": False}],
        "layers": [{"name": "Base", "defaultState": "Hidden", "states": [
            {"name": "Hidden", "length": 1.0, "loop": True},
            {"name": "Shown", "length": 1.0, "loop": True}], "transitions": [
            {"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "Active", "mode": "if"}]},
            {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "Active", "mode": "ifNot"}]}]}]})
    content.write_json(assets, "animators/ZoneScreen", {
        "parameters": [{"name": "Active", "type": "bool", "default": False},
                       {"name": "Purchaseable", "type": "bool", "default": False},
                       {"name": "Click", "type": "trigger"}],
        "layers": [
            {"name": "Base", "defaultState": "Enter", "states": [
                {"name": "Enter", "length": 0.25},
                {"name": "Shown", "length": 1.0, "loop": True},
                {"name": "Exit", "length": 0.25, "events": [{"time": 1.0, "function": "OnExitAnimationCompleted"}]}],
             "transitions": [
                {"from": "Enter", "to": "Exit", "conditions": [{"parameter": "Active", "mode": "ifNot"}]},
                {"from": "Enter", "to": "Shown", "exitTime": 1.0},
                {"from": "Shown", "to": "Exit", "conditions": [{"parameter": "Active", "mode": "ifNot"}]},
                {"from": "Exit", "to": "Enter", "conditions": [{"parameter": "Active", "mode": "if"}]}]},
            {"name": "Click", "defaultState": "Idle", "states": [
                {"name": "Idle", "length": 1.0, "loop": True},
                {"name": "Press", "length": 0.2, "events": [{"time": 1.0, "function": "OnButtonPressCompleted"}]}],
             "transitions": [
                {"from": "Idle", "to": "Press", "conditions": [{"parameter": "Click", "mode": "if"}]},
                {"from": "Press", "to": "Idle", "exitTime": 1.0}]}]})
