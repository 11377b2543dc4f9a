#pragma once

#include "engine/math/Vector3.h"

namespace game {

/// A steering reflection kept close to the way ahead.
class GameplayReflectionHelper {
public:
    /// The largest turn, in degrees, from the way ahead.
    static constexpr float kMaxTurn = 25.0f;

    /// Reflects inVector on the normal flattened to the ground, then turns worldForward about the up axis
    /// by the reflection's signed angle from it, clamped to kMaxTurn.
    static engine::Vector3 ReflectVector(const engine::Vector3& inVector, const engine::Vector3& normalVector,
                                         const engine::Vector3& worldForward);
};

} // namespace game
