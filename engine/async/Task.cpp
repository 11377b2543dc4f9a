/*
 * Guards a task's outcome and its list of waiting coroutines with one mutex. An awaiter registers
 * through AddContinuation, completion hands the registered continuations to Resume, and the
 * resumed awaiter fetches the outcome through RethrowIfFailed.
 */
#include "engine/async/Task.h"

#include <algorithm>

#include "engine/async/AsyncScheduler.h"
#include "engine/core/Log.h"

namespace engine {

TaskStateBase::~TaskStateBase() {
    if (!error_ || observed_) {
        return;
    }
    try {
        std::rethrow_exception(error_);
    } catch (const OperationCanceled&) {
        // A cancellation nobody waits for is not a fault.
    } catch (const std::exception& e) {
        Log::Exception(std::string("Unobserved exception in a task: ") + e.what());
    } catch (...) {
        Log::Exception("Unobserved exception in a task: unknown exception");
    }
}

bool TaskStateBase::IsCompleted() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

bool TaskStateBase::AddContinuation(Continuation* continuation) {
    std::lock_guard lock(mutex_);
    // A task can complete on another thread between await_ready and this call. Checking under the
    // lock catches that: false makes await_suspend decline to suspend, and the coroutine goes on
    // at once.
    if (completed_) {
        return false;
    }
    continuations_.push_back(continuation);
    return true;
}

void TaskStateBase::RemoveContinuation(Continuation* continuation) {
    std::lock_guard lock(mutex_);
    std::erase(continuations_, continuation);
}

void TaskStateBase::RethrowIfFailed() {
    std::exception_ptr error;
    {
        std::lock_guard lock(mutex_);
        observed_ = true;
        error = error_;
    }
    // Throws a copy outside the lock, and error_ stays set, so several awaiters each get the
    // exception.
    if (error) {
        std::rethrow_exception(error);
    }
}

void TaskStateBase::Resume(const Continuation& continuation) {
    // Without a queue (the coroutine suspended with no engine) it resumes on the completing
    // thread.
    if (continuation.queue == nullptr || continuation.queue->IsMainThread()) {
        continuation.frame.resume();
    } else {
        continuation.queue->Post([frame = continuation.frame] { frame.resume(); });
    }
}

namespace detail {

AsyncScheduler* TrackFrame(std::coroutine_handle<> frame) {
    AsyncScheduler* scheduler = AsyncScheduler::Current();
    if (scheduler != nullptr) {
        scheduler->Track(frame);
    }
    // The promise keeps this pointer so that the frame is untracked from the scheduler that
    // tracked it.
    return scheduler;
}

void UntrackFrame(AsyncScheduler* scheduler, std::coroutine_handle<> frame) {
    if (scheduler != nullptr) {
        scheduler->Untrack(frame);
    }
}

} // namespace detail

} // namespace engine
