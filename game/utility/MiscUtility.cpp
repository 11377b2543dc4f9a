#include "game/utility/MiscUtility.h"

#include <chrono>

#include "engine/ui/EventSystem.h"

namespace game {

bool MiscUtility::IsPointerOverUIObject() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events != nullptr && events->IsPointerOverGameObject();
}

int MiscUtility::ClockSeed() {
    // Kept non-negative: the generator takes a seed's absolute value.
    return static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
}

} // namespace game
