/*
 * Works out cheaper upgrade costs from the wrenches a level offers and carries them through the
 * key-value store. Compute caps a copy of the cost table, Store writes it as text with the level
 * adder, and ReadStored rebuilds the same pair until Clear removes it.
 */
#include "game/control/WrenchAdjustment.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"
#include "game/utility/MiscUtility.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace game {

std::optional<WrenchAdjustment::Result>
WrenchAdjustment::Compute(ScriptableUpgrade& power, const std::vector<int>& wrenchRelativeLevels) {
    // Dropped before the level is computed, and it stays dropped even when the result is empty.
    power.OverrideUpgradeCost.reset();
    float remaining = 0.0f;
    const int adjusted = power.GetAdjustedLevelIfSpentAllCurrency(remaining);
    if (wrenchRelativeLevels.empty()) {
        return std::nullopt;
    }
    const int lowest = *std::min_element(wrenchRelativeLevels.begin(), wrenchRelativeLevels.end());
    Result result{adjusted, power.UpgradeCost};
    float have = std::nearbyint(remaining);
    float spent = 0.0f;
    int step = lowest;
    // The step advances only at levels that hold structures, so gaps use up no cost entry. With
    // adjusted 5, 4 wrenches left and structures at 0, 0 and 3, entry 5 is capped at 4 + 2 = 6. If
    // its cost was 10, 6 is spent, and entry 6 is capped at 7 - 6 = 1.
    for (int level = lowest; level <= kHighestRelativeLevel; ++level) {
        const int structures =
            static_cast<int>(std::count(wrenchRelativeLevels.begin(), wrenchRelativeLevels.end(), level));
        if (structures < 1) {
            continue;
        }
        const int index = adjusted + std::abs(lowest) + step;
        if (index < 0 || index >= static_cast<int>(result.costs.size())) {
            return std::nullopt;
        }
        float& cost = result.costs[static_cast<std::size_t>(index)];
        have += static_cast<float>(structures);
        cost = std::min(cost, have - spent);
        // Rounded the way FormatCosts rounds, so the budget is charged what is stored.
        spent += std::nearbyint(cost);
        step += 1;
    }
    return result;
}

std::string WrenchAdjustment::FormatCosts(const std::vector<float>& costs) {
    std::string text;
    for (std::size_t i = 0; i < costs.size(); ++i) {
        if (i > 0) {
            text += ",";
        }
        // Whole numbers in the invariant form: the reader keeps integers only.
        text += std::to_string(static_cast<long long>(std::nearbyint(costs[i])));
    }
    return text;
}

void WrenchAdjustment::Store(const Result& result) {
    engine::Prefs::SetInt(ControlKeys::LevelAdder, result.levelAdder);
    engine::Prefs::SetString(ControlKeys::WrenchCost, FormatCosts(result.costs));
    engine::Prefs::Save();
}

void WrenchAdjustment::Clear() {
    engine::Prefs::DeleteKey(ControlKeys::LevelAdder);
    engine::Prefs::DeleteKey(ControlKeys::WrenchCost);
    engine::Prefs::Save();
}

std::optional<WrenchAdjustment::Result> WrenchAdjustment::ReadStored() {
    // Here -1 stands for a missing key, so a stored adder of -1 also reads as no adjustment.
    const int adder = engine::Prefs::GetInt(ControlKeys::LevelAdder, -1);
    const std::string text = engine::Prefs::GetString(ControlKeys::WrenchCost, "");
    if (adder == -1 || text.empty()) {
        return std::nullopt;
    }
    Result result{adder, {}};
    for (int value : MiscUtility::ParseIntegerList(text)) {
        result.costs.push_back(static_cast<float>(value));
    }
    return result;
}

} // namespace game
