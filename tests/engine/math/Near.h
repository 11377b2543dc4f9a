/*
 * Shared tolerance checks for the math tests. They compare vectors per component, rotations
 * regardless of quaternion sign, and Euler angles regardless of full turns.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace math_testing {

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// The same rotation: q and -q count as one.
inline void ExpectSameRotation(engine::Quaternion actual, engine::Quaternion expected,
                               float tolerance = 1e-5f) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so the
    // default tolerance of 1e-5 still accepts about half a degree.
    EXPECT_NEAR(engine::Mathf::Abs(engine::Quaternion::Dot(actual, expected)), 1.0f, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

/// Angles in degrees that agree modulo 360.
inline void ExpectSameAngles(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-3f) {
    // Comparing the wrapped difference lets 359.9999 match 0, which a plain subtraction would
    // reject.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(actual.x, expected.x), 0.0f, tolerance) << "x " << actual.x;
    EXPECT_NEAR(engine::Mathf::DeltaAngle(actual.y, expected.y), 0.0f, tolerance) << "y " << actual.y;
    EXPECT_NEAR(engine::Mathf::DeltaAngle(actual.z, expected.z), 0.0f, tolerance) << "z " << actual.z;
}

} // namespace math_testing
