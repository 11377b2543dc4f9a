#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Marks an object of the bonus zone's content; it has no behaviour of its own.
class GoldenRVSpawner : public engine::Behaviour {
public:
    static void Declare(engine::Declaration<GoldenRVSpawner>&) {}
};

} // namespace game
