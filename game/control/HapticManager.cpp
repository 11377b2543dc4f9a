/*
 * Plays a preset unless haptics are forbidden, switched off in the settings or already used in
 * this frame. Switch and last frame are static, so they outlast a scene's manager and PlayHaptic
 * needs no instance. Awake fills the clip table, and Start then hooks the controls of the
 * registered screens to the selection haptic.
 */
#include "game/control/HapticManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/control/IGameScreens.h"
#include "game/control/WorldGameSettingsHandler.h"

namespace game {

HapticManager::ProcessState HapticManager::process;

void HapticManager::PlayHaptic(engine::HapticPreset preset) {
    const int frame = engine::Time::FrameCount();
    if (!process.isActive || !WorldGameSettingsHandler::IsHapticEnabled() || process.hapticFrame == frame) {
        return;
    }
    engine::Haptics::PlayPreset(preset);
    // Recorded only after a play: two presses in frame 120 give one haptic, while a refused call
    // leaves the frame free.
    process.hapticFrame = frame;
}

const std::string& HapticManager::ClipOf(engine::HapticPreset preset) const {
    // Static, so the returned reference stays valid when the preset has no clip.
    static const std::string none;
    const auto found = clips.find(preset);
    return found != clips.end() ? found->second : none;
}

void HapticManager::Awake() {
    if (!CreateSingleton()) {
        return;
    }
    engine::Haptics::Initialize();
    for (const HapticType& haptic : allHaptics) {
        // A later entry for the same preset replaces the earlier one.
        clips[haptic.type] = haptic.clip;
    }
}

void HapticManager::Start() {
    auto* screens = dynamic_cast<engine::Component*>(IGameScreens::Current());
    if (screens == nullptr) {
        return;
    }
    for (engine::Button* button : screens->GetComponentsInChildren<engine::Button>(true)) {
        button->OnClick().Add(this, [] { OnButtonPressed(); });
    }
    for (engine::Toggle* toggle : screens->GetComponentsInChildren<engine::Toggle>(true)) {
        toggle->OnValueChanged().Add(this, [](bool) { OnButtonPressed(); });
    }
}

namespace {
const bool hapticManagerRegistered =
    engine::ProcessStateRegistry::Register("HapticManager", &HapticManager::ResetProcessState);
} // namespace

} // namespace game
