#include "engine/services/Haptics.h"

#include "engine/core/ProcessStateRegistry.h"

namespace engine {

namespace {

struct State {
    bool initialized = false;
    std::vector<HapticPreset> played;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

void Haptics::Initialize() {
    Current().initialized = true;
}

bool Haptics::IsInitialized() {
    return Current().initialized;
}

void Haptics::PlayPreset(HapticPreset preset) {
    Current().played.push_back(preset);
}

std::vector<HapticPreset> Haptics::Played() {
    return Current().played;
}

void Haptics::Reset() {
    Current() = State();
}

namespace {
const bool registered = ProcessStateRegistry::Register("Haptics", &Haptics::Reset);
} // namespace

} // namespace engine
