/*
 * Checks the float and integer vector types against results small enough to work out by hand.
 * Besides plain arithmetic, the tests fix the edge rules: how close counts as equal, what a
 * near-zero vector normalises to, which blends clamp, and which way a signed angle grows.
 * SmoothDamp is run next to its scalar form, with the velocity carried from frame to frame in
 * both. The last test covers rounding and the implicit conversions between types.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/Near.h"

namespace {

using engine::Mathf;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;
using math_testing::ExpectNear;

TEST(VectorTest, EqualityIsWithinTenToTheMinusTenSquared) {
    // The squared distance decides: 9e-6 squared is 8.1e-11, under 1e-10, while 2e-5 squared is
    // 4e-10, over it.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000009f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.00002f));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000005f, 2));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) != Vector4(1, 2, 3, 4.001f));
    EXPECT_TRUE(Vector2Int(1, 2) == Vector2Int(1, 2));
    EXPECT_TRUE(Vector3Int(1, 2, 3) != Vector3Int(1, 2, 4));
}

TEST(VectorTest, LengthsAndNormalising) {
    EXPECT_FLOAT_EQ(Vector3(2, 3, 6).Magnitude(), 7.0f);
    ExpectNear(Vector3(0, 0, 5).Normalized(), Vector3::Forward());
    // A vector this short normalises to zero rather than to a direction made mostly of rounding
    // error.
    EXPECT_EQ(Vector3(0, 0, 9e-6f).Normalized(), Vector3::Zero());
    Vector2 v(3, 4);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_EQ(Vector4(0, 0, 0, 1e-6f).Normalized(), Vector4::Zero());
    // The length is 10, so a limit of 5 halves each component; the shorter vector below stays as
    // it is.
    ExpectNear(Vector3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4});
    ExpectNear(Vector3::ClampMagnitude({0, 3, 0}, 5), {0, 3, 0});
}

TEST(VectorTest, AnglesAreInDegrees) {
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3(1, 0, 1)), 45.0f, 1e-4f);
    // A zero vector has no direction, and the angle to it is defined as 0 rather than NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Up(), Vector3::Down()), 180.0f, 1e-4f);
    // Left-handed: forward to right is a positive turn about up.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
    // In 2D there is no axis to pass, and counterclockwise is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
    ExpectNear(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}

TEST(VectorTest, ProjectionsAndReflection) {
    // The target need not have unit length: the dot product 8 over its squared length 4 gives 2 *
    // (0, 2, 0).
    ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    // Projecting onto a zero vector leaves nothing, so removing that projection keeps the whole
    // vector.
    ExpectNear(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::Zero()), {3, 4, 5});
    // The part along the normal is -1; taking it away twice turns y from -1 to 1.
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0});
    Vector2 reflected = Vector2::Reflect({1, -2}, Vector2::Up());
    EXPECT_FLOAT_EQ(reflected.y, 2.0f);
}

TEST(VectorTest, MovesAndBlends) {
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    // A step longer than the remaining distance ends on the target instead of passing it.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    // Lerp clamps the factor 2 to 1, while LerpUnclamped takes -0.5 and goes backwards from the
    // start.
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2), {10, 20, 30});
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, -0.5f), {-5, -10, -15});
    ExpectNear(Vector3::Scale({1, 2, 3}, {4, 5, 6}), {4, 10, 18});
    ExpectNear(Vector3::Min({1, 5, 3}, {4, 2, 6}), {1, 2, 3});
    ExpectNear(Vector3::Max({1, 5, 3}, {4, 2, 6}), {4, 5, 6});
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
}

TEST(VectorTest, SmoothDampMatchesTheScalarSpringPerAxis) {
    Vector3 velocity;
    float scalarVelocity = 0;
    Vector3 position;
    float scalar = 0;
    for (int frame = 0; frame < 5; ++frame) {
        // The velocity is both input and output, so the same variable must be passed every frame
        // for the spring to keep its momentum.
        position = Vector3::SmoothDamp(position, {10, 0, 0}, velocity, 1.0f, Mathf::Infinity, 0.1f);
        scalar = Mathf::SmoothDamp(scalar, 10, scalarVelocity, 1.0f, Mathf::Infinity, 0.1f);
        EXPECT_NEAR(position.x, scalar, 1e-5f);
        EXPECT_NEAR(velocity.x, scalarVelocity, 1e-4f);
    }
    // The speed limit bounds the whole vector, not each axis.
    Vector3 limited;
    Vector3 step = Vector3::SmoothDamp({}, {30, 40, 0}, limited, 1.0f, 5.0f, 0.1f);
    // Cutting 30 and 40 to one limit separately would make the axes equal; keeping 4 / 3 shows
    // that the direction survives.
    EXPECT_NEAR(step.y / step.x, 4.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(step.Magnitude(), 0.0863170f, 1e-5f);
    // Arriving stops the spring.
    Vector3 fast(100, 0, 0);
    // At a speed of 100 the spring would shoot past a gap of 0.01, so it must land exactly on the
    // target and lose its velocity.
    EXPECT_EQ(Vector3::SmoothDamp({9.99f, 0, 0}, {10, 0, 0}, fast, 0.3f, Mathf::Infinity, 0.1f),
              Vector3(10, 0, 0));
    EXPECT_EQ(fast, Vector3::Zero());
}

TEST(VectorTest, IntVectorsRoundAndConvert) {
    // Halves round to the even neighbour: 2.5 gives 2 and -1.5 gives -2, as 0.5 gives 0 and 1.5
    // gives 2 below.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -1.5f}), Vector2Int(2, -2));
    // Flooring goes down rather than towards zero, so -1.5 becomes -2 and not -1.
    EXPECT_EQ(Vector2Int::FloorToInt({2.5f, -1.5f}), Vector2Int(2, -2));
    EXPECT_EQ(Vector2Int::CeilToInt({2.5f, -1.5f}), Vector2Int(3, -1));
    EXPECT_EQ(Vector3Int::RoundToInt({0.5f, 1.5f, 2.6f}), Vector3Int(0, 2, 3));
    EXPECT_EQ(Vector3Int::FloorToInt({-0.5f, 1.5f, 2.6f}), Vector3Int(-1, 1, 2));
    EXPECT_EQ(Vector3Int::CeilToInt({-0.5f, 1.5f, 2.6f}), Vector3Int(0, 2, 3));
    Vector3 asFloat = Vector3Int(1, 2, 3);
    EXPECT_EQ(asFloat, Vector3(1, 2, 3));
    Vector2 asFloat2 = Vector2Int(4, 5);
    EXPECT_EQ(asFloat2, Vector2(4, 5));
    EXPECT_FLOAT_EQ(Vector3Int::Distance({0, 0, 0}, {2, 3, 6}), 7.0f);

    // Widening fills z with 0 and narrowing drops it, both without a cast.
    Vector3 widened = Vector2(1, 2);
    EXPECT_EQ(widened, Vector3(1, 2, 0));
    Vector2 narrowed = Vector3(1, 2, 3);
    EXPECT_EQ(narrowed, Vector2(1, 2));
}

} // namespace
