/*
 * Integer 2D vector for exact grid arithmetic. Sums, products and comparisons stay in int, while
 * lengths and distances are computed in int first and turned into float only for the root. Going
 * to Vector2 is implicit, but coming back requires choosing one of the three rounding functions,
 * so a fraction is not dropped by an unnoticed conversion.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A 2D vector or grid point of ints.
struct Vector2Int {
    // Both components start at 0, so a default-constructed value equals Zero().
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}
    /// As floats; converts implicitly.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    /// (0, 0).
    static constexpr Vector2Int Zero() { return {0, 0}; }
    /// (1, 1).
    static constexpr Vector2Int One() { return {1, 1}; }
    /// (0, 1).
    static constexpr Vector2Int Up() { return {0, 1}; }
    /// (0, -1).
    static constexpr Vector2Int Down() { return {0, -1}; }
    /// (-1, 0).
    static constexpr Vector2Int Left() { return {-1, 0}; }
    /// (1, 0).
    static constexpr Vector2Int Right() { return {1, 0}; }

    /// Component by index (0 x, 1 y).
    int& operator[](int index) { return index == 0 ? x : y; }
    /// Component by index (0 x, 1 y).
    int operator[](int index) const { return index == 0 ? x : y; }

    /// Squared length.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    /// Length.
    float Magnitude() const { return Mathf::Sqrt(static_cast<float>(SqrMagnitude())); }

    /// Distance between two points.
    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).Magnitude(); }
    /// Component-wise product.
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    /// Component-wise minimum.
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) {
        // Each axis is chosen separately, so the result may be neither input: (1, 5) and (3, 2)
        // give (1, 2).
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    /// Component-wise maximum.
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) {
        // With the same inputs, (1, 5) and (3, 2), this gives (3, 5); together with Min it yields
        // the corners of the box around two points.
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    /// Each component rounded, halves to even.
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    /// Each component rounded down.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    /// Each component rounded up.
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
    // The factor is an int, so a float argument is converted first and 0.5f becomes 0; convert the
    // vector to Vector2 to scale by a fraction.
    friend constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return {a.x * d, a.y * d}; }
    // Int division drops the fraction towards zero, so (-3, 3) / 2 is (-1, 1), whereas flooring
    // -1.5 would give -2. d must not be 0.
    friend constexpr Vector2Int operator/(Vector2Int a, int d) { return {a.x / d, a.y / d}; }
    Vector2Int& operator+=(Vector2Int b) { return *this = *this + b; }
    Vector2Int& operator-=(Vector2Int b) { return *this = *this - b; }
    // Exact comparison, without the tolerance Vector2 uses; comparing with a Vector2 converts this
    // side and applies that tolerance.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }
};

} // namespace engine
