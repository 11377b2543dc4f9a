#pragma once

namespace game {

/// Shared helpers of the game.
class MiscUtility {
public:
    /// True when a screen element lies under the current pointer position; false without an event system.
    static bool IsPointerOverUIObject();
};

} // namespace game
