/*
 * Answers the static time queries from the current engine's TimeState. During a fixed step
 * DeltaTime and ScaledTime switch to the fixed values, so code called from either kind of update
 * can use the same two methods. The setters write to that same state.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

TimeState& State() {
    // Used while no engine is current: getters then give the defaults, or whatever a setter stored
    // here earlier.
    static TimeState detached;
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetTimeState() : detached;
}

} // namespace

float Time::DeltaTime() {
    const TimeState& state = State();
    return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime;
}

float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}

float Time::ScaledTime() {
    const TimeState& state = State();
    // Narrowed to float only on return, so the stored double keeps its precision.
    return static_cast<float>(state.inFixedStep ? state.fixedTime : state.time);
}

float Time::UnscaledTime() {
    return static_cast<float>(State().unscaledTime);
}

float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) {
        State().fixedDeltaTime = seconds;
    }
}

float Time::FixedTime() {
    return static_cast<float>(State().fixedTime);
}

float Time::TimeScale() {
    return State().timeScale;
}

void Time::SetTimeScale(float scale) {
    if (scale < 0.0f) {
        Log::Error("Time scale can't be negative");
        return;
    }
    State().timeScale = scale;
}

int Time::FrameCount() {
    return State().frameCount;
}

float Time::RealtimeSinceStartup() {
    Engine* engine = Engine::Current();
    // Asks the engine directly instead of the per-frame state, so two calls within one frame can
    // differ.
    return engine != nullptr ? static_cast<float>(engine->RealSecondsSinceStart()) : 0.0f;
}

float Time::MaximumDeltaTime() {
    return State().maximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) {
        State().maximumDeltaTime = seconds;
    }
}

bool Time::InFixedTimeStep() {
    return State().inFixedStep;
}

} // namespace engine
