/*
 * Holds the player's sound, music, movement and haptic switches as a process-wide copy of stored
 * preferences. Each setter stores its value, tells listeners where the switch has an event, and
 * then runs Initialize, which re-reads all the switches and applies them to the audio listener and
 * the haptics. The stored values are therefore the source, and the copy is refreshed as a whole.
 */
#include "game/control/WorldGameSettingsHandler.h"

#include "engine/audio/AudioService.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"
#include "game/control/HapticManager.h"

namespace game {

engine::Event<bool> WorldGameSettingsHandler::OnMusicEnabledStatusChanged;
engine::Event<bool> WorldGameSettingsHandler::OnSFXEnabledStatusChanged;
engine::Event<bool> WorldGameSettingsHandler::OnMovementEnabledStatusChanged;
WorldGameSettingsHandler::Switches WorldGameSettingsHandler::switches;

namespace {

constexpr int kOn = 1;
constexpr int kOff = 0;

/// A switch is on exactly when its stored value is 1; a fresh install has every switch on.
bool ReadSwitch(const char* key) {
    return engine::Prefs::GetInt(key, kOn) == kOn;
}

} // namespace

void WorldGameSettingsHandler::Initialize() {
    switches.sfx = ReadSwitch(ControlKeys::VolumeEnabled);
    switches.music = ReadSwitch(ControlKeys::MusicEnabled);
    switches.movement = ReadSwitch(ControlKeys::MovementEnabled);
    // Music alone keeps the listener at full volume: the music source silences itself (AudioManager).
    engine::AudioListener::SetVolume(switches.music || switches.sfx ? 1.0f : 0.0f);
    const bool haptic = ReadSwitch(ControlKeys::HapticEnabled);
    HapticManager::SetHapticActiveStatus(haptic);
    switches.haptic = haptic;
}

void WorldGameSettingsHandler::Store(const char* key, bool enabled) {
    engine::Prefs::SetInt(key, enabled ? kOn : kOff);
}

void WorldGameSettingsHandler::SetVolumeActivationStatus(bool enabled) {
    Store(ControlKeys::VolumeEnabled, enabled);
    // Listeners run between the store and the re-read: the preference already has the new value
    // while switches still has the old one, so they should rely on the argument. The music and
    // movement setters keep the same order.
    OnSFXEnabledStatusChanged.Invoke(enabled);
    Initialize();
}

void WorldGameSettingsHandler::SetMusicActivationStatus(bool enabled) {
    Store(ControlKeys::MusicEnabled, enabled);
    OnMusicEnabledStatusChanged.Invoke(enabled);
    Initialize();
}

void WorldGameSettingsHandler::SetMovementActivationStatus(bool enabled) {
    Store(ControlKeys::MovementEnabled, enabled);
    OnMovementEnabledStatusChanged.Invoke(enabled);
    Initialize();
}

void WorldGameSettingsHandler::SetHapticActivationStatus(bool enabled) {
    Store(ControlKeys::HapticEnabled, enabled);
    // Haptics have no event; Initialize passes the new value straight to HapticManager.
    Initialize();
}

void WorldGameSettingsHandler::ResetProcessState() {
    // Restores the in-memory defaults and drops all listeners but leaves the stored preferences
    // alone, so Initialize has to run again before the switches reflect them.
    switches = Switches();
    OnMusicEnabledStatusChanged.Clear();
    OnSFXEnabledStatusChanged.Clear();
    OnMovementEnabledStatusChanged.Clear();
}

namespace {
const bool worldGameSettingsHandlerRegistered = engine::ProcessStateRegistry::Register(
    "WorldGameSettingsHandler", &WorldGameSettingsHandler::ResetProcessState);
} // namespace

} // namespace game
