#pragma once

#include <string>

namespace engine {

class GameObject;

/// A call that an animation state makes at a normalised time of its clip.
struct AnimationEvent {
    float time = 0.0f;           ///< normalised time in the clip, 0..1
    std::string functionName;    ///< the named operation to call
    std::string stringParameter; ///< argument for an operation that takes text
    float floatParameter = 0.0f; ///< argument for an operation that takes a float
    int intParameter = 0;        ///< argument for an operation that takes an int
};

/// Calls the event's named operation on every component of the object that declares it, passing the
/// parameter that matches the operation's argument kind. An event nobody declares is logged.
void DispatchAnimationEvent(GameObject& object, const AnimationEvent& event);

} // namespace engine
