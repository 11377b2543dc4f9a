/*
 * Integer 3D vector for exact cell and offset arithmetic. Component operations stay in int, and a
 * length leaves int only when its squared sum is passed to the square root. It converts to Vector3
 * implicitly, so mixing the two types in a sum gives a float vector; the way back goes through an
 * explicit choice of rounding.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A 3D vector or grid point of ints.
struct Vector3Int {
    // The three components start at 0, so a default-constructed value equals Zero().
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}
    /// As floats; converts implicitly.
    constexpr operator Vector3() const {
        // The casts are required because braces reject an implicit int to float narrowing. A float
        // holds integers exactly only up to 16777216 in magnitude, so larger coordinates may be
        // rounded.
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    /// (0, 0, 0).
    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    /// (1, 1, 1).
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    /// (0, 1, 0).
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    /// (0, -1, 0).
    static constexpr Vector3Int Down() { return {0, -1, 0}; }
    /// (-1, 0, 0).
    static constexpr Vector3Int Left() { return {-1, 0, 0}; }
    /// (1, 0, 0).
    static constexpr Vector3Int Right() { return {1, 0, 0}; }
    /// (0, 0, 1).
    static constexpr Vector3Int Forward() { return {0, 0, 1}; }
    /// (0, 0, -1).
    static constexpr Vector3Int Back() { return {0, 0, -1}; }

    /// Component by index (0 x, 1 y, 2 z).
    int& operator[](int index) { return index == 0 ? x : (index == 1 ? y : z); }
    /// Component by index (0 x, 1 y, 2 z).
    int operator[](int index) const { return index == 0 ? x : (index == 1 ? y : z); }

    /// Squared length.
    constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Length.
    float Magnitude() const { return Mathf::Sqrt(static_cast<float>(SqrMagnitude())); }

    /// Distance between two points.
    static float Distance(Vector3Int a, Vector3Int b) { return (a - b).Magnitude(); }
    /// Component-wise product.
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) {
        // Multiplies axis by axis and does not sum: (1, 2, 3) and (4, 5, 6) give (4, 10, 18).
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    /// Component-wise minimum.
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        // Axes are picked independently: (1, 5, 2) and (3, 2, 4) give (1, 2, 2), which is neither
        // input.
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    /// Component-wise maximum.
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        // The counterpart of Min: (1, 5, 2) and (3, 2, 4) give (3, 5, 4).
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    /// Each component rounded, halves to even.
    static Vector3Int RoundToInt(Vector3 v) {
        // Halves go to the even neighbour, so 0.5 becomes 0 and 1.5 becomes 2.
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    /// Each component rounded down.
    static Vector3Int FloorToInt(Vector3 v) {
        // Goes down for negatives too, so -0.5 becomes -1 and cells keep equal width across zero.
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    /// Each component rounded up.
    static Vector3Int CeilToInt(Vector3 v) {
        // Goes up for negatives too, so -0.5 becomes 0.
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
    // A float factor is converted to int before multiplying, so 1.5f scales by 1.
    friend constexpr Vector3Int operator*(Vector3Int a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int d, Vector3Int a) { return {a.x * d, a.y * d, a.z * d}; }
    // Truncates towards zero, so (-3, 3, 5) / 2 is (-1, 1, 2), unlike FloorToInt; d must not be 0.
    friend constexpr Vector3Int operator/(Vector3Int a, int d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3Int& operator+=(Vector3Int b) { return *this = *this + b; }
    Vector3Int& operator-=(Vector3Int b) { return *this = *this - b; }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) {
        // Exact on each axis, so neighbouring cells never compare equal.
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    friend constexpr bool operator!=(Vector3Int a, Vector3Int b) { return !(a == b); }
};

} // namespace engine
