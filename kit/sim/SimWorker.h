#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace sim {

/// The thread a simulated SDK answers on: runs work after a delay, in due order. An exception thrown by
/// a piece of work is logged and the thread goes on.
class SimWorker {
public:
    SimWorker();
    /// Stops.
    ~SimWorker();
    SimWorker(const SimWorker&) = delete;
    SimWorker& operator=(const SimWorker&) = delete;

    /// Runs the work on the worker thread once the seconds have passed.
    void After(float seconds, std::function<void()> work);
    /// Drops work not yet due, lets what runs finish and joins the thread; later work is dropped.
    void Stop();
    /// Waits until nothing is due and nothing runs (tests); work queued meanwhile is waited for too.
    void WaitIdle();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> queue_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace sim
