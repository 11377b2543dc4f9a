#pragma once

namespace Tarvik::Sdk::MediationMax {

/// Play time without the time spent in the background. Its fields are atomic: the pause callback writes
/// them on the main thread and SDK callbacks read them on theirs.
class GameClock {
public:
    /// Listens to the application's pauses; run once at start-up, on the main thread.
    static void Init();
    /// Going to the background (true) notes the moment; coming back (false) adds the time away.
    static void OnApplicationPause(bool pauseStatus);
    /// The frame's unscaled time less the time spent in the background, seconds.
    static float UnpausedUnscaledTime();
    /// Seconds spent in the background since the process started.
    static float BackgroundTime();
    /// Forgets the background time and the listener (tests).
    static void Reset();
};

} // namespace Tarvik::Sdk::MediationMax
