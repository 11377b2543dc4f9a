/*
 * Passes one slot between tasks through a queue of completion sources. Wait takes a free slot at
 * once or queues a source. Release completes the oldest source and leaves taken_ true, so no
 * newcomer can slip in between; the slot becomes free only when nobody waits.
 */
#include "engine/async/AsyncLock.h"

#include "engine/core/Log.h"

namespace engine {

Task<> AsyncLock::Wait() {
    TaskCompletionSource<> slot;
    {
        std::lock_guard lock(mutex_);
        if (taken_) {
            waiters_.push_back(slot);
            return slot.GetTask();
        }
        taken_ = true;
    }
    slot.TrySetResult();
    return slot.GetTask();
}

void AsyncLock::Release() {
    TaskCompletionSource<> next;
    {
        std::lock_guard lock(mutex_);
        if (!taken_) {
            Log::Error("AsyncLock released while nobody held it");
            return;
        }
        if (waiters_.empty()) {
            taken_ = false;
            return;
        }
        next = waiters_.front();
        waiters_.pop_front();
    }
    // Outside the lock: the waiter may resume at once and release again.
    next.TrySetResult();
}

} // namespace engine
