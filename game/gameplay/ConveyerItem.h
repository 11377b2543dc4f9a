#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Spline;
}

namespace game {

/// A decoration that grows in and rides a path once, then goes away.
class ConveyerItem : public engine::Behaviour {
public:
    /// Seconds of the grow-in, and the share of the path ridden per second (a ride of about 3 s).
    static constexpr float kPunchInSeconds = 0.5f;
    static constexpr float kTravelSpeed = 0.33f;

    /// Editor-set: the ease of the grow-in.
    engine::AnimationCurve punchInCurve;

    /// Starts the ride along a path.
    void BeginTravel(engine::Spline* path);

    static void Declare(engine::Declaration<ConveyerItem>& d) {
        d.Field("punchInCurve", &ConveyerItem::punchInCurve);
        d.Field("computer", &ConveyerItem::computer);
    }

private:
    engine::Routine Travel();

    engine::Ref<engine::Spline> computer;
};

} // namespace game
