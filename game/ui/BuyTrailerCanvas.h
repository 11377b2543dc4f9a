#pragma once

#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/ui/EquipmentBuyCanvas.h"
#include "game/vehicle/WorldFollowTrailerTrigger.h"

namespace game {

/// Sells the trailer of the level's offer pad; the first, free purchase keeps the screen open.
class BuyTrailerCanvas : public EquipmentBuyCanvas {
public:
    /// 1 after the first trailer purchase (int).
    static constexpr const char* HasBoughtTrailerKey = "HasBoughtTrailer";

    /// The pad sold for; the pad sets it when it starts.
    engine::Ref<WorldFollowTrailerTrigger> worldFollowTrailerTrigger;

    /// Stores the pad to sell for.
    void AttachTrailer(WorldFollowTrailerTrigger& trailer) { worldFollowTrailerTrigger = &trailer; }

    static void Declare(engine::Declaration<BuyTrailerCanvas>& d) {
        d.Inherit<EquipmentBuyCanvas>();
        d.Field("worldFollowTrailerTrigger", &BuyTrailerCanvas::worldFollowTrailerTrigger);
    }

protected:
    const char* BoughtKey() const override { return HasBoughtTrailerKey; }
    const char* DesignEventName() const override { return "BuyTrailer"; }
    GameScreen Screen() const override { return GameScreen::BuyTrailer; }
    bool HasWorldObject() const override { return worldFollowTrailerTrigger.Get() != nullptr; }
    void BuyWorldObject() override { worldFollowTrailerTrigger->BuyThis(); }
    bool LocksOnFirstPurchase() const override { return true; }
};

} // namespace game
