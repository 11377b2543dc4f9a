#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// A 2D rectangle from a corner (x, y) with a width and a height.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    /// A rectangle from its corner and size.
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    /// The rectangle between two corners' coordinates.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    /// The corner (x, y).
    constexpr Vector2 Position() const { return {x, y}; }
    /// Moves the rectangle, keeping its size.
    void SetPosition(Vector2 position) {
        x = position.x;
        y = position.y;
    }
    /// (width, height).
    constexpr Vector2 Size() const { return {width, height}; }
    /// Sets the size, keeping the corner.
    void SetSize(Vector2 size) {
        width = size.x;
        height = size.y;
    }
    /// The middle point.
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    /// Moves the rectangle so that its middle is center.
    void SetCenter(Vector2 center) {
        x = center.x - width / 2.0f;
        y = center.y - height / 2.0f;
    }
    /// (XMin, YMin).
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    /// Moves the minimum corner, keeping the maximum.
    void SetMin(Vector2 min) {
        SetXMin(min.x);
        SetYMin(min.y);
    }
    /// (XMax, YMax).
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    /// Moves the maximum corner, keeping the minimum.
    void SetMax(Vector2 max) {
        SetXMax(max.x);
        SetYMax(max.y);
    }
    /// Smallest x.
    constexpr float XMin() const { return x; }
    /// Moves the left edge, keeping the right one.
    void SetXMin(float value) {
        float xMax = XMax();
        x = value;
        width = xMax - x;
    }
    /// Largest x.
    constexpr float XMax() const { return x + width; }
    /// Moves the right edge, keeping the left one.
    void SetXMax(float value) { width = value - x; }
    /// Smallest y.
    constexpr float YMin() const { return y; }
    /// Moves the bottom edge, keeping the top one.
    void SetYMin(float value) {
        float yMax = YMax();
        y = value;
        height = yMax - y;
    }
    /// Largest y.
    constexpr float YMax() const { return y + height; }
    /// Moves the top edge, keeping the bottom one.
    void SetYMax(float value) { height = value - y; }

    /// Whether the point lies inside (minimum edges included, maximum edges not).
    constexpr bool Contains(Vector2 point) const {
        return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
    }
    /// Whether two rectangles share an area (touching edges do not count).
    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() &&
               other.YMin() < YMax();
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

} // namespace engine
