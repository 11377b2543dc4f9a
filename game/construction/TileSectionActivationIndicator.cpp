/*
 * Drives a zone's map pin from three inputs: the zone's status, the map's selection and whether
 * the pin is shown. UpdateStatus stores the status, keeps the shared PurchaseList current and sets
 * the animator, handing unlocked pins on to OnSelectedStatusChanged. ConnectToManager supplies the
 * zone and its lock condition, whose changes then refresh the requirement texts. The requirement
 * display appears only when it has been asked for and the pin is active.
 */
#include "game/construction/TileSectionActivationIndicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionWorldTutorialController.h"
#include "game/construction/ScriptableLockCondition.h"
#include "game/construction/ZoneRequirementTexts.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/canvas/SimpleZoneEntranceCanvas.h"
#include "game/ui/canvas/ZoneLockedCanvas.h"

namespace game {

namespace {

using State = ConstructionTileGroupManager::TileGroupState;

/// Frames an enabled pin waits before it shows its last state again.
constexpr int kEnableRefreshFrames = 3;

} // namespace

// Accepts an empty reference, so an object left unset in the editor is simply skipped.
void TileSectionActivationIndicator::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// The zone must not be null. The requirement display starts hidden until SetActiveStatus or
// ActivateUIDisplay shows it.
void TileSectionActivationIndicator::ConnectToManager(ConstructionTileGroupManager* zone) {
    manager = zone;
    SetShown(uiParent, false);
    Initialize(zone->LockCondition());
    SetShown(residentialParent, zone->IsResidential);
    SetShown(commercialParent, !zone->IsResidential);
}

void TileSectionActivationIndicator::Initialize(ScriptableLockCondition* condition) {
    if (condition == nullptr) {
        return;
    }
    // Only the first condition is subscribed to, because textsHandle holds a single handle; later
    // calls, such as those from SetActiveStatus, just refresh.
    if (!lockCondition) {
        textsHandle = condition->OnUnlockableStatusChanged.Add(this, [this](bool) { RefreshTexts(); });
    }
    lockCondition = condition;
    // Called for its side effect, with the result dropped: it loads the shared zone count if that
    // is still -1, before the texts are written.
    condition->IsUnlockable();
    RefreshTexts();
}

void TileSectionActivationIndicator::RefreshTexts() {
    if (lockCondition) {
        WriteZoneRequirementTexts(*lockCondition, unlockZoneText.Get(), reachLevelText.Get());
    }
}

void TileSectionActivationIndicator::SetActiveStatus(bool status) {
    if (anim) {
        // OnExitAnimationCompleted switches the animator off, so it has to be switched on again
        // before the pin can animate.
        anim->SetEnabled(true);
        anim->SetBool("Active", status);
    }
    isActive = status;
    if (!status) {
        SetShown(uiParent, false);
        return;
    }
    if (hasUIDisplay) {
        SetShown(uiParent, true);
    }
    // Refreshes the texts for the pin being shown; before a condition is known this passes null
    // and returns at once.
    Initialize(lockCondition.Get());
}

void TileSectionActivationIndicator::UpdateStatus(bool unlocked, bool unlockable) {
    isUnlocked = unlocked;
    isUnlockable = unlockable;
    // Removing this pin first means it is listed at most once, and drops out when its zone is no
    // longer purchasable.
    std::erase_if(PurchaseList, [this](const engine::Ref<TileSectionActivationIndicator>& pin) {
        return pin.Get() == this;
    });
    SetShown(commercialParentUnlockType, false);
    SetShown(residentialParentUnlockType, false);
    if (unlocked) {
        // Applies the remembered selection again, which also opens or closes the entrance canvas.
        // isUnlocked must already be stored, or the call would take the locked branch.
        OnSelectedStatusChanged(selected);
    } else if (unlockable) {
        if (anim) {
            anim->SetInteger("State", kStateUnlockable);
        }
        PurchaseList.emplace_back(this);
        // Clears the request too, so the display stays hidden until ActivateUIDisplay is called
        // again.
        hasUIDisplay = false;
        SetShown(uiParent, false);
    } else {
        if (anim) {
            anim->SetInteger("State", kStateLocked);
        }
        // The kind marker shows only while the zone's state is Locked, so not while it is
        // Selected, and not during the tutorial.
        if (manager && manager->CurrentState() == State::Locked &&
            !ConstructionWorldTutorialController::TutorialActive) {
            SetShown(manager->IsResidential ? residentialParentUnlockType : commercialParentUnlockType, true);
        }
    }
    // Raised on every update, even if the number is the same as before.
    OnNumberPurchaseableChanged.Invoke(GetNumberUnlocked());
}

void TileSectionActivationIndicator::OnSelectedStatusChanged(bool status) {
    selected = status;
    UICanvasManager* screens = UICanvasManager::Instance();
    // An unlockable pin also takes this branch, since it is not unlocked yet. Here the selection
    // is written to the zone's state; for an unlocked pin the zone's state is left alone.
    if (!isUnlocked) {
        if (screens != nullptr) {
            if (status) {
                if (auto* screen = screens->ActivateCanvas<ZoneLockedCanvas>()) {
                    screen->Initialize(lockCondition.Get());
                }
            } else {
                screens->DeactivateCanvas<ZoneLockedCanvas>();
            }
        }
        if (manager) {
            manager->SetState(status ? State::Selected : State::Locked, false);
        }
        return;
    }
    if (anim) {
        anim->SetInteger("State", status ? kStateUnlockedSelected : kStateUnlocked);
    }
    if (screens == nullptr) {
        return;
    }
    if (status) {
        if (auto* screen = screens->ActivateCanvas<SimpleZoneEntranceCanvas>()) {
            screen->Initialize(manager.Get());
        }
    } else {
        screens->DeactivateCanvas<SimpleZoneEntranceCanvas>();
    }
}

// May be called before the pin is active: the request is remembered and SetActiveStatus(true)
// honours it.
void TileSectionActivationIndicator::ActivateUIDisplay() {
    hasUIDisplay = true;
    if (isActive) {
        SetShown(uiParent, true);
    }
}

// Counts purchasable pins, not unlocked ones. References to destroyed pins test false, so three
// entries with one destroyed give 2.
int TileSectionActivationIndicator::GetNumberUnlocked() {
    return static_cast<int>(std::count_if(
        PurchaseList.begin(), PurchaseList.end(),
        [](const engine::Ref<TileSectionActivationIndicator>& pin) { return static_cast<bool>(pin); }));
}

void TileSectionActivationIndicator::SetForceDeactivationStatus(bool status) {
    if (anim) {
        anim->SetBool("ForceOff", status);
    }
}

void TileSectionActivationIndicator::OnExitAnimationCompleted() {
    if (anim) {
        anim->SetEnabled(false);
    }
}

void TileSectionActivationIndicator::OnEnable() {
    StartRoutine(RefreshAfterEnable());
}

engine::Routine TileSectionActivationIndicator::RefreshAfterEnable() {
    // The pin may be destroyed during the wait, so this reference is tested after each frame
    // before any member is touched.
    const engine::Ref<TileSectionActivationIndicator> self(this);
    for (int i = 0; i < kEnableRefreshFrames; ++i) {
        co_await engine::WaitForEndOfFrame();
        if (!self) {
            co_return;
        }
    }
    // Replays the stored values, status first. For an unlockable pin this clears hasUIDisplay, so
    // the next call does not show the requirement display.
    UpdateStatus(isUnlocked, isUnlockable);
    SetActiveStatus(isActive);
}

void TileSectionActivationIndicator::OnDestroy() {
    // textsHandle is valid only once a condition was set. The handler captures this and must not
    // outlive the pin.
    if (lockCondition) {
        lockCondition->OnUnlockableStatusChanged.Remove(textsHandle);
    }
}

void TileSectionActivationIndicator::ResetProcessState() {
    PurchaseList.clear();
    OnNumberPurchaseableChanged.Clear();
}

namespace {
const bool tileSectionActivationIndicatorRegistered = engine::ProcessStateRegistry::Register(
    "TileSectionActivationIndicator", &TileSectionActivationIndicator::ResetProcessState);
} // namespace

void TileSectionActivationIndicator::Declare(engine::Declaration<TileSectionActivationIndicator>& d) {
    d.Field("anim", &TileSectionActivationIndicator::anim);
    d.Field("unlockZoneText", &TileSectionActivationIndicator::unlockZoneText);
    d.Field("reachLevelText", &TileSectionActivationIndicator::reachLevelText);
    d.Field("uiParent", &TileSectionActivationIndicator::uiParent);
    d.Field("commercialParentUnlockType", &TileSectionActivationIndicator::commercialParentUnlockType);
    d.Field("residentialParentUnlockType", &TileSectionActivationIndicator::residentialParentUnlockType);
    d.Field("commercialParent", &TileSectionActivationIndicator::commercialParent);
    d.Field("residentialParent", &TileSectionActivationIndicator::residentialParent);
    // These two are exposed by name so that animations can call them.
    d.Operation("SetForceDeactivationStatus", &TileSectionActivationIndicator::SetForceDeactivationStatus);
    d.Operation("OnExitAnimationCompleted", &TileSectionActivationIndicator::OnExitAnimationCompleted);
}

} // namespace game
