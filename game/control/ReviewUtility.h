#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Runs the platform's in-app review flow when it starts: request, then launch; an error of either is
/// reported to the analytics service and ends the flow. The game never waits for it.
class ReviewUtility : public engine::Behaviour {
public:
    void Start() override;

    static void Declare(engine::Declaration<ReviewUtility>&) {}
};

} // namespace game
