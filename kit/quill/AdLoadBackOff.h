#pragma once

#include <functional>
#include <memory>

#include "engine/async/Task.h"

namespace TarvikGames {

/// When a format loads again after its whole waterfall failed: a network that comes back brings ads
/// back, and one that stays down is not asked every few seconds. The wait doubles from kFirstSeconds
/// up to kMaxSeconds; a load that succeeds starts it over.
class AdLoadBackOff {
public:
    /// Real seconds before the first retry.
    static constexpr float kFirstSeconds = 15.0f;
    /// Real seconds no retry waits beyond.
    static constexpr float kMaxSeconds = 240.0f;

    /// Waits the next back-off in real seconds, then runs `again` while `alive` holds.
    engine::Task<> RetryLater(std::weak_ptr<const void> alive, std::function<void()> again);
    /// A load succeeded: the next failure waits kFirstSeconds again.
    void Reset() { next_ = kFirstSeconds; }
    /// Real seconds the next retry waits.
    float NextSeconds() const { return next_; }

private:
    float next_ = kFirstSeconds;
};

} // namespace TarvikGames
