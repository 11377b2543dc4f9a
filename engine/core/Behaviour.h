#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

/// A component that can be switched on and off.
class Behaviour : public Component {
public:
    /// Whether the component is switched on.
    bool Enabled() const override { return enabled_; }
    /// Switches the component on or off; OnEnable/OnDisable run when that changes its active state.
    void SetEnabled(bool enabled);

    /// Starts a routine and runs it up to its first wait. It stops when the game object is deactivated
    /// or destroyed, not when only this component is disabled. 0 on an inactive object (logged).
    RoutineHandle StartRoutine(Routine routine);
    /// Stops a routine this component started; other handles are ignored.
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine this component started.
    void StopAllRoutines();

private:
    bool enabled_ = true;
};

} // namespace engine
