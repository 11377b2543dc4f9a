#include "engine/tween/TweenTask.h"

#include "engine/async/Delay.h"

namespace engine {

Task<> WhenDone(Tween tween) {
    // Polled rather than hooked: a tween has one kill callback, and that belongs to its owner.
    while (tween.IsActive()) {
        co_await NextFrame();
    }
}

} // namespace engine
