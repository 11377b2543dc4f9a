#!/usr/bin/env python3
"""Writes the powerup panel's buttons: one offer button template per offerable powerup (templates/powerups/),
the magnet offer, their animator controller, and points each powerup asset at its button.

Deterministic: run it again and the same files come out. Usage: tools/ui/make_powerup_buttons.py [assets folder]
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import content  # noqa: E402

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
# The powerups the panel shows: their asset name and the seconds a granted timed one lasts.
OFFERED = [("Mass", 300), ("BonusMoney", 300), ("BonusMoneyDouble", 300), ("MaxPower", 60), ("DaySpeed", 0),
           ("DayCapacity", 0), ("DayMagnet", 0), ("WreckingBall", 60)]
BUTTON_SIZE = [220, 220]
WHITE = [1, 1, 1, 1]


def write(path, data):
    content.write_json(ASSETS, path, data)


def rect(anchor, position, size):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor, "pivot": [0.5, 0.5],
                                                "anchoredPosition": position, "sizeDelta": size}}


def image(color, sprite=None, raycast=False, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = {"asset": sprite}
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def label(text, size, ident=None):
    component = {"type": "Text", "fields": {"text": text, "fontSize": size, "color": WHITE,
                                            "alignment": "MiddleCenter", "raycastTarget": False}}
    if ident:
        component["id"] = ident
    return component


def video_button(owner_ref, location):
    """The rewarded video that pays for the offer: a ticket marker and the video mark."""
    return {"name": "VideoButton", "id": 100, "components": [
        rect([0.5, 0], [0, 30], [200, 60]), image([0.2, 0.7, 0.3, 1]),
        {"type": "RewardedADButton", "id": 101, "fields": {
            "ADLocation": location, "ticketParent": {"ref": 109}, "playLoadParent": {"ref": 119},
            "OnADViewCompleted": [{"target": {"ref": owner_ref}, "operation": "OnAdCompleted"}]}}],
        "children": [
            {"name": "Ticket", "id": 109, "components": [rect([0, 0.5], [30, 0], [50, 50]),
                                                         image(WHITE, "sprites/Icon_Ticket")]},
            {"name": "Video", "id": 119, "components": [rect([0, 0.5], [30, 0], [50, 50]), label("AD", 28)]}]}


def powerup_button(name, seconds):
    fields = {"fillImage": {"ref": 10}, "adButton": {"ref": 100}, "anim": {"ref": 3},
              "powerup": {"asset": "data/Powerup_" + name}, "timerText": {"ref": 21}, "ticketParent": {"ref": 109}}
    if seconds:
        fields["activationTimer"] = seconds
    return {"name": "PowerupButton_" + name, "id": 1, "components": [
        rect([0.5, 0.5], [0, 0], BUTTON_SIZE), image([0.16, 0.2, 0.3, 1], raycast=True),
        {"type": "Animator", "id": 3, "fields": {"controller": {"asset": "animators/PowerupButton"}}},
        {"type": "Button", "fields": {"onClick": [{"target": {"ref": 2}, "operation": "OnButtonPressed"}]}},
        {"type": "UIPowerupButton", "id": 2, "fields": fields}],
        "children": [
            {"name": "Fill", "components": [rect([0.5, 0.5], [0, 0], BUTTON_SIZE),
                                            dict(image([1, 0.85, 0.2, 0.6], fillMethod="Radial360", fillAmount=1,
                                                       type="Filled"), id=10)]},
            {"name": "Icon", "components": [rect([0.5, 0.5], [0, 20], [120, 120]),
                                            image(WHITE, "sprites/Powerup_" + name)]},
            {"name": "Timer", "components": [rect([0.5, 0], [0, 30], [200, 50]), label("", 40, 21)]},
            video_button(2, "Powerup_" + name)]}


def magnet_button():
    return {"name": "MagnetPowerupButton", "id": 1, "components": [
        rect([0.5, 0.5], [0, 0], BUTTON_SIZE), image([0.16, 0.2, 0.3, 1], raycast=True),
        {"type": "Animator", "id": 3, "fields": {"controller": {"asset": "animators/PowerupButton"}}},
        {"type": "Button", "fields": {"onClick": [{"target": {"ref": 2}, "operation": "OnButtonPressed"}]}},
        {"type": "MagnetPowerupButton", "id": 2, "fields": {
            "fillImage": {"ref": 10}, "adButton": {"ref": 100}, "anim": {"ref": 3}, "handTutorialObject": {"ref": 30},
            "playButton": {"ref": 100}, "loadButton": {"ref": 119}, "ticketButton": {"ref": 109}}}],
        "children": [
            {"name": "Fill", "components": [rect([0.5, 0.5], [0, 0], BUTTON_SIZE),
                                            dict(image([1, 0.85, 0.2, 0.6], fillMethod="Radial360", fillAmount=1,
                                                       type="Filled"), id=10)]},
            {"name": "Icon", "components": [rect([0.5, 0.5], [0, 20], [120, 120]),
                                            image(WHITE, "sprites/Powerup_DayMagnet")]},
            {"name": "Hand", "id": 30, "components": [rect([0.5, 0], [0, 30], [200, 50]), label("FREE", 40)]},
            video_button(2, "Magnet")]}


def animator():
    return {"parameters": [{"name": "State Index", "type": "int"}],
            "layers": [{"name": "Base", "defaultState": "Offer", "states": [
                {"name": "Offer", "length": 1.0, "loop": True},
                {"name": "Running", "length": 1.0, "loop": True},
                {"name": "Leaving", "length": 0.3, "events": [{"time": 1.0, "function": "OnExitAnimationCompleted"}]}],
                "transitions": [
                    {"from": "Offer", "to": "Running",
                     "conditions": [{"parameter": "State Index", "mode": "equals", "threshold": 1}]},
                    {"from": "Offer", "to": "Leaving",
                     "conditions": [{"parameter": "State Index", "mode": "equals", "threshold": 2}]},
                    {"from": "Running", "to": "Leaving",
                     "conditions": [{"parameter": "State Index", "mode": "equals", "threshold": 2}]}]}]}


def main():
    for name, seconds in OFFERED:
        write("templates/powerups/PowerupButton_" + name, powerup_button(name, seconds))
        path = os.path.join(ASSETS, "data", "Powerup_" + name + ".json")
        with open(path) as f:
            data = json.load(f)
        data["fields"]["PowerupPrefab"] = {"asset": "templates/powerups/PowerupButton_" + name}
        with open(path, "w") as out:
            json.dump(data, out, indent=2)
            out.write("\n")
    write("templates/powerups/MagnetPowerupButton", magnet_button())
    write("animators/PowerupButton", animator())


if __name__ == "__main__":
    main()
