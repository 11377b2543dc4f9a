#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Marks the object that holds the city's walking paths.
class PathNetwork : public engine::Behaviour {
public:
    static void Declare(engine::Declaration<PathNetwork>&) {}
};

} // namespace game
