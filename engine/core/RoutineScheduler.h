#pragma once

#include <coroutine>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

/// Runs the engine's routines: resumes them at their frame phases and stops them with their component.
/// Behaviour::StartRoutine is the way in; components and the engine call the rest.
class RoutineScheduler final : public EngineService {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler() override;

    /// Starts a routine owned by a component and runs it up to its first wait; 0 when it cannot start.
    RoutineHandle Start(Component& owner, Routine routine);
    /// Stops a routine if it belongs to the owner; a routine that stops itself ends at its next wait.
    void Stop(Component& owner, RoutineHandle handle);
    /// Stops every routine of the owner.
    void StopAll(Component& owner);
    /// True while the routine runs or waits.
    bool IsRunning(RoutineHandle handle) const;

    /// Suspends a routine on a wait; false when the wait is already over and it goes on at once.
    bool Suspend(RoutineHandle self, RoutineWait wait);
    /// Starts a nested routine on the same owner as the routine that awaits it.
    RoutineHandle StartNested(RoutineHandle parent, Routine routine);

private:
    using Frame = std::coroutine_handle<Routine::promise_type>;

    struct Entry {
        Frame frame;
        Component* owner = nullptr;
        RoutineWait wait;
        int waitFrame = 0;
        double until = 0.0;
        bool running = false;
        bool stopped = false;
        std::vector<std::uint64_t> waiters;
    };

    enum ListIndex { kAfterUpdate, kEndOfFrame, kFixed, kListCount };

    void Resume(std::uint64_t id);
    void Finish(std::uint64_t id);
    void RunList(ListIndex list);
    bool Ready(const Entry& entry) const;
    static ListIndex ListOf(RoutineWait::Kind kind);

    using Entries = std::unordered_map<std::uint64_t, Entry>;

    Engine& engine_;
    Entries entries_;
    // Entries of ended routines, kept for the next ones to start: routines come and go by the hundred.
    std::vector<Entries::node_type> spareEntries_;
    std::vector<std::uint64_t> lists_[kListCount];
    std::vector<std::uint64_t> batch_;
    std::vector<std::uint64_t> kept_;
    std::vector<std::uint64_t> ownedSpare_;
    std::uint64_t lastId_ = 0;
    HookHandle hooks_[kListCount] = {};
};

} // namespace engine
