#include "game/control/StructureColliderCube.h"

#include <algorithm>

#include "game/control/DVR.h"

namespace game {

void StructureColliderCube::SetBreakRemoteConfig() {
    breakSpeedConfig = std::clamp(DVR::BREAK_SPEED_CONFIG(), 0, 2);
}

} // namespace game
