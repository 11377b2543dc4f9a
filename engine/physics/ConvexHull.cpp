/*
 * Turns a set of mesh vertices into a triangulated convex hull by running Bullet's hull computer
 * and copying its result into plain vectors. The input is checked before Bullet sees it. Corners
 * keep Bullet's order, so its vertex numbers serve directly as indices when the faces are cut into
 * triangles.
 */
#include "engine/physics/ConvexHull.h"

#include <cmath>

#include <LinearMath/btConvexHullComputer.h>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const ConvexHull> ConvexHull::Bake(std::span<const Vector3> vertices) {
    if (vertices.empty()) {
        Log::Warning("ConvexHull: a mesh without vertices has no hull");
        return nullptr;
    }
    for (const Vector3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            Log::Warning("ConvexHull: a mesh with a vertex that is not a finite number has no hull");
            return nullptr;
        }
    }
    btConvexHullComputer computer;
    // The stride lets Bullet read x, y and z straight from the Vector3 array; the two zeros ask
    // for no shrinking.
    computer.compute(&vertices[0].x, sizeof(Vector3), static_cast<int>(vertices.size()), 0.0f, 0.0f);

    auto hull = std::make_shared<ConvexHull>();
    hull->points_.reserve(computer.vertices.size());
    for (int i = 0; i < computer.vertices.size(); ++i) {
        const btVector3& p = computer.vertices[i];
        hull->points_.push_back({p.x(), p.y(), p.z()});
    }
    for (int f = 0; f < computer.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
        const int a = first->getSourceVertex();
        int b = first->getTargetVertex();
        // Fans the face out from a: a quad a, p, q, r gives (a, p, q) and (a, q, r), and the edge
        // leading back to a ends the walk.
        for (const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace(); e != first;
             e = e->getNextEdgeOfFace()) {
            const int c = e->getTargetVertex();
            if (c == a) {
                break;
            }
            hull->triangles_.insert(hull->triangles_.end(), {a, b, c});
            b = c;
        }
    }
    if (hull->points_.empty()) {
        // Coincident vertices: the hull is that one point.
        hull->points_.push_back(vertices[0]);
    }
    return hull;
}

} // namespace engine
