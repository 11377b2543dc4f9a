#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The tutorial hand overlay. Stand-in until the overlay is built: the registry only holds it.
class TutorialCanvas : public engine::Behaviour {
public:
    static void Declare(engine::Declaration<TutorialCanvas>&) {}
};

} // namespace game
