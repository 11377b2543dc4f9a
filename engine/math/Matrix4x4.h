#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A 4x4 transformation matrix of floats, stored column by column; points are column vectors.
struct Matrix4x4 {
    /// Entries column by column: m[row + 4 * column].
    float m[16] = {};

    /// All zero.
    constexpr Matrix4x4() = default;

    /// The identity transformation.
    static constexpr Matrix4x4 Identity() {
        Matrix4x4 result;
        result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
        return result;
    }

    /// Entry at a row and a column (0..3 each).
    float& operator()(int row, int column) { return m[row + 4 * column]; }
    /// Entry at a row and a column (0..3 each).
    float operator()(int row, int column) const { return m[row + 4 * column]; }
    /// Entry by column-major index (0..15).
    float& operator[](int index) { return m[index]; }
    /// Entry by column-major index (0..15).
    float operator[](int index) const { return m[index]; }

    /// A column (0..3).
    Vector4 GetColumn(int column) const {
        return {m[4 * column], m[4 * column + 1], m[4 * column + 2], m[4 * column + 3]};
    }
    /// A row (0..3).
    Vector4 GetRow(int row) const { return {m[row], m[row + 4], m[row + 8], m[row + 12]}; }

    /// The inverse transformation (all zero when the matrix cannot be inverted).
    Matrix4x4 Inverse() const;
    /// Rows and columns swapped.
    Matrix4x4 Transpose() const;
    /// The determinant.
    float Determinant() const;
    /// The rotation part of a translation-rotation-scale matrix.
    Quaternion Rotation() const;
    /// The scale part of a translation-rotation-scale matrix (x negative when the matrix mirrors).
    Vector3 LossyScale() const;

    /// A point transformed, with the projective divide.
    Vector3 MultiplyPoint(Vector3 point) const;
    /// A point transformed by an affine matrix (no projective divide).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    /// A direction transformed (no translation).
    Vector3 MultiplyVector(Vector3 vector) const;

    /// Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// A translation.
    static Matrix4x4 Translate(Vector3 vector);
    /// A rotation.
    static Matrix4x4 Rotate(Quaternion rotation);
    /// A scale along the axes.
    static Matrix4x4 Scale(Vector3 vector);
    /// A perspective projection (fov in degrees, vertical) onto clip space -1..1 in z.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    /// An orthographic projection onto clip space -1..1 in z.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    /// a applied after b.
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    /// v transformed by a.
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
};

} // namespace engine
