#pragma once

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// A vehicle of the roster. Stand-in until the roster is built: its model template and power share.
class ScriptableVehicle : public engine::ScriptableObject {
public:
    /// The model template the player drives.
    engine::Ref<engine::Template> GameplayVehicle;
    /// The vehicle's power as a share 0..1.
    float PowerValue01 = 0.5f;

    static void Declare(engine::Declaration<ScriptableVehicle>& d) {
        d.Field("GameplayVehicle", &ScriptableVehicle::GameplayVehicle);
        d.Field("PowerValue01", &ScriptableVehicle::PowerValue01);
    }
};

} // namespace game
