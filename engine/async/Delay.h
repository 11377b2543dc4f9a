#pragma once

#include <coroutine>
#include <cstdint>

#include "engine/async/AsyncScheduler.h"
#include "engine/async/CancellationToken.h"

namespace engine {

/// Waits inside a task until time has passed or the token is canceled; resumes at the start of a
/// frame, never in the frame it began. Canceling ends it early and quietly (no exception).
class DelayAwaiter {
public:
    DelayAwaiter(AsyncScheduler::DelayClock clock, float seconds, CancellationToken token)
        : clock_(clock), seconds_(seconds), token_(std::move(token)) {}
    DelayAwaiter(const DelayAwaiter&) = delete;
    DelayAwaiter& operator=(const DelayAwaiter&) = delete;
    ~DelayAwaiter();

    bool await_ready() const;
    bool await_suspend(std::coroutine_handle<> frame);
    void await_resume() const {}

private:
    AsyncScheduler::DelayClock clock_;
    float seconds_;
    CancellationToken token_;
    AsyncScheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

/// Waits this many seconds of unscaled (real) time; runs on while the game is paused.
DelayAwaiter Delay(float seconds, CancellationToken token = {});
/// Waits this many seconds of scaled game time; stalls while the time scale is 0.
DelayAwaiter DelayScaled(float seconds, CancellationToken token = {});
/// Waits for the start of the next frame.
DelayAwaiter NextFrame();

} // namespace engine
