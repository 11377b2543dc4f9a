#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Marks an explosion object; its sphere trigger on the explosion layer does the work.
class Explosion : public engine::Behaviour {
public:
    static void Declare(engine::Declaration<Explosion>&) {}
};

} // namespace game
