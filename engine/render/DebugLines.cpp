/*
 * Stamps each line with its end time and drops ended lines when the list is asked for; one drawn
 * for 0 seconds is never returned.
 */
#include "engine/render/DebugLines.h"

#include "engine/core/Time.h"

namespace engine {

void DebugLines::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float seconds) {
    lines_.push_back({start, end, color, Time::UnscaledTime() + seconds});
}

const std::vector<DebugLine>& DebugLines::Current() {
    const float now = Time::UnscaledTime();
    std::erase_if(lines_, [now](const DebugLine& line) { return line.until <= now; });
    return lines_;
}

} // namespace engine
