#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Runs the platform's in-app review flow when it starts. Stand-in until the device services are
/// built: request and launch, errors reported to analytics.
class ReviewUtility : public engine::Behaviour {
public:
    void Start() override;

    static void Declare(engine::Declaration<ReviewUtility>&) {}
};

} // namespace game
