#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

/// A call that an animation state makes at a normalised time of its clip.
struct AnimationEvent {
    float time = 0.0f;           ///< normalised time in the clip, 0..1
    std::string functionName;    ///< the named operation to call
    std::string stringParameter; ///< optional text argument
    float floatParameter = 0.0f; ///< optional float argument
    int intParameter = 0;        ///< optional int argument
};

/// Receives every animation event of every animator.
using AnimationEventHandler = std::function<void(GameObject&, const AnimationEvent&)>;

/// Replaces the receiver of animation events (an empty handler restores the default, which logs).
void SetAnimationEventHandler(AnimationEventHandler handler);

/// Delivers one animation event of an object's animator: the one way events leave the animator.
void DispatchAnimationEvent(GameObject& object, const AnimationEvent& event);

} // namespace engine
