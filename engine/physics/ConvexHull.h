#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

/// Convex collision data baked from a mesh's vertices: the hull's corners and its triangles, in the
/// mesh's own space. Immutable once baked, so one hull may serve many colliders and threads.
class ConvexHull {
public:
    /// Bakes the convex hull of the vertices. Pure and thread-safe: bakes may run on worker threads.
    /// Returns null (logged) when there are no vertices or one is not a finite number.
    static std::shared_ptr<const ConvexHull> Bake(std::span<const Vector3> vertices);

    /// The hull's corner points.
    const std::vector<Vector3>& Points() const { return points_; }
    /// The hull's surface as index triples into Points, counter-clockwise seen from outside.
    const std::vector<int>& Triangles() const { return triangles_; }

private:
    std::vector<Vector3> points_;
    std::vector<int> triangles_;
};

} // namespace engine
