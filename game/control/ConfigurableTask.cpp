#include "game/control/ConfigurableTask.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"

namespace game {

engine::GameObject* ConfigurableTask::Activate(engine::Scene& scene) {
    const engine::Template* world = WorldObject.Get();
    if (world == nullptr) {
        engine::Log::Error("Bonus task '" + SelectionID + "' has no world object to place");
        return nullptr;
    }
    return engine::Instantiate(*world, scene);
}

} // namespace game
