#pragma once

#include <deque>
#include <mutex>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace engine {

/// A lock with one slot for tasks: waiting for it suspends the task instead of blocking a thread.
/// Waiters get the slot in the order they asked; Wait and Release are safe from any thread.
class AsyncLock {
public:
    /// Completes once the caller holds the slot (at once when it is free).
    Task<> Wait();
    /// Hands the slot to the next waiter, or frees it. Releasing a free lock is logged and ignored.
    void Release();

private:
    std::mutex mutex_;
    std::deque<TaskCompletionSource<>> waiters_;
    bool taken_ = false;
};

} // namespace engine
