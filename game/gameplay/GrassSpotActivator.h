#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Material;
}

namespace game {

/// Editor tools for the decoration variants under one parent.
class GrassSpotActivator : public engine::Behaviour {
public:
    /// Switches one child, picked uniformly, on and every other child off.
    void ActivateRandom();
    /// Gives every mesh renderer below the object, inactive ones included, the shared material.
    void SetMaterials(const std::shared_ptr<engine::Material>& material);

    static void Declare(engine::Declaration<GrassSpotActivator>& d) {
        d.Operation("ActivateRandom", &GrassSpotActivator::ActivateRandom);
    }
};

} // namespace game
