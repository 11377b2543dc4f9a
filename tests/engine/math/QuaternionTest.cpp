/*
 * Pins down the quaternion conventions: left-handed turns in degrees, Euler angles applied z, x,
 * y, and conversions that survive the poles. Most results are compared as rotations, since a
 * quaternion and its negation turn vectors alike. Other checks rotate a known direction and look
 * at where it lands. Degenerate input such as a zero axis or a zero forward has a defined result
 * here.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/engine/math/Near.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using math_testing::ExpectNear;
using math_testing::ExpectSameAngles;
using math_testing::ExpectSameRotation;

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 output;
    };
    const Case cases[] = {
        // Left-handed: +90 about y turns forward to the right, +90 about x turns it down.
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 0, 90}, Vector3::Up(), Vector3::Left()},
        // The order shows when two turns act on the same vector.
        {{0, 90, 90}, Vector3::Up(), Vector3::Forward()},
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
    };
    // For {0, 90, 90}, z first turns up to left and y then turns left to forward; with y first, up
    // would stay put and end at left.
    for (const Case& c : cases)
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.output);

    Quaternion q = Quaternion::Euler(0, 90, 0);
    // A quaternion stores half the angle, so 90 degrees gives sin 45 and cos 45.
    EXPECT_NEAR(q.y, 0.70710678f, 1e-6f);
    EXPECT_NEAR(q.w, 0.70710678f, 1e-6f);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 euler;
        Vector3 expected;
    };
    // At x = 90 only y - z matters, so 30 and 20 read back as 10; at x = 270 it is y + z, giving
    // 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{10, 370, -10}, {10, 10, 350}},
        {{89.5f, 20, 30}, {89.5f, 20, 30}},
        // Past the pole the same rotation reads with x back under 90.
        {{120, 0, 0}, {60, 180, 180}},
        // At the poles z folds into y.
        {{90, 30, 20}, {90, 10, 0}},
        {{270, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        Vector3 angles = Quaternion::Euler(c.euler).EulerAngles();
        ExpectSameAngles(angles, c.expected);
        // The check above accepts -30 for 330, so the range from 0 up to but not including 360
        // needs its own test.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(angles), Quaternion::Euler(c.euler));
    }
}

TEST(QuaternionTest, SlerpFollowsTheShorterArc) {
    Quaternion quarter = Quaternion::AngleAxis(90, Vector3::Up());
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), quarter, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), quarter, 0.25f),
                       Quaternion::Euler(0, 22.5f, 0));
    // Slerp clamps the blend factor to the end rotation, while the unclamped form runs on past it:
    // 2 * 90 = 180 degrees.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), quarter, 3.0f), quarter);
    ExpectSameRotation(Quaternion::SlerpUnclamped(Quaternion::Identity(), quarter, 2.0f),
                       Quaternion::AngleAxis(180, Vector3::Up()));

    // The negated quaternion is the same rotation: the blend must not take the long way round.
    Quaternion negated(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    // Without a sign flip the halfway point would be a 135 degree turn the other way instead of
    // 45.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Lerp(Quaternion::Identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0));
    // A plain average of these two has length 0.924 and w = 0.854; Lerp has to return the unit
    // quaternion, with w = 0.924.
    EXPECT_NEAR(Quaternion::Lerp(Quaternion::Identity(), quarter, 0.5f).Normalized().w,
                Quaternion::Lerp(Quaternion::Identity(), quarter, 0.5f).w, 1e-6f);
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpKept) {
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    // A half turn about y has w = cos 90 = 0, leaving only the y component.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Back()), Quaternion(0, 1, 0, 0));
    // The direction need not have unit length; positive x pitches the view down.
    ExpectSameRotation(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0));

    Vector3 forward = Vector3(1, 2, 3).Normalized();
    Quaternion q = Quaternion::LookRotation(forward, Vector3::Up());
    ExpectNear(q * Vector3::Forward(), forward);
    // A level right vector together with an up vector that still points upwards means no roll was
    // added.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), Vector3::Up()), 0.0f, 1e-6f);
    EXPECT_GT((q * Vector3::Up()).y, 0.0f);

    // Looking along the up vector still turns forward onto it; a zero forward is no rotation.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, AxisAngleAndDirectionTurns) {
    float angle = 0;
    Vector3 axis;
    // The axis goes in with length 2 and comes back with length 1.
    Quaternion::AngleAxis(70, Vector3(0, 0, 2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-4f);
    ExpectNear(axis, Vector3::Forward());
    // No rotation has no axis of its own, so x is reported by convention.
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    ExpectNear(axis, Vector3::Right());
    ExpectSameRotation(Quaternion::AngleAxis(30, Vector3::Zero()), Quaternion::Identity());

    ExpectNear(Quaternion::FromToRotation(Vector3::Right(), Vector3::Up()) * Vector3::Right(), Vector3::Up());
    // Opposite vectors have a zero cross product, which gives no axis; some perpendicular one must
    // be chosen for the half turn.
    ExpectNear(Quaternion::FromToRotation(Vector3::Right(), Vector3::Left()) * Vector3::Right(),
               Vector3::Left());
    ExpectNear(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()) * Vector3::Up(), Vector3::Down());

    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // The step is in degrees: 30 of the 90 between them leads from 10 to 40, and a step of 500
    // stops at the target.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 40, 0));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 500), b);
    ExpectSameRotation(Quaternion::Inverse(b) * b, Quaternion::Identity());
    ExpectSameRotation(b * a, Quaternion::Euler(0, 110, 0));
}

TEST(QuaternionTest, EqualityIsByDotProduct) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // A turn of 0.01 degrees leaves the dot product at 1 in float precision, while 1 degree lowers
    // it to about 0.99996.
    EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.01f));
    EXPECT_TRUE(q != Quaternion::Euler(10, 20, 31));
    // The dot product here is -1, so equality tells apart two quaternions that ExpectSameRotation
    // treats as one.
    EXPECT_TRUE(q != Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_TRUE(Quaternion::Normalize({0, 0, 0, 0}) == Quaternion::Identity());
}

} // namespace
