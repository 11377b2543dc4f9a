#include "game/construction/ConstructionTileLocation.h"

#include "engine/scene/Instantiate.h"

namespace game {

namespace {

// The camera settles on the tile before the building appears, and stays on it after.
constexpr float kBeforeSpawnSeconds = 0.5f;
constexpr float kAfterSpawnSeconds = 1.5f;

} // namespace

engine::Routine ConstructionTileLocation::DisplayThis() {
    engine::Ref<ConstructionTileLocation> self(this);
    engine::Ref<engine::GameObject> camera = DisplayCamera;
    bool cameraWasOn = camera && camera->ActiveSelf();
    if (camera) {
        camera->SetActive(true);
    }
    co_await engine::WaitForSeconds(kBeforeSpawnSeconds);
    if (!self) {
        co_return;
    }
    if (engine::Template* finished = FinishedBuilding.Get(); finished != nullptr && !building) {
        building = engine::Instantiate(*finished, &GetGameObject().GetTransform());
    }
    co_await engine::WaitForSeconds(kAfterSpawnSeconds);
    if (camera && !cameraWasOn) {
        camera->SetActive(false);
    }
}

} // namespace game
