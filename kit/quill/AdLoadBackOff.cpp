/*
 * Waits before a retry and lengthens the wait for the next one.
 */
#include "kit/quill/AdLoadBackOff.h"

#include <algorithm>

#include "engine/async/Delay.h"

namespace TarvikGames {

engine::Task<> AdLoadBackOff::RetryLater(std::weak_ptr<const void> alive, std::function<void()> again) {
    const float wait = next_;
    // Without a Reset, successive waits are 15, 30, 60, 120, 240 and 240 seconds.
    next_ = std::min(next_ * 2.0f, kMaxSeconds);
    co_await engine::Delay(wait);
    if (!alive.expired()) {
        again();
    }
}

} // namespace TarvikGames
