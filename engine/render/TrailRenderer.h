#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// Draws a trail behind its moving object: the positions of the last Time seconds while emitting.
class TrailRenderer : public Renderer {
public:
    /// Seconds a trail point lives.
    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds > 0.0f ? seconds : 0.0f; }
    /// Whether new points are added as the object moves.
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    /// Width of the trail at the object and at its oldest point.
    float StartWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float EndWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    /// Seconds since a live point was laid.
    float Age(int index) const;
    /// Drops every point.
    void Clear() { points_.clear(); }
    /// Live points, oldest first.
    int PositionCount() const { return static_cast<int>(points_.size()); }
    /// A live point's world position.
    Vector3 GetPosition(int index) const { return points_[index].position; }

    /// The box around the live points.
    Bounds WorldBounds() const override;

    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::vector<Point> points_;
    float time_ = 5.0f;
    float startWidth_ = 1.0f;
    float endWidth_ = 0.0f;
    bool emitting_ = true;
};

} // namespace engine
