#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/serialization/Declaration.h"
#include "game/construction/ScriptableBlueprint.h"

namespace game {

/// A building tile of the construction scene. So far only what the construction meta needs: showing
/// its finished building with its camera.
class ConstructionTileLocation : public engine::Behaviour {
public:
    /// Editor-set: the blueprint the tile builds.
    engine::Ref<ScriptableBlueprint> Blueprint;
    /// Editor-set: the finished building spawned on the tile.
    engine::Ref<engine::Template> FinishedBuilding;
    /// Editor-set: the camera that shows the tile.
    engine::Ref<engine::GameObject> DisplayCamera;

    /// The routine the caller runs and waits for: the tile's camera on, 0.5 s, the finished building
    /// spawned, 1.5 s, the camera back as it was.
    engine::Routine DisplayThis();

    static void Declare(engine::Declaration<ConstructionTileLocation>& d) {
        d.Field("Blueprint", &ConstructionTileLocation::Blueprint);
        d.Field("FinishedBuilding", &ConstructionTileLocation::FinishedBuilding);
        d.Field("DisplayCamera", &ConstructionTileLocation::DisplayCamera);
    }

private:
    engine::Ref<engine::GameObject> building;
};

} // namespace game
