#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"
#include "game/control/SceneLoadManager.h"

namespace game {

/// The loading screen of the loading scene. Stand-in until the screen is built: it pauses the audio,
/// and for loads with the world map hands over to the map and then to the loader's activation (no bar,
/// no black cover yet).
class LoadScreenControl : public engine::Behaviour {
public:
    /// False at process start and whenever a loading screen is created; true once loading finished.
    static bool GameLoaded() { return SceneLoadManager::GameLoaded(); }
    static void SetGameLoaded(bool loaded) { SceneLoadManager::SetGameLoaded(loaded); }

    void Awake() override { SetGameLoaded(false); }
    void Start() override;

    static void Declare(engine::Declaration<LoadScreenControl>&) {}

private:
    engine::Task<> HandOver();
};

} // namespace game
