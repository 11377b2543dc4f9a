#pragma once

#include "engine/core/Event.h"

namespace game {

/// What the upgrade station needs of the garage screen: its exit and its lock, which keeps the pad on
/// while a tutorial or the vehicle tab holds the player.
class IGarageScreen {
public:
    virtual ~IGarageScreen() = default;

    /// Raised when the player leaves through the exit button.
    virtual engine::Event<>& OnExitPressed() = 0;
    /// Raised with every change of the lock.
    virtual engine::Event<bool>& OnLockedStatusChanged() = 0;
    /// True while driving off must not close the screen.
    virtual bool IsLocked() const = 0;
};

} // namespace game
