/*
 * Keeps one entry per live routine, keyed by id, and resumes its coroutine frame from three engine
 * hooks. Start runs a routine to its first wait, where the awaiter calls Suspend to put the id on
 * a phase list, or on the waiter list of another routine. RunList later asks Ready about each
 * listed id and calls Resume, which hands an ended routine to Finish. Finish destroys the frame
 * and wakes the waiters. Ids are never reused, so stale ones left in lists are simply skipped.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Frame times are sums of float steps; a wait of 0.5 s must not miss the frame that reaches 0.5.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {
    hooks_[kAfterUpdate] = engine.AddHook(FramePhase::AfterUpdate, 0, [this] { RunList(kAfterUpdate); });
    hooks_[kEndOfFrame] = engine.AddHook(FramePhase::EndOfFrame, 0, [this] { RunList(kEndOfFrame); });
    hooks_[kFixed] = engine.AddHook(FramePhase::AfterPhysics, 0, [this] { RunList(kFixed); });
}

RoutineScheduler::~RoutineScheduler() {
    // The hooks capture this, so they must not outlive the scheduler.
    for (HookHandle hook : hooks_) {
        engine_.RemoveHook(hook);
    }
    // The engine destroys every object first, which stops their routines; this is what is left.
    for (auto& [id, entry] : entries_) {
        entry.frame.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!owner.IsAlive() || !owner.GetGameObject().ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" + owner.Name() + "' is inactive");
        return {};
    }
    // From here the scheduler owns the frame and Finish destroys it; on the early return above,
    // the Routine's own destructor does.
    Frame frame = routine.Release();
    const std::uint64_t id = ++lastId_;
    // Both must be set before the first resume, since the awaiter reads them at the first
    // co_await.
    frame.promise().scheduler = this;
    frame.promise().self = RoutineHandle{id};
    Entry* entry = nullptr;
    if (spareEntries_.empty()) {
        entry = &entries_.emplace(id, Entry()).first->second;
    } else {
        // An ended routine's map node is given the new id and put back, which saves allocating
        // another.
        Entries::node_type node = std::move(spareEntries_.back());
        spareEntries_.pop_back();
        node.key() = id;
        entry = &entries_.insert(std::move(node)).position->second;
    }
    entry->frame = frame;
    entry->owner = &owner;
    ++owner.routineCount_;
    // The routine may end in this call, leaving entry dangling and the returned handle no longer
    // running.
    Resume(id);
    return RoutineHandle{id};
}

// The nested routine runs to its first wait here. If it ends at once or cannot start, Suspend
// finds it not running and the parent goes on without suspending.
RoutineHandle RoutineScheduler::StartNested(RoutineHandle parent, Routine routine) {
    return Start(*entries_.at(parent.id).owner, std::move(routine));
}

void RoutineScheduler::Stop(Component& owner, RoutineHandle handle) {
    auto found = entries_.find(handle.id);
    if (found == entries_.end() || found->second.owner != &owner) {
        return;
    }
    // A frame can't be destroyed while its code is on the call stack, so a running routine is only
    // marked and Resume ends it once control comes back.
    if (found->second.running) {
        found->second.stopped = true;
    } else {
        Finish(handle.id);
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    // The spare list's room is reused; a routine ended here that stops others gets a list of its own.
    std::vector<std::uint64_t> owned;
    owned.swap(ownedSpare_);
    owned.clear();
    // Ids are gathered first because Stop may erase entries, which would break this loop. An id
    // that has gone by its turn is ignored by Stop.
    for (const auto& [id, entry] : entries_) {
        if (entry.owner == &owner) {
            owned.push_back(id);
        }
    }
    for (std::uint64_t id : owned) {
        Stop(owner, RoutineHandle{id});
    }
    if (owned.capacity() > ownedSpare_.capacity()) {
        ownedSpare_.swap(owned);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto found = entries_.find(handle.id);
    return found != entries_.end() && !found->second.stopped;
}

bool RoutineScheduler::Suspend(RoutineHandle self, RoutineWait wait) {
    Entry& entry = entries_.at(self.id);
    const TimeState& time = engine_.GetTimeState();
    switch (wait.kind) {
    case RoutineWait::Kind::Condition:
        if (wait.condition()) {
            return false;
        }
        break;
    case RoutineWait::Kind::Routine:
        // A routine waiting for itself would never wake, and one that has ended has nobody left to
        // wake its waiters.
        if (wait.other == self || !IsRunning(wait.other)) {
            return false;
        }
        // A routine waiting for another joins no phase list; Finish of the other one wakes it.
        entries_.at(wait.other.id).waiters.push_back(self.id);
        break;
    case RoutineWait::Kind::ScaledSeconds:
        // At time 10 a wait of 0.5 gives 10.5, which Ready compares with the clock.
        entry.until = time.time + wait.seconds;
        break;
    case RoutineWait::Kind::RealSeconds:
        entry.until = time.unscaledTime + wait.seconds;
        break;
    default:
        break;
    }
    // Ready needs a later frame than this one: a wait begun in frame 7 ends in frame 8 at the
    // earliest, even for zero seconds.
    entry.waitFrame = time.frameCount;
    const RoutineWait::Kind kind = wait.kind;
    entry.wait = std::move(wait);
    if (kind != RoutineWait::Kind::Routine) {
        lists_[ListOf(kind)].push_back(self.id);
    }
    return true;
}

RoutineScheduler::ListIndex RoutineScheduler::ListOf(RoutineWait::Kind kind) {
    switch (kind) {
    case RoutineWait::Kind::EndOfFrame:
        return kEndOfFrame;
    case RoutineWait::Kind::FixedUpdate:
        return kFixed;
    default:
        return kAfterUpdate;
    }
}

bool RoutineScheduler::Ready(const Entry& entry) const {
    const TimeState& time = engine_.GetTimeState();
    const bool laterFrame = time.frameCount > entry.waitFrame;
    switch (entry.wait.kind) {
    case RoutineWait::Kind::NextFrame:
        return laterFrame;
    case RoutineWait::Kind::ScaledSeconds:
        return laterFrame && time.time + kTimeEpsilon >= entry.until;
    case RoutineWait::Kind::RealSeconds:
        return laterFrame && time.unscaledTime + kTimeEpsilon >= entry.until;
    case RoutineWait::Kind::Condition:
        return laterFrame && entry.wait.condition();
    // End-of-frame and fixed-step waits end at the next pass of their own list, which may still
    // come in the same frame.
    default:
        return true;
    }
}

void RoutineScheduler::RunList(ListIndex list) {
    // Routines that wait again while the list runs join the next pass.
    batch_.swap(lists_[list]);
    for (std::uint64_t id : batch_) {
        auto found = entries_.find(id);
        if (found == entries_.end() || found->second.stopped) {
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(found->second);
        } catch (const std::exception& e) {
            Log::Exception(e);
            // A condition that throws ends its routine, as its frame can't be resumed with the
            // exception.
            Finish(id);
            continue;
        }
        if (ready) {
            Resume(id);
        } else {
            // If 1, 2 and 3 are listed and only 2 is resumed and waits again, the next pass runs
            // 1, 3, 2.
            kept_.push_back(id);
        }
    }
    // Those still waiting first, then those that began waiting during the pass, back in the list's own
    // room: each list and scratch list keeps its room, so a wave of routines that passes leaves none
    // of them to grow again.
    kept_.insert(kept_.end(), lists_[list].begin(), lists_[list].end());
    lists_[list].swap(batch_);
    lists_[list].assign(kept_.begin(), kept_.end());
    kept_.clear();
    batch_.clear();
}

void RoutineScheduler::Resume(std::uint64_t id) {
    // The reference stays valid while the routine starts or ends others: map nodes don't move, and
    // Stop leaves a running entry in place.
    Entry& entry = entries_.at(id);
    entry.running = true;
    entry.frame.resume();
    entry.running = false;
    if (entry.frame.done() || entry.stopped) {
        Finish(id);
    }
}

void RoutineScheduler::Finish(std::uint64_t id) {
    // The entry leaves the map before the frame is destroyed, so destructors of the routine's
    // locals that call Stop or IsRunning no longer find it.
    Entries::node_type node = entries_.extract(id);
    Entry entry = std::move(node.mapped());
    // Clears the old wait, flags and waiters so that the next routine to use the node starts
    // fresh.
    node.mapped() = Entry();
    spareEntries_.push_back(std::move(node));
    // Must be read before the frame is destroyed. It is also true after an exception, which the
    // promise logs before the routine reaches its end.
    const bool completed = entry.frame.done();
    entry.frame.destroy();
    --entry.owner->routineCount_;
    const int frame = engine_.GetTimeState().frameCount;
    for (std::uint64_t waiterId : entry.waiters) {
        auto waiter = entries_.find(waiterId);
        if (waiter == entries_.end() || waiter->second.stopped) {
            continue;
        }
        if (completed) {
            Resume(waiterId);
        } else {
            // Stopped inside engine work (deactivation): the waiter goes on in the next frame instead.
            waiter->second.wait = WaitForNextFrame();
            // Keeps the waiter out of an after-update pass still to come in this frame.
            waiter->second.waitFrame = frame;
            lists_[kAfterUpdate].push_back(waiterId);
        }
    }
}

} // namespace engine
