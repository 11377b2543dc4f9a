#pragma once

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Event.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// A temporary or permanent bonus. Stand-in until the powerups are built: its active state and the
/// event of its changes.
class ScriptablePowerup : public engine::ScriptableObject {
public:
    /// Raised on every change of the active state.
    engine::Event<bool, ScriptablePowerup*> OnActiveStatusChanged;
    /// The powerup is in force.
    bool Active = false;

    /// Ends the powerup now.
    void EndThisPowerup() { SetActive(false); }
    /// Starts it (the duration is not kept by the stand-in).
    void ActivateThisUpgrade(float /*totalTimeInSeconds*/) { SetActive(true); }

    static void Declare(engine::Declaration<ScriptablePowerup>&) {}

private:
    void SetActive(bool active) {
        Active = active;
        OnActiveStatusChanged.Invoke(active, this);
    }
};

} // namespace game
