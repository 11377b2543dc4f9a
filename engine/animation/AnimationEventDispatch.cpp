#include "engine/animation/AnimationEventDispatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialization/Operations.h"

namespace engine {

namespace {

Argument ArgumentFor(ArgumentKind kind, const AnimationEvent& event) {
    switch (kind) {
    case ArgumentKind::Int:
        return event.intParameter;
    case ArgumentKind::Float:
        return event.floatParameter;
    case ArgumentKind::String:
        return event.stringParameter;
    default:
        return {};
    }
}

} // namespace

void DispatchAnimationEvent(GameObject& object, const AnimationEvent& event) {
    // A receiver may switch the object off or destroy components: stop delivering then.
    const bool received = ForEachOperationReceiver(
        object, event.functionName, [&](Component& component, const OperationInfo& operation) {
            if (!object.ActiveInHierarchy()) {
                return false;
            }
            CallOperation(component, event.functionName, ArgumentFor(operation.parameter, event));
            return true;
        });
    if (!received) {
        Log::Format(LogLevel::Warning, "Animation event '{}' on '{}' has no receiver", event.functionName,
                    object.Name());
    }
}

} // namespace engine
