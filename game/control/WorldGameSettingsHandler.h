#pragma once

namespace game {

/// Applies the stored sound, music, movement and haptic settings. Stand-in until the settings are
/// built: there is nothing to apply yet.
class WorldGameSettingsHandler {
public:
    /// Applies the stored settings.
    static void Initialize() {}
};

} // namespace game
