#include "engine/core/Routine.h"

#include <array>
#include <exception>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SlotPool.h"

namespace engine {

namespace {

// Frames are pooled by size, in steps of this many bytes; larger frames than the last step are rare and
// go to the heap.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameSizes = 16;
// The alignment operator new gives, which a frame's promise and locals rely on. Each block starts with
// this much room that names its pool, so that a frame goes back where it came from whatever size the
// compiler passes on deletion.
constexpr std::size_t kFrameAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kNoPool = kFrameSizes;

// The pools of frame sizes. Never destroyed: a frame may end during exit.
SlotPool& FramePool(std::size_t index) {
    static const std::array<SlotPool*, kFrameSizes> pools = [] {
        std::array<SlotPool*, kFrameSizes> made{};
        for (std::size_t i = 0; i < kFrameSizes; ++i) {
            made[i] = new SlotPool((i + 1) * kFrameStep, kFrameAlignment);
        }
        return made;
    }();
    return *pools[index];
}

RoutineWait Wait(RoutineWait::Kind kind, float seconds = 0.0f) {
    RoutineWait wait;
    wait.kind = kind;
    wait.seconds = seconds;
    return wait;
}

} // namespace

RoutineWait WaitForNextFrame() {
    return Wait(RoutineWait::Kind::NextFrame);
}

RoutineWait WaitForEndOfFrame() {
    return Wait(RoutineWait::Kind::EndOfFrame);
}

RoutineWait WaitForFixedUpdate() {
    return Wait(RoutineWait::Kind::FixedUpdate);
}

RoutineWait WaitForSeconds(float seconds) {
    return Wait(RoutineWait::Kind::ScaledSeconds, seconds);
}

RoutineWait WaitForSecondsRealtime(float seconds) {
    return Wait(RoutineWait::Kind::RealSeconds, seconds);
}

RoutineWait WaitUntil(std::function<bool()> condition) {
    RoutineWait wait = Wait(RoutineWait::Kind::Condition);
    wait.condition = std::move(condition);
    return wait;
}

RoutineWait WaitWhile(std::function<bool()> condition) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t steps = (size + kFrameAlignment + kFrameStep - 1) / kFrameStep;
    const std::size_t index = steps <= kFrameSizes ? steps - 1 : kNoPool;
    auto* block = static_cast<unsigned char*>(index != kNoPool ? FramePool(index).Take()
                                                               : ::operator new(size + kFrameAlignment));
    *reinterpret_cast<std::size_t*>(block) = index;
    return block + kFrameAlignment;
}

void Routine::promise_type::operator delete(void* frame, std::size_t) noexcept {
    unsigned char* block = static_cast<unsigned char*>(frame) - kFrameAlignment;
    const std::size_t index = *reinterpret_cast<const std::size_t*>(block);
    if (index != kNoPool) {
        FramePool(index).Give(block);
    } else {
        ::operator delete(block);
    }
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("unknown exception in a routine");
    }
}

bool Routine::promise_type::Awaiter::await_ready() {
    return false;
}

bool Routine::promise_type::Awaiter::await_suspend(std::coroutine_handle<promise_type> handle) {
    promise_type& promise = handle.promise();
    if (nested != nullptr) {
        wait.other = promise.scheduler->StartNested(promise.self, std::move(*nested));
    }
    return promise.scheduler->Suspend(promise.self, std::move(wait));
}

} // namespace engine
