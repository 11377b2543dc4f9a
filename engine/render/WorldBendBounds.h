#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The bounds of a renderer as the curved world draws it: its own bounds grown downward by the drop of
/// the bend at the reach, so culling keeps what the bend moves into view. Recalculate after the object,
/// its mesh or the bend changed.
class WorldBendBounds : public Behaviour {
public:
    /// Horizontal distance from the eye up to which the object is expected to be seen.
    float reach = 100.0f;

    /// Takes the renderer's bounds and the render service's bend again.
    void Recalculate();
    /// The bounds of the last Recalculate (the renderer's own before the first).
    const Bounds& BentBounds() const { return bounds_; }

    void Awake() override { Recalculate(); }

private:
    Bounds bounds_;
};

} // namespace engine
