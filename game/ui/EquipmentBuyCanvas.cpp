/*
 * Drives one opening of a buy screen, from Activate through a button press to DoBuyThis and
 * Deactivate. The stored flag read by BoughtBefore picks the branch: before the first purchase the
 * exit is hidden and the vehicle held, afterwards the video button is offered. The purchase itself
 * runs in DoBuyThis, which subclasses fill in through their hooks.
 */
#include "game/ui/EquipmentBuyCanvas.h"

#include <fmt/format.h>

#include "engine/prefs/Prefs.h"
#include "game/control/GameAnalyticsEventManager.h"
#include "game/control/GameManager.h"
#include "game/ui/ScreenSupport.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game {

void EquipmentBuyCanvas::Declare(engine::Declaration<EquipmentBuyCanvas>& d) {
    d.Inherit<AnimatedCanvasElement>();
    d.Field("exitObject", &EquipmentBuyCanvas::exitObject);
    d.Field("buyButtonFree", &EquipmentBuyCanvas::buyButtonFree);
    d.Field("buyButtonRV", &EquipmentBuyCanvas::buyButtonRV);
    d.Field("adButton", &EquipmentBuyCanvas::adButton);
    d.Operation("OnBuyButtonPressed", &EquipmentBuyCanvas::OnBuyButtonPressed);
    d.Operation("OnExitButtonPressed", &EquipmentBuyCanvas::OnExitButtonPressed);
    d.Operation("DoBuyThis", &EquipmentBuyCanvas::DoBuyThis);
}

bool EquipmentBuyCanvas::BoughtBefore() const {
    // Only a stored 1 counts as bought; a key never written reads as 0.
    return engine::Prefs::GetInt(BoughtKey(), 0) == 1;
}

void EquipmentBuyCanvas::Activate() {
    AnimatedCanvasElement::Activate();
    boughtThisOpening_ = false;
    if (BoughtBefore()) {
        // The exit hidden by a first purchase on this screen comes back.
        ScreenSupport::SetShown(exitObject, true);
        ScreenSupport::SetShown(buyButtonFree, false);
        ScreenSupport::SetShown(buyButtonRV, true);
        if (RewardedADButton* video = adButton.Get(); video != nullptr && ReportsOpportunity()) {
            video->TriggerIsShown();
        }
        // Later visits stop here, so they neither hold the vehicle nor lock the screen.
        return;
    }
    ScreenSupport::SetShown(exitObject, false);
    if (PlayerVehicleMovementController* movement = ScreenSupport::PlayerMovement()) {
        movement->AddMovementBlocker(this, false);
    }
    ScreenSupport::SetShown(buyButtonFree, true);
    ScreenSupport::SetShown(buyButtonRV, false);
    if (LocksOnFirstPurchase()) {
        IsLocked = true;
    }
}

void EquipmentBuyCanvas::Deactivate() {
    AnimatedCanvasElement::Deactivate();
    ReleaseVehicle();
    IsLocked = false;
}

void EquipmentBuyCanvas::ReleaseVehicle() {
    // The blocker is keyed by this screen, so the removal must pass the same pointer that Activate
    // added.
    if (PlayerVehicleMovementController* movement = ScreenSupport::PlayerMovement()) {
        movement->RemoveMovementBlocker(this);
    }
}

void EquipmentBuyCanvas::OnBuyButtonPressed() {
    if (boughtThisOpening_ || !HasWorldObject()) {
        return;
    }
    // The active state of the video button decides, not the stored flag, so the press follows what
    // is on screen.
    const bool videoShown = buyButtonRV && buyButtonRV->ActiveSelf();
    if (RewardedADButton* video = adButton.Get(); video != nullptr && videoShown) {
        video->OnButtonClicked();
    } else {
        DoBuyThis();
    }
}

void EquipmentBuyCanvas::OnExitButtonPressed() {
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->DeactivateCanvas(Screen());
    }
}

void EquipmentBuyCanvas::DoBuyThis() {
    if (boughtThisOpening_ || !HasWorldObject()) {
        return;
    }
    // Set before the hand-over, so a second call arriving from inside BuyWorldObject or the
    // closing is turned away.
    boughtThisOpening_ = true;
    BuyWorldObject();
    GameAnalyticsEventManager::DesignEvent(
        fmt::format("{}:{}", DesignEventName(), GameManager::LevelOnCurrent()));
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->DeactivateCanvas(Screen());
    }
    if (!BoughtBefore()) {
        // The closing above needs a current registry, so the vehicle is released here as well.
        // Once the flag is stored, the next Activate takes the video branch.
        ReleaseVehicle();
        engine::Prefs::SetInt(BoughtKey(), 1);
    }
}

} // namespace game
