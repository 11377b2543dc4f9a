#pragma once

#include "engine/core/Event.h"

namespace game {

/// The player's four switches (sound effects, music, haptics, movement): read from and written to the
/// key-value store, applied to the listener's volume and the haptics, and announced to listeners.
class WorldGameSettingsHandler {
public:
    /// The music switch changes to the given value (raised before the switch itself changes).
    static engine::Event<bool> OnMusicEnabledStatusChanged;
    /// The sound-effects switch changes to the given value (raised before the switch itself changes).
    static engine::Event<bool> OnSFXEnabledStatusChanged;
    /// The movement switch changes to the given value (raised before the switch itself changes).
    static engine::Event<bool> OnMovementEnabledStatusChanged;

    /// Sound effects on.
    static bool IsSFXEnabled() { return switches.sfx; }
    /// Haptics on.
    static bool IsHapticEnabled() { return switches.haptic; }
    /// Music on.
    static bool IsMusicEnabled() { return switches.music; }
    /// Movement switch on.
    static bool IsMovementEnabled() { return switches.movement; }

    /// Reads the four stored switches, sets the listener's volume (1 while music or sound effects are on,
    /// else 0) and the haptic manager's active flag.
    static void Initialize();
    /// Stores the sound-effects switch, raises its event and applies the settings.
    static void SetVolumeActivationStatus(bool enabled);
    /// Stores the music switch, raises its event and applies the settings.
    static void SetMusicActivationStatus(bool enabled);
    /// Stores the movement switch, raises its event and applies the settings.
    static void SetMovementActivationStatus(bool enabled);
    /// Stores the haptics switch and applies the settings.
    static void SetHapticActivationStatus(bool enabled);

    /// Back to the start of a process: every switch on, no listeners (tests).
    static void ResetProcessState();

private:
    struct Switches {
        bool sfx = true;
        bool haptic = true;
        bool music = true;
        bool movement = true;
    };

    static void Store(const char* key, bool enabled);

    static Switches switches;
};

} // namespace game
