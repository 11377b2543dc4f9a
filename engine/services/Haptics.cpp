/*
 * Records played presets and an initialised flag in process-wide state, without driving a device.
 * There is no lock, so calls from several threads need outside ordering.
 */
#include "engine/services/Haptics.h"

#include "engine/core/ProcessStateRegistry.h"

namespace engine {

namespace {

struct HapticsState {
    bool initialized = false;
    std::vector<HapticPreset> played;
};

HapticsState& SharedHaptics() {
    static HapticsState state;
    return state;
}

} // namespace

void Haptics::Initialize() {
    SharedHaptics().initialized = true;
}

bool Haptics::IsInitialized() {
    return SharedHaptics().initialized;
}

void Haptics::PlayPreset(HapticPreset preset) {
    // Recorded whether or not Initialize has run.
    SharedHaptics().played.push_back(preset);
}

std::vector<HapticPreset> Haptics::Played() {
    return SharedHaptics().played;
}

void Haptics::Reset() {
    // A fresh state clears the initialised flag along with the history.
    SharedHaptics() = HapticsState();
}

namespace {
const bool hapticsRegistered = ProcessStateRegistry::Register("Haptics", &Haptics::Reset);
} // namespace

} // namespace engine
