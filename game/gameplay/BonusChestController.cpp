/*
 * Opens the powerup choice screen when a player body enters the chest's trigger, and uses the
 * chest up when that screen reports a claim. Start finds the screen, or switches the chest off on
 * early levels. Entering subscribes ClaimThis to the screen, and leaving unsubscribes it unless
 * the screen is locked. A claimHandle of 0 means that nothing is subscribed.
 */
#include "game/gameplay/BonusChestController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/control/GameManager.h"
#include "game/ui/PickPowerupCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {

bool IsPlayerBody(const engine::Collider& other) {
    return PlayerController::OfBody(other.AttachedRigidbody()) != nullptr;
}

} // namespace

void BonusChestController::Declare(engine::Declaration<BonusChestController>& d) {
    d.Field("anim", &BonusChestController::anim);
}

void BonusChestController::Start() {
    // With the limit at 1, levels 0 and 1 lose the chest and level 2 is the first to keep it.
    if (GameManager::LevelOnCurrent() <= kLastLevelWithoutChest) {
        GetGameObject().SetActive(false);
        return;
    }
    UICanvasManager* screens = UICanvasManager::Instance();
    canvas = screens != nullptr ? screens->GetCanvasOfType<PickPowerupCanvas>() : nullptr;
    if (!canvas) {
        engine::Log::Error("Bonus chest '" + Name() + "' found no powerup choice screen");
    }
}

void BonusChestController::OnTriggerEnter(engine::Collider& other) {
    PickPowerupCanvas* screen = canvas.Get();
    if (screen == nullptr || !IsPlayerBody(other) || numItemsInZone != 0) {
        return;
    }
    screen->Activate();
    // Left subscribed when the player drove out while the screen was locked: one claim only.
    if (claimHandle == 0) {
        claimHandle = screen->OnClaimed.Add(this, [this] { ClaimThis(); });
    }
    numItemsInZone += 1;
    if (anim) {
        anim->SetBool("Open", true);
    }
}

void BonusChestController::OnTriggerExit(engine::Collider& other) {
    PickPowerupCanvas* screen = canvas.Get();
    if (screen == nullptr || !IsPlayerBody(other) || numItemsInZone <= 0) {
        return;
    }
    // Lowered even when the screen is locked, so that a later entry passes the count check in
    // OnTriggerEnter.
    numItemsInZone -= 1;
    if (numItemsInZone > 0 || screen->IsLocked()) {
        return;
    }
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<PickPowerupCanvas>();
    }
    Unsubscribe();
}

void BonusChestController::ClaimThis() {
    if (claimed) {
        return;
    }
    // Set before the event is raised, so that a listener leading back here returns at once and the
    // claim is reported a single time.
    claimed = true;
    Unsubscribe();
    OnClaimed.Invoke(this);
    engine::Object::Destroy(&GetGameObject());
}

// Removes the chest without raising OnClaimed, unlike ClaimThis.
void BonusChestController::OnLoadRemoveItem() {
    claimed = true;
    engine::Object::Destroy(&GetGameObject());
}

void BonusChestController::OnDestroy() {
    Unsubscribe();
}

// Zeroes the handle even when the screen is gone, so a repeated call, such as OnDestroy after
// ClaimThis, does nothing more.
void BonusChestController::Unsubscribe() {
    if (PickPowerupCanvas* screen = canvas.Get(); screen != nullptr && claimHandle != 0) {
        screen->OnClaimed.Remove(claimHandle);
    }
    claimHandle = 0;
}

} // namespace game
