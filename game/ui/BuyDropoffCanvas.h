#pragma once

#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/DropoffTruckController.h"
#include "game/ui/EquipmentBuyCanvas.h"

namespace game {

/// Sells the level's drop-off truck.
class BuyDropoffCanvas : public EquipmentBuyCanvas {
public:
    /// 1 after the first drop-off truck purchase (int).
    static constexpr const char* HasBoughtDropoffKey = "HasBoughtDropoff";

    /// The truck sold; the truck sets it when it starts.
    engine::Ref<DropoffTruckController> dropoffTruckController;

    /// Stores the truck to sell.
    void AttachTruck(DropoffTruckController& truck) { dropoffTruckController = &truck; }

    static void Declare(engine::Declaration<BuyDropoffCanvas>& d) {
        d.Inherit<EquipmentBuyCanvas>();
        d.Field("dropoffTruckController", &BuyDropoffCanvas::dropoffTruckController);
    }

protected:
    const char* BoughtKey() const override { return HasBoughtDropoffKey; }
    const char* DesignEventName() const override { return "BuyTruck"; }
    GameScreen Screen() const override { return GameScreen::BuyDropoff; }
    bool HasWorldObject() const override { return dropoffTruckController.Get() != nullptr; }
    void BuyWorldObject() override { dropoffTruckController->BuyThis(); }
};

} // namespace game
