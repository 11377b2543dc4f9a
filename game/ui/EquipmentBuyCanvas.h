#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/control/IGameScreens.h"
#include "game/ui/AnimatedCanvasElement.h"
#include "game/ui/RewardedADButton.h"

namespace game {

/// The form of the equipment buy screens: the first purchase is free and cannot be dismissed (the
/// vehicle is held meanwhile); every later one costs a rewarded video.
class EquipmentBuyCanvas : public AnimatedCanvasElement {
public:
    /// Editor-set: the exit button, hidden on the first purchase.
    engine::Ref<engine::GameObject> exitObject;
    /// Editor-set: the free buy button of the first purchase.
    engine::Ref<engine::GameObject> buyButtonFree;
    /// Editor-set: the video buy button of later purchases.
    engine::Ref<engine::GameObject> buyButtonRV;
    /// Editor-set: the video button; its reward is bound to DoBuyThis.
    engine::Ref<RewardedADButton> adButton;
    /// True while the screen stays open with the player gone (the first, free purchase).
    bool IsLocked = false;

    void Activate() override;
    void Deactivate() override;
    /// The buy button: the video when it is offered, else the purchase at once.
    void OnBuyButtonPressed();
    /// The exit button: closes the screen.
    void OnExitButtonPressed();
    /// The purchase, once per opening of the screen.
    void DoBuyThis();

    static void Declare(engine::Declaration<EquipmentBuyCanvas>& d);

protected:
    /// The stored int set to 1 by the first purchase.
    virtual const char* BoughtKey() const = 0;
    /// The design event's prefix, followed by ":" and the level.
    virtual const char* DesignEventName() const = 0;
    /// The kind of this screen in the registry.
    virtual GameScreen Screen() const = 0;
    /// True when there is something to sell.
    virtual bool HasWorldObject() const = 0;
    /// Hands the bought equipment over.
    virtual void BuyWorldObject() = 0;
    /// Whether a later visit reports the rewarded-video opportunity.
    virtual bool ReportsOpportunity() const { return true; }
    /// Whether the first purchase locks the screen open.
    virtual bool LocksOnFirstPurchase() const { return false; }

private:
    bool BoughtBefore() const;
    void ReleaseVehicle();

    // One purchase per opening: taps that land while the closing clip plays buy nothing more.
    bool boughtThisOpening_ = false;
};

} // namespace game
