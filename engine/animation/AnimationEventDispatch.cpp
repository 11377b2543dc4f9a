#include "engine/animation/AnimationEventDispatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

AnimationEventHandler& Handler() {
    static AnimationEventHandler handler;
    return handler;
}

} // namespace

void SetAnimationEventHandler(AnimationEventHandler handler) {
    Handler() = std::move(handler);
}

void DispatchAnimationEvent(GameObject& object, const AnimationEvent& event) {
    if (!Handler()) {
        Log::Format(LogLevel::Warning, "Animation event '{}' on '{}' has no receiver", event.functionName,
                    object.Name());
        return;
    }
    Handler()(object, event);
}

} // namespace engine
