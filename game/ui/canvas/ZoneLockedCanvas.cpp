/*
 * Presents the requirements of a locked zone and carries out its unlock, or offers a flight to the
 * zone under clean-up when there is one. Initialize subscribes to a condition, and
 * UnlockableChanged turns its reports into texts, animator state and purchaseable.
 * ApplyCleanUpState is laid over that result and picks which of the two contents is visible. A
 * press takes two steps: OnBuyButtonPressed starts the animation, and OnButtonPressCompleted acts
 * on it. Deactivate drops the condition, so Initialize has to run again before the next unlock.
 */
#include "game/ui/canvas/ZoneLockedCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/FlyingNavigationController.h"
#include "game/construction/ScriptableLockCondition.h"
#include "game/construction/ZoneRequirementTexts.h"
#include "game/ui/ScreenSupport.h"
#include "game/ui/UICanvasManager.h"

namespace game {

void ZoneLockedCanvas::Start() {
    // Remembered so that OnDestroy removes the handle only when Start has added it.
    followsCleanUp = true;
    cleanUpHandle = ConstructionTileGroupManager::OnCurrentCleanUpTileChanged.Add(
        this, [this](ConstructionTileGroupManager*) { ApplyCleanUpState(); });
}

void ZoneLockedCanvas::OnDestroy() {
    DropCondition();
    if (followsCleanUp) {
        ConstructionTileGroupManager::OnCurrentCleanUpTileChanged.Remove(cleanUpHandle);
    }
}

void ZoneLockedCanvas::Initialize(ScriptableLockCondition* condition) {
    // The former subscription goes first, even for the same condition: conditionHandle holds a
    // single handle, and overwriting it would leave the earlier callback attached.
    DropCondition();
    lockCondition = condition;
    if (condition != nullptr) {
        conditionHandle =
            condition->OnUnlockableStatusChanged.Add(this, [this](bool value) { UnlockableChanged(value); });
        // Applied by hand so that the screen is right before the condition reports its first
        // change.
        UnlockableChanged(condition->IsUnlockable());
    }
    // Comes after UnlockableChanged, which may just have set purchaseable to false; during a
    // clean-up it has to end up true.
    ApplyCleanUpState();
}

void ZoneLockedCanvas::DropCondition() {
    if (lockCondition) {
        lockCondition->OnUnlockableStatusChanged.Remove(conditionHandle);
    }
    lockCondition = nullptr;
}

void ZoneLockedCanvas::UnlockableChanged(bool unlockable) {
    if (!lockCondition) {
        return;
    }
    WriteZoneRequirementTexts(*lockCondition, unlockZoneText.Get(), reachLevelText.Get());
    if (!anim) {
        engine::Log::Error("Zone locked canvas was null!");
        return;
    }
    anim->SetBool("Purchaseable", unlockable);
    // Reached only with an animator; without one, purchaseable keeps its former value.
    purchaseable = unlockable;
    if (!canAffordDescriptionParent || !cantAffordDescriptionParent) {
        engine::Log::Error("Zone locked canvas was null!");
        return;
    }
    canAffordDescriptionParent->SetActive(unlockable);
    cantAffordDescriptionParent->SetActive(!unlockable);
}

void ZoneLockedCanvas::ApplyCleanUpState() {
    const bool cleaning = ConstructionTileGroupManager::CurrentCleanUpTile() != nullptr;
    ScreenSupport::SetShown(cleanUpParentObject, cleaning);
    ScreenSupport::SetShown(regularParent, !cleaning);
    if (cleaning) {
        // The button now leads to the zone being cleaned, which does not depend on the
        // requirements being met.
        purchaseable = true;
    }
    if (anim) {
        anim->SetBool("Purchaseable", purchaseable);
    }
}

void ZoneLockedCanvas::Activate() {
    AnimatedCanvasElement::Activate();
    ApplyCleanUpState();
}

void ZoneLockedCanvas::Deactivate() {
    AnimatedCanvasElement::Deactivate();
    DropCondition();
    purchaseable = false;
}

void ZoneLockedCanvas::OnExitButtonPressed() {
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<ZoneLockedCanvas>();
    }
    purchaseable = false;
    if (FlyingNavigationController* map = FlyingNavigationController::Instance()) {
        map->SetCurrentSelection(nullptr);
    }
}

void ZoneLockedCanvas::OnBuyButtonPressed() {
    // During a clean-up purchaseable is true as well, so the same animation introduces the flight;
    // a condition must be set in both cases.
    if (lockCondition && purchaseable && anim) {
        anim->SetTrigger("Click");
    }
}

void ZoneLockedCanvas::OnButtonPressCompleted() {
    UICanvasManager* screens = UICanvasManager::Instance();
    // Looked up when the animation ends, not when it starts: a clean-up that began in between
    // turns the press into a flight, and nothing is unlocked.
    if (ConstructionTileGroupManager* cleaning = ConstructionTileGroupManager::CurrentCleanUpTile()) {
        if (FlyingNavigationController* map = FlyingNavigationController::Instance()) {
            map->SetCurrentSelection(cleaning->Pin());
            map->JumpToCurrentPositionAndActivate();
        }
        if (screens != nullptr) {
            screens->DeactivateCanvas<ZoneLockedCanvas>();
        }
        return;
    }
    // A refused unlock leaves the screen open and purchaseable unchanged.
    if (!lockCondition || !lockCondition->TryUnlockThis()) {
        return;
    }
    if (screens != nullptr) {
        screens->DeactivateCanvas<ZoneLockedCanvas>();
    }
    purchaseable = false;
}

void ZoneLockedCanvas::Declare(engine::Declaration<ZoneLockedCanvas>& d) {
    d.Inherit<AnimatedCanvasElement>();
    d.Field("unlockZoneText", &ZoneLockedCanvas::unlockZoneText);
    d.Field("reachLevelText", &ZoneLockedCanvas::reachLevelText);
    d.Field("cleanUpParentObject", &ZoneLockedCanvas::cleanUpParentObject);
    d.Field("regularParent", &ZoneLockedCanvas::regularParent);
    d.Field("canAffordDescriptionParent", &ZoneLockedCanvas::canAffordDescriptionParent);
    d.Field("cantAffordDescriptionParent", &ZoneLockedCanvas::cantAffordDescriptionParent);
    d.Operation("OnExitButtonPressed", &ZoneLockedCanvas::OnExitButtonPressed);
    d.Operation("OnBuyButtonPressed", &ZoneLockedCanvas::OnBuyButtonPressed);
    d.Operation("OnButtonPressCompleted", &ZoneLockedCanvas::OnButtonPressCompleted);
}

} // namespace game
