#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Marks an object of the world map's display; it does nothing itself.
class WorldDisplaySection : public engine::Behaviour {
public:
    static void Declare(engine::Declaration<WorldDisplaySection>&) {}
};

} // namespace game
