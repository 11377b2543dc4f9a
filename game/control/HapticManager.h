#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"
#include "engine/services/Haptics.h"

namespace game {

/// Plays haptic presets, at most one a frame and only while haptics are on, and gives every button and
/// toggle of the scene's screens a selection haptic. One per scene.
class HapticManager : public engine::Singleton<HapticManager> {
public:
    /// A preset of the haptics library and the haptic clip that plays it.
    struct HapticType {
        /// The preset.
        engine::HapticPreset type = engine::HapticPreset::Selection;
        /// The haptic clip's name.
        std::string clip;

        static void Declare(engine::Declaration<HapticType>& d) {
            d.Field("type", &HapticType::type);
            d.Field("clip", &HapticType::clip);
        }
    };

    /// Scene data: the preset table, loaded at creation.
    std::vector<HapticType> allHaptics;

    /// Plays the preset when haptics are allowed and on and none played yet this frame.
    static void PlayHaptic(engine::HapticPreset preset);
    /// The haptic of a button press: the selection preset.
    static void OnButtonPressed() { PlayHaptic(engine::HapticPreset::Selection); }
    /// Allows or forbids haptics (the stored switch).
    static void SetHapticActiveStatus(bool active) { process.isActive = active; }
    /// Whether haptics are allowed.
    static bool IsActive() { return process.isActive; }
    /// The clip loaded for a preset, or empty.
    const std::string& ClipOf(engine::HapticPreset preset) const;

    void Awake() override;
    void Start() override;

    static void Declare(engine::Declaration<HapticManager>& d) {
        d.Field("allHaptics", &HapticManager::allHaptics);
    }

    /// Back to the start of a process (tests).
    static void ResetProcessState() { process = ProcessState(); }

private:
    struct ProcessState {
        bool isActive = true;
        /// The frame of the last haptic played; it stands for "a haptic was played this frame".
        int hapticFrame = -1;
    };

    static ProcessState process;

    std::map<engine::HapticPreset, std::string> clips;
};

} // namespace game
