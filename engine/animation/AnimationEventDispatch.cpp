#include "engine/animation/AnimationEventDispatch.h"

#include <string>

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
    // A text argument is copied into one reused argument rather than a new string per event (screens
    // fire them every few frames); an event sent from inside a receiver copies its own.
    thread_local Argument reusedText = std::string();
    thread_local bool textInUse = false;
    struct TextUse {
        TextUse() { textInUse = true; }
        ~TextUse() { textInUse = false; }
        TextUse(const TextUse&) = delete;
        TextUse& operator=(const TextUse&) = delete;
    };
    // A receiver may switch the object off or destroy components: stop delivering then.
    const bool received = ForEachOperationReceiver(
        object, event.functionName, [&](Component& component, const OperationInfo& operation) {
            if (!object.ActiveInHierarchy()) {
                return false;
            }
            if (operation.parameter != ArgumentKind::String || textInUse) {
                CallOperation(component, event.functionName, ArgumentFor(operation.parameter, event));
                return true;
            }
            const TextUse use;
            std::get<std::string>(reusedText) = event.stringParameter;
            CallOperation(component, event.functionName, reusedText);
            return true;
        });
    if (!received) {
        Log::Format(LogLevel::Warning, "Animation event '{}' on '{}' has no receiver", event.functionName,
                    object.Name());
    }
}

} // namespace engine
