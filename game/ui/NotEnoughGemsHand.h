#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The hand that shows the player where gems come from: it flies to the gem counter, turning to face
/// its way, pushes, and goes. Its appearance animation starts the flight; without an animator it starts
/// at once.
class NotEnoughGemsHand : public engine::Behaviour {
public:
    /// Game seconds of the flight.
    static constexpr float kFlightSeconds = 1.0f;
    /// How fast the hand turns to its way (share of the remaining turn per second).
    static constexpr float kTurnRate = 8.0f;
    /// Game seconds from the push to the hand's end.
    static constexpr float kLingerSeconds = 1.0f;

    /// Scene data: trigger "Push".
    engine::Ref<engine::Animator> anim;
    /// Where the hand flies, in screen pixels.
    engine::Vector2 target;

    /// Sets where the hand flies.
    void Initialize(engine::Vector2 flyTo) { target = flyTo; }
    /// Starts the flight; the appearance animation calls it.
    void BeginMovement();

    void Start() override;

    static void Declare(engine::Declaration<NotEnoughGemsHand>& d) {
        d.Field("anim", &NotEnoughGemsHand::anim);
        d.Operation("BeginMovement", &NotEnoughGemsHand::BeginMovement);
    }

private:
    engine::Routine Fly();
};

} // namespace game
