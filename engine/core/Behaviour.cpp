/*
 * Switches a component on and off and passes its routine calls to RoutineScheduler. The flag is
 * stored first, and the engine is told only when the component is awake and alive on an active
 * object; otherwise a later activation reads the flag through Enabled.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Engine* engine = Engine::Current();
    // Before Awake the object's activation enables the component itself.
    if (engine == nullptr || !HasAwoken() || !GetGameObject().ActiveInHierarchy() || !IsAlive()) {
        return;
    }
    if (enabled) {
        engine->EnableComponent(this);
    } else {
        engine->DisableComponent(this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("StartRoutine called without an engine");
        return {};
    }
    return engine->GetService<RoutineScheduler>().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (Engine* engine = Engine::Current()) {
        // Looked up with FindService and checked for null, since without a scheduler there is no
        // routine to stop.
        if (RoutineScheduler* scheduler = engine->FindService<RoutineScheduler>()) {
            scheduler->Stop(*this, handle);
        }
    }
}

void Behaviour::StopAllRoutines() {
    if (Engine* engine = Engine::Current()) {
        if (RoutineScheduler* scheduler = engine->FindService<RoutineScheduler>()) {
            scheduler->StopAll(*this);
        }
    }
}

} // namespace engine
