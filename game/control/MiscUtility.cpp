/*
 * Tests the event system for null first, so the pointer query needs a live one.
 */
#include "game/control/MiscUtility.h"

#include "engine/ui/EventSystem.h"

namespace game {

bool MiscUtility::IsPointerOverUIObject() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events != nullptr && events->IsPointerOverGameObject();
}

} // namespace game
