#pragma once

#include "engine/core/Event.h"
#include "engine/core/Transform.h"

namespace game {

/// Anything the guidance arrow or a tutorial text can point at.
class ITutorialReceiver {
public:
    virtual ~ITutorialReceiver() = default;

    /// Raised when the receiver's tutorial step is done.
    virtual engine::Event<ITutorialReceiver*>& OnTutorialCompleted() = 0;
    /// What the arrow and the texts follow.
    virtual engine::Transform* TargtetTransform() = 0;
    /// Set by the arrow while it points here.
    virtual bool IsTutorialActive() const = 0;
    /// Sets the flag the arrow keeps.
    virtual void SetIsTutorialActive(bool active) = 0;
    /// The step is done.
    virtual bool IsTutorialCompleted() const = 0;
    /// Height of tutorial texts above the target.
    virtual float YOffsetUsed() const = 0;
};

} // namespace game
