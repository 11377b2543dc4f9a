/*
 * Supplies EquipmentBuyCanvas with the key, names and purchase action for the wrecking ball.
 */
#pragma once

#include "engine/serialization/Declaration.h"
#include "game/gameplay/WreckingBallPurchaseAreaController.h"
#include "game/ui/EquipmentBuyCanvas.h"
#include "game/vehicle/PlayerController.h"

namespace game {

/// Sells the wrecking ball to the player's vehicle; the first, free purchase keeps the screen open.
class BuyWreckingBallCanvas : public EquipmentBuyCanvas {
public:
    static void Declare(engine::Declaration<BuyWreckingBallCanvas>& d) { d.Inherit<EquipmentBuyCanvas>(); }

protected:
    // Shares the ground pad's stored key, so once it is set the pad starts in its rewarded form as
    // well.
    const char* BoughtKey() const override {
        return WreckingBallPurchaseAreaController::HasBoughtWreckingBallKey;
    }
    const char* DesignEventName() const override { return "BuyWreckingBall"; }
    GameScreen Screen() const override { return GameScreen::BuyWreckingBall; }
    // The purchase acts on the player rather than on an object of the level, so no reference is
    // checked; with no player BuyWorldObject does nothing.
    bool HasWorldObject() const override { return true; }
    void BuyWorldObject() override {
        if (PlayerController* player = PlayerController::Instance()) {
            player->ActivateWreckingBall();
        }
    }
    bool ReportsOpportunity() const override { return false; }
    bool LocksOnFirstPurchase() const override { return true; }
};

} // namespace game
