#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// A ground pad the player's vehicle drives onto. Stand-in until the player vehicle lands: owners read
/// and set its flags, and whoever moves the vehicle raises its event.
class WorldGroundPlayerTrigger : public engine::Behaviour {
public:
    /// Raised true on activation, false on release.
    engine::Event<bool> OnActivationStatusChanged;
    /// Owners switch the pad off with false.
    bool CanBeActivated = true;
    /// The vehicle is on the pad.
    bool IsActive = false;
    /// While true the pad is not released, even with the player gone.
    bool IsLocked = false;

    static void Declare(engine::Declaration<WorldGroundPlayerTrigger>& d) {
        d.Field("CanBeActivated", &WorldGroundPlayerTrigger::CanBeActivated);
        d.Field("IsLocked", &WorldGroundPlayerTrigger::IsLocked);
    }
};

} // namespace game
