/*
 * Compares positions taken at least 60 frames apart; when a steered vehicle hardly moved between
 * them, it stores a direction and an end frame for Heading to obey.
 */
#include "app/rubble/AutoplayEscape.h"

#include <cmath>

namespace app {

void AutoplayEscape::Check(int frame, engine::Vector3 at, engine::Vector3 target, bool steered) {
    if (frame - lastCheckFrame_ < kCheckFrames) {
        return;
    }
    if (steered &&
        std::hypot(at.x - lastCheckedPosition_.x, at.z - lastCheckedPosition_.z) < kStuckDistance) {
        // Round the obstacle, one side and then the other.
        const engine::Vector3 toward = target - at;
        side_ = -side_;
        // With the target 4 away along +x, the first escape heads (-2, 0, -4): sideways, and half
        // as much backwards.
        Start(frame, engine::Vector3(-toward.z, 0.0f, toward.x) * side_ - toward * 0.5f, kEscapeFrames);
    }
    lastCheckedPosition_ = at;
    lastCheckFrame_ = frame;
}

void AutoplayEscape::Start(int frame, engine::Vector3 direction, int frames) {
    direction_ = direction;
    untilFrame_ = frame + frames;
}

} // namespace app
