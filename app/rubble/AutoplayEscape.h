#pragma once

#include "engine/math/Vector3.h"

namespace app {

/// How an autoplay gets its vehicle unstuck: once a second it checks how far the vehicle went, and one
/// that hardly moved while steered goes round the obstacle sideways for a while, one side and then the
/// other.
class AutoplayEscape {
public:
    /// Frames between checks, and the least distance a steered vehicle covers between them.
    static constexpr int kCheckFrames = 60;
    static constexpr float kStuckDistance = 0.5f;
    /// Frames a sideways escape lasts.
    static constexpr int kEscapeFrames = 60;

    /// The check of this frame for a vehicle at `at` heading for `target`; stuck counts only when `steered`.
    void Check(int frame, engine::Vector3 at, engine::Vector3 target, bool steered);
    /// Backs off along a direction for that many frames.
    void Start(int frame, engine::Vector3 direction, int frames);
    /// Checks start counting from this frame.
    void Restart(int frame) { lastCheckFrame_ = frame; }
    /// True while an escape runs.
    bool Escaping(int frame) const { return frame < untilFrame_; }
    /// Where the vehicle steers in this frame: the escape's way while one runs, else the heading given.
    engine::Vector3 Heading(int frame, engine::Vector3 heading) const {
        return Escaping(frame) ? direction_ : heading;
    }

private:
    engine::Vector3 lastCheckedPosition_;
    int lastCheckFrame_ = 0;
    int untilFrame_ = 0;
    engine::Vector3 direction_;
    float side_ = 1.0f;
};

} // namespace app
