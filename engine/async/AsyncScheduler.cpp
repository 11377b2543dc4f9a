/*
 * Drives coroutines from the engine's frame loop, together with their delays, worker threads and
 * main-thread queue. Each frame start joins finished workers, runs the queued work and then
 * resumes the coroutines whose delays are due. Frames still tracked at destruction are destroyed
 * with the scheduler.
 */
#include "engine/async/AsyncScheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of float steps; a delay of 0.5 s must not miss the frame that reaches 0.5.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

AsyncScheduler::AsyncScheduler(Engine& engine)
    : engine_(engine), queue_(std::make_shared<MainThreadQueue>()) {
    hook_ = engine.AddHook(FramePhase::FrameStart, kFrameStartOrder, [this] { RunFrameStart(); });
}

AsyncScheduler::~AsyncScheduler() {
    engine_.RemoveHook(hook_);
    // Work still queued or finishing on a worker would resume coroutines that are about to go.
    queue_->Close();
    // Waits for every worker, however long its job takes; destroying a std::thread that is still
    // joinable would end the process.
    JoinFinishedWorkers(true);
    delays_.clear();
    std::unordered_set<void*> frames;
    // Untrack erases from frames_, so the loop walks a local set that such a call during a destroy
    // cannot change.
    frames.swap(frames_);
    for (void* frame : frames) {
        std::coroutine_handle<>::from_address(frame).destroy();
    }
}

AsyncScheduler* AsyncScheduler::Current() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? &engine->GetService<AsyncScheduler>() : nullptr;
}

std::uint64_t AsyncScheduler::AddDelay(DelayClock clock, float seconds, CancellationToken token,
                                       std::coroutine_handle<> frame) {
    const TimeState& time = engine_.GetTimeState();
    // Stays 0 for any other clock, as Ready does not compare it then and such a delay ends on the
    // next frame.
    double until = 0.0;
    if (clock == DelayClock::Scaled) {
        until = time.time + seconds;
    } else if (clock == DelayClock::Real) {
        until = time.unscaledTime + seconds;
    }
    delays_.push_back({++lastDelay_, clock, until, time.frameCount, std::move(token), frame});
    return lastDelay_;
}

void AsyncScheduler::RemoveDelay(std::uint64_t id) {
    std::erase_if(delays_, [id](const Delay& delay) { return delay.id == id; });
}

bool AsyncScheduler::Ready(const Delay& delay) const {
    const TimeState& time = engine_.GetTimeState();
    // A delay never ends in the frame that added it, even with zero seconds or a cancelled token:
    // one added in frame 10 can be ready from frame 11.
    if (time.frameCount <= delay.frame) {
        return false;
    }
    switch (delay.clock) {
    case DelayClock::Scaled:
        // Cancellation makes the delay ready early, so its coroutine is resumed and not left
        // suspended.
        return time.time + kTimeEpsilon >= delay.until || delay.token.IsCancellationRequested();
    case DelayClock::Real:
        return time.unscaledTime + kTimeEpsilon >= delay.until || delay.token.IsCancellationRequested();
    default:
        return true;
    }
}

void AsyncScheduler::RunFrameStart() {
    JoinFinishedWorkers(false);
    queue_->RunPending();
    // Delays that a resumed coroutine adds wait for the next frame.
    std::erase_if(delays_, [this](const Delay& delay) {
        if (!Ready(delay)) {
            return false;
        }
        // Only collected here, because a resumed coroutine may add or remove delays and so change
        // delays_ while erase_if is walking it.
        ready_.push_back(delay.coroutine);
        return true;
    });
    for (std::size_t i = 0; i < ready_.size(); ++i) {
        ready_[i].resume();
    }
    ready_.clear();
}

// The job must not throw, since an exception leaving a std::thread terminates the process. The
// flag is shared with the thread and set after the job, so JoinFinishedWorkers can tell when a
// join will be short.
void AsyncScheduler::RunOnWorkerThread(std::function<void()> job) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([job = std::move(job), done] {
        job();
        done->store(true);
    });
    workers_.push_back({std::move(thread), std::move(done)});
}

void AsyncScheduler::JoinFinishedWorkers(bool all) {
    std::erase_if(workers_, [all](Worker& worker) {
        // At frame start a worker still busy is kept for a later frame, so the main thread does
        // not wait for its job.
        if (!all && !worker.done->load()) {
            return false;
        }
        worker.thread.join();
        return true;
    });
}

// A tracked frame that is destroyed elsewhere must be untracked, or the destructor would destroy
// it a second time.
void AsyncScheduler::Track(std::coroutine_handle<> frame) {
    frames_.insert(frame.address());
}

void AsyncScheduler::Untrack(std::coroutine_handle<> frame) {
    frames_.erase(frame.address());
}

} // namespace engine
