#pragma once

#include <vector>

namespace engine {

/// The haptic presets of the platform's haptics library.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

/// The haptics library. This back end vibrates nothing: it records the presets it is asked to
/// play. Main thread only.
class Haptics {
public:
    /// Starts the library.
    static void Initialize();
    /// True once Initialize ran.
    static bool IsInitialized();
    /// Plays a preset.
    static void PlayPreset(HapticPreset preset);
    /// Every preset played so far, in order.
    static std::vector<HapticPreset> Played();
    /// Forgets everything (tests).
    static void Reset();
};

} // namespace engine
