/*
 * Passes layer name calls on to the current engine's physics world, keeping no names here, and
 * combines looked-up layer numbers into a bit mask.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    return PhysicsWorld::Get().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return PhysicsWorld::Get().LayerToName(layer);
}

// Names of layers 0 and 4 give 1 | 16 = 17; an empty list gives 0.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Format(LogLevel::Warning, "LayerMask: no layer is named '{}'", name);
            continue;
        }
        mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    PhysicsWorld::Get().SetLayerName(layer, std::move(name));
}

} // namespace engine
