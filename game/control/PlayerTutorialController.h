#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ControlKeys.h"

namespace game {

/// The player's tutorial and guidance arrow queue. Stand-in until the player is built: the stored
/// completion, the tear-down flag, the grinders the hints may point at and the cart hint's starts.
class PlayerTutorialController : public engine::Behaviour {
public:
    /// True once the first-level tutorial was completed (stored "TutorialCompleted" is 1).
    static bool TutorialCompleted() { return engine::Prefs::GetInt(ControlKeys::TutorialCompleted, 0) == 1; }
    /// Set while the level is torn down; the arrow queue then ignores requests.
    bool BeingDestroyed = false;

    /// Registers a grinder that the first-level hints may point at.
    void AddGrinder(engine::Behaviour& grinder) { grinders.emplace_back(&grinder); }
    /// The grinders registered, in order.
    const std::vector<engine::Ref<engine::Behaviour>>& Grinders() const { return grinders; }
    /// Starts the trailer-cart hint.
    void ActivateCartTutorial() { ++cartTutorialStarts; }
    /// How often the trailer-cart hint was started.
    int CartTutorialStarts() const { return cartTutorialStarts; }

    static void Declare(engine::Declaration<PlayerTutorialController>&) {}

private:
    std::vector<engine::Ref<engine::Behaviour>> grinders;
    int cartTutorialStarts = 0;
};

} // namespace game
