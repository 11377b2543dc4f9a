#include "game/control/ObjectiveManager.h"

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/control/VehiclePartLevelTable.h"

namespace game {

namespace {

/// The rows of the table, read once per process; a broken table is reported once and reads empty.
const std::vector<engine::Vector2Int>& VehiclePartRows() {
    static const std::vector<engine::Vector2Int> empty;
    const VehiclePartLevelTable* table =
        engine::Assets::Load<VehiclePartLevelTable>(ObjectiveManager::kVehiclePartTablePath);
    if (table == nullptr) {
        return empty;
    }
    static const VehiclePartLevelTable* checked = nullptr;
    if (checked != table) {
        checked = table;
        if (table->VehiclePartLevelNumber.empty()) {
            engine::Log::Error(std::string("The vehicle part table ") +
                               ObjectiveManager::kVehiclePartTablePath +
                               " has no rows: no level hands out parts");
        } else if (table->VehiclePartLevelNumber.back().y <= 0) {
            engine::Log::Error(std::string("The vehicle part table ") +
                               ObjectiveManager::kVehiclePartTablePath +
                               " ends on a row of no parts: no later level hands out parts");
        }
    }
    return table->VehiclePartLevelNumber;
}

} // namespace

engine::Vector2Int ObjectiveManager::GetVehiclePartsForLevelNumber(int level) {
    const std::vector<engine::Vector2Int>& rows = VehiclePartRows();
    for (const engine::Vector2Int& row : rows) {
        if (row.x == level) {
            return row;
        }
    }
    return rows.empty() ? engine::Vector2Int(0, 0) : rows.back();
}

float ObjectiveManager::LevelValueShare(float levelValue, float netVolume, float totalVolume,
                                        int structureCount) {
    if (totalVolume > 0.0f) {
        return levelValue * netVolume / totalVolume;
    }
    // Dividing by a zero volume would give every chunk, and then the stored cash, a NaN value.
    return structureCount > 0 ? levelValue / static_cast<float>(structureCount) : 0.0f;
}

int ObjectiveManager::LastVehiclePartLevel() {
    const std::vector<engine::Vector2Int>& rows = VehiclePartRows();
    return rows.empty() ? -1 : rows.back().x;
}

} // namespace game
