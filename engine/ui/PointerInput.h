#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "engine/platform/Input.h"

namespace engine {

/// The pointer id the left mouse button has (fingers have their own ids, 0 and up).
inline constexpr int kMousePointerId = -1;

/// Visits this frame's pointers: every touch with its phase, then the left mouse button as pointer -1
/// (Began on its press, Ended on its release, Moved while it is held).
void ForEachPointer(const std::function<void(int pointerId, TouchPhase phase, Vector2 position)>& visit);

} // namespace engine
