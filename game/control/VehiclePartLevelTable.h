#pragma once

#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/math/Vector2Int.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// How many vehicle parts each level hands out: rows of (level, parts); a level without a row uses the
/// last row.
class VehiclePartLevelTable : public engine::ScriptableObject {
public:
    /// (level, parts) rows.
    std::vector<engine::Vector2Int> VehiclePartLevelNumber;

    static void Declare(engine::Declaration<VehiclePartLevelTable>& d) {
        d.Field("VehiclePartLevelNumber", &VehiclePartLevelTable::VehiclePartLevelNumber);
    }
};

} // namespace game
