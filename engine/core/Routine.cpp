#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

namespace {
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
