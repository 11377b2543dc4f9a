#include "engine/platform/Screen.h"

#include <optional>

#include "engine/core/ProcessStateRegistry.h"

namespace engine {

namespace {

struct State {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    std::optional<ScreenRect> safeArea; // empty: the whole screen
};

State& Current() {
    static State state;
    return state;
}

} // namespace

int Screen::Width() {
    return Current().width;
}

int Screen::Height() {
    return Current().height;
}

float Screen::Dpi() {
    return Current().dpi;
}

ScreenRect Screen::SafeArea() {
    const State& state = Current();
    if (state.safeArea) {
        return *state.safeArea;
    }
    return {0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)};
}

void Screen::SetSize(int width, int height) {
    Current().width = width;
    Current().height = height;
}

void Screen::SetDpi(float dpi) {
    Current().dpi = dpi;
}

void Screen::SetSafeArea(const ScreenRect& area) {
    Current().safeArea = area;
}

void Screen::Reset() {
    Current() = State();
}

namespace {
const bool registered = ProcessStateRegistry::Register("Screen", &Screen::Reset);
} // namespace

} // namespace engine
