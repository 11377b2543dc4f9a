/*
 * Copies the remote break-speed value into a process-wide setting, so a remote 5 becomes 2, and
 * registers its reset with the process-state registry.
 */
#include "game/control/StructureColliderCube.h"

#include <algorithm>

#include "engine/core/ProcessStateRegistry.h"
#include "game/control/DVR.h"

namespace game {

void StructureColliderCube::SetBreakRemoteConfig() {
    breakSpeedConfig = std::clamp(DVR::BREAK_SPEED_CONFIG(), 0, 2);
}

namespace {
const bool registered = engine::ProcessStateRegistry::Register(
    "StructureColliderCube", [] { StructureColliderCube::ResetBreakRemoteConfig(); });
} // namespace

} // namespace game
