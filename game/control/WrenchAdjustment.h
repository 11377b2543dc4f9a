#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

class ScriptableUpgrade;

/// The level's wrench adjustment of the power upgrade: the costs of the levels the level's wrench
/// structures lead to are capped at what the player can pay with the wrenches left over plus those of
/// the level. The caps go to a copy of the cost table, stored with the level adder ("LevelAdder",
/// "WrenchCost") and applied as the upgrade's override; the shared table is never written.
class WrenchAdjustment {
public:
    /// The last relative structure level that holds wrench structures.
    static constexpr int kHighestRelativeLevel = 19;

    /// The level adder and the capped cost table.
    struct Result {
        int levelAdder = 0;
        std::vector<float> costs;
    };

    /// Caps a copy of the power upgrade's costs for structures with wrenches at the given relative
    /// levels; empty without such structures or when a cost index runs past the table.
    static std::optional<Result> Compute(ScriptableUpgrade& power,
                                         const std::vector<int>& wrenchRelativeLevels);
    /// Stores the result (costs as plain integers joined by ",") and flushes the store.
    static void Store(const Result& result);
    /// Deletes the stored adjustment and flushes the store, so a reload applies no earlier level's.
    static void Clear();
    /// The stored adjustment; empty when there is none. Entries that are not integers are skipped.
    static std::optional<Result> ReadStored();
    /// The stored cost text of a table.
    static std::string FormatCosts(const std::vector<float>& costs);
};

} // namespace game
