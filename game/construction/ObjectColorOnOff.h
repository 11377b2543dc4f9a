#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace game {

/// Switches the renderers below it between their own materials and one shared off material, for the
/// lit and unlit looks of a zone. A switch nested inside another owns its own subtree.
class ObjectColorOnOff : public engine::Behaviour {
public:
    /// A recorded renderer and its own materials.
    struct RendererDetails {
        engine::Ref<engine::Renderer> Renderer;
        std::vector<std::shared_ptr<engine::Material>> Materials;
    };

    /// Editor-set: renderers that are never switched.
    std::vector<engine::Ref<engine::Renderer>> renderersToIgnore;

    /// Lit writes the recorded materials back, unlit the off material; unforced, a repeat does nothing.
    void SetLitState(bool lit, bool force);
    /// Applies the current look again.
    void RefreshState() { SetLitState(litState, true); }
    /// The current look.
    bool LitState() const { return litState; }

    static void Declare(engine::Declaration<ObjectColorOnOff>& d) {
        d.Field("renderersToIgnore", &ObjectColorOnOff::renderersToIgnore);
    }

private:
    void SetUp();

    std::vector<RendererDetails> rends;
    bool litState = false;
    bool hasInitializedLitState = false;
};

} // namespace game
