#!/usr/bin/env python3
"""Writes the screens of the daily rewards, the idle income, the shop and the offer pop-ups: their templates,
their animator controllers, the offers only they sell, and their place in the four world scenes.

Deterministic: run it again and the same files come out. Objects it made before are replaced, everything
else in a scene is kept. Usage: tools/screens/make_offer_screens.py [assets folder]
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import content  # noqa: E402

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
WORLD_SCENES = ["Harbour Day 1", "Harbour Day 2", "Quarry Day 1", "Quarry Day 2"]
# Scene ids of the objects made here (other content keeps below this range).
SCENE_ID_BASE = 45000
# The seven days: kind, powerup or skin, cash multiplier, gems.
DAYS = [
    ("Cash", None, 1, 0),
    ("Powerup", "Powerup_DaySpeed", 1, 0),
    ("Double", "Powerup_DayMagnet", 1, 5),
    ("Cash", None, 2, 0),
    ("Skin", "Skin_Cone", 1, 0),
    ("Double", "Powerup_DayCapacity", 1, 10),
    ("Skin", "Skin_Siren", 1, 0),
]
# The shop's packs: button kind, offer, amount field and amount (cash packs pay levels ahead, times this).
SHOP_PACKS = {
    "Cash": [("CashIAPUIButton", "IAP_CashSmall", "levelOnMultiplier", 1),
             ("CashIAPUIButton", "IAP_CashMedium", "levelOnMultiplier", 4),
             ("CashIAPUIButton", "IAP_CashLarge", "levelOnMultiplier", 15)],
    "Gems": [("GemIAPUIButton", "IAP_GemsSmall", "numberGems", 20),
             ("GemIAPUIButton", "IAP_GemsLarge", "numberGems", 120)],
    "Tickets": [("TicketIAPUIButton", "IAP_TicketsSmall", "numberTickets", 5),
                ("TicketIAPUIButton", "IAP_TicketsLarge", "numberTickets", 20)],
}
STARTER_PACK_GEMS = 150
GEM_BUNDLE_GEMS = 300
WHITE = [1, 1, 1, 1]


def write(path, data):
    content.write_json(ASSETS, path, data)


class Ids:
    """Local ids of one file, handed out in order."""

    def __init__(self, first=1):
        self.next = first

    def __call__(self):
        self.next += 1
        return self.next - 1


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), stretch=False):
    lo, hi = ([0, 0], [1, 1]) if stretch else (list(anchor), list(anchor))
    return {"type": "RectTransform", "fields": {"anchorMin": lo, "anchorMax": hi, "pivot": [0.5, 0.5],
                                                "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def image(color, raycast=False, sprite=None, cid=None):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = {"asset": sprite}
    return component("Image", fields, cid)


def text(value, size, cid=None, color=WHITE):
    return component("Text", {"text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter",
                              "raycastTarget": False}, cid)


component = content.component


def obj(name, components, children=None, oid=None, active=None):
    made = {"name": name}
    if oid is not None:
        made["id"] = oid
    if active is not None:
        made["active"] = active
    made["components"] = components
    if children:
        made["children"] = children
    return made


def ref(i):
    return {"ref": i}


def asset(path):
    return {"asset": path}


def click(target, operation):
    return component("Button", {"onClick": [{"target": ref(target), "operation": operation}]})


def label(ids, name, value, size, pos, box, cid=None):
    return obj(name, [rect(pos=pos, size=box), text(value, size, cid)], oid=ids())


def button(ids, name, caption, pos, box, target, operation, color=(0.2, 0.6, 0.9, 1)):
    return obj(name, [rect(pos=pos, size=box), image(list(color), True), click(target, operation)],
               [label(ids, "Label", caption, 56, (0, 0), box)], oid=ids())


def screen_root(name, order, components, children):
    return obj(name, components + [component("Canvas", {"sortingOrder": order}),
                                   component("CanvasScaler", {"referenceResolution": [1080, 1920],
                                                              "matchWidthOrHeight": 0, "screenMatchMode": "Expand"})], children, oid=1)


def state(name, length=1.0, loop=False, events=None):
    made = {"name": name, "length": length, "loop": loop}
    if events:
        made["events"] = [{"time": 1.0, "function": f} for f in events]
    return made


def when(source, target, parameter=None, mode="if", exit_time=None):
    made = {"from": source, "to": target}
    if parameter:
        made["conditions"] = [{"parameter": parameter, "mode": mode}]
    if exit_time is not None:
        made["exitTime"] = exit_time
    return made


def controller(name, parameters, states, transitions):
    write("animators/" + name, {"parameters": [{"name": n, "type": t} for n, t in parameters],
                                "layers": [{"name": "Base", "defaultState": states[0]["name"], "states": states,
                                            "transitions": transitions}]})


def animators():
    # Screens in the animated form: the exit clip switches the object off.
    controller("ScreenPopup", [("Active", "bool")],
               [state("Hidden", loop=True), state("Enter", 0.25), state("Shown", loop=True),
                state("Exit", 0.25, events=["OnExitAnimationCompleted"])],
               [when("Hidden", "Enter", "Active"), when("Enter", "Shown", exit_time=1.0),
                when("Shown", "Exit", "Active", "ifNot"), when("Enter", "Exit", "Active", "ifNot"),
                when("Exit", "Hidden", exit_time=1.0)])
    # The starter pack closes itself after the thank-you clip and after its exit clip. Every clip that switches
    # its object off ends in the state the next opening starts from.
    controller("StarterPackPopup", [("Purchased", "trigger"), ("Exit", "trigger")],
               [state("Shown", loop=True), state("Purchased", 1.5, events=["OnExitAnimationCompleted"]),
                state("Exit", 0.25, events=["OnExitAnimationCompleted"])],
               [when("Shown", "Purchased", "Purchased"), when("Shown", "Exit", "Exit"),
                when("Purchased", "Shown", exit_time=1.0), when("Exit", "Shown", exit_time=1.0)])
    # A pack pop-up closes itself after its thank-you clip.
    controller("PackPopup", [("Purchase", "trigger")],
               [state("Shown", loop=True), state("Purchase", 1.0, events=["OnExitButtonPressed"])],
               [when("Shown", "Purchase", "Purchase"), when("Purchase", "Shown", exit_time=1.0)])
    controller("DailyRewardDay", [("Clickable", "bool"), ("Click", "trigger")],
               [state("Idle", loop=True), state("Pulse", 0.8, loop=True), state("Click", 0.4)],
               [when("Idle", "Pulse", "Clickable"), when("Pulse", "Idle", "Clickable", "ifNot"),
                when("Pulse", "Click", "Click"), when("Idle", "Click", "Click"), when("Click", "Idle", exit_time=1.0)])
    controller("DailyRewardPanelButton", [("Ready", "bool"), ("Completed", "bool")],
               [state("Waiting", loop=True), state("Ready", 0.8, loop=True), state("Completed", loop=True)],
               [when("Waiting", "Ready", "Ready"), when("Ready", "Waiting", "Ready", "ifNot"),
                when("Waiting", "Completed", "Completed"), when("Ready", "Completed", "Completed")])
    controller("Shop", [("Moving", "bool")], [state("Still", loop=True), state("Moving", loop=True)],
               [when("Still", "Moving", "Moving"), when("Moving", "Still", "Moving", "ifNot")])
    controller("ShopSection", [("Animate", "trigger")], [state("Idle", loop=True), state("Highlight", 0.6)],
               [when("Idle", "Highlight", "Animate"), when("Highlight", "Idle", exit_time=1.0)])
    controller("ArrowPointer", [("Pointing", "bool")], [state("Waiting", loop=True), state("Pointing", loop=True)],
               [when("Waiting", "Pointing", "Pointing"), when("Pointing", "Waiting", "Pointing", "ifNot")])


def offers():
    write("data/IAP_GemBundle", {"comment": "The gem bundle of the pack pop-ups, cheaper than two large gem packs.",
                                 "type": "ScriptableIAP",
                                 "fields": {"IAPStatusString": "IAP_GemBundle", "ProductID": "rubble.gems.bundle"}})
    path = os.path.join(ASSETS, "data", "StoreCatalog.json")
    with open(path) as source:
        catalog = json.load(source)
    products = [p for p in catalog["fields"]["Products"] if p["ProductID"] != "rubble.gems.bundle"]
    products.append({"ProductID": "rubble.gems.bundle", "Type": "Consumable", "PriceText": "$7.99", "Price": 7.99})
    catalog["fields"]["Products"] = products
    write("data/StoreCatalog", catalog)


def daily_screen():
    ids = Ids(2)
    screen = ids()
    days = []
    for n, (kind, reward, multiplier, gems) in enumerate(DAYS):
        me, anim, future, current, claimed, hand, day_label = ids(), ids(), ids(), ids(), ids(), ids(), ids()
        pictures = {k: ids() for k in ("Cash", "Powerup", "Double", "Skin")}
        cash_text, power_ctrl, double_ctrl, skin_image = ids(), ids(), ids(), ids()
        power_image, double_image = ids(), ids()
        fields = {"numberOn": n, "thisRewardType": kind, "futureButtonParent": ref(future),
                  "currentButtonParent": ref(current), "unlockedButtonParent": ref(claimed), "handObject": ref(hand),
                  "dayDisplay": ref(day_label), "anim": ref(anim), "cashDisplayParent": ref(pictures["Cash"]),
                  "powerUpDisplayParent": ref(pictures["Powerup"]),
                  "powerUpDoubleDisplayParent": ref(pictures["Double"]), "skinDisplayParent": ref(pictures["Skin"]),
                  "cashDisplayValue": ref(cash_text), "powerUpgradeController": ref(power_ctrl),
                  "powerUpgradeDoubleController": ref(double_ctrl), "skinDisplayImage": ref(skin_image),
                  "levelAmountMultiplierForCash": multiplier, "gemNumber": gems}
        if kind == "Powerup":
            fields["thisPowerup"] = asset("data/" + reward)
        elif kind == "Double":
            fields["thisDoublePowerup"] = asset("data/" + reward)
        elif kind == "Skin":
            fields["thisSkin"] = asset("data/" + reward)
        column, row = (n % 3, n // 3) if n < 6 else (1, 2)
        pos = (-330 + 330 * column, 420 - 380 * row) if n < 6 else (0, -340)
        size = (300, 340) if n < 6 else (960, 300)
        look = lambda name, lid, color: obj(name, [rect(stretch=True, size=(0, 0)), image(color)], oid=lid)
        days.append(obj("Day " + str(n + 1), [
            rect(pos=pos, size=size), image([0.15, 0.2, 0.35, 1], True), click(me, "OnButtonPressed"),
            component("DailyRewardButton", fields, me),
            component("Animator", {"controller": asset("animators/DailyRewardDay")}, anim)], [
            look("Future", future, [0.25, 0.3, 0.45, 1]),
            look("Current", current, [0.95, 0.75, 0.2, 1]),
            look("Claimed", claimed, [0.3, 0.6, 0.3, 1]),
            obj("Cash", [rect(size=(200, 200))], [
                obj("Icon", [rect(pos=(0, 20), size=(140, 140)), image(WHITE, sprite="sprites/Icon_Cash")], oid=ids()),
                label(ids, "Value", "CASH", 44, (0, -80), (200, 60), cash_text)], oid=pictures["Cash"]),
            obj("Powerup", [rect(size=(200, 200))], [
                obj("Picture", [rect(size=(180, 180)), image(WHITE, cid=power_image),
                                component("DailyRewardPowerUpgradeController", {"displayImage": ref(power_image)},
                                          power_ctrl)], oid=ids())], oid=pictures["Powerup"]),
            obj("Double", [rect(size=(200, 200))], [
                obj("Picture", [rect(pos=(-40, 0), size=(150, 150)), image(WHITE, cid=double_image),
                                component("DailyRewardPowerUpgradeController", {"displayImage": ref(double_image)},
                                          double_ctrl)], oid=ids()),
                obj("Gems", [rect(pos=(60, -50), size=(90, 90)), image(WHITE, sprite="sprites/Icon_Gem")], oid=ids()),
                label(ids, "GemCount", "+" + str(gems), 40, (60, 40), (120, 60))], oid=pictures["Double"]),
            obj("Skin", [rect(size=(200, 200))], [
                obj("Picture", [rect(size=(180, 180)), image(WHITE, cid=skin_image)], oid=ids())],
                oid=pictures["Skin"]),
            label(ids, "Day", "Day " + str(n + 1), 44, (0, size[1] / 2 - 40), (size[0], 60), day_label),
            obj("Hand", [rect(pos=(size[0] / 2 - 40, -size[1] / 2 + 40), size=(100, 100)),
                         image([1, 0.9, 0.8, 1], sprite="sprites/Icon_Hand")], oid=hand)], oid=ids()))
    children = [obj("Panel", [rect(stretch=True, size=(0, 0)), image([0, 0, 0, 0.8], True)], oid=ids()),
                label(ids, "Title", "DAILY REWARDS", 80, (0, 760), (1000, 120))] + days + \
               [button(ids, "Exit", "X", (440, 760), (120, 120), screen, "OnExitButtonPressed", (0.8, 0.2, 0.2, 1))]
    write("templates/DailyRewardUIController",
          screen_root("DailyRewardUIController", 5, [component("DailyRewardUIController", cid=screen)], children))

    ids = Ids(2)
    me, anim, timer = ids(), ids(), ids()
    write("templates/DailyRewardCanvasActivationButton", screen_root("DailyRewardPanel", 1, [], [obj("DailyButton", [
        rect(anchor=(0, 1), pos=(110, -330), size=(180, 180)), image([0.95, 0.75, 0.2, 1], True),
        click(me, "OnButtonPressed"),
        component("DailyRewardCanvasActivationButton", {"timerText": ref(timer), "anim": ref(anim)}, me),
        component("Animator", {"controller": asset("animators/DailyRewardPanelButton")}, anim)], [
        label(ids, "Caption", "DAILY", 40, (0, 30), (180, 60)),
        label(ids, "Timer", "", 32, (0, -40), (180, 50), timer)], oid=ids())]))


def idle_income_screen():
    ids = Ids(2)
    me, anim, value, full, video = ids(), ids(), ids(), ids(), ids()
    children = [
        obj("Panel", [rect(stretch=True, size=(0, 0)), image([0, 0, 0, 0.8], True)], oid=ids()),
        label(ids, "Title", "WHILE YOU WERE AWAY", 72, (0, 420), (1000, 120)),
        obj("Icon", [rect(pos=(0, 200), size=(220, 220)), image(WHITE, sprite="sprites/Icon_Cash")], oid=ids()),
        label(ids, "Value", "0", 110, (0, 20), (900, 140), value),
        obj("Full", [rect(pos=(0, -100), size=(600, 80)), image([0.8, 0.2, 0.2, 1])],
            [label(ids, "Label", "BANK FULL", 48, (0, 0), (600, 80))], oid=full),
        {"template": "templates/RewardedADButton", "id": video, "name": "Double", "position": [0, 0, 0],
         "overrides": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -280]}},
                       {"type": "Button", "fields": {"onClick": [{"target": ref(me),
                                                                   "operation": "OnTakeItButtonPressed"}]}},
                       {"type": "RewardedADButton", "fields": {"ADLocation": "IdleIncome", "OnADViewCompleted": [
                           {"target": ref(me), "operation": "TakeReward"}]}},
                       {"path": "Label", "type": "Text", "fields": {"text": "x2"}}]},
        button(ids, "Collect", "COLLECT", (0, -480), (420, 130), me, "OnNormalCollectPressed", (0.4, 0.4, 0.4, 1)),
    ]
    write("templates/IdleIncomeCanvas", screen_root("IdleIncomeCanvas", 6, [
        component("IdleIncomeCanvas", {"anim": ref(anim), "valueText": ref(value), "adButton": ref(video),
                                       "fullParent": ref(full)}, me),
        component("Animator", {"controller": asset("animators/ScreenPopup")}, anim)], children))


def pack_button(ids, kind, offer, field, amount, pos, deactivation="ParentDeactivate"):
    me, pre, post, cost, payout = ids(), ids(), ids(), ids(), ids()
    fields = {"associatedIAP": asset("data/" + offer), "deactivationType": deactivation,
              "prePurchaseParent": ref(pre), "postPurchaseParent": ref(post), "costDisplay": ref(cost),
              "payoutText": ref(payout), field: amount}
    icon = {"CashIAPUIButton": "Icon_Cash", "GemIAPUIButton": "Icon_Gem", "TicketIAPUIButton": "Icon_Ticket"}[kind]
    return obj(offer, [rect(pos=pos, size=(900, 220)), image([0.2, 0.25, 0.4, 1], True),
                       click(me, "OnButtonPressed"), component(kind, fields, me)], [
        obj("Icon", [rect(pos=(-330, 0), size=(160, 160)), image(WHITE, sprite="sprites/" + icon)], oid=ids()),
        label(ids, "Payout", "", 64, (-60, 0), (360, 120), payout),
        obj("Offer", [rect(pos=(300, 0), size=(260, 140)), image([0.2, 0.7, 0.3, 1])],
            [label(ids, "Price", "", 56, (0, 0), (260, 140), cost)], oid=pre),
        obj("Owned", [rect(pos=(300, 0), size=(260, 140)), image([0.4, 0.4, 0.4, 1])],
            [label(ids, "Label", "OWNED", 48, (0, 0), (260, 140))], oid=post, active=False)], oid=ids())


def shop_screen():
    ids = Ids(2)
    me, anim, scroll, bar, content, pointer, pointer_anim = ids(), ids(), ids(), ids(), ids(), ids(), ids()
    sections, y = [], -150
    section_refs = {}
    for name, packs in SHOP_PACKS.items():
        section, section_anim = ids(), ids()
        section_refs[name] = (section, section_anim)
        rows = [label(ids, "Header", name.upper(), 72, (0, 0), (900, 100))]
        for n, (kind, offer, field, amount) in enumerate(packs):
            rows.append(pack_button(ids, kind, offer, field, amount, (0, -170 - 240 * n)))
        sections.append(obj(name, [rect(anchor=(0.5, 1), pos=(0, y), size=(1000, 100)),
                                   component("Animator", {"controller": asset("animators/ShopSection")}, section_anim)],
                            rows, oid=section))
        y -= 200 + 240 * len(packs)
    fields = {"verticalBar": ref(bar), "anim": ref(anim), "arrowPointer": ref(pointer), "rect": ref(scroll),
              "gemTransform": ref(section_refs["Gems"][0]), "gemAnimator": ref(section_refs["Gems"][1]),
              "ticketTransform": ref(section_refs["Tickets"][0]), "ticketAnimator": ref(section_refs["Tickets"][1])}
    children = [
        obj("Panel", [rect(stretch=True, size=(0, 0)), image([0.05, 0.05, 0.1, 0.95], True)], oid=ids()),
        label(ids, "Title", "SHOP", 90, (0, 800), (800, 120)),
        obj("Scroll", [rect(pos=(0, -60), size=(1000, 1500)), image([0, 0, 0, 0.3], True),
                       component("ScrollRect", {"content": ref(content), "vertical": True, "horizontal": False,
                                                "verticalScrollbar": ref(bar)}, scroll)], [
            obj("Content", [rect(anchor=(0.5, 1), pos=(0, -(-y) / 2), size=(1000, -y))], sections, oid=content),
            obj("Bar", [rect(anchor=(1, 0.5), pos=(-10, 0), size=(20, 1500)), image([1, 1, 1, 0.3]),
                        component("Scrollbar", {"direction": "BottomToTop", "value": 1}, bar)], oid=ids())],
            oid=ids()),
        obj("Pointer", [rect(pos=(-420, -700), size=(120, 120)), image([1, 0.9, 0.2, 1]),
                        component("ArrowPointer", {"anim": ref(pointer_anim)}, pointer),
                        component("Animator", {"controller": asset("animators/ArrowPointer")}, pointer_anim)],
            oid=ids(), active=False),
        button(ids, "Exit", "X", (440, 800), (120, 120), me, "OnExitButtonPressed", (0.8, 0.2, 0.2, 1)),
    ]
    write("templates/IAPCanvasController", screen_root("IAPCanvasController", 4, [
        component("IAPCanvasController", fields, me),
        component("Animator", {"controller": asset("animators/Shop")}, anim)], children))


def pack_popup(name, title, offer_fields, button_row, extra=None, closes_on=None):
    """A full-screen pack offer over one offer (or a group), closed by its exit button, its thank-you clip,
    or (closes_on) the grant of an offer."""
    ids = Ids(2)
    me, anim = ids(), ids()
    children = [obj("Panel", [rect(stretch=True, size=(0, 0)), image([0, 0, 0, 0.85], True)], oid=ids()),
                label(ids, "Title", title, 80, (0, 500), (1000, 140)), button_row(ids)] + (extra(ids) if extra else []) + \
               [button(ids, "Exit", "X", (440, 800), (120, 120), me, "OnExitButtonPressed", (0.8, 0.2, 0.2, 1))]
    fields = dict(offer_fields)
    fields["anim"] = ref(anim)
    closer = [component("FullScreenUIIAPPopup", {"attachedIAP": asset("data/" + closes_on)})] if closes_on else []
    write("templates/" + name, screen_root(name, 7, [
        component("FullIAPPackPopup", fields, me),
        component("Animator", {"controller": asset("animators/PackPopup")}, anim)] + closer, children))


def popups():
    pack_popup("PackPopup_NoAds", "NO MORE ADS", {"useIAPGroup": True, "scriptableIAP": asset("data/IAP_NoAds"),
                                                   "scriptableIAPGroup": asset("data/IAPGroup_NoAds")},
               lambda ids: no_ads_row(ids), closes_on="IAP_NoAds")

    def savings(ids):
        total, percent = ids(), ids()
        return [obj("Savings", [rect(pos=(0, -300), size=(600, 200)),
                                component("IAPSavingsUIController", {
                                    "mainIAP": asset("data/IAP_GemBundle"),
                                    "savingsIAPs": [asset("data/IAP_GemsLarge")],
                                    "totalValueMultiplierForSavings": GEM_BUNDLE_GEMS / 120,
                                    "displayText": ref(total), "percentOffText": ref(percent)})], [
            label(ids, "Total", "", 56, (-150, 0), (300, 100), total),
            label(ids, "Percent", "", 56, (150, 0), (300, 160), percent)], oid=ids())]

    pack_popup("PackPopup_GemBundle", "GEM BUNDLE", {"scriptableIAP": asset("data/IAP_GemBundle")},
               lambda ids: pack_button(ids, "GemIAPUIButton", "IAP_GemBundle", "numberGems", GEM_BUNDLE_GEMS, (0, 0),
                                       "None"), savings)

    ids = Ids(2)
    me, anim = ids(), ids()
    children = [obj("Panel", [rect(stretch=True, size=(0, 0)), image([0, 0, 0, 0.85], True)], oid=ids()),
                label(ids, "Title", "STARTER PACK", 80, (0, 500), (1000, 140)),
                label(ids, "Subtitle", "GEMS AND NO MORE ADS", 48, (0, 380), (1000, 80)),
                pack_button(ids, "GemIAPUIButton", "IAP_StarterPack", "numberGems", STARTER_PACK_GEMS, (0, 0)),
                button(ids, "Exit", "X", (440, 800), (120, 120), me, "OnExitButtonPressed", (0.8, 0.2, 0.2, 1))]
    write("templates/SingleStarterPackFullScreenPopupController", screen_root("StarterPackPopup", 7, [
        component("SingleStarterPackFullScreenPopupController",
                  {"starterPackIAP": asset("data/IAP_StarterPack"), "timerString": "StarterPackOffer",
                   "anim": ref(anim)}, me),
        component("Animator", {"controller": asset("animators/StarterPackPopup")}, anim)], children))


def no_ads_row(ids):
    me, pre, post, cost = ids(), ids(), ids(), ids()
    return obj("IAP_NoAds", [rect(size=(900, 220)), image([0.2, 0.25, 0.4, 1], True), click(me, "OnButtonPressed"),
                             component("IAPUIButton", {"associatedIAP": asset("data/IAP_NoAds"),
                                                       "disableWithOtherIAPs": asset("data/IAPGroup_NoAds"),
                                                       "prePurchaseParent": ref(pre), "postPurchaseParent": ref(post),
                                                       "costDisplay": ref(cost)}, me)], [
        label(ids, "Caption", "REMOVE ADS", 64, (-150, 0), (500, 120)),
        obj("Offer", [rect(pos=(300, 0), size=(260, 140)), image([0.2, 0.7, 0.3, 1])],
            [label(ids, "Price", "", 56, (0, 0), (260, 140), cost)], oid=pre),
        obj("Owned", [rect(pos=(300, 0), size=(260, 140)), image([0.4, 0.4, 0.4, 1])],
            [label(ids, "Label", "OWNED", 48, (0, 0), (260, 140))], oid=post, active=False)], oid=ids())


def no_ads_button():
    ids = Ids(2)
    me = ids()
    write("templates/SimpleNoADsButton", screen_root("NoAdsPanel", 1, [], [obj("NoAdsButton", [
        rect(anchor=(1, 1), pos=(-110, -330), size=(180, 180)), image([0.8, 0.2, 0.2, 1], True),
        click(me, "OnButtonPressed"),
        component("SimpleNoADsButton", {"adIAPGroup": asset("data/IAPGroup_NoAds")}, me)], [
        label(ids, "Caption", "NO ADS", 40, (0, 0), (180, 80))], oid=ids())]))


def place_in_scene(name):
    """Puts the screens into a world scene's screen registry, replacing what an earlier run put there."""
    path = os.path.join(ASSETS, "scenes", name + ".json")
    with open(path) as source:
        scene = json.load(source)
    canvases = next(o for o in scene["objects"] if o.get("name") == "Canvases")
    made = set(range(SCENE_ID_BASE, SCENE_ID_BASE + 100))
    registry = next(c for c in canvases["components"] if c["type"] == "UICanvasManager")["fields"]
    # The idle income screen replaces the registry's placeholder object of that name.
    placeholder = next((c for c in canvases["children"] if c.get("name") == "IdleIncomeCanvas" and
                        "template" not in c), None)
    dropped = set()
    if placeholder is not None:
        dropped = {placeholder["id"]} | {c.get("id") for c in placeholder.get("components", [])}
    ids = iter(range(SCENE_ID_BASE, SCENE_ID_BASE + 100))
    screens = {}
    children = []
    for template in ["IdleIncomeCanvas", "DailyRewardUIController", "IAPCanvasController"]:
        screens[template] = next(ids)
        children.append({"template": "templates/" + template, "id": screens[template], "name": template})
    popups = []
    for template in ["PackPopup_NoAds", "PackPopup_GemBundle"]:
        popups.append(next(ids))
        children.append({"template": "templates/" + template, "id": popups[-1], "name": template, "active": False})
    registry["allPackPopups"] = [ref(i) for i in popups]
    starter = next(ids)
    children.append({"template": "templates/SingleStarterPackFullScreenPopupController", "id": starter,
                     "name": "StarterPackPopup", "active": False})
    registry["singleStarterPackFullScreenPopupController"] = ref(starter)
    children.append({"template": "templates/DailyRewardCanvasActivationButton", "id": next(ids),
                     "name": "DailyRewardPanel"})
    children.append({"template": "templates/SimpleNoADsButton", "id": next(ids), "name": "NoAdsPanel",
                     "overrides": [{"path": "NoAdsButton", "type": "SimpleNoADsButton",
                                    "fields": {"adPopup": ref(popups[0])}}]})
    # What an earlier run wrote (and the placeholder) keeps its place; the rest goes at the end.
    written = {c["name"] for c in children}
    canvases["children"] = [c for c in canvases["children"]
                            if (c.get("id") not in made and c is not placeholder) or c.get("name") in written]
    for made_child in children:
        content.replace_or_append(canvases["children"], made_child)
    listed = [r for r in registry.get("allCanvases", []) if r["ref"] not in dropped]
    for screen in screens.values():
        if ref(screen) not in listed:
            listed.append(ref(screen))
    registry["allCanvases"] = [r for r in listed if r["ref"] not in made or r["ref"] in screens.values()]
    with open(path, "w") as out:
        json.dump(scene, out, indent=2)
        out.write("\n")


def main():
    animators()
    offers()
    daily_screen()
    idle_income_screen()
    shop_screen()
    popups()
    no_ads_button()
    for name in WORLD_SCENES:
        place_in_scene(name)


if __name__ == "__main__":
    main()
