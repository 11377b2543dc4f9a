#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Engine* engine = Engine::Current();
    // Before Awake the object's activation enables the component itself.
    if (engine == nullptr || !HasAwoken() || !GetGameObject().ActiveInHierarchy() || !IsAlive()) {
        return;
    }
    if (enabled) {
        engine->EnableComponent(this);
    } else {
        engine->DisableComponent(this);
    }
}

} // namespace engine
