#include "engine/animation/AnimationEventDispatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialization/Operations.h"
#include "engine/serialization/Types.h"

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
    bool received = false;
    // A receiver may switch the object off or destroy components: stop delivering then.
    for (Component* component : object.Components()) {
        if (!object.ActiveInHierarchy() || !component->IsAlive()) {
            break;
        }
        const TypeInfo* info = Types::Of(*component);
        const OperationInfo* operation = info != nullptr ? info->FindOperation(event.functionName) : nullptr;
        if (operation != nullptr) {
            received = true;
            CallOperation(*component, event.functionName, ArgumentFor(operation->parameter, event));
        }
    }
    if (!received) {
        Log::Format(LogLevel::Warning, "Animation event '{}' on '{}' has no receiver", event.functionName,
                    object.Name());
    }
}

} // namespace engine
