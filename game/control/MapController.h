#pragma once

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptableLevelLayout.h"

namespace game {

/// The world-map travel animation of the loading scene. Stand-in until the world map is built: the
/// step is in place and plays nothing.
class MapController : public engine::Singleton<MapController> {
public:
    /// Prepares the map for the current level of the layout.
    void Initialize(ScriptableLevelLayout* layoutUsed) { layout = layoutUsed; }
    /// Plays the travel animation; the task completes when it is over (here at once).
    engine::Task<> DoMapTask();
    /// The layout the map was prepared for.
    engine::Ref<ScriptableLevelLayout> layout;

    void Awake() override { CreateSingleton(); }

    static void Declare(engine::Declaration<MapController>&) {}
};

} // namespace game
