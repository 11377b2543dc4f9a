#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/RubblePile.h"

namespace game {

/// The spot of a world pile: while the vehicle stands in its trigger, the cargo takes the pile, at
/// most every half second.
class WorldSpaceRubblePileCollectionSpotController : public engine::Behaviour {
public:
    /// Seconds of game time between two loads.
    static constexpr float kCheckInterval = 0.5f;

    /// Editor-set: the world pile loaded from this spot.
    engine::Ref<RubblePile> pile;

    void OnTriggerStay(engine::Collider& other) override;

    static void Declare(engine::Declaration<WorldSpaceRubblePileCollectionSpotController>& d) {
        d.Field("pile", &WorldSpaceRubblePileCollectionSpotController::pile);
    }

private:
    float lastTimeCheck = -1.0f;
};

} // namespace game
