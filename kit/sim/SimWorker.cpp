/*
 * Runs delayed work on one background thread. After files each piece under its due time, and Run
 * takes the earliest entry, calls it with the mutex released and then announces that it is done.
 * The mutex guards the queue and both flags, while one condition variable wakes both the worker
 * and callers of WaitIdle.
 */
#include "kit/sim/SimWorker.h"

#include "engine/core/Log.h"

namespace sim {

// thread_ is the last member, so the mutex, queue and flags exist before Run can touch them.
SimWorker::SimWorker() : thread_([this] { Run(); }) {}

SimWorker::~SimWorker() {
    Stop();
}

void SimWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    // Work may itself lead to Stop on the worker thread, and a thread cannot join itself.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
    }
}

void SimWorker::After(float seconds, std::function<void()> work) {
    const auto due =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<float>(seconds > 0 ? seconds : 0));
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        queue_.emplace(due, std::move(work));
    }
    changed_.notify_all();
}

void SimWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    // Work queued but not yet due keeps this waiting; stopping ends the wait even while a piece
    // still runs.
    changed_.wait(lock, [this] { return (queue_.empty() && !running_) || stopping_; });
}

void SimWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            changed_.wait(lock);
            continue;
        }
        const auto next = queue_.begin();
        // A copy: the entry may go (Reset, destruction) while this thread waits for it.
        const std::chrono::steady_clock::time_point due = next->first;
        if (due > std::chrono::steady_clock::now()) {
            // A wake-up may mean an earlier entry or a stop, so the loop looks at the front again.
            changed_.wait_until(lock, due);
            continue;
        }
        std::function<void()> work = std::move(next->second);
        queue_.erase(next);
        // Set before unlocking, or WaitIdle could see an empty queue and return while the work
        // runs.
        running_ = true;
        lock.unlock();
        try {
            work();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("A simulated SDK callback threw: ") + error.what());
        }
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}

} // namespace sim
