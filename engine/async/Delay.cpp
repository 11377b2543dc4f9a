/*
 * Turns a co_await on a delay into an entry with the current scheduler, which later resumes the
 * coroutine.
 */
#include "engine/async/Delay.h"

#include "engine/core/Log.h"

namespace engine {

// The awaiter lives in the coroutine's frame, so destroying a suspended coroutine ends here and
// withdraws its handle before the scheduler could resume a dead frame. Id 0 means nothing was
// registered.
DelayAwaiter::~DelayAwaiter() {
    if (id_ != 0) {
        scheduler_->RemoveDelay(id_);
    }
}

bool DelayAwaiter::await_ready() const {
    return token_.IsCancellationRequested();
}

bool DelayAwaiter::await_suspend(std::coroutine_handle<> frame) {
    scheduler_ = AsyncScheduler::Current();
    if (scheduler_ == nullptr) {
        Log::Error("A task waited for a delay without an engine; it goes on at once");
        return false;
    }
    id_ = scheduler_->AddDelay(clock_, seconds_, token_, frame);
    return true;
}

DelayAwaiter Delay(float seconds, CancellationToken token) {
    return DelayAwaiter(AsyncScheduler::DelayClock::Real, seconds, std::move(token));
}

DelayAwaiter DelayScaled(float seconds, CancellationToken token) {
    return DelayAwaiter(AsyncScheduler::DelayClock::Scaled, seconds, std::move(token));
}

DelayAwaiter NextFrame() {
    return DelayAwaiter(AsyncScheduler::DelayClock::Frames, 0.0f, {});
}

} // namespace engine
