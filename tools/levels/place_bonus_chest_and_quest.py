#!/usr/bin/env python3
"""Places the bonus chest and the quest giver in a day scene of level 2, with the screens they talk
through: the powerup choice and the prompt box, listed with the screen registry. Writes the chest's
template and the animator controllers of the chest and the prompt box.

The quest giver sends the player for the quest item tools/levels/place_level_pickups.py placed; run this
after it. Deterministic; re-running replaces only the objects this tool wrote (by name) and leaves every
other object where it stands.
Usage: tools/levels/place_bonus_chest_and_quest.py [assets folder]
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import content  # noqa: E402

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
# "Quarry Day 1" is level 2 in the default layout: the first level with a chest.
SCENE = "Quarry Day 1"
# Ids of the written scene objects, this tool's own range (up to FIRST_ID + 199).
FIRST_ID = 38800
# The quest giver's thank-you sign in the world, in metres.
SIGN_SIZE = (7, 1.2)
QUEST_ITEM = "Quest Item 0"
# In the open, clear of the structures, the pickups, the pads and the cash drone's spots.
CHEST_AT = [4.0, 0.0, 14.0]
GIVER_AT = [-28.0, 0.0, -24.0]
# The pad lies this far in front of the quest giver; the reward beside it.
PAD_OFFSET = [0.0, 0.0, 4.0]
REWARD_OFFSET = [4.0, 0.0, 0.0]
PAD_SIZE = [4.0, 1.0, 4.0]
CHEST_TRIGGER = [2.5, 2.0, 2.5]
REWARD_GEMS = 3
GEM_LAYER = 19  # ChunkNoCollide: the vehicle drives over gems
DAY_POWERUPS = ["DaySpeed", "DayCapacity", "DayMagnet"]
TEXT_START = "My lucky <color=#FFD700>golden gear</color> is lost somewhere in the quarry. Bring it back?"
TEXT_REMINDER = "Still looking? It shines like gold, it can't be far."
TEXT_COMPLETED = "My golden gear! Here, take these gems for your trouble."
ROOT_NAME = "Bonus Items"
WHITE = [1, 1, 1, 1]


def write(path, data):
    content.write_json(ASSETS, path, data)


def bool_param(name):
    return {"name": name, "type": "bool", "default": False}


def when(parameter, on=True):
    return [{"parameter": parameter, "mode": "if" if on else "ifNot"}]


def part_layer(parameter, part):
    """Shows a part while the bool is set (through the owner's ScreenParts)."""
    def state(name, function):
        return {"name": name, "length": 1.0, "loop": True,
                "events": [{"time": 0.0, "function": function, "string": part}]}
    return {"name": part, "defaultState": "Hidden",
            "states": [state("Hidden", "HidePart"), state("Shown", "ShowPart")],
            "transitions": [{"from": "Hidden", "to": "Shown", "conditions": when(parameter)},
                            {"from": "Shown", "to": "Hidden", "conditions": when(parameter, False)}]}


def prompt_animator():
    return {"parameters": [bool_param("TopActive"), bool_param("BottomActive")],
            "layers": [part_layer("TopActive", "Top"), part_layer("BottomActive", "Bottom")]}


def chest_animator():
    """Closed until "Open"; the states swap the lid parts through the chest's ScreenParts."""
    def state(name, shown, hidden):
        return {"name": name, "length": 1.0, "loop": True, "events": [
            {"time": 0.0, "function": "ShowPart", "string": shown},
            {"time": 0.0, "function": "HidePart", "string": hidden}]}
    return {"parameters": [bool_param("Open")], "layers": [{
        "name": "Lid", "defaultState": "Closed",
        "states": [state("Closed", "LidClosed", "LidOpen"), state("Open", "LidOpen", "LidClosed")],
        "transitions": [{"from": "Closed", "to": "Open", "conditions": when("Open")},
                        {"from": "Open", "to": "Closed", "conditions": when("Open", False)}]}]}


def box(name, position, size, material, active=True):
    made = {"name": name, "position": position, "scale": size, "components": [
        content.component("MeshFilter", {"sharedMesh": {"asset": "builtin/Cube"}}),
        content.component("MeshRenderer", {"sharedMaterials": [{"asset": material}]})]}
    if not active:
        made["active"] = False
    return made


def chest_template():
    return {"name": "BonusChest", "id": 1, "components": [
        content.component("BoxCollider", {"isTrigger": True, "center": [0, 1, 0], "size": CHEST_TRIGGER}),
        content.component("BonusChestController", {"anim": {"ref": 2}}),
        content.component("Animator", {"controller": {"asset": "animators/BonusChest"}}, 2),
        content.component("ScreenParts")],
        "children": [
            box("Base", [0, 0.4, 0], [1.4, 0.8, 1.0], "materials/VehicleYellow"),
            box("LidClosed", [0, 0.9, 0], [1.5, 0.2, 1.1], "materials/VehicleDark"),
            box("LidOpen", [0, 1.3, -0.5], [1.5, 1.0, 0.2], "materials/VehicleDark", active=False)]}


def rect(anchor, position, size):
    return content.component("RectTransform", {"anchorMin": anchor, "anchorMax": anchor, "pivot": [0.5, 0.5],
                                               "anchoredPosition": position, "sizeDelta": size})


def label(name, ident, text, position, size, font, anchor=(0.5, 0.5)):
    return {"name": name, "id": ident, "components": [
        rect(list(anchor), position, size),
        content.component("Text", {"text": text, "fontSize": font, "color": WHITE, "alignment": "MiddleCenter",
                                   "raycastTarget": False}, ident + 1)]}


def powerup_choice(ident, powerup, x):
    """One day powerup of the choice: ids ident..ident+9."""
    button = ident + 1
    return {"name": powerup, "id": ident, "components": [
        rect([0.5, 0.5], [x, 0], [300, 420]),
        content.component("Image", {"color": [0.15, 0.2, 0.3, 1], "raycastTarget": True}),
        content.component("DayPowerupButton", {
            "attachedPowerup": {"asset": "data/Powerup_" + powerup}, "adButton": {"ref": ident + 6},
            "freeParent": {"ref": ident + 2}, "rvParent": {"ref": ident + 5}}, button)],
        "children": [
            label("Name", ident + 3, powerup.replace("Day", "DAY "), [0, 140], [280, 80], 40),
            {"name": "Free", "id": ident + 2, "components": [
                rect([0.5, 0.5], [0, -140], [260, 110]),
                content.component("Image", {"color": [0.2, 0.7, 0.3, 1], "raycastTarget": True}),
                content.component("Button", {"onClick": [{"target": {"ref": button}, "operation": "Activate"}]})],
             "children": [label("Label", ident + 7, "FREE", [0, 0], [260, 110], 48)]},
            # In the free button's place when the choice costs a video (the button switches the two).
            {"name": "Video", "id": ident + 5, "active": False, "components": [
                content.component("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                    "anchoredPosition": [0, 0], "sizeDelta": [0, 0]})],
             "children": [
                {"template": "templates/RewardedADButton", "id": ident + 6, "name": "VideoButton", "overrides": [
                    {"type": "RectTransform", "fields": {"anchoredPosition": [0, -140], "sizeDelta": [260, 110]}},
                    {"type": "RewardedADButton", "fields": {"ADLocation": "PickPowerup", "OnADViewCompleted": [
                        {"target": {"ref": button}, "operation": "Activate"}]}}]}]}]}


def pick_powerup_screen(ident):
    screen = ident + 1
    choices = [powerup_choice(ident + 20 + 10 * i, p, (i - 1) * 340) for i, p in enumerate(DAY_POWERUPS)]
    return {"name": "PickPowerupCanvas", "id": ident, "active": False, "components": [
        content.component("PickPowerupCanvas", {
            "anim": {"ref": ident + 2}, "exitButtonObject": {"ref": ident + 10},
            "allDayPowerupButtons": [{"ref": c["id"] + 1} for c in choices]}, screen),
        content.component("Animator", {"controller": {"asset": "animators/ScreenOpenClose"}}, ident + 2),
        content.component("Canvas", {"sortingOrder": 6}),
        content.component("CanvasScaler", {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "screenMatchMode": "Expand"})],
        "children": [
            {"name": "Panel", "id": ident + 3, "components": [
                content.component("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                    "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}),
                content.component("Image", {"color": [0, 0, 0, 0.8], "raycastTarget": True})]},
            label("Title", ident + 4, "PICK A POWERUP", [0, 420], [1000, 120], 72),
            {"name": "Exit", "id": ident + 10, "components": [
                rect([0.5, 0.5], [420, 780], [130, 130]),
                content.component("Image", {"color": [0.6, 0.2, 0.2, 1], "raycastTarget": True}),
                content.component("Button", {"onClick": [{"target": {"ref": screen},
                                                          "operation": "OnExitButtonPressed"}]})],
             "children": [label("Label", ident + 11, "X", [0, 0], [130, 130], 56)]}] + choices}


def prompt_screen(ident):
    """The prompt box: a panel at the top and one at the bottom, each with its label."""
    def panel(name, pid, anchor, text_id):
        return {"name": name, "id": pid, "components": [
            content.component("RectTransform", {"anchorMin": anchor, "anchorMax": [1, anchor[1]],
                                                "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                                                "sizeDelta": [-80, 360]}),
            content.component("Image", {"color": [0.1, 0.12, 0.18, 0.92], "raycastTarget": True})],
            "children": [label("Text", text_id, "", [0, 0], [900, 320], 44)], "active": False}
    return {"name": "QuestPromptCanvas", "id": ident, "active": False, "components": [
        content.component("ConstructionModeTutorialDisplayCanvas", {
            "anim": {"ref": ident + 2}, "topText": {"ref": ident + 11}, "bottomText": {"ref": ident + 21}},
            ident + 1),
        content.component("Animator", {"controller": {"asset": "animators/QuestPrompt"}}, ident + 2),
        content.component("ScreenParts"),
        content.component("Canvas", {"sortingOrder": 8}),
        content.component("CanvasScaler", {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "screenMatchMode": "Expand"})],
        "children": [panel("Top", ident + 5, [0, 0.85], ident + 10),
                     panel("Bottom", ident + 6, [0, 0.15], ident + 20)]}


def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def reward_gem(ident, x):
    body, ground = ident + 1, ident + 2
    return {"name": "Gem", "id": ident, "layer": GEM_LAYER, "position": [x, 1, 0], "components": [
        content.component("Rigidbody", cid=body),
        content.component("SphereCollider", {"radius": 0.3}, ground),
        content.component("SphereCollider", {"isTrigger": True, "radius": 0.6}),
        content.component("CollectableGem", {"rb": {"ref": body}, "groundCollider": {"ref": ground},
                                             "collectClip": {"asset": "audio/Coin"}})]}


def questgiver(ident, quest_item):
    """The character, its pad, its exclamation mark and its reward: gems and a thank-you sign after the
    quest, only the sign when a reload completes it."""
    pad, mark, reward = ident + 2, ident + 3, ident + 4
    sign_text = "THANK YOU!"
    gems = {"name": "Gems", "active": False,
            "children": [reward_gem(ident + 10 + 3 * i, i - 1.0) for i in range(REWARD_GEMS)]}
    sign = {"name": "Sign", "active": False, "position": [0, 2.5, 0], "components": content.world_label(
        {"text": sign_text, "fontSize": 0.8, "color": WHITE, "alignment": "MiddleCenter", "raycastTarget": False},
        SIGN_SIZE)}
    show = [{"target": {"ref": reward}, "operation": "ShowPart", "argument": part} for part in ("Gems", "Sign")]
    return {"name": "Questgiver", "id": ident, "position": GIVER_AT, "components": [
        content.component("QuestgiverController", {
            "QuestCompleted": show, "QuestCompletedInstant": show[1:], "attachedQuestItem": {"ref": quest_item},
            "playerTrigger": {"ref": pad}, "exclamParent": {"ref": mark},
            "questTextStart": TEXT_START, "questTextReminder": TEXT_REMINDER, "questTextCompleted": TEXT_COMPLETED,
        }, ident + 1),
        content.component("SaveableWorldGameplayItem", {"Index": QUEST_INDEX})],
        "children": [
            box("Body", [0, 1.0, 0], [0.8, 2.0, 0.8], "materials/Truck"),
            {"name": "Exclamation", "id": mark, "position": [0, 2.8, 0], "children": [
                box("Bar", [0, 0.35, 0], [0.2, 0.6, 0.2], "materials/VehicleYellow"),
                box("Dot", [0, -0.15, 0], [0.2, 0.2, 0.2], "materials/VehicleYellow")]},
            {"name": "Pad", "position": PAD_OFFSET, "components": [
                content.component("BoxCollider", {"isTrigger": True, "center": [0, 0.5, 0], "size": PAD_SIZE}),
                content.component("WorldGroundPlayerTrigger", cid=pad)],
             "children": [{"name": "Marking", "position": [0, 0.02, 0], "scale": [0.4, 1, 0.4], "components": [
                 content.component("MeshFilter", {"sharedMesh": {"asset": "builtin/Plane"}}),
                 content.component("MeshRenderer", {"sharedMaterials": [{"asset": "materials/UpgradePad"}]})]}]},
            {"name": "Reward", "position": REWARD_OFFSET, "components": [
                content.component("ScreenParts", cid=reward)], "children": [gems, sign]}]}


# Numbers in the level item save, clear of the pickups' ranges (0 to 39).
CHEST_INDEX, QUEST_INDEX = 50, 51


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
        found = find(o.get("children", []), name)
        if found is not None:
            return found
    return None


def scene_objects(objects):
    canvases = find(objects, "Canvases")
    screens = [pick_powerup_screen(FIRST_ID), prompt_screen(FIRST_ID + 60)]
    content.add_screens(canvases, screens)
    item = find(objects, QUEST_ITEM)
    quest_item = next(c["id"] for c in item["components"] if c["type"] == "CollectableQuestItem")
    chest = {"template": "templates/BonusChest", "id": FIRST_ID + 90, "name": "BonusChest", "position": CHEST_AT,
             "components": [content.component("SaveableWorldGameplayItem", {"Index": CHEST_INDEX})]}
    # Under one root that stays on: the chest switches itself off on the first levels.
    content.replace_or_append(objects, {"name": ROOT_NAME, "id": FIRST_ID + 199,
                                "children": [chest, questgiver(FIRST_ID + 100, quest_item)]})


def main():
    write("animators/BonusChest", chest_animator())
    write("animators/QuestPrompt", prompt_animator())
    write("templates/BonusChest", chest_template())
    path = os.path.join(ASSETS, "scenes", SCENE + ".json")
    with open(path) as f:
        data = json.load(f)
    scene_objects(data["objects"])
    content.write_json(ASSETS, "scenes/" + SCENE, data)


if __name__ == "__main__":
    main()
