/*
 * Checks 4x4 matrices through what they do to points as well as through their entries. Matrices
 * built from a translation, a rotation and a scale are compared with the equivalent product, then
 * inverted and taken apart again. Projections are checked by sending points on the bounds of the
 * view volume to the clip-space limits.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/Near.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using math_testing::ExpectNear;
using math_testing::ExpectSameRotation;

void ExpectIdentity(const Matrix4x4& m) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(m(row, column), row == column ? 1.0f : 0.0f, 1e-5f) << row << "," << column;
}

TEST(Matrix4x4Test, TRSScalesThenRotatesThenTranslates) {
    Quaternion rotation = Quaternion::Euler(0, 90, 0);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, rotation, {2, 3, 4});
    // (1, 0, 0) scaled to (2, 0, 0), turned to (0, 0, -2), moved to (1, 2, 1).
    ExpectNear(m.MultiplyPoint3x4({1, 0, 0}), {1, 2, 1});
    ExpectNear(m.MultiplyPoint({1, 0, 0}), {1, 2, 1});
    ExpectNear(m.MultiplyVector({1, 0, 0}), {0, 0, -2});
    // Forward scaled by 4 is (0, 0, 4); the 90 degree yaw turns it to (4, 0, 0), and the move
    // gives (5, 2, 3).
    ExpectNear(m.MultiplyPoint({0, 0, 1}), {5, 2, 3});

    // The rightmost factor acts first, so this product scales, rotates and then translates.
    Matrix4x4 composed =
        Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale({2, 3, 4});
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(composed[i], m[i], 1e-6f) << i;
    // Only the scale changes volume, so the determinant is 2 * 3 * 4 = 24.
    EXPECT_NEAR(m.Determinant(), 24.0f, 1e-4f);
    // The translation sits in the last column, and transposing moves it to the last row.
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m.GetColumn(3).y, 2.0f);
    EXPECT_EQ(m.GetRow(2).w, 3.0f);
    EXPECT_EQ(m.Transpose()(3, 2), 3.0f);
}

TEST(Matrix4x4Test, InverseAndDecompositionRoundTrip) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, -2, 3}, {30, 45, 60}, {2, 0.5f, 3}},
        {{-5, 0, 7}, {-80, 170, 10}, {1, 1, 1}},
        {{4, 4, 4}, {10, 20, 30}, {-2, 1, 1}},
    };
    for (const Case& c : cases) {
        Quaternion rotation = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.position, rotation, c.scale);
        Matrix4x4 inverse = m.Inverse();
        ExpectIdentity(m * inverse);
        ExpectIdentity(inverse * m);
        ExpectNear(inverse.MultiplyPoint(m.MultiplyPoint({0.3f, -4, 2})), {0.3f, -4, 2}, 1e-4f);
        // The mirrored case has to give back its -2 on x: a flip assigned to another axis would
        // also change the recovered rotation.
        ExpectSameRotation(m.Rotation(), rotation);
        ExpectNear(m.LossyScale(), c.scale);
    }

    // Flattening y cannot be undone; the inverse is then expected to be all zeros.
    Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
    Matrix4x4 none = singular.Inverse();
    for (float value : none.m)
        EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(singular.Determinant(), 0.0f);
}

TEST(Matrix4x4Test, ProjectionsMapTheViewVolumeOntoClipSpace) {
    // Cameras look down -z in view space; near maps to -1, far to +1.
    Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 100);
    ExpectNear(perspective.MultiplyPoint({0, 0, -1}), {0, 0, -1});
    ExpectNear(perspective.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-4f);
    // With 90 degrees of height and an aspect of 2, the near plane at distance 1 reaches y = 1 and
    // x = 2.
    ExpectNear(perspective.MultiplyPoint({2, 1, -1}), {1, 1, -1});
    Vector4 clip = perspective * Vector4(0, 0, -10, 1);
    EXPECT_FLOAT_EQ(clip.w, 10.0f);

    Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10);
    ExpectNear(ortho.MultiplyPoint({4, -2, -0.5f}), {1, -1, -1});
    ExpectNear(ortho.MultiplyPoint({-4, 2, -10}), {-1, 1, 1});
}

} // namespace
