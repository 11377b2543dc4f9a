#include "game/ui/LoadScreenControl.h"

#include <exception>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStateRegistry.h"
#include "game/control/MapController.h"
#include "game/control/SceneLoadManager.h"

namespace game {

void LoadScreenControl::Start() {
    engine::AudioListener::SetPause(true);
    SceneLoadManager* loader = SceneLoadManager::Instance();
    if (loader == nullptr || SceneLoadManager::TransitionToBuildingZone() ||
        SceneLoadManager::IsDoingDay2()) {
        return;
    }
    loader->OnFinishedLoading.Add(this, [this] { HandOver(); });
}

engine::Task<> LoadScreenControl::HandOver() {
    engine::AudioListener::SetPause(false);
    // Whatever the map does, the world is activated after it.
    if (MapController* map = MapController::Instance()) {
        try {
            co_await map->DoMapTask();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("The world map failed: ") + error.what());
        }
    }
    if (SceneLoadManager* loader = SceneLoadManager::Instance()) {
        loader->ActivateScene();
    }
}

namespace {
const bool registered = engine::ProcessStateRegistry::Register(
    "LoadScreenControl", [] { LoadScreenControl::SetGameLoaded(false); });
} // namespace

} // namespace game
