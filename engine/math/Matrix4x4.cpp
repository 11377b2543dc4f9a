/*
 * Builds and applies 4x4 transforms in the column-vector convention, so translation sits in column
 * 3 and the right-hand factor of a product acts first. Inverse and Determinant share the adjugate
 * helper, which writes into a buffer separate from its input. MultiplyPoint builds on
 * MultiplyPoint3x4, which builds on MultiplyVector, adding first the translation and then the
 * divide by w. TRS starts from Rotate, while Rotation and LossyScale take such a matrix apart
 * again, both leaving a mirror to the sign of x. No state is kept between calls.
 */
#include "engine/math/Matrix4x4.h"

namespace engine {

namespace {

// The adjugate (transposed cofactors); the same formula holds for column- and row-major storage.
void Adjugate(const float* m, float* r) {
    // Each entry is a signed 3x3 minor of m. r must not overlap m, because entries of m are still
    // read after the first ones of r are written.
    r[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    r[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    r[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    r[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    r[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    r[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    r[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    r[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    r[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    r[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    r[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    r[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    r[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    r[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    r[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    r[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
}

// Determinant from the first column of the adjugate.
float DeterminantOf(const float* m, const float* r) {
    // Multiplying a matrix by its adjugate gives the determinant along the diagonal, so one
    // row-by-column product of the two is enough.
    return m[0] * r[0] + m[1] * r[4] + m[2] * r[8] + m[3] * r[12];
}

} // namespace

Matrix4x4 Matrix4x4::Inverse() const {
    Matrix4x4 inverse;
    Adjugate(m, inverse.m);
    float determinant = DeterminantOf(m, inverse.m);
    // Only an exact zero is caught; a nearly singular matrix is still divided and can give huge
    // entries. For Scale({2, 4, 5}) the determinant is 40 and the first adjugate entry 20, giving
    // 20 / 40 = 0.5.
    if (determinant == 0.0f)
        return Matrix4x4();
    for (float& value : inverse.m)
        value /= determinant;
    return inverse;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result(column, row) = (*this)(row, column);
    return result;
}

float Matrix4x4::Determinant() const {
    float adjugate[16];
    Adjugate(m, adjugate);
    return DeterminantOf(m, adjugate);
}

// LookRotation normalises its directions, so positive scale drops out. Column 0 is never read,
// which leaves a mirror for LossyScale to report: a y scale of -1 alone comes back as a half turn
// about z with scale (-1, 1, 1).
Quaternion Matrix4x4::Rotation() const {
    Vector4 up = GetColumn(1);
    Vector4 forward = GetColumn(2);
    return Quaternion::LookRotation({forward.x, forward.y, forward.z}, {up.x, up.y, up.z});
}

Vector3 Matrix4x4::LossyScale() const {
    Vector4 right = GetColumn(0);
    Vector4 up = GetColumn(1);
    Vector4 forward = GetColumn(2);
    float x = Vector3(right.x, right.y, right.z).Magnitude();
    // A mirroring matrix keeps the rotation of its up and forward columns and flips x.
    float determinant3x3 =
        Vector3::Dot(Vector3(right.x, right.y, right.z),
                     Vector3::Cross({up.x, up.y, up.z}, {forward.x, forward.y, forward.z}));
    // Column lengths are never negative, so the sign of the 3x3 determinant is the only trace of a
    // mirror. Flips on two axes cancel out and show up in Rotation instead.
    return {determinant3x3 < 0.0f ? -x : x, Vector3(up.x, up.y, up.z).Magnitude(),
            Vector3(forward.x, forward.y, forward.z).Magnitude()};
}

// w must not be zero. With a Perspective matrix w is -z, so a point at z = -5 is divided by 5 and
// one at z = 0 has no image.
Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Matrix4x4& a = *this;
    Vector3 result = MultiplyPoint3x4(point);
    float w = a(3, 0) * point.x + a(3, 1) * point.y + a(3, 2) * point.z + a(3, 3);
    return result / w;
}

// Row 3 is ignored, so this matches MultiplyPoint only when that row is (0, 0, 0, 1).
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    const Matrix4x4& a = *this;
    return MultiplyVector(point) + Vector3(a(0, 3), a(1, 3), a(2, 3));
}

Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * vector.x + a(0, 1) * vector.y + a(0, 2) * vector.z,
            a(1, 0) * vector.x + a(1, 1) * vector.y + a(1, 2) * vector.z,
            a(2, 0) * vector.x + a(2, 1) * vector.y + a(2, 2) * vector.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 result = Rotate(rotation);
    // Scaling whole columns equals multiplying by a scale matrix on the right, so the scale acts
    // along the local axes before the rotation. Scaling rows would apply it after the rotation.
    for (int row = 0; row < 3; ++row) {
        result(row, 0) *= scale.x;
        result(row, 1) *= scale.y;
        result(row, 2) *= scale.z;
    }
    result(0, 3) = position.x;
    result(1, 3) = position.y;
    result(2, 3) = position.z;
    return result;
}

Matrix4x4 Matrix4x4::Translate(Vector3 vector) {
    Matrix4x4 result = Identity();
    result(0, 3) = vector.x;
    result(1, 3) = vector.y;
    result(2, 3) = vector.z;
    return result;
}

// Expects a unit quaternion, since the product with a vector does not normalise it and the columns
// would come out skewed.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The columns are the rotated axes.
    Vector3 columns[3] = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
    Matrix4x4 result = Identity();
    for (int column = 0; column < 3; ++column) {
        result(0, column) = columns[column].x;
        result(1, column) = columns[column].y;
        result(2, column) = columns[column].z;
    }
    return result;
}

Matrix4x4 Matrix4x4::Scale(Vector3 vector) {
    Matrix4x4 result;
    result(0, 0) = vector.x;
    result(1, 1) = vector.y;
    result(2, 2) = vector.z;
    // The matrix starts as all zero, so without this entry points would lose their w and their
    // translation.
    result(3, 3) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // A field of view of 90 degrees gives 1 / tan(45) = 1. It must lie strictly between 0 and 180.
    float cotangent = 1.0f / Mathf::Tan(fov * Mathf::Deg2Rad * 0.5f);
    float deltaZ = zNear - zFar;
    Matrix4x4 result;
    result(0, 0) = cotangent / aspect;
    result(1, 1) = cotangent;
    // The view looks down -z, and the two planes must differ. With zNear 1 and zFar 3 these
    // entries are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    result(2, 2) = (zFar + zNear) / deltaZ;
    result(2, 3) = 2.0f * zNear * zFar / deltaZ;
    result(3, 2) = -1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 result = Identity();
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    // Negative because the view looks down -z: with planes 1 and 3, z = -1 maps to -1 and z = -3
    // to 1. Opposite bounds must differ on each axis.
    result(2, 2) = -2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) +
                                  a(row, 2) * b(2, column) + a(row, 3) * b(3, column);
    return result;
}

// No divide by w happens here; a w of 1 picks up the translation and a w of 0 leaves it out.
Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

} // namespace engine
