/*
 * Keeps the screen's size, density and safe area in one shared state that setters change and
 * getters read directly, with no lock. The safe area is stored only once someone sets it.
 */
#include "engine/platform/Screen.h"

#include <optional>

#include "engine/core/ProcessStateRegistry.h"

namespace engine {

namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    std::optional<ScreenRect> safeArea; // empty: the whole screen
};

ScreenState& SharedScreen() {
    static ScreenState state;
    return state;
}

} // namespace

int Screen::Width() {
    return SharedScreen().width;
}

int Screen::Height() {
    return SharedScreen().height;
}

float Screen::Dpi() {
    return SharedScreen().dpi;
}

ScreenRect Screen::SafeArea() {
    const ScreenState& state = SharedScreen();
    if (state.safeArea) {
        return *state.safeArea;
    }
    // Built from the current size on each call, so after SetSize(800, 600) it is 0, 0, 800, 600
    // with nothing else to update.
    return {0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)};
}

void Screen::SetSize(int width, int height) {
    SharedScreen().width = width;
    SharedScreen().height = height;
}

void Screen::SetDpi(float dpi) {
    SharedScreen().dpi = dpi;
}

// From here on the area is fixed: SetSize no longer affects it until Reset.
void Screen::SetSafeArea(const ScreenRect& area) {
    SharedScreen().safeArea = area;
}

void Screen::Reset() {
    SharedScreen() = ScreenState();
}

namespace {
const bool screenRegistered = ProcessStateRegistry::Register("Screen", &Screen::Reset);
} // namespace

} // namespace engine
