/*
 * Shows one vehicle as a roster button and handles its two presses: selecting shows the vehicle on
 * the garage screen, equipping makes it the roster's current one. Start subscribes to three
 * sources: the vehicle's part count redraws progress and lock, the roster's current vehicle sets
 * the equipped look and the outline, and the screen's selection moves the outline alone. The press
 * handlers change no outline or equipped look themselves; those follow from the events.
 */
#include "game/ui/VehicleUnlockButtonController.h"

#include <algorithm>
#include <string>

#include "engine/scene/Instantiate.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UpgradeVehicleCanvas.h"
#include "game/vehicle/ScriptableVehicle.h"

namespace game {

void VehicleUnlockButtonController::Declare(engine::Declaration<VehicleUnlockButtonController>& d) {
    d.Field("sliderIncrementPrefab", &VehicleUnlockButtonController::sliderIncrementPrefab);
    d.Field("sliderNotchSpawnTransform", &VehicleUnlockButtonController::sliderNotchSpawnTransform);
    d.Field("fillSlider", &VehicleUnlockButtonController::fillSlider);
    d.Field("unlockText", &VehicleUnlockButtonController::unlockText);
    d.Field("unlockedOnDayText", &VehicleUnlockButtonController::unlockedOnDayText);
    d.Field("barImage", &VehicleUnlockButtonController::barImage);
    d.Field("barImageUnlockedMaterial", &VehicleUnlockButtonController::barImageUnlockedMaterial);
    d.Field("vehicle", &VehicleUnlockButtonController::vehicle);
    d.Field("selectionOutline", &VehicleUnlockButtonController::selectionOutline);
    d.Field("equippedParent", &VehicleUnlockButtonController::equippedParent);
    d.Field("equipParent", &VehicleUnlockButtonController::equipParent);
    d.Field("unlockedParent", &VehicleUnlockButtonController::unlockedParent);
    d.Field("lockedParent", &VehicleUnlockButtonController::lockedParent);
    d.Field("prePartGroup", &VehicleUnlockButtonController::prePartGroup);
    d.Field("postPartGroup", &VehicleUnlockButtonController::postPartGroup);
    d.Field("selectionWrapper", &VehicleUnlockButtonController::selectionWrapper);
    d.Field("anim", &VehicleUnlockButtonController::anim);
    d.Field("backgroundLocked", &VehicleUnlockButtonController::backgroundLocked);
    d.Field("foregroundLocked", &VehicleUnlockButtonController::foregroundLocked);
    d.Field("iapPopup", &VehicleUnlockButtonController::iapPopup);
    d.Operation("OnSelectedButtonPressed", &VehicleUnlockButtonController::OnSelectedButtonPressed);
    d.Operation("OnEquippedButtonPressed", &VehicleUnlockButtonController::OnEquippedButtonPressed);
}

// Null without a canvas registry, so both callers check it.
UpgradeVehicleCanvas* VehicleUnlockButtonController::Screen() const {
    UICanvasManager* registry = UICanvasManager::Instance();
    return registry != nullptr ? registry->GetCanvasOfType<UpgradeVehicleCanvas>() : nullptr;
}

// A button without a vehicle is never current, even when the roster has no current vehicle either
// and the two nulls would compare equal.
bool VehicleUnlockButtonController::IsCurrent() const {
    const VehicleUnlockManager* roster = VehicleUnlockManager::Instance();
    return roster != nullptr && vehicle.Get() != nullptr && roster->GetCurrentVehicle() == vehicle.Get();
}

void VehicleUnlockButtonController::Start() {
    ScriptableVehicle* shown = vehicle.Get();
    if (shown == nullptr) {
        engine::Log::Error("Vehicle button " + GetGameObject().Name() + " has no vehicle");
        return;
    }
    // Kept apart from the public field so that OnDestroy removes the handle from the vehicle it
    // was added to.
    subscribedVehicle = shown;
    partsHandle = shown->OnUnlockNumberChanged.Add(
        this, [this](ScriptableVehicle*, int count) { ApplyPartCount(count); });
    if (VehicleUnlockManager* roster = VehicleUnlockManager::Instance()) {
        roster->OnVehicleChanged.Add(this, [this](ScriptableVehicle* current) {
            const bool equipped = current != nullptr && current == vehicle.Get();
            SetEquippedLook(equipped);
            // Equipping a vehicle also selects it, so the outline moves along with the equipped
            // look.
            SetSelectedStatus(equipped);
        });
        if (engine::Text* day = unlockedOnDayText.Get()) {
            day->SetText("UNLOCKS DAY " + std::to_string(roster->GetDayOnForFirstUnlockOfCarPart(shown)));
        }
    }
    if (UpgradeVehicleCanvas* screen = Screen()) {
        screen->OnSelectedVehicleChanged.Add(this, [this](ScriptableVehicle* selected) {
            SetSelectedStatus(selected != nullptr && selected == vehicle.Get());
        });
    }
    // The event reports only later changes, so the first drawing is done by this call.
    ApplyPartCount(shown->GetNumUnlocked());
    engine::RectTransform* bar = sliderNotchSpawnTransform.Get();
    if (const engine::Template* notch = sliderIncrementPrefab.Get(); bar != nullptr && notch != nullptr) {
        // Notches divide the bar between parts, one fewer than the parts: a MaxLevel of 5 gives 4
        // notches, while 1 or 0 gives none.
        for (int i = 0; i < shown->MaxLevel() - 1; ++i) {
            engine::Instantiate(*notch, &bar->GetTransform());
        }
    }
}

void VehicleUnlockButtonController::OnDestroy() {
    if (ScriptableVehicle* shown = subscribedVehicle.Get()) {
        shown->OnUnlockNumberChanged.Remove(partsHandle);
    }
}

// Redraws everything that depends on the number of parts found; called once from Start and then on
// each change of the count.
void VehicleUnlockButtonController::ApplyPartCount(int count) {
    ScriptableVehicle* shown = vehicle.Get();
    if (shown == nullptr) {
        return;
    }
    const int parts = shown->MaxLevel();
    const ScriptableIAP* offer = shown->AssociatedIAP.Get();
    // The first look applies to a vehicle with parts of which none is found, such as 0 of 5, and
    // to one whose purchase offer is still locked, even at 3 of 5. A vehicle with neither parts
    // nor an offer gets the second look.
    const bool prePart = (count == 0 && parts > 0) || (offer != nullptr && !offer->GetUnlockStatus());
    if (engine::CanvasGroup* group = prePartGroup.Get()) {
        group->SetAlpha(prePart ? 1.0f : 0.0f);
    }
    if (engine::CanvasGroup* group = postPartGroup.Get()) {
        group->SetAlpha(prePart ? 0.0f : 1.0f);
    }
    engine::Image* fill = fillSlider.Get();
    // Also guards the division below. With 3 of 4 parts the bar fills to 0.75 and the label reads
    // "3/4"; a vehicle without parts gets a full bar and keeps its label.
    if (parts > 0) {
        if (fill != nullptr) {
            fill->SetFillAmount(
                std::clamp(static_cast<float>(count) / static_cast<float>(parts), 0.0f, 1.0f));
        }
        if (engine::Text* label = unlockText.Get()) {
            label->SetText(std::to_string(count) + "/" + std::to_string(parts));
        }
    } else if (fill != nullptr) {
        fill->SetFillAmount(1.0f);
    }
    // Must follow the label above: for an unlocked vehicle it replaces a count such as "4/4" with
    // "UNLOCKED".
    SetLockedStatus(!shown->IsUnlocked());
}

void VehicleUnlockButtonController::SetLockedStatus(bool locked) {
    ScriptableVehicle* shown = vehicle.Get();
    if (locked) {
        if (engine::Image* foreground = foregroundLocked.Get()) {
            foreground->GetGameObject().SetActive(true);
            // A missing vehicle gives 0 parts, and the test below then skips the branch that would
            // dereference it.
            const int parts = shown != nullptr ? shown->MaxLevel() : 0;
            foreground->SetFillAmount(
                parts > 0 ? std::clamp(static_cast<float>(shown->GetNumUnlocked()) / parts, 0.0f, 1.0f)
                          : 0.0f);
        }
        if (engine::Image* background = backgroundLocked.Get()) {
            background->SetColor(engine::Color::Black());
        }
    } else {
        if (engine::Image* bar = barImage.Get(); bar != nullptr && barImageUnlockedMaterial) {
            bar->SetMaterial(barImageUnlockedMaterial);
        }
        if (engine::Image* background = backgroundLocked.Get()) {
            background->SetColor(engine::Color::White());
        }
        if (engine::Image* foreground = foregroundLocked.Get()) {
            foreground->GetGameObject().SetActive(false);
        }
        if (engine::Text* label = unlockText.Get()) {
            label->SetText("UNLOCKED");
        }
    }
    if (engine::GameObject* look = lockedParent.Get()) {
        look->SetActive(locked);
    }
    if (engine::GameObject* look = unlockedParent.Get()) {
        look->SetActive(!locked);
    }
    // OnEquippedButtonPressed relies on this copy, so a change of lock state has to pass through
    // here to take effect.
    isUnlocked = !locked;
}

// The two objects are opposites, so a button shows either its equipped look or the offer to equip.
void VehicleUnlockButtonController::SetEquippedLook(bool equipped) {
    if (engine::GameObject* look = equippedParent.Get()) {
        look->SetActive(equipped);
    }
    if (engine::GameObject* look = equipParent.Get()) {
        look->SetActive(!equipped);
    }
}

// The screen calls this whenever its vehicle tab opens, which picks up a change of current vehicle
// or lock state since the last drawing. The fill slider is left to ApplyPartCount.
void VehicleUnlockButtonController::Initialize() {
    const bool equipped = IsCurrent();
    SetSelectedStatus(equipped);
    SetEquippedLook(equipped);
    if (ScriptableVehicle* shown = vehicle.Get()) {
        SetLockedStatus(!shown->IsUnlocked());
    }
}

void VehicleUnlockButtonController::SetSelectedStatus(bool selected) {
    if (engine::GameObject* outline = selectionOutline.Get()) {
        outline->SetActive(selected);
    }
}

// A locked vehicle can be selected too, since selecting only displays it. The popup is tried on
// every press, even when the vehicle is already selected.
void VehicleUnlockButtonController::OnSelectedButtonPressed() {
    if (FullIAPPackPopup* popup = iapPopup.Get()) {
        popup->TryActivate();
    }
    UpgradeVehicleCanvas* screen = Screen();
    // Skipping a repeat press avoids setting the garage and raising the selection event again for
    // the same vehicle.
    if (screen != nullptr && screen->SelectedVehicle() != vehicle.Get()) {
        screen->SetSelectedVehicle(vehicle.Get());
    }
}

void VehicleUnlockButtonController::OnEquippedButtonPressed() {
    VehicleUnlockManager* roster = VehicleUnlockManager::Instance();
    // Locked and already current vehicles are turned away here, so the animation and sound below
    // accompany only a request for a different vehicle.
    if (!isUnlocked || roster == nullptr || IsCurrent()) {
        return;
    }
    roster->SetCurrentVehicle(vehicle.Get());
    if (engine::Animator* animator = anim.Get()) {
        animator->SetTrigger("Select");
    }
    if (engine::AudioSource* sound = selectionWrapper.Get()) {
        sound->Play();
    }
}

} // namespace game
