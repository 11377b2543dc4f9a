#pragma once

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/math/Vector2Int.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The objectives of a demolition level.
class ObjectiveManager : public engine::Singleton<ObjectiveManager> {
public:
    /// Raised with the level's total progress whenever it moves.
    engine::Event<float> OnTotalProgressChanged;

    /// Path of the table of vehicle parts per level.
    static constexpr const char* kVehiclePartTablePath = "data/VehiclePartLevelNumber";

    /// The (level, parts) row of the level, else the table's last row; (0, 0) without a table.
    static engine::Vector2Int GetVehiclePartsForLevelNumber(int level);
    /// The level of the table's last row (-1 without a table): later levels all use that row.
    static int LastVehiclePartLevel();
    /// A structure's share of the level's value: by its volume among all, equal shares when no
    /// structure has a volume.
    static float LevelValueShare(float levelValue, float netVolume, float totalVolume, int structureCount);

    static void Declare(engine::Declaration<ObjectiveManager>&) {}
};

} // namespace game
