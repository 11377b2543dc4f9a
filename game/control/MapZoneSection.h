#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The root of a world's piece of the world map.
class MapZoneSection : public engine::Behaviour {
public:
    /// The piece's truck ("Help Me", "Lit").
    engine::Ref<engine::Animator> TruckAnimator;

    /// Plays a state on the truck when it has one.
    void PlayTruck(const char* state);

    void Start() override;

    static void Declare(engine::Declaration<MapZoneSection>& d) {
        d.Field("TruckAnimator", &MapZoneSection::TruckAnimator);
    }
};

} // namespace game
