#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// Work posted from any thread, run on the main thread in the next frame, in posting order. Each engine
/// has one (AsyncScheduler runs it at the start of every frame); hold it by shared pointer to post
/// from other threads, also past the engine's end (work posted then is dropped).
class MainThreadQueue {
public:
    /// The thread that makes the queue is its main thread.
    MainThreadQueue();

    /// The current engine's queue, or null without an engine.
    static std::shared_ptr<MainThreadQueue> Current();

    /// Queues work; safe from any thread.
    void Post(std::function<void()> work);
    /// Runs what was posted before this call; work posted meanwhile waits for the next call. An
    /// exception thrown by one piece of work is logged and the rest still runs.
    void RunPending();
    /// True on the queue's main thread.
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    /// Drops what is queued and everything posted later (the engine is going away).
    void Close();

private:
    const std::thread::id mainThread_;
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
    bool closed_ = false;
};

} // namespace engine
