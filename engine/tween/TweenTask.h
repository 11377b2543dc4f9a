#pragma once

#include "engine/async/Task.h"
#include "engine/tween/Tween.h"

namespace engine {

/// A task that completes in the frame after the tween ends (completed, killed, or its target
/// destroyed), so a tween can be awaited: `co_await WhenDone(sequence)`. Read IsComplete to tell how.
Task<> WhenDone(Tween tween);

} // namespace engine
