#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Slider.h"

namespace game {

class ScriptableVehicle;

/// The garage's three stat bars of the selected vehicle; each eases toward the stat plus its display
/// bonus.
class VehicleStatBarController : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> powerSlider;
    engine::Ref<engine::Slider> carrySlider;
    engine::Ref<engine::Slider> speedSlider;
    /// The vehicle shown, or null.
    engine::Ref<ScriptableVehicle> vehicle;

    /// Shows the vehicle's stats.
    void SetVehicle(ScriptableVehicle* shown);

    void Update() override;

    static void Declare(engine::Declaration<VehicleStatBarController>& d);
};

} // namespace game
