#include "game/control/MiscUtility.h"

#include "engine/platform/Input.h"

namespace game {

namespace {

std::function<bool(float, float)>& Probe() {
    static std::function<bool(float, float)> probe;
    return probe;
}

} // namespace

bool MiscUtility::IsPointerOverUIObject() {
    if (!Probe()) {
        return false;
    }
    if (engine::Input::TouchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        return Probe()(touch.x, touch.y);
    }
    return Probe()(engine::Input::MouseX(), engine::Input::MouseY());
}

void MiscUtility::SetPointerOverUIProbe(std::function<bool(float x, float y)> probe) {
    Probe() = std::move(probe);
}

} // namespace game
