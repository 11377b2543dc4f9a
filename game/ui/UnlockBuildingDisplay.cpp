/*
 * Destroys the picture's whole game object once its exit animation ends.
 */
#include "game/ui/UnlockBuildingDisplay.h"

#include "engine/core/GameObject.h"

namespace game {

void UnlockBuildingDisplay::OnExitAnimationCompleted() {
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
