#pragma once

#include "engine/core/Event.h"
#include "engine/core/Transform.h"

namespace game {

/// Anything the guidance arrow or a tutorial text can point at. Holds the step's event and flags
/// itself, so a receiver only says where it is and how high its texts sit.
class ITutorialReceiver {
public:
    virtual ~ITutorialReceiver() = default;

    /// Raised when the receiver's tutorial step is done.
    engine::Event<ITutorialReceiver*>& OnTutorialCompleted() { return onTutorialCompleted; }
    /// What the arrow and the texts follow.
    virtual engine::Transform* TargtetTransform() = 0;
    /// Set by the arrow while it points here.
    virtual bool IsTutorialActive() const { return isTutorialActive; }
    /// Sets the flag the arrow keeps.
    virtual void SetIsTutorialActive(bool active) { isTutorialActive = active; }
    /// The step is done.
    virtual bool IsTutorialCompleted() const { return isTutorialCompleted; }
    /// Height of tutorial texts above the target.
    virtual float YOffsetUsed() const = 0;

protected:
    engine::Event<ITutorialReceiver*> onTutorialCompleted;
    bool isTutorialActive = false;
    bool isTutorialCompleted = false;
};

} // namespace game
