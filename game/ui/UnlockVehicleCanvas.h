#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UICanvasElement.h"
#include "game/vehicle/ScriptableVehicle.h"

namespace game {

/// The vehicle-part screen. Stand-in until its screen is built: it switches its object and keeps the
/// vehicle whose progress it shows.
class UnlockVehicleCanvas : public UICanvasElement {
public:
    /// The vehicle shown.
    engine::Ref<ScriptableVehicle> Vehicle;

    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }
    /// Shows the vehicle's parts progress.
    void Initialize(ScriptableVehicle& vehicle) { Vehicle = &vehicle; }

    static void Declare(engine::Declaration<UnlockVehicleCanvas>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
