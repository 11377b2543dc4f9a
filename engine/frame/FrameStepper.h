#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Component;

/// Runs one step each frame, at a point of the frame, for the components enrolled in it (enabled
/// animators, playing sounds, playing particle systems), so idle ones cost nothing. Enrolling and
/// leaving are safe during a step.
class FrameStepper {
public:
    /// The step of one component by the frame's seconds.
    using Step = void (*)(Component& component, float seconds);

    /// Hooks into the engine's frame; `unscaled` steps by real instead of scaled seconds.
    FrameStepper(Engine& engine, FramePhase phase, int order, bool unscaled, Step step);
    ~FrameStepper();
    FrameStepper(const FrameStepper&) = delete;
    FrameStepper& operator=(const FrameStepper&) = delete;

    /// Enrols a component once (a second call does nothing).
    void Add(Component* component);
    /// Stops stepping a component.
    void Remove(Component* component);
    /// The enrolled components; a slot left during a step reads null until the step ends.
    const std::vector<Component*>& Components() const { return components_; }
    /// Holds or resumes every step.
    void SetHeld(bool held) { held_ = held; }

private:
    void Run();

    Engine& engine_;
    HookHandle hook_ = 0;
    bool unscaled_;
    Step step_;
    std::vector<Component*> components_;
    bool running_ = false;
    bool held_ = false;
};

} // namespace engine
