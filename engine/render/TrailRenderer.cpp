/*
 * Keeps the trail as positions stamped with the scaled time they were laid. LateUpdate drops
 * expired points before it may append one, which keeps the list oldest first.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Transform.h"

#include "engine/core/Time.h"

namespace engine {

namespace {

// A new point only once the object has moved this far, so a standing object adds nothing.
constexpr float kMinVertexDistance = 0.1f;

} // namespace

Bounds TrailRenderer::WorldBounds() const {
    if (points_.empty()) {
        return Bounds(GetTransform().Position(), Vector3::Zero());
    }
    Bounds bounds(points_.front().position, Vector3::Zero());
    for (const Point& point : points_) {
        bounds.Encapsulate(point.position);
    }
    return bounds;
}

// The index is not checked and must be below PositionCount.
float TrailRenderer::Age(int index) const {
    return engine::Time::ScaledTime() - points_[index].born;
}

void TrailRenderer::LateUpdate() {
    const float now = engine::Time::ScaledTime();
    // Runs while not emitting too, so an old trail still runs out. With a lifetime of 5, a point
    // born at 2 goes at 7.
    std::erase_if(points_, [&](const Point& point) { return now - point.born >= time_; });
    const Vector3 position = GetTransform().Position();
    if (emitting_ &&
        (points_.empty() || Vector3::Distance(points_.back().position, position) >= kMinVertexDistance)) {
        points_.push_back({position, now});
    }
}

} // namespace engine
