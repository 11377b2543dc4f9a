#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The settings and break overlay. Stand-in until the overlay is built: the registry only holds it.
class ConstantCanvas : public engine::Behaviour {
public:
    static void Declare(engine::Declaration<ConstantCanvas>&) {}
};

} // namespace game
