#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Image.h"
#include "game/control/ScriptablePowerup.h"

namespace game {

/// The powerup picture of a daily reward day.
class DailyRewardPowerUpgradeController : public engine::Behaviour {
public:
    /// Scene data: the picture.
    engine::Ref<engine::Image> displayImage;

    /// Shows the powerup's picture.
    void SetPowerupDisplay(const ScriptablePowerup* powerup) {
        if (displayImage && powerup != nullptr) {
            displayImage->SetSprite(powerup->DisplaySprite);
        }
    }

    static void Declare(engine::Declaration<DailyRewardPowerUpgradeController>& d) {
        d.Field("displayImage", &DailyRewardPowerUpgradeController::displayImage);
    }
};

} // namespace game
