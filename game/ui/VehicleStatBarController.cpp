/*
 * Each frame moves three sliders part of the way toward the shown vehicle's values, so a bar
 * starts fast and slows as it nears its target.
 */
#include "game/ui/VehicleStatBarController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/vehicle/ScriptableVehicle.h"

namespace game {

namespace {

/// Share of the gap closed per second.
constexpr float kEaseRate = 4.0f;

void EaseToward(engine::Slider* slider, float stat, float bonus) {
    if (slider == nullptr || slider->Value() == stat) {
        return;
    }
    // At a frame time of 0.05 the step is 0.2, taking a bar from 0.5 to 0.58 on its way to 0.9.
    // The clamp stops frames longer than 0.25 seconds from overshooting.
    const float step = std::clamp(kEaseRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
    slider->SetValue(slider->Value() + (stat + bonus - slider->Value()) * step);
}

} // namespace

void VehicleStatBarController::Declare(engine::Declaration<VehicleStatBarController>& d) {
    d.Field("powerSlider", &VehicleStatBarController::powerSlider);
    d.Field("carrySlider", &VehicleStatBarController::carrySlider);
    d.Field("speedSlider", &VehicleStatBarController::speedSlider);
}

void VehicleStatBarController::SetVehicle(ScriptableVehicle* shown) {
    vehicle = shown;
}

void VehicleStatBarController::Update() {
    const ScriptableVehicle* shown = vehicle.Get();
    // Without a vehicle the bars keep their last position.
    if (shown == nullptr) {
        return;
    }
    EaseToward(powerSlider.Get(), shown->PowerValue01, shown->FauxPowerValue01);
    EaseToward(carrySlider.Get(), shown->CarryValue01, shown->FauxCarryValue01);
    EaseToward(speedSlider.Get(), shown->SpeedValue01, shown->FauxSpeedValue01);
}

} // namespace game
