/*
 * Switches the child found at a path on or off; a path without a child logs an error and changes
 * nothing.
 */
#include "game/ui/ScreenParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void ScreenParts::SetPart(const std::string& path, bool active) {
    if (engine::Transform* part = GetTransform().Find(path)) {
        part->GetGameObject().SetActive(active);
    } else {
        engine::Log::Error("ScreenParts '" + Name() + "' has no part '" + path + "'");
    }
}

} // namespace game
