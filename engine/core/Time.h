#pragma once

namespace engine {

/// The frame's clocks. Scaled time follows the global time scale, unscaled time does not.
class Time {
public:
    /// Scaled seconds of the current frame (the fixed step inside FixedUpdate).
    static float DeltaTime();
    /// Real seconds of the current frame.
    static float UnscaledDeltaTime();
    /// Scaled seconds since start (the fixed time inside FixedUpdate).
    static float ScaledTime();
    /// Real seconds since start, advanced once per frame.
    static float UnscaledTime();
    /// Seconds per fixed step (0.02 by default).
    static float FixedDeltaTime();
    /// Sets the fixed step; values of 0 or less are ignored.
    static void SetFixedDeltaTime(float seconds);
    /// Scaled time of the latest fixed step.
    static float FixedTime();
    /// The global time scale.
    static float TimeScale();
    /// Sets the global time scale; negative values are logged and ignored.
    static void SetTimeScale(float scale);
    /// Frames begun since start.
    static int FrameCount();
    /// Real seconds since the engine started, read from its clock now.
    static float RealtimeSinceStartup();
    /// Largest real frame time that scaled time follows (1/3 s by default).
    static float MaximumDeltaTime();
    /// Sets the largest frame time.
    static void SetMaximumDeltaTime(float seconds);
    /// True while fixed steps run.
    static bool InFixedTimeStep();
};

/// The engine's time state, kept per engine.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

} // namespace engine
