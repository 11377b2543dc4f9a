#pragma once

#include "engine/core/Behaviour.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ControlKeys.h"

namespace game {

/// The player's tutorial and guidance arrow queue. Stand-in until the player is built: the stored
/// completion and the tear-down flag.
class PlayerTutorialController : public engine::Behaviour {
public:
    /// True once the first-level tutorial was completed (stored "TutorialCompleted" is 1).
    static bool TutorialCompleted() { return engine::Prefs::GetInt(ControlKeys::TutorialCompleted, 0) == 1; }
    /// Set while the level is torn down; the arrow queue then ignores requests.
    bool BeingDestroyed = false;

    static void Declare(engine::Declaration<PlayerTutorialController>&) {}
};

} // namespace game
