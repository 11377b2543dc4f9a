#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The rewarded powerup panel. Stand-in until its screen is built: it only switches its object.
class UpgradeRVCanvas : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    /// Offers the magnet powerup; the stand-in only counts the offers.
    void SpawnMagnetPowerup() { ++magnetOffers; }
    /// Offers made so far.
    int magnetOffers = 0;

    static void Declare(engine::Declaration<UpgradeRVCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
