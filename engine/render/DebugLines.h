#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A line drawn in the world for a while.
struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    /// Unscaled seconds since start-up after which it is gone.
    float until = 0.0f;
};

/// Lines the windowed build draws over the world for a given time: a development aid, not part of play,
/// shown also while the game is paused.
class DebugLines : public EngineService {
public:
    explicit DebugLines(Engine&) {}

    /// Draws a line from start to end in the colour for that many unscaled seconds.
    void DrawLine(const Vector3& start, const Vector3& end, const Color& color, float seconds);
    /// The lines still shown, the ones whose time is over dropped.
    const std::vector<DebugLine>& Current();

private:
    std::vector<DebugLine> lines_;
};

} // namespace engine
