/*
 * Registers a callback with the engine on construction and, each time it is called, walks a list
 * of component pointers and hands each one to a step function. Add and Remove edit that same list,
 * even from inside a step, so the walk goes by index and tolerates null slots. The pointers are
 * not owned, so a component must be removed before it is destroyed.
 */
#include "engine/frame/FrameStepper.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

FrameStepper::FrameStepper(Engine& engine, FramePhase phase, int order, bool unscaled, Step step)
    : engine_(engine), unscaled_(unscaled), step_(step) {
    hook_ = engine_.AddHook(phase, order, [this] { Run(); });
}

FrameStepper::~FrameStepper() {
    engine_.RemoveHook(hook_);
}

void FrameStepper::Add(Component* component) {
    if (std::find(components_.begin(), components_.end(), component) == components_.end()) {
        components_.push_back(component);
    }
}

void FrameStepper::Remove(Component* component) {
    // During a run the slot is emptied and dropped afterwards, so the walk stays valid.
    std::replace(components_.begin(), components_.end(), component, static_cast<Component*>(nullptr));
    if (!running_) {
        std::erase(components_, nullptr);
    }
}

void FrameStepper::Run() {
    if (held_) {
        return;
    }
    const TimeState& time = engine_.GetTimeState();
    const float seconds = unscaled_ ? time.unscaledDeltaTime : time.deltaTime;
    running_ = true;
    // The count is fixed up front, so a component added by a step waits for the next run.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = components_[i]) {
            try {
                step_(*component, seconds);
            } catch (const std::exception& e) {
                Log::Exception(e);
            }
        }
    }
    running_ = false;
    std::erase(components_, nullptr);
}

} // namespace engine
