#include "game/utility/MiscUtility.h"

#include <chrono>

#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

bool MiscUtility::IsPointerOverUIObject() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events != nullptr && events->IsPointerOverGameObject();
}

bool MiscUtility::PointerWentDown() {
    if (engine::Input::GetMouseButtonDown(0)) {
        return true;
    }
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) {
            return true;
        }
    }
    return false;
}

int MiscUtility::ClockSeed() {
    // Kept non-negative: the generator takes a seed's absolute value.
    return static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
}

} // namespace game
