#pragma once

#include <functional>

namespace game {

/// Shared helpers. Stand-in until the screen model is in the build: whether the pointer is over the
/// interface is asked of a probe that the screens' front end (or a test) installs.
class MiscUtility {
public:
    /// True when a screen element lies under the current pointer position.
    static bool IsPointerOverUIObject();
    /// Installs the hit test of the screens at a pointer position in pixels; none answers false.
    static void SetPointerOverUIProbe(std::function<bool(float x, float y)> probe);
};

} // namespace game
