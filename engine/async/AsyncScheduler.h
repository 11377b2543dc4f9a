#pragma once

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"

namespace engine {

/// The engine's side of tasks: runs the main-thread queue and resumes delays at the start of each
/// frame, owns the worker threads, and destroys the coroutines still suspended when the engine ends.
class AsyncScheduler final : public EngineService {
public:
    /// Where in FramePhase::FrameStart the queue and the delays run (after input).
    static constexpr int kFrameStartOrder = 100;

    /// The clock a delay counts on.
    enum class DelayClock { Frames, Scaled, Real };

    explicit AsyncScheduler(Engine& engine);
    ~AsyncScheduler() override;

    /// The current engine's scheduler, or null without an engine.
    static AsyncScheduler* Current();

    /// The engine's main-thread queue.
    const std::shared_ptr<MainThreadQueue>& Queue() const { return queue_; }

    /// Suspends a coroutine until the delay has passed (at the earliest in the next frame) or the token
    /// is canceled; answers an id for RemoveDelay.
    std::uint64_t AddDelay(DelayClock clock, float seconds, CancellationToken token,
                           std::coroutine_handle<> frame);
    /// Forgets a delay (its coroutine was destroyed).
    void RemoveDelay(std::uint64_t id);

    /// Runs a job on a worker thread of its own.
    void RunOnWorkerThread(std::function<void()> job);

    /// Remembers a live task coroutine.
    void Track(std::coroutine_handle<> frame);
    /// Forgets a task coroutine that finished.
    void Untrack(std::coroutine_handle<> frame);

private:
    struct Delay {
        std::uint64_t id;
        DelayClock clock;
        double until;
        int frame;
        CancellationToken token;
        std::coroutine_handle<> coroutine;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void RunFrameStart();
    bool Ready(const Delay& delay) const;
    void JoinFinishedWorkers(bool all);

    Engine& engine_;
    HookHandle hook_;
    std::shared_ptr<MainThreadQueue> queue_;
    std::vector<Delay> delays_;
    std::vector<std::coroutine_handle<>> ready_;
    std::uint64_t lastDelay_ = 0;
    std::vector<Worker> workers_;
    std::unordered_set<void*> frames_;
};

} // namespace engine
