#!/usr/bin/env python3
"""Writes the screens of the day: their templates (pre-game screen, day panel with its task row, leave-behind
choice, building announcements, settings and break panel, debug panel, tutorial hand, large notices), their
animator controllers, and puts them into the day scenes, the construction scene and the loading screen.

Deterministic: run it again and the same files come out. In the scenes only the screen objects named here
are replaced or added; everything else is kept. Usage: tools/ui/make_day_screens.py [assets folder]
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import content  # noqa: E402

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
DAY_SCENES = ["Harbour Day 1", "Harbour Day 2", "Quarry Day 1", "Quarry Day 2"]
WORLD_SCENES = DAY_SCENES + ["Building Zone - Iteration 2"]
WHITE = [1, 1, 1, 1]
PANEL = [0.08, 0.1, 0.16, 0.78]
GREEN = [0.2, 0.72, 0.32, 1]
GOLD = [1, 0.8, 0.2, 1]
GREY = [0.45, 0.47, 0.52, 1]
EXIT_SECONDS = 0.25  # length of every closing clip
# Gems the thank-you screen pays for stored construction play time (seconds): a short visit pays the
# least, an hour pays 100.
THANK_YOU_PAYOUT = [[10, 5], [600, 25], [3600, 100]]
JOYSTICK_ORDER = -10  # under every screen: the joystick shows on the world, never over a panel


def write(path, data):
    full = os.path.join(ASSETS, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(data, out, indent=2)
        out.write("\n")


# --- animator controllers -------------------------------------------------------------------------------

def bool_param(name):
    return {"name": name, "type": "bool", "default": False}


def trigger_param(name):
    return {"name": name, "type": "trigger"}


def when(parameter, on=True):
    return [{"parameter": parameter, "mode": "if" if on else "ifNot"}]


def exit_layer(parameter="Active", receiver="OnExitAnimationCompleted"):
    """Open and close on a bool; the closing clip ends in the receiver. Closing before the first opening
    still plays the closing clip, so a screen never waits for an event that no clip raises."""
    return {
        "name": "Screen",
        "defaultState": "Closed",
        "states": [
            {"name": "Closed", "length": 1.0, "loop": True},
            {"name": "Open", "length": 1.0, "loop": True},
            {"name": "Exit", "length": EXIT_SECONDS, "events": [{"time": 1.0, "function": receiver}]},
        ],
        "transitions": [
            {"from": "Closed", "to": "Open", "conditions": when(parameter)},
            {"from": "Closed", "to": "Exit", "conditions": when(parameter, False)},
            {"from": "Open", "to": "Exit", "conditions": when(parameter, False)},
            {"from": "Exit", "to": "Open", "conditions": when(parameter)},
        ],
    }


def part_layer(name, parameter, part):
    """Shows a part of the screen while the bool is set (through the screen's ScreenParts)."""
    return {
        "name": name,
        "defaultState": "Hidden",
        "states": [
            {"name": "Hidden", "length": 1.0, "loop": True,
             "events": [{"time": 0.0, "function": "HidePart", "string": part}]},
            {"name": "Shown", "length": 1.0, "loop": True,
             "events": [{"time": 0.0, "function": "ShowPart", "string": part}]},
        ],
        "transitions": [
            {"from": "Hidden", "to": "Shown", "conditions": when(parameter)},
            {"from": "Shown", "to": "Hidden", "conditions": when(parameter, False)},
        ],
    }


def one_shot_layer(name, trigger, seconds, events):
    """Idle until the trigger, then one clip with its events, then idle again."""
    return {
        "name": name,
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "length": 1.0, "loop": True},
            {"name": trigger, "length": seconds, "events": events},
        ],
        "transitions": [
            {"from": "Idle", "to": trigger, "conditions": when(trigger)},
            {"from": trigger, "to": "Idle", "exitTime": 1.0},
        ],
    }


def status_layer():
    states, transitions = [], []
    parts = {"RegularStatus": "Panel/Progress", "RVStatus": "Panel/ProgressRV", "CleanUpStatus": "Panel/ProgressCleanUp"}
    for status, part in parts.items():
        events = [{"time": 0.0, "function": "ShowPart" if p == part else "HidePart", "string": p}
                  for p in parts.values()]
        states.append({"name": status, "length": 1.0, "loop": True, "events": events})
    for status in parts:
        for other in parts:
            if other != status:
                transitions.append({"from": other, "to": status, "conditions": when(status)})
    return {"name": "Bar", "defaultState": "RegularStatus", "states": states, "transitions": transitions}


PANEL_BOOLS = ["Active", "Buttons Active", "Exit Active", "Blueprint Active", "Blueprint Warning Active",
               "NextDayActive", "Completed", "Task 1 Active", "Task 2 Active", "Task RV Active",
               "Task Clean Up Active", "RVStatus", "CleanUpStatus", "RegularStatus"]
BANNER_SECONDS = 2.0  # the completion banner stays this long


def animators():
    write("animators/ScreenOpenClose", {"parameters": [bool_param("Active")], "layers": [exit_layer()]})
    write("animators/DayMarker", {"parameters": [bool_param("Active"), bool_param("Past")], "layers": [
        part_layer("Active", "Active", "Current"), part_layer("Past", "Past", "Done")]})
    write("animators/DayPanel", {
        "parameters": [bool_param(b) for b in PANEL_BOOLS] + [trigger_param("TaskCompleted")],
        "layers": [
            part_layer("Expanded", "Active", "Panel/Details"),
            one_shot_layer("Banner", "TaskCompleted", BANNER_SECONDS,
                           [{"time": 1.0, "function": "OnTaskCompletedDisplayGone"}]),
            part_layer("NextDay", "NextDayActive", "NextDayButton"),
            part_layer("Buttons", "Buttons Active", "Buttons"),
            part_layer("Blueprint", "Blueprint Active", "Buttons/BlueprintButton"),
            part_layer("Warning", "Blueprint Warning Active", "Buttons/BlueprintButton/Warning"),
            part_layer("Exit", "Exit Active", "ExitButton"),
            status_layer(),
        ]})
    # The reward is paid half-way through the tick.
    write("animators/TaskRow", {"parameters": [bool_param("Completed"), trigger_param("CheckOff")], "layers": [
        part_layer("Tick", "Completed", "Tick"),
        one_shot_layer("CheckOff", "CheckOff", 1.0, [{"time": 0.5, "function": "CashOut"}])]})
    # The end-of-day banner shows while the unlock plays; the last event reloads into the next day.
    write("animators/ZoneUnlock", {"parameters": [trigger_param("Unlock")], "layers": [{
        "name": "Base", "defaultState": "Idle",
        "states": [{"name": "Idle", "length": 1.0, "loop": True,
                    "events": [{"time": 0.0, "function": "HidePart", "string": "Banner"}]},
                   {"name": "Unlock", "length": 3.0,
                    "events": [{"time": 0.0, "function": "ShowPart", "string": "Banner"}] +
                              [{"time": t, "function": "TriggerNext"} for t in (0.2, 0.35, 0.5, 0.65)] +
                              [{"time": 1.0, "function": "OnAnimationCompleted"}]}],
        "transitions": [{"from": "Idle", "to": "Unlock", "conditions": when("Unlock")}]}]})
    write("animators/BuildingAnnouncement", {"parameters": [], "layers": [{
        "name": "Base", "defaultState": "Show",
        "states": [{"name": "Show", "length": 1.8, "events": [{"time": 1.0, "function": "OnExitAnimationCompleted"}]}],
        "transitions": []}]})
    write("animators/BlueprintAnnouncement", {"parameters": [], "layers": [{
        "name": "Base", "defaultState": "Show",
        # Looping: opened again, the screen shows a whole pass before it closes.
        "states": [{"name": "Show", "length": 3.0, "loop": True,
                    "events": [{"time": 0.99, "function": "OnExitAnimationCompleted"}]}],
        "transitions": []}]})
    write("animators/SettingsPanel", {"parameters": [bool_param("Active")], "layers": [
        part_layer("Panel", "Active", "SettingsPanel")]})
    write("animators/BreakBanner", {"parameters": [trigger_param("Break Time"), trigger_param("Trigger No Ad")],
                                    "layers": [
        # The ad manager's countdown is 5 s: the banner shows as long, then frees the wrench counter.
        one_shot_layer("Break", "Break Time", 5.0, [
            {"time": 0.0, "function": "ShowPart", "string": "BreakBanner"},
            {"time": 1.0, "function": "HidePart", "string": "BreakBanner"},
            {"time": 1.0, "function": "RemoveBlocker"}]),
        one_shot_layer("NoAd", "Trigger No Ad", 1.0, [])]})
    write("animators/TutorialHand", {
        "parameters": [bool_param("Active"), bool_param("ActiveNoClick"), trigger_param("Reset")],
        "layers": [part_layer("Tap", "Active", "Tap"), part_layer("Drag", "ActiveNoClick", "Drag"),
                   one_shot_layer("Reset", "Reset", 0.1, [])]})
    write("animators/LargeNotice", {
        "parameters": [bool_param("Active"), bool_param("Bomb Active"), trigger_param("BuildingCleared"),
                       trigger_param("Animate")],
        "layers": [part_layer("Full", "Active", "Full"), part_layer("Bomb", "Bomb Active", "Bomb"),
                   one_shot_layer("Cleared", "BuildingCleared", 2.0, [
                       {"time": 0.0, "function": "ShowPart", "string": "Cleared"},
                       {"time": 1.0, "function": "HidePart", "string": "Cleared"}]),
                   one_shot_layer("LetsBuild", "Animate", 2.0, [
                       {"time": 0.0, "function": "ShowPart", "string": "LetsBuild"},
                       {"time": 1.0, "function": "HidePart", "string": "LetsBuild"}])]})


# --- screen objects -------------------------------------------------------------------------------------

def rect(anchor_min, anchor_max, pivot, position, size):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
                                                "anchoredPosition": position, "sizeDelta": size}}


def at(anchor, position, size, pivot=None):
    return rect(anchor, anchor, pivot or [0.5, 0.5], position, size)


def stretch():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def image(color, raycast=False, cid=None, sprite=None):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = {"asset": sprite}
    return component("Image", fields, cid)


def text(value, size, color=WHITE, alignment="MiddleCenter", cid=None, sprites=None):
    fields = {"text": value, "fontSize": size, "color": color, "alignment": alignment, "raycastTarget": False}
    if sprites:
        fields["spriteAsset"] = {"asset": sprites}
    return component("Text", fields, cid)


def button(target, operation, argument=None):
    binding = {"target": {"ref": target}, "operation": operation}
    if argument is not None:
        binding["argument"] = argument
    return component("Button", {"onClick": [binding]})


component = content.component


def node(name, components, children=None, oid=None, active=True):
    made = {"name": name}
    if oid is not None:
        made["id"] = oid
    if not active:
        made["active"] = False
    made["components"] = components
    if children:
        made["children"] = children
    return made


def canvas(order):
    return [component("Canvas", {"sortingOrder": order}),
            component("CanvasScaler", {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "screenMatchMode": "Expand"})]


def labelled_button(name, place, color, label, target, operation, oid=None, active=True, extra=None):
    return node(name, [place, image(color, True), button(target, operation)],
                [node("Label", [stretch(), text(label, 60)])] + (extra or []), oid, active)


def slider(name, slider_id, fill_id, color, active=True):
    return node(name, [at([0.5, 1], [0, -150], [560, 46]), image([0, 0, 0, 0.5]),
                       component("Slider", {"minValue": 0, "maxValue": 1, "value": 0, "fillRect": {"ref": fill_id}},
                                 slider_id)],
                [node("Fill", [rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]), image(color)], oid=fill_id)],
                active=active)


def pre_game():
    # Ids: 2 screen, 3 animator, 10.. markers and texts.
    marker = lambda name, oid, label, x: node(name, [at([0.5, 0.5], [x, -40], [200, 120]), image(GREY),
                                                      component("Animator", {"controller": {"asset": "animators/DayMarker"}}, oid + 1),
                                                      component("ScreenParts")], [
        node("Label", [stretch(), text(label, 50)]),
        node("Current", [rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 14]), image(GOLD)], active=False),
        node("Done", [at([1, 1], [-20, -20], [36, 36]), image(GREEN)], active=False)], oid)
    return node("PreGameCanvas", [
        component("PreGameCanvas", {"anim": {"ref": 3}, "day1Animator": {"ref": 21}, "day2Animator": {"ref": 23},
                                    "dayOnImage": {"ref": 25}, "dayNextImage": {"ref": 27},
                                    "cityDisplayText": {"ref": 29}, "progressionDisplayParent": {"ref": 10}}, 2),
        *canvas(1),
        component("Animator", {"controller": {"asset": "animators/ScreenOpenClose"}}, 3),
    ], [
        node("Progression", [at([0.5, 0], [0, 720], [940, 360]), image(PANEL)], [
            node("City", [at([0.5, 1], [0, -70], [900, 110]), text("City 1", 90, GOLD, cid=29)]),
            marker("Day1", 20, "Day 1", -120),
            marker("Day2", 22, "Day 2", 120),
            node("DayOn", [at([0, 0.5], [110, -40], [150, 150]), image(WHITE, cid=25)]),
            node("DayNext", [at([1, 0.5], [-110, -40], [150, 150]), image(WHITE, cid=27)]),
        ], 10),
        node("TapToPlay", [at([0.5, 0], [0, 420], [1000, 160]), text("TAP TO PLAY", 110)]),
    ], 1)


def day_panel():
    # Ids: 2 panel, 3 animator, 4 group, 10.. parts.
    return node("WorldTaskCanvas", [
        component("WorldTaskCanvas", {
            "anim": {"ref": 3}, "canvasGroup": {"ref": 4}, "taskSpawnTransform": {"ref": 20},
            "taskCompletedTransform": {"ref": 30}, "progressSlider": {"ref": 12},
            "progressSliderRV": {"ref": 14}, "progressSliderCleanUp": {"ref": 16}, "dayText": {"ref": 11},
            "blueprintNumber": {"ref": 42}, "tutorialNewBlueprintText": {"ref": 50},
            "freeFindItemTaskParent": {"ref": 52}, "freeFindItemDisplayImage": {"ref": 53},
            "freeFindItemDisplayText": {"ref": 54}, "itemFoundGameObjectParent": {"ref": 56},
            "newBlueprintParent": {"ref": 58}, "blueprintDisplay": {"ref": 59},
            "goldItemImages": [{"ref": 60}, {"ref": 61}]}, 2),
        *canvas(1),
        component("CanvasGroup", {"alpha": 1, "interactable": True, "blocksRaycasts": True}, 4),
        component("Animator", {"controller": {"asset": "animators/DayPanel"}}, 3),
        component("ScreenParts"),
    ], [
        node("Panel", [at([0, 1], [30, -190], [640, 460], [0, 1]), image(PANEL, True), button(2, "OnOpenButtonPressed")], [
            node("Title", [at([0.5, 1], [0, -60], [600, 90]), text("Day 1 Tasks", 60, GOLD, cid=11)]),
            slider("Progress", 12, 13, GREEN),
            slider("ProgressRV", 14, 15, GOLD, active=False),
            slider("ProgressCleanUp", 16, 17, [0.3, 0.6, 1, 1], active=False),
            node("Tasks", [at([0.5, 1], [0, -200], [600, 240], [0.5, 1]),
                           component("VerticalLayoutGroup", {"spacing": 10})], oid=20),
            node("Details", [at([0.5, 0], [0, 30], [600, 60], [0.5, 0]), text("tap outside to close", 36, GREY)],
                 active=False),
        ], 10),
        node("Banner", [at([0.5, 1], [0, -900], [620, 100])], oid=30),
        labelled_button("NextDayButton", at([0.5, 0], [0, 300], [600, 170]), GREEN, "NEXT DAY", 2,
                        "OnNextDayButtonPressed", active=False),
        node("Buttons", [at([0, 1], [30, -670], [640, 140], [0, 1])], [
            labelled_button("BlueprintButton", at([0, 0.5], [150, 0], [300, 130]), [0.25, 0.45, 0.9, 1], "BUILD", 2,
                            "OnBlueprintButtonPressed", active=False, extra=[
                node("Warning", [at([1, 1], [-10, -10], [60, 60]), image([0.9, 0.2, 0.2, 1])], [
                    node("Count", [stretch(), text("0", 40, cid=42)])], active=False)]),
        ], active=False),
        # The construction scene's way back shows without the play buttons.
        labelled_button("ExitButton", at([0, 1], [500, -740], [300, 130]), GREY, "EXIT", 2, "OnExitButtonPressed",
                        active=False),
        node("TutorialNewBlueprint", [at([0, 1], [370, -980], [600, 80]), text("New: build in the city!", 44, GOLD)],
             oid=50, active=False),
        node("FindItem", [at([0, 1], [30, -1000], [640, 90], [0, 1]), image(PANEL)], [
            node("Picture", [at([0, 0.5], [60, 0], [70, 70]), image(WHITE, cid=53)]),
            node("Count", [at([0.5, 0.5], [40, 0], [400, 80]), text("0", 50, cid=54)])], 52, active=False),
        node("ItemFound", [at([0.5, 0.5], [0, 300], [600, 120]), text("FOUND!", 90, GOLD)], [
            gold_items("GoldItemsNear", 60, 8, 220),
            gold_items("GoldItemsFar", 61, 6, 420)], 56, active=False),
        node("NewBlueprint", [at([0, 1], [370, -890], [420, 110]), image([0.25, 0.45, 0.9, 1])], [
            node("Label", [stretch(), text("New<br>Blueprint", 40, cid=59)])], 58, active=False),
    ], 1)


def gold_items(name, cid, count, spread):
    # The found item's picture bursts out around the caption and settles back; the task gives the picture.
    return node(name, [at([0.5, 0.5], [0, 0], [128, 128]),
                       component("UIParticleSystem", {"burstCount": count, "flightTime": 1.2, "arrivalInterval": 0.05,
                                                      "spread": spread}, cid)])


def task_row():
    return node("TaskRow", [
        at([0.5, 0.5], [0, 0], [600, 90]), image([1, 1, 1, 0.08]),
        component("TaskDisplay", {"displayText": {"ref": 10}, "payoutText": {"ref": 12}, "collectionImage": {"ref": 14},
                                  "anim": {"ref": 3}}, 2),
        component("Animator", {"controller": {"asset": "animators/TaskRow"}}, 3),
        component("ScreenParts"),
    ], [
        node("Picture", [at([0, 0.5], [45, 0], [70, 70]), image(WHITE, cid=14)]),
        node("Text", [at([0, 0.5], [250, 0], [320, 80]), text("Task", 40, alignment="MiddleLeft", cid=10)]),
        node("Payout", [at([1, 0.5], [-100, 0], [190, 80]),
                        text("<sprite=1>0", 40, GOLD, "MiddleRight", 12, "sprites/CurrencyIcons")]),
        node("Tick", [at([1, 0.5], [-20, 0], [30, 30]), image(GREEN)], active=False),
    ], 1)


def leave_behind():
    return node("LeaveBehindCanvas", [
        component("LeaveBehindCanvas", {"anim": {"ref": 3}, "valueText": {"ref": 12}, "adButton": {"ref": 20}}, 2),
        *canvas(3),
        component("Animator", {"controller": {"asset": "animators/ScreenOpenClose"}}, 3),
    ], [
        node("Backdrop", [stretch(), image([0, 0, 0, 0.6], True)]),
        node("Window", [at([0.5, 0.5], [0, 0], [900, 900]), image(PANEL, True)], [
            node("Title", [at([0.5, 1], [0, -110], [860, 120]), text("LEFT BEHIND", 90, GOLD)]),
            node("Value", [at([0.5, 1], [60, -300], [600, 140]), text("0", 110, cid=12)]),
            node("Icon", [at([0.5, 1], [-280, -300], [110, 110]), image(WHITE, sprite="sprites/Icon_Cash")]),
            {"template": "templates/RewardedADButton", "id": 20, "name": "TakeIt", "overrides": [
                {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                     "anchoredPosition": [0, 330], "sizeDelta": [600, 170]}},
                {"type": "Button", "fields": {"onClick": [{"target": {"ref": 2}, "operation": "OnTakeItButtonPressed"}]}},
                {"type": "RewardedADButton", "fields": {"ADLocation": "LeaveBehind", "OnADViewCompleted": [
                    {"target": {"ref": 2}, "operation": "TakeReward"}]}},
                {"path": "Label", "type": "Text", "fields": {"text": "TAKE IT"}}]},
            labelled_button("LoseIt", at([0.5, 0], [0, 130], [500, 130]), GREY, "NO THANKS", 2, "OnLoseItButtonPressed"),
        ]),
    ], 1)


def thank_you():
    """The construction play-time payout: the gems it pays, with their picture, and the button that takes them."""
    return node("ThankYouCanvasController", [
        component("ThankYouCanvasController", {"payoutCurve": THANK_YOU_PAYOUT, "payoutTransform": {"ref": 12},
                                               "displayText": {"ref": 11}}, 2),
        *canvas(7),
    ], [
        node("Shade", [stretch(), image([0, 0, 0, 0.6], True)]),
        node("Window", [at([0.5, 0.5], [0, 0], [860, 900]), image(PANEL, True)], [
            node("Title", [at([0.5, 1], [0, -100], [800, 120]), text("THANK YOU!", 90, GOLD)]),
            node("Message", [at([0.5, 0.5], [0, 150], [760, 200]), text("Thanks for building the city. Here is a gift.", 56)]),
            node("Amount", [at([0.5, 0.5], [0, -60], [600, 140]), text("", 100, GOLD, cid=11, sprites="sprites/CurrencyIcons_Gems")],
                 oid=12),
            labelled_button("Collect", at([0.5, 0], [0, 130], [460, 140]), GREEN, "COLLECT", 2, "OnPayoutButtonPressed"),
        ]),
    ], 1)


def select_task():
    def row(name, oid, x, label, premium):
        place = at([0.5, 0.5], [x, 0], [420, 560])
        parts = [node("Picture", [at([0.5, 1], [0, -200], [300, 300]), image(WHITE, cid=oid + 1)])]
        if premium:
            parts.append({"template": "templates/RewardedADButton", "id": oid + 2, "name": "Choose", "overrides": [
                {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                     "anchoredPosition": [0, 90], "sizeDelta": [360, 130]}},
                {"type": "Button", "fields": {"onClick": [{"target": {"ref": oid}, "operation": "OnButtonPressed"}]}},
                {"type": "RewardedADButton", "fields": {"OnADViewCompleted": [
                    {"target": {"ref": oid}, "operation": "ActivateTask"}]}},
                {"path": "Label", "type": "Text", "fields": {"text": label}}]})
            fields = {"displayImage": {"ref": oid + 1}, "adButton": {"ref": oid + 2}}
        else:
            parts.append(labelled_button("Choose", at([0.5, 0], [0, 90], [360, 130]), GREEN, label, oid,
                                         "OnButtonPressed"))
            fields = {"displayImage": {"ref": oid + 1}}
        return node(name, [place, image(PANEL, True), component("SelectableTask", fields, oid)], parts)

    return node("SelectTaskCanvas", [
        component("SelectTaskCanvas", {"anim": {"ref": 3}, "freeTask": {"ref": 10}, "premiumTask": {"ref": 20}}, 2),
        *canvas(3),
        component("Animator", {"controller": {"asset": "animators/ScreenOpenClose"}}, 3),
    ], [
        node("Backdrop", [stretch(), image([0, 0, 0, 0.5], True)]),
        node("Title", [at([0.5, 0.5], [0, 420], [1000, 140]), text("PICK A BONUS", 100, GOLD)]),
        row("Free", 10, -230, "FREE", False),
        row("Premium", 20, 230, "WATCH", True),
    ], 1)


def unlock_blueprint():
    stars = [node("Star%d" % i, [at([0.5, 0.5], [(i - 2) * 110, -130], [90, 90]), image(GOLD)], oid=20 + i, active=False)
             for i in range(5)]
    return node("UnlockBlueprintCanvas", [
        component("UnlockBlueprintCanvas", {"bpDisplayImage": {"ref": 11}, "displayNameText": {"ref": 12},
                                            "valuePerHourText": {"ref": 13},
                                            "allStars": [{"ref": 20 + i} for i in range(5)]}, 2),
        *canvas(3),
        component("Animator", {"controller": {"asset": "animators/BlueprintAnnouncement"}}),
    ], [
        node("Window", [at([0.5, 0.5], [0, 100], [860, 900]), image(PANEL)], [
            node("Title", [at([0.5, 1], [0, -90], [800, 110]), text("NEW BLUEPRINT", 80, GOLD)]),
            node("Picture", [at([0.5, 0.5], [0, 130], [380, 380]), image(WHITE, cid=11)]),
            node("Name", [at([0.5, 0.5], [0, -230], [800, 90]), text("", 70, cid=12)]),
            node("Income", [at([0.5, 0.5], [0, -320], [800, 80]), text("", 56, GOLD, cid=13, sprites="sprites/CurrencyIcons")]),
        ] + stars),
    ], 1)


def unlock_building():
    return node("UnlockBuildingCanvas", [
        component("UnlockBuildingCanvas", {"unlockBuildingPrefab": {"asset": "templates/screens/UnlockBuildingDisplay"},
                                           "unlockBuildingTransform": {"ref": 10}, "timerBetween": 2}, 2),
        *canvas(1),
    ], [node("Announcements", [at([0.5, 0.5], [0, 420], [400, 400])], oid=10)], 1)


def unlock_building_display():
    return node("UnlockBuildingDisplay", [
        at([0.5, 0.5], [0, 0], [360, 360]), image(PANEL),
        component("UnlockBuildingDisplay", {"displayImage": {"ref": 11}}, 2),
        component("Animator", {"controller": {"asset": "animators/BuildingAnnouncement"}}),
    ], [node("Picture", [at([0.5, 0.5], [0, 20], [260, 260]), image(WHITE, cid=11)]),
        node("Label", [at([0.5, 0], [0, 40], [340, 60]), text("UNLOCKED", 44, GOLD)])], 1)


SETTINGS = [("haptic", "Haptics"), ("volume", "Sound"), ("music", "Music"), ("movement", "Movement")]


def settings_row(index, key, label):
    base = 100 + index * 10
    op = "On" + key[0].upper() + key[1:] + "ToggleChanged"
    return node(label, [at([0.5, 1], [0, -200 - index * 150], [700, 120]),
                        image([1, 1, 1, 0.1], True),
                        component("Toggle", {"isOn": True, "onValueChanged": [{"target": {"ref": 2}, "operation": op}]},
                                  base)], [
        node("Label", [at([0, 0.5], [220, 0], [400, 100]), text(label, 56, alignment="MiddleLeft")]),
        node("On", [at([1, 0.5], [-80, 0], [90, 90]), image(GREEN, cid=base + 1)]),
        node("Off", [at([1, 0.5], [-80, 0], [90, 90]), image(GREY, cid=base + 2)]),
    ])


def constant_canvas():
    fields = {"adTriggerAnimator": {"ref": 4}}
    for index, (key, _) in enumerate(SETTINGS):
        base = 100 + index * 10
        fields[key + "Toggle"] = {"ref": base}
        fields[key + "OnImage"] = {"ref": base + 1}
        fields[key + "OffImage"] = {"ref": base + 2}
    return node("ConstantCanvas", [
        component("ConstantCanvas", fields, 2),
        component("SettingsToggle", {"anim": {"ref": 3}}, 5),
        *canvas(4),
        component("Animator", {"controller": {"asset": "animators/SettingsPanel"}}, 3),
        component("Animator", {"controller": {"asset": "animators/BreakBanner"}}, 4),
        component("ScreenParts"),
    ], [
        node("SettingsButton", [at([1, 1], [-80, -240], [110, 110]), image(GREY, True), button(5, "ToggleSettings")], [
            node("Label", [stretch(), text("||", 60)])]),
        node("SettingsPanel", [at([0.5, 0.5], [0, 0], [820, 900]), image(PANEL, True)],
             [node("Title", [at([0.5, 1], [0, -90], [700, 110]), text("SETTINGS", 80, GOLD)])] +
             [settings_row(i, key, label) for i, (key, label) in enumerate(SETTINGS)] +
             [labelled_button("Close", at([0.5, 0], [0, 110], [400, 120]), GREEN, "PLAY", 5, "ToggleSettings")],
             active=False),
        node("BreakBanner", [at([0.5, 0.5], [0, 500], [800, 180]), image(PANEL)], [
            node("Label", [stretch(), text("Break Time", 90, GOLD)])], active=False),
    ], 1)


def debug_menu():
    buttons = [("SKIP", "Skip"), ("+CASH", "InfMoney"), ("+GEMS", "InfGems"), ("0 CASH", "NoMoney"),
               ("0 GEMS", "NoGems"), ("CLEAR", "ClearLevel"), ("RATE", "RateMe")]
    return node("DebugMenu", [
        component("DebugMenu", {"noAdsToggle": {"ref": 20}, "isDevelopmentBuild": True, "switchesPanel": {"ref": 30}},
                  2),
        *canvas(5),
    ], [
        node("Open", [at([0, 0], [60, 60], [90, 90]), image([0.9, 0.2, 0.2, 0.6], True),
                      component("Toggle", {"isOn": False,
                                           "onValueChanged": [{"target": {"ref": 2}, "operation": "ShowSwitches"}]},
                                10)], active=True,
             children=[node("Label", [stretch(), text("D", 50)])]),
        node("Buttons", [at([0, 0], [260, 220], [420, 260]), image(PANEL, True),
                         component("GridLayoutGroup", {"cellSize": [200, 60], "spacing": [10, 10]})],
             [node(label, [at([0, 1], [0, 0], [200, 60]), image(GREY, True), button(2, op)],
                   [node("Label", [stretch(), text(label, 32)])]) for label, op in buttons] +
             [node("NoAds", [at([0, 1], [0, 0], [200, 60]), image([1, 1, 1, 0.2], True),
                             component("Toggle", {"isOn": False}, 20)], [node("Label", [stretch(), text("NO ADS", 32)])])],
             oid=30, active=False),
    ], 1)


def tutorial_canvas():
    return node("TutorialCanvas", [
        component("TutorialCanvas", {"handAnim": {"ref": 11}, "tutorialText": {"ref": 21}}, 2),
        *canvas(6),
    ], [
        node("Hand", [at([0, 0], [540, 960], [120, 120]),
                      component("Animator", {"controller": {"asset": "animators/TutorialHand"}}, 11),
                      component("ScreenParts")], [
            node("Tap", [stretch(), image([1, 1, 1, 0.9])], active=False),
            node("Drag", [stretch(), image([1, 1, 1, 0.6])], active=False)], 10),
        node("Text", [at([0.5, 0], [0, 640], [900, 140]), text("", 60, cid=21)], oid=20, active=False),
    ], 1)


def large_notice():
    notice = lambda name, label: node(name, [at([0.5, 0.5], [0, 560], [900, 170]), image(PANEL)],
                                      [node("Label", [stretch(), text(label, 80, GOLD)])], active=False)
    return node("LargeNotificationCanvas", [
        component("LargeNotificationCanvas", {"anim": {"ref": 3}, "getBuildingAnimator": {"ref": 3}}, 2),
        *canvas(2),
        component("Animator", {"controller": {"asset": "animators/LargeNotice"}}, 3),
        component("ScreenParts"),
    ], [notice("Full", "CARGO FULL"), notice("Bomb", "DROP THE BOMB"), notice("Cleared", "BUILDING CLEARED"),
        notice("LetsBuild", "LET'S BUILD")], 1)


def joystick_canvas():
    """Under every screen: the drag joystick's ring and knob, shown while a drag steers (its display sizes
    and places them in pixels)."""
    return node("JoystickCanvas", [component("JoystickDisplay", {"ring": {"ref": 2}, "knob": {"ref": 3}}),
                                   *canvas(JOYSTICK_ORDER)], [
        node("Ring", [at([0, 0], [0, 0], [240, 240]), image([1, 1, 1, 0.5], sprite="sprites/Joystick_Ring")],
             oid=2, active=False),
        node("Knob", [at([0, 0], [0, 0], [110, 110]), image([1, 1, 1, 0.8], sprite="sprites/Joystick_Knob")],
             oid=3, active=False)], oid=1)


def zone_unlock():
    # A canvas of its own: the win switches the screen registry off, and the banner must still show.
    return node("ZoneUnlockDisplay", [
        component("Animator", {"controller": {"asset": "animators/ZoneUnlock"}}, 3),
        component("ZoneUnlockDisplay", {"anim": {"ref": 3}, "allWalls": [], "displayText": {"ref": 11}}, 2),
        component("ScreenParts"),
        *canvas(20),
    ], [
        node("Banner", [at([0.5, 0.5], [0, 300], [900, 320]), image(PANEL)], [
            node("Caption", [stretch(), text("", 110, GOLD, cid=11)])], active=False),
    ], 1)


TEMPLATES = {
    "PreGameCanvas": pre_game, "WorldTaskCanvas": day_panel, "TaskRow": task_row, "LeaveBehindCanvas": leave_behind,
    "UnlockBuildingCanvas": unlock_building, "UnlockBuildingDisplay": unlock_building_display,
    "ConstantCanvas": constant_canvas, "DebugMenu": debug_menu, "TutorialCanvas": tutorial_canvas,
    "LargeNotificationCanvas": large_notice, "SelectTaskCanvas": select_task,
    "UnlockBlueprintCanvas": unlock_blueprint, "ThankYouCanvasController": thank_you,
    "JoystickCanvas": joystick_canvas,
    "ZoneUnlockDisplay": zone_unlock,
}
# Scene id of the day scenes' end-of-day display (a root object, outside the screen registry).
ZONE_UNLOCK_ID = 46


# --- scenes ---------------------------------------------------------------------------------------------

# Screen objects of the registry: (name, scene id, listed among the screens, fixed reference field).
SCENE_SCREENS = [("TutorialCanvas", 12, False, "tutorialCanvas"), ("ConstantCanvas", 16, False, "constantCanvas"),
                 ("PreGameCanvas", 20, True, None), ("WorldTaskCanvas", 22, True, None),
                 ("UnlockBuildingCanvas", 24, True, None), ("LeaveBehindCanvas", 3200, True, None),
                 ("LargeNotificationCanvas", 3202, True, None), ("DebugMenu", 3204, False, None),
                 ("SelectTaskCanvas", 3206, True, None), ("UnlockBlueprintCanvas", 3208, True, None),
                 ("ThankYouCanvasController", 3210, True, None)]
JOYSTICK_ID = 3212
# The stand-ins' component ids, listed before the screens were templates.
OLD_REFS = {13: 12, 17: 16, 21: 20, 23: 22, 25: 24, 33: 3210}


def instance(name, oid):
    return {"template": "templates/screens/" + name, "id": oid, "name": name}


def world_scene(name):
    path = os.path.join(ASSETS, "scenes", name + ".json")
    with open(path) as source:
        scene = json.load(source)
    canvases = next(o for o in scene["objects"] if o.get("name") == "Canvases")
    manager = next(c for c in canvases["components"] if c["type"] == "UICanvasManager")["fields"]
    children = canvases["children"]
    if name in DAY_SCENES:
        content.replace_or_append(scene["objects"], instance("ZoneUnlockDisplay", ZONE_UNLOCK_ID))
    for screen, oid, listed, field in SCENE_SCREENS:
        made = instance(screen, oid)
        index = next((i for i, c in enumerate(children) if c.get("name") == screen), None)
        if index is None:
            children.append(made)
        else:
            children[index] = made
        if field:
            manager[field] = {"ref": oid}
        refs = [{"ref": OLD_REFS.get(r["ref"], r["ref"])} for r in manager["allCanvases"]]
        if listed and {"ref": oid} not in refs:
            refs.append({"ref": oid})
        manager["allCanvases"] = refs
    if name in DAY_SCENES:
        content.replace_or_append(scene["objects"], instance("JoystickCanvas", JOYSTICK_ID))
    write("scenes/" + name, scene)


def loading_scene():
    path = os.path.join(ASSETS, "scenes", "SceneInitialization.json")
    with open(path) as source:
        scene = json.load(source)
    objects = scene["objects"]
    index = next(i for i, o in enumerate(objects) if o.get("name") == "LoadingScreen")
    objects[index] = node("LoadingScreen", [
        component("LoadScreenControl", {"fillBarImage": {"ref": 12}, "loadingScreenCanvas": {"ref": 11},
                                        "blackOutCanvas": {"ref": 21}, "cam": {"ref": 40}}, 6),
        *canvas(10),
    ], [
        node("Screen", [stretch(), component("CanvasGroup", {"alpha": 1, "interactable": True, "blocksRaycasts": True}, 11)], [
            node("Cover", [stretch(), image([0.12, 0.14, 0.2, 1], True)]),
            node("Title", [at([0.5, 0.5], [0, 200], [1000, 240]), text("RUBBLE", 180, GOLD)]),
            node("Loading", [at([0.5, 0], [0, 420], [1000, 120]), text("Loading...", 70)]),
            node("Bar", [at([0.5, 0], [0, 300], [800, 60]), image([0, 0, 0, 0.5]),
                         component("Slider", {"minValue": 0, "maxValue": 1, "value": 0, "fillRect": {"ref": 13}}, 12)],
                 [node("Fill", [rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]), image(GOLD)], oid=13)]),
        ]),
        node("BlackOut", [stretch(), image([0, 0, 0, 1]),
                          component("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}, 21)]),
    ], 5)
    write("scenes/SceneInitialization", scene)


def main():
    animators()
    for name, make in TEMPLATES.items():
        write("templates/screens/" + name, make())
    for name in WORLD_SCENES:
        world_scene(name)
    loading_scene()


if __name__ == "__main__":
    main()
