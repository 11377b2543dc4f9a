/*
 * Checks how upgrade costs are lowered to what the wrenches in the level can pay, and how the
 * lowered table is stored. Compute takes the upgrade, its stored level, the wrench balance and the
 * relative levels of the wrench structures, and answers a new cost table with a level adder, or
 * nothing. Store, ReadStored and Clear then carry such a result through the preferences.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/control/WrenchAdjustment.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::WrenchAdjustment;

/// The power upgrade paid in wrenches, at a stored level with a balance of wrenches.
class WrenchAdjustmentTest : public game_fixtures::GameTest {
protected:
    WrenchAdjustmentTest() {
        power.UpgradeString = "PowerUpgrade";
        power.AssociatedCurrency = &wrenches;
    }
    // MaxLevel follows the table's length, so the two cannot disagree. The level goes through the
    // preferences under the upgrade's own key, and each call replaces the whole state left by the
    // previous case.
    void Set(std::vector<float> costs, int level, float balance) {
        power.UpgradeCost = std::move(costs);
        power.MaxLevel = static_cast<int>(power.UpgradeCost.size());
        engine::Prefs::SetInt("PowerUpgrade", level);
        wrenches.SetValue(balance);
    }

    // Declared before the upgrade that keeps its address, so it is destroyed after it.
    game::ScriptableCurrency wrenches;
    game::ScriptableUpgrade power;
};

TEST_F(WrenchAdjustmentTest, CapsACopyOfTheCostsAtWhatTheLevelsWrenchesPay) {
    struct Case {
        const char* what;
        std::vector<float> costs;
        float balance;
        std::vector<int> relativeLevels;
        int levelAdder;
        std::vector<float> capped;
    };
    const std::vector<float> fives(8, 5.0f);
    const Case cases[] = {
        {"cheap costs stay", {1, 1, 2, 2, 3, 3}, 0.0f, {0, 0, 1}, 0, {1, 1, 2, 2, 3, 3}},
        // 2.5 rounds to 2: one wrench structure at level 0 allows 3, two at level 1 allow 5 - 3.
        {"caps from the left-over wrenches", fives, 2.5f, {0, 1, 1}, 0, {3, 2, 5, 5, 5, 5, 5, 5}},
        // 12 wrenches buy levels 0 and 1 (5 + 5), 2 are left; a lowest level of 1 starts at 2 + 2 * 1.
        {"a positive lowest level skips ahead", fives, 12.0f, {1, 3}, 2, {5, 5, 5, 5, 3, 1, 5, 5}},
        {"a negative lowest level starts at the adder", fives, 0.0f, {-1, 0}, 0, {1, 1, 5, 5, 5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(c.costs, 0, c.balance);
        // An override left by an earlier adjustment. If Compute read it, the costs would start
        // from a single 0 instead of the shared table.
        power.OverrideUpgradeCost = std::vector<float>{0.0f};
        const std::optional<WrenchAdjustment::Result> result =
            WrenchAdjustment::Compute(power, c.relativeLevels);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->levelAdder, c.levelAdder);
        EXPECT_EQ(result->costs, c.capped);
        // The shared table is never written; the old override is gone.
        EXPECT_EQ(power.UpgradeCost, c.costs);
        EXPECT_FALSE(power.OverrideUpgradeCost.has_value());
    }
}

TEST_F(WrenchAdjustmentTest, NoWrenchStructureOrACostPastTheTableAdjustsNothing) {
    // Three costs cover at most three relative levels when counting starts at level 0.
    Set({5, 5, 5}, 0, 0.0f);
    EXPECT_FALSE(WrenchAdjustment::Compute(power, {}).has_value());
    // Four relative levels with wrenches need four costs.
    EXPECT_FALSE(WrenchAdjustment::Compute(power, {0, 1, 2, 3}).has_value());
    EXPECT_EQ(power.UpgradeCost, (std::vector<float>{5, 5, 5}));
}

TEST_F(WrenchAdjustmentTest, TheStoredTableIsPlainIntegersAndReadsBackKeepingIntegersOnly) {
    WrenchAdjustment::Store({3, {3.0f, 12000.0f, 7.0f}});
    // Large costs must appear as whole digits, since a form such as 1.2e+04 would not read back as
    // an integer.
    EXPECT_EQ(engine::Prefs::GetString("WrenchCost", ""), "3,12000,7");
    std::optional<WrenchAdjustment::Result> read = WrenchAdjustment::ReadStored();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->levelAdder, 3);
    EXPECT_EQ(read->costs, (std::vector<float>{3.0f, 12000.0f, 7.0f}));

    // The letter, the fraction and the empty entry are dropped, and later entries close up: the 3
    // moves from the fifth place to the second. The adder from the Store call above is still
    // present, so a result is read.
    engine::Prefs::SetString("WrenchCost", "1,x,2.5,,3");
    EXPECT_EQ(WrenchAdjustment::ReadStored()->costs, (std::vector<float>{1.0f, 3.0f}));

    // The adder and the costs have separate keys; both must go.
    WrenchAdjustment::Clear();
    EXPECT_FALSE(engine::Prefs::HasKey("LevelAdder"));
    EXPECT_FALSE(engine::Prefs::HasKey("WrenchCost"));
    EXPECT_FALSE(WrenchAdjustment::ReadStored().has_value());
}

} // namespace
