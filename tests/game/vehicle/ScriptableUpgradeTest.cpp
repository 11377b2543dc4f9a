/*
 * Drives one upgrade through purchases, cost lookup, stars, clearing and the projected level, then
 * checks the shipped assets and the player's upgrade controller. The first fixture keeps a
 * currency, an upgrade that charges it and a list of announced levels; most of its tests begin
 * with MakeUpgrade, which joins the three and names the Prefs key. Tests that walk through a table
 * of stored levels call ClearLevel and then StoreLevel, because clearing also deletes the key. The
 * controller tests run one frame after wiring, before they win the level or raise the upgrade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameManager.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/vehicle/PlayerUpgradeController.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::ScriptableCurrency;
using game::ScriptableUpgrade;

/// An upgrade paid in a currency of its own, with the costs, maximum and stars of each case.
class ScriptableUpgradeTest : public game_fixtures::GameTest {
protected:
    // Resets the content fields but keeps the level and the balance, which the tests set
    // themselves. Each call adds another listener and removes none, so the tests that read changes
    // call this once; a second call would record each change twice.
    ScriptableUpgrade& MakeUpgrade(std::vector<float> costs, int maxLevel, std::vector<int> stars = {}) {
        upgrade.UpgradeString = "SpeedUpgrade";
        upgrade.UpgradeCost = std::move(costs);
        upgrade.MaxLevel = maxLevel;
        upgrade.StarsOnValue = std::move(stars);
        upgrade.AssociatedCurrency = &currency;
        upgrade.OnLevelChanged.Add([this](ScriptableUpgrade*, int level) { changes.push_back(level); });
        return upgrade;
    }
    // Writes straight to the key that MakeUpgrade names, past the upgrade, so nothing is
    // announced: storing 4 and then clearing leaves only the 0 in changes.
    void StoreLevel(int level) { engine::Prefs::SetInt("SpeedUpgrade", level); }

    // The entry at index n is the price of leaving level n: Costs(10) runs from 10 at level 0 to
    // 100 at level 9.
    static std::vector<float> Costs(int count) {
        std::vector<float> costs;
        for (int i = 0; i < count; ++i) {
            costs.push_back(10.0f * static_cast<float>(i + 1));
        }
        return costs;
    }

    // Declared before the upgrade that points at it, so it is destroyed after it.
    ScriptableCurrency currency;
    ScriptableUpgrade upgrade;
    // The new levels in the order they were announced; clearing adds a 0.
    std::vector<int> changes;
};

TEST_F(ScriptableUpgradeTest, APurchasePaysTheLevelsCostStoresTheLevelAndAnnouncesIt) {
    MakeUpgrade(Costs(10), 10);
    // Enough for the 10 of level 0 but, with 15 left, not for the 20 of level 1.
    currency.SetValue(25.0f);
    EXPECT_EQ(upgrade.GetUpgradeLevel(), 0);
    EXPECT_TRUE(upgrade.CanPurchaseUpgrade());
    ASSERT_TRUE(upgrade.TryIncrementUpgradeLevel(true));
    EXPECT_FLOAT_EQ(currency.Value(), 15.0f);
    EXPECT_EQ(engine::Prefs::GetInt("SpeedUpgrade", -1), 1);
    EXPECT_EQ(changes, std::vector<int>{1});
    // The event carries the level reached, 1, not the level paid from.
    EXPECT_EQ(DesignEventCount("SpeedUpgrade:1"), 1);
    // Level 1 costs 20: refused with nothing changed.
    EXPECT_FALSE(upgrade.CanPurchaseUpgrade());
    EXPECT_FALSE(upgrade.TryIncrementUpgradeLevel(true));
    EXPECT_FLOAT_EQ(currency.Value(), 15.0f);
    EXPECT_EQ(upgrade.GetUpgradeLevel(), 1);
    EXPECT_EQ(changes.size(), 1u);
    // A level granted by a rewarded video costs nothing.
    EXPECT_TRUE(upgrade.TryIncrementUpgradeLevel(false));
    // The balance of 15 could not have paid the 20, so the level went up without a check of the
    // currency.
    EXPECT_FLOAT_EQ(currency.Value(), 15.0f);
    EXPECT_EQ(upgrade.GetUpgradeLevel(), 2);
}

TEST_F(ScriptableUpgradeTest, PurchasesStopAtTheMaximumAndDisplaysAtTheEndOfTheCostTable) {
    struct Case {
        int maxLevel;
        int storedLevel;
        bool purchases[3];
        // Read after one purchase only. With a maximum of 12 and 10 costs, level 11 already counts
        // as maxed although one more purchase goes through: IsMaxLevel follows the end of the cost
        // table, buying follows MaxLevel.
        bool maxedAfterFirst;
    };
    // 10 costs each time; a maximum past the table sells on at the last cost.
    const Case cases[] = {
        {10, 9, {true, false, false}, true},
        {12, 10, {true, true, false}, true},
        {5, 4, {true, false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLevel);
        ScriptableUpgrade& tested = MakeUpgrade(Costs(10), c.maxLevel);
        // Must come before StoreLevel, since it removes the key that StoreLevel writes.
        tested.ClearLevel();
        StoreLevel(c.storedLevel);
        // Covers three purchases at 100, the dearest cost, so a refusal below can only come from
        // the maximum.
        currency.SetValue(1000.0f);
        // Level 9 costs 100 and level 4 costs 50; level 10 lies past the table and takes the last
        // entry, 100.
        const float expectedCost = tested.GetCostForLevel(c.storedLevel);
        EXPECT_FLOAT_EQ(tested.GetCurrentCost(), expectedCost);
        for (int i = 0; i < 3; ++i) {
            // From level 10 of 12 the first two tries reach 11 and 12 and the third is refused;
            // from 9 of 10 only the first succeeds.
            EXPECT_EQ(tested.TryIncrementUpgradeLevel(true), c.purchases[i]) << "purchase " << i;
            if (i == 0) {
                EXPECT_EQ(tested.IsMaxLevel(), c.maxedAfterFirst);
            }
        }
        EXPECT_EQ(tested.CanPurchaseUpgrade(), false);
    }
    // Level 11 of a maximum of 12 paid entry 9, the last.
    ScriptableUpgrade& tested = MakeUpgrade(Costs(10), 12);
    tested.ClearLevel();
    StoreLevel(11);
    currency.SetValue(1000.0f);
    ASSERT_TRUE(tested.TryIncrementUpgradeLevel(true));
    EXPECT_FLOAT_EQ(currency.Value(), 900.0f);
}

TEST_F(ScriptableUpgradeTest, AnOverrideReplacesOnlyTheCostsItHas) {
    MakeUpgrade(Costs(10), 10);
    // Three entries over a table of ten: levels 0 to 2 read the override, level 3 falls back to
    // the table's own 40. A negative level reads the first entry and a level past the end the last
    // one, so 30 costs 100.
    upgrade.OverrideUpgradeCost = std::vector<float>{1.0f, 2.0f, 3.0f};
    const std::pair<int, float> cases[] = {{-4, 1.0f}, {0, 1.0f},   {2, 3.0f},
                                           {3, 40.0f}, {9, 100.0f}, {30, 100.0f}};
    for (const auto& [level, cost] : cases) {
        EXPECT_FLOAT_EQ(upgrade.GetCostForLevel(level), cost) << level;
    }
}

TEST_F(ScriptableUpgradeTest, StarsAndTheBarFollowTheLevelUpToTheClampedMaximum) {
    MakeUpgrade(Costs(20), 20, {0, 5, 12});
    struct Case {
        int level;
        int star;
        int nextStar;
        int base, current, max;
    };
    // The star is the index of the last threshold at or below the level, so 4 gives 0 and 5 gives
    // 1. The next star is the first threshold at or above it: 5 still answers 5, and 13 has none.
    // The bar runs in steps of 8: level 12 is 4 past base 8 with its end at 16. The end is capped
    // at 20, so level 19 shows 16, 3, 20, and level 25 has a base of 24 beyond its end.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 8},    {4, 0, 5, 0, 4, 8},     {5, 1, 5, 0, 5, 8},     {12, 2, 12, 8, 4, 16},
        {13, 2, -1, 8, 5, 16}, {19, 2, -1, 16, 3, 20}, {25, 2, -1, 24, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        upgrade.ClearLevel();
        StoreLevel(c.level);
        EXPECT_EQ(upgrade.GetStarValueOn(), c.star);
        // A value that no case expects, to show that the call writes -1 when no star is left.
        int next = 99;
        EXPECT_EQ(upgrade.TryGetNextStarLevel(next), c.nextStar >= 0);
        EXPECT_EQ(next, c.nextStar);
        int base = 0, current = 0, max = 0;
        upgrade.GetNumberDetailsForCurrentSubLevel(base, current, max);
        EXPECT_EQ((std::vector<int>{base, current, max}), (std::vector<int>{c.base, c.current, c.max}));
    }
    upgrade.StarsOnValue.clear();
    // Without thresholds there is no index to give, so even a stored level of 25 answers -1.
    EXPECT_EQ(upgrade.GetStarValueOn(), -1);
}

TEST_F(ScriptableUpgradeTest, ClearLevelForgetsTheStoredLevel) {
    MakeUpgrade(Costs(10), 10);
    StoreLevel(4);
    EXPECT_EQ(upgrade.GetUpgradeLevel(), 4);
    upgrade.ClearLevel();
    // Clearing announces level 0 to the listeners, like any other change of level.
    EXPECT_EQ(changes, std::vector<int>{0});
    // The key is removed, not set to 0.
    EXPECT_FALSE(engine::Prefs::HasKey("SpeedUpgrade"));
    EXPECT_EQ(upgrade.GetUpgradeLevel(), 0);
}

TEST_F(ScriptableUpgradeTest, SpendingEverythingReachesTheAffordableLevel) {
    struct Case {
        int storedLevel;
        float balance;
        int level;
        float remaining;
    };
    // Costs 10, 20, 30, 40 with a maximum of 4.
    const Case cases[] = {
        {0, 0.0f, 0, 0.0f},
        {0, 35.0f, 2, 5.0f},
        {1, 55.0f, 3, 5.0f},
        {0, 500.0f, 4, 400.0f},
        // At the end already: the last cost is still taken once.
        {4, 45.0f, 4, 5.0f},
    };
    MakeUpgrade(Costs(4), 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        upgrade.ClearLevel();
        StoreLevel(c.storedLevel);
        currency.SetValue(c.balance);
        // Starts negative so that the first case proves a 0 is written even when nothing can be
        // bought.
        float remaining = -1.0f;
        EXPECT_EQ(upgrade.GetAdjustedLevelIfSpentAllCurrency(remaining), c.level);
        EXPECT_FLOAT_EQ(remaining, c.remaining);
    }
}

TEST_F(ScriptableUpgradeTest, BrokenContentIsReportedAndNeverIndexedOrLoopedOn) {
    // An empty cost table and a maximum of 0 together, so the table has no last entry to fall back
    // on.
    MakeUpgrade({}, 0, {0});
    currency.SetValue(10.0f);
    EXPECT_EQ(upgrade.GetUpgradeLevel(), 0);
    // Each fault is logged exactly once by the time the level has been read.
    EXPECT_EQ(log.CountContaining("has no costs"), 1);
    EXPECT_EQ(log.CountContaining("has a maximum level of 0"), 1);
    EXPECT_FLOAT_EQ(upgrade.GetCostForLevel(3), 0.0f);
    // The cost reads as 0, which a balance of 10 could always meet, so the refusal has to come
    // from the maximum.
    EXPECT_FALSE(upgrade.TryIncrementUpgradeLevel(true));
    EXPECT_TRUE(upgrade.IsMaxLevel());
    float remaining = 0.0f;
    // Spending 0 at a time would never use up the balance; the projection has to end at level 0 by
    // another rule.
    EXPECT_EQ(upgrade.GetAdjustedLevelIfSpentAllCurrency(remaining), 0);
    int base = -1, current = -1, max = -1;
    upgrade.GetNumberDetailsForCurrentSubLevel(base, current, max);
    EXPECT_EQ(max, 0);
}

TEST_F(ScriptableUpgradeTest, TheShippedUpgradesHaveWholeWrenchCostsAndSaneTables) {
    const char* paths[] = {"data/Upgrade_Power",        "data/Upgrade_Speed_Dozer",
                           "data/Upgrade_Cargo_Dozer",  "data/Upgrade_Speed_Loader",
                           "data/Upgrade_Cargo_Loader", "data/Upgrade_Speed_Crusher",
                           "data/Upgrade_Cargo_Crusher"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        ScriptableUpgrade* shipped = engine::Assets::Load<ScriptableUpgrade>(path);
        ASSERT_NE(shipped, nullptr);
        ASSERT_NE(shipped->AssociatedCurrency.Get(), nullptr);
        EXPECT_GT(shipped->ClampedMaxLevel(), 0);
        // The star lookup goes by thresholds in rising order.
        EXPECT_TRUE(std::is_sorted(shipped->StarsOnValue.begin(), shipped->StarsOnValue.end()));
        for (float cost : shipped->UpgradeCost) {
            // The round trip through int drops any fraction, so only a whole cost compares equal.
            EXPECT_EQ(cost, static_cast<float>(static_cast<int>(cost)));
            EXPECT_GT(cost, 0.0f);
        }
    }
    // Compares addresses: it holds because loading a path again gives the same object, so the
    // upgrade and other users of the currency share one balance.
    EXPECT_EQ(engine::Assets::Load<ScriptableUpgrade>("data/Upgrade_Power")->AssociatedCurrency.Get(),
              engine::Assets::Load<ScriptableCurrency>("data/Currency_Wrenches"));
}

/// The player's upgrade controller on a level that is won.
class PlayerUpgradeControllerTest : public game_fixtures::GameTest {};

TEST_F(PlayerUpgradeControllerTest, ALevelWinLocksInThePowerLevelsOfRewardedVideos) {
    auto* gameManager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    auto* controller = engine::GameObject::Create("Player")->AddComponent<game::PlayerUpgradeController>();
    // Set before the first frame, in which the controller gathers its upgrades; the list then
    // holds just this one.
    controller->PowerUpgrade = engine::Assets::Load<ScriptableUpgrade>("data/Upgrade_Power");
    RunFrames(1);
    ASSERT_EQ(controller->AllUpgrades().size(), 1u);
    engine::Prefs::SetInt("LockedAdditionalPower", 1);
    engine::Prefs::SetInt("AdditionalPowerAdded", 2);
    gameManager->WinGame();
    // The 2 added by videos go on top of the 1 already locked. The pending key is then deleted, so
    // the second win adds nothing and the total stays 3.
    EXPECT_EQ(engine::Prefs::GetInt("LockedAdditionalPower", 0), 3);
    EXPECT_FALSE(engine::Prefs::HasKey("AdditionalPowerAdded"));
    gameManager->WinGame();
    EXPECT_EQ(engine::Prefs::GetInt("LockedAdditionalPower", 0), 3);
}

TEST_F(PlayerUpgradeControllerTest, ABoughtLevelPlaysTheUpgradeSound) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    auto* controller = player->AddComponent<game::PlayerUpgradeController>();
    auto* sound = player->AddComponent<engine::AudioSource>();
    sound->SetClip(engine::LoadAudioClip("audio/Click"));
    controller->PowerUpgrade = engine::Assets::Load<ScriptableUpgrade>("data/Upgrade_Power");
    controller->upgradeSoundWrapper = sound;
    RunFrames(1);
    EXPECT_FALSE(sound->IsPlaying());
    // False asks for no payment, so the test needs no wrenches.
    ASSERT_TRUE(controller->PowerUpgrade->TryIncrementUpgradeLevel(false));
    EXPECT_TRUE(sound->IsPlaying());
    // Gone with its scene: a later purchase reaches it no more.
    engine::Object::DestroyImmediate(player);
    // Loaded by path because the controller is destroyed. The upgrade outlives the player, so a
    // listener left on it would be called here for a dead object.
    EXPECT_TRUE(
        engine::Assets::Load<ScriptableUpgrade>("data/Upgrade_Power")->TryIncrementUpgradeLevel(false));
}

} // namespace
