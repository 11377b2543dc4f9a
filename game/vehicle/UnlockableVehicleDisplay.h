#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/serialization/Declaration.h"

namespace game {

class ScriptableVehicle;

/// On a vehicle model shown in the garage: the parts not collected yet are drawn faded.
class UnlockableVehicleDisplay : public engine::Behaviour {
public:
    /// The renderers of one part of the vehicle.
    struct RendererDetails {
        std::vector<engine::Ref<engine::Renderer>> Renderers;

        static void Declare(engine::Declaration<RendererDetails>& d) {
            d.Field("Renderers", &RendererDetails::Renderers);
        }
    };

    /// One group per part of the vehicle, in part order.
    std::vector<RendererDetails> allRenderers;
    /// The vehicle shown.
    engine::Ref<ScriptableVehicle> vehicle;

    /// Gives every renderer of the parts not collected yet the shared fade material.
    void Initialize();

    void Awake() override;

    static void Declare(engine::Declaration<UnlockableVehicleDisplay>& d) {
        d.Field("allRenderers", &UnlockableVehicleDisplay::allRenderers);
        d.Field("vehicle", &UnlockableVehicleDisplay::vehicle);
    }
};

} // namespace game
