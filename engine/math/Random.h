#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The process-wide random generator, seeded from the clock at first use. Main thread only.
class Random {
public:
    /// Restarts the sequence from seed.
    static void InitState(int seed);
    /// A float in 0..1, both ends included.
    static float Value();
    /// A float in min..max, both ends included.
    static float Range(float min, float max);
    /// An int in min..max - 1; min when max <= min.
    static int Range(int min, int max);
    /// A point in the ball of radius 1 (uniform in volume).
    static Vector3 InsideUnitSphere();
    /// A point on the sphere of radius 1 (uniform in area).
    static Vector3 OnUnitSphere();
    /// A point in the disc of radius 1 (uniform in area).
    static Vector2 InsideUnitCircle();
    /// A rotation drawn uniformly from all rotations.
    static Quaternion RotationUniform();
};

} // namespace engine
