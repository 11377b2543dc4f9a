#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Text.h"

namespace game {

/// The end-of-day celebration: at the level win it hides the interface, plays its "Unlock" animation
/// naming the next day and rebuilds its wall pieces one per animation event; the animation's end
/// reloads the game into the next level.
class ZoneUnlockDisplay : public engine::Behaviour {
public:
    /// The display's animation, trigger "Unlock".
    engine::Ref<engine::Animator> anim;
    /// The wall pieces in build order; missing entries allowed.
    std::vector<engine::Ref<engine::Animator>> allWalls;
    /// The caption.
    engine::Ref<engine::Text> displayText;

    /// The caption for the day after the level: "Unlocked<br>Day N".
    static std::string CaptionForLevel(int level);
    /// The level is won: interface hidden, animation started, wall pieces off.
    void ActivateDisplay();
    /// Animation event: builds the next existing wall piece.
    void TriggerNext();
    /// Animation event at the end: reloads the game.
    void OnAnimationCompleted();

    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<ZoneUnlockDisplay>& d);

private:
    void StopListening();

    int unlockOn = 0;
    engine::EventHandle levelWinHandle = 0;
};

} // namespace game
