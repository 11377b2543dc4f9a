/*
 * Carries work from other threads to the main thread through two lists. Post fills pending_ under
 * the mutex; RunPending swaps that list into running_ and calls the work without the lock.
 */
#include "engine/async/MainThreadQueue.h"

#include <exception>

#include "engine/async/AsyncScheduler.h"
#include "engine/core/Log.h"

namespace engine {

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

std::shared_ptr<MainThreadQueue> MainThreadQueue::Current() {
    AsyncScheduler* scheduler = AsyncScheduler::Current();
    return scheduler != nullptr ? scheduler->Queue() : nullptr;
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (!closed_) {
        pending_.push_back(std::move(work));
    }
}

void MainThreadQueue::RunPending() {
    {
        std::lock_guard lock(mutex_);
        // Work may call Post while it runs: the mutex is free by then, and the new entry lands in
        // pending_, so the loop's iterators stay valid.
        running_.swap(pending_);
    }
    for (std::function<void()>& work : running_) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Exception("unknown exception in work posted to the main thread");
        }
    }
    running_.clear();
}

void MainThreadQueue::Close() {
    // Declared outside the lock's scope so that destructors of captured objects run after the
    // mutex is released.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(pending_);
    }
}

} // namespace engine
