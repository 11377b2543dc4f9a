#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// An empty component that scenes still carry.
class EnvironmentVariableSetter : public engine::Behaviour {
public:
    static void Declare(engine::Declaration<EnvironmentVariableSetter>&) {}
};

} // namespace game
