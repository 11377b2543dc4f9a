#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ScriptableLockCondition.h"
#include "tests/game/construction/CityVehicle.h"
#include "tests/support/EngineTest.h"

namespace zone_test {

using construction_test::CityVehicle;
using ZoneState = game::ConstructionTileGroupManager::TileGroupState;

/// One zone of two 6 x 6 hexagon stand-ins (tagged, on the ground layer) side by side, a block over half of
/// the second one where trash may not lie, one tile location, its lock condition, the trash template
/// holder and the construction player at the origin.
class ZoneFixture : public testing_support::EngineTest {
protected:
    ZoneFixture();

    /// Frames of the delayed start and of a whole scatter.
    static constexpr int kScatterFrames = 6;

    /// Builds the zone (after the store has been prepared) and runs its delayed start and scatter.
    void Build(bool isTrashTile = true);
    /// The ground under (x, z) belongs to the zone and allows trash.
    static bool OnTrashGround(float x, float z);

    std::unique_ptr<game::ScriptableLockCondition> condition;
    CityVehicle player;
    game::ConstructionTileGroupManager* zone = nullptr;
    game::ConstructionTileLocation* tile = nullptr;
};

} // namespace zone_test
