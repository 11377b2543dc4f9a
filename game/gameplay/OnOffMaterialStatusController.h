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

/// One renderer's locked look: off puts the shared locked material in every slot, on gives back the
/// renderer's own materials.
class OnOffMaterialStatusController : public engine::Behaviour {
public:
    /// False while the locked look is on.
    bool IsActive = true;

    /// Switches the look; switching on before anything was switched off does nothing.
    void SetActiveMaterialStatus(bool status);

    static void Declare(engine::Declaration<OnOffMaterialStatusController>&) {}

private:
    engine::Ref<engine::Renderer> rend;
    std::vector<std::shared_ptr<engine::Material>> activeMaterials;
    bool savedMaterials = false;
};

} // namespace game
