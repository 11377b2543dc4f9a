#pragma once

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// One part of a vehicle, as a pickup shows it.
class ScriptableVehiclePart : public engine::ScriptableObject {
public:
    /// The model shown on a pickup of this part.
    engine::Ref<engine::Template> WorldSpaceDisplay;

    static void Declare(engine::Declaration<ScriptableVehiclePart>& d) {
        d.Field("WorldSpaceDisplay", &ScriptableVehiclePart::WorldSpaceDisplay);
    }
};

} // namespace game
