#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/control/resources/IPooledObject.h"

namespace game {

/// A pooled animated object: plays its state on spawn and goes back to its pool when the state's
/// animation event calls OnAnimationCompleted.
class ResourceManagedAnimatedObject : public engine::Behaviour, public IPooledObject {
public:
    engine::Ref<engine::Animator> anim;
    /// The state played from its start on spawn, on layer 0.
    std::string BaseAnimationStateName;

    void OnObjectSpawn() override;
    /// Deactivates the object (an animation event at the end of the state).
    void OnAnimationCompleted();

    static void Declare(engine::Declaration<ResourceManagedAnimatedObject>& d) {
        d.Field("anim", &ResourceManagedAnimatedObject::anim);
        d.Field("BaseAnimationStateName", &ResourceManagedAnimatedObject::BaseAnimationStateName);
        d.Operation("OnAnimationCompleted", &ResourceManagedAnimatedObject::OnAnimationCompleted);
    }
};

} // namespace game
