#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Marks the wrecking-ball scene of a tile; it changes nothing of the swing.
class WreckingBallAnimationRotationOverride : public engine::Behaviour {
public:
    static void Declare(engine::Declaration<WreckingBallAnimationRotationOverride>&) {}
};

} // namespace game
