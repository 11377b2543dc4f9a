/*
 * Checks how the construction world keeps its empty-tile count, idle income, running timers and
 * chosen tree style in step with changes. A test first calls Build to lay out zones with their
 * tiles, then changes a tile, zone, power plant level or style and reads the outcome from the
 * manager, the timers or the stored preferences. Restart brings the world up again from those
 * preferences, so a value written just before it acts as a saved game.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/construction/CustomizeableTree.h"
#include "game/construction/ScriptablePaint.h"
#include "game/control/CurrencyManager.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "tests/game/construction/ConstructionFixture.h"

namespace construction_test {
namespace {

using engine::Prefs;
using game::IndividualTimer;

class ConstructionWorldManagerTest : public ConstructionFixture {};

// A tile counts as empty only while nothing is built or being built on it and its zone is no
// longer locked. Here the locked zone's 3 tiles are left out, so 4 + 5 = 9 of the 12 count.
TEST_F(ConstructionWorldManagerTest, TheEmptyTileCountFollowsTilesAndZones) {
    Build({{ZoneState::Locked, 3}, {ZoneState::PurchasedCleanUp, 4}, {ZoneState::CleanedConstruction, 5}});
    EXPECT_EQ(Prefs::GetInt("NumTilesPreBuild"), 9);
    EXPECT_EQ(world->NumTiles(), 12);
    zones[0]->SetState(ZoneState::PurchasedCleanUp, true);
    EXPECT_EQ(Prefs::GetInt("NumTilesPreBuild"), 12) << "a zone's change recounts";
    Tile(11)->StartBuilding(blueprints[0].get(), true, 1);
    EXPECT_EQ(Prefs::GetInt("NumTilesPreBuild"), 11);

    // A tile restored as completed counts at once, not only tiles entering Building.
    Prefs::SetString("ConstructionTileLoad_0", R"({"blueprintID":"House","numberWorkers":1,"tileStatus":3})");
    Restart();
    // The state change forces a recount. Tile 11's build and tile 0's stored building both drop
    // out, which leaves 12 - 2 = 10.
    zones[0]->SetState(ZoneState::PurchasedCleanUp, true);
    EXPECT_EQ(Prefs::GetInt("NumTilesPreBuild"), 10);
}

TEST_F(ConstructionWorldManagerTest, TheIncomeTotalCountsEachRentOnceAtItsLatestIncome) {
    Build({{ZoneState::CleanedConstruction, 2}});
    blueprints[0]->IdleIncomeValue = 100.0f;
    blueprints[1]->IdleIncomeValue = 50.0f;
    std::vector<float> totals;
    // Records every reported total, so the intermediate values are checked as well as the last
    // one.
    world->OnTotalIdleIncomeChanged.Add([&](float total) { totals.push_back(total); });
    Tile(0)->StartBuilding(blueprints[0].get(), true, 1);
    Tile(0)->SpawnConstructedBuilding(blueprints[0].get());
    Tile(0)->SetCurrentTileStatus(TileStatus::Completed);
    IndividualTimer* rent = Tile(0)->RentingTimer();
    rent->SetIdleIncomeValue(110.0f);
    rent->SetIdleIncomeValue(120.0f);
    EXPECT_FLOAT_EQ(world->TotalIdleIncome(), 120.0f);
    // A changed rent is first taken out at its old income and then added at the new one, so each
    // change reports twice: 100 falls to 0 before it rises to 110. Listeners must expect that dip.
    EXPECT_EQ(totals, (std::vector<float>{100.0f, 0.0f, 110.0f, 0.0f, 120.0f}));

    Tile(1)->StartBuilding(blueprints[1].get(), true, 1);
    Tile(1)->SetCurrentTileStatus(TileStatus::Completed); // before its building reports the rent
    Tile(1)->SpawnConstructedBuilding(blueprints[1].get());
    // Tile 1 went through completion and spawning in the opposite order to tile 0, yet its 50 is
    // counted once: 100 + 50 = 150.
    rent->SetIdleIncomeValue(100.0f);
    EXPECT_FLOAT_EQ(world->TotalIdleIncome(), 150.0f);
    EXPECT_EQ(world->NumTilesFinished(), 2);
}

TEST_F(ConstructionWorldManagerTest, PowerPlantLevelsActOnRunningTimers) {
    Build({{ZoneState::CleanedConstruction, 2}});
    blueprints[0]->IdleIncomeValue = 1000.0f;
    blueprints[1]->BuildTimer = 601;
    Tile(0)->StartBuilding(blueprints[0].get(), true, 1);
    Tile(1)->StartBuilding(blueprints[1].get(), true, 1);
    auto cooling =
        std::make_shared<IndividualTimer>("House", IndividualTimer::TimerType::ConstructionCooldown);
    cooling->StartTimer(200);
    timers->AddTimer(cooling);
    auto other = std::make_shared<IndividualTimer>("Offer", IndividualTimer::TimerType::IAP);
    other->StartTimer(200);
    timers->AddTimer(other);

    // Raising the level event by hand stands for an upgrade while both builds are already under
    // way.
    buildSpeed.OnLevelChanged.Invoke(&buildSpeed, 1);
    EXPECT_NEAR(Tile(0)->BuildTimer()->GetCurrentSpanSeconds(), 570.0, 0.01);
    EXPECT_NEAR(Tile(1)->BuildTimer()->GetCurrentSpanSeconds(), 570.0, 0.01) << "ceil(30.05) = 31 s off 601";
    // Build speed leaves the cooldown at 200 s; the cooldown level then takes 5 percent, 10 s, off
    // it and does not touch the IAP timer.
    EXPECT_NEAR(cooling->GetCurrentSpanSeconds(), 200.0, 0.01);
    cooldown.OnLevelChanged.Invoke(&cooldown, 1);
    EXPECT_NEAR(cooling->GetCurrentSpanSeconds(), 190.0, 0.01);
    EXPECT_NEAR(other->GetCurrentSpanSeconds(), 200.0, 0.01);

    Tile(0)->SpawnConstructedBuilding(blueprints[0].get());
    Tile(0)->SetCurrentTileStatus(TileStatus::Completed);
    totalIncome.OnLevelChanged.Invoke(&totalIncome, 1);
    EXPECT_FLOAT_EQ(Tile(0)->RentingTimer()->IdleIncomeMultiplier, 1.05f);
    EXPECT_FLOAT_EQ(world->TotalIdleIncome(), 1050.0f);

    // A shortened build still completes on the wall clock.
    PassWallClock(571);
    // The 571 s just passed exceed the shortened 570 s but not the original 601 s, so tile 1
    // completes only if the cut really applies.
    RunFrames(60);
    EXPECT_EQ(Tile(1)->CurrentTileStatus(), TileStatus::Completed);
}

TEST_F(ConstructionWorldManagerTest, TreeStylesAreBoughtOnceAndShownEverywhere) {
    game::ScriptableCurrency gems;
    gems.SaveString = "Gems";
    engine::GameObject* bank = engine::GameObject::Create("Currencies");
    bank->AddComponent<game::CurrencyManager>()->Gems = &gems;
    gems.IncrementValue(100.0f);
    // Stored before Build, because the world picks its active style as it comes up.
    Prefs::SetString("SelectedTree", "Nowhere");
    Build({{ZoneState::CleanedConstruction, 1}});
    EXPECT_EQ(world->ActiveTree.Get(), trees[0].get()) << "an unknown stored style leaves the first";

    std::vector<engine::GameObject*> variants;
    for (int t = 0; t < 2; ++t) {
        engine::GameObject* object = engine::GameObject::Create("Tree");
        auto* tree = object->AddComponent<game::CustomizeableTree>();
        for (auto& style : trees) {
            engine::GameObject* variant = engine::GameObject::Create(style->ID);
            // Each tree gets one variant object per style, and only the active style's variant
            // should be showing.
            tree->allTreeReferences.push_back({style.get(), variant});
            variants.push_back(variant);
        }
    }
    RunFrames(1);
    // Joins the visible variants' names and puts a dash for each hidden one, tree by tree: "Oak--"
    // is one tree showing the first of three styles.
    auto shown = [&] {
        std::string names;
        for (engine::GameObject* variant : variants) {
            names += variant->ActiveSelf() ? variant->Name() : "-";
        }
        return names;
    };
    EXPECT_EQ(shown(), "Oak--Oak--");

    EXPECT_TRUE(trees[0]->IsUnlocked()) << "a free style is owned without a flag";
    world->TryBuyTree(trees[2].get());
    EXPECT_FLOAT_EQ(gems.Value(), 100.0f) << "too few gems";
    EXPECT_EQ(world->ActiveTree.Get(), trees[0].get());
    world->TryBuyTree(trees[1].get());
    EXPECT_FLOAT_EQ(gems.Value(), 50.0f);
    EXPECT_EQ(Prefs::GetInt("Unlocked_Palm"), 1);
    EXPECT_EQ(Prefs::GetString("SelectedTree"), "Palm");
    EXPECT_EQ(shown(), "-Palm--Palm-") << "every tree switches in the same frame";
    world->SetSelectedTree(trees[0].get());
    world->TryBuyTree(trees[1].get());
    EXPECT_FLOAT_EQ(gems.Value(), 50.0f) << "an owned style is neither paid for nor selected";
    EXPECT_EQ(world->ActiveTree.Get(), trees[0].get());

    Restart();
    EXPECT_EQ(world->ActiveTree.Get(), trees[0].get());
    // The first style is also the fallback, so only this second restart, with another style
    // chosen, proves that the selection is read back.
    world->SetSelectedTree(trees[1].get());
    Restart();
    EXPECT_EQ(world->ActiveTree.Get(), trees[1].get());

    game::ScriptablePaint freePaint;
    freePaint.ID = "White";
    game::ScriptablePaint timedPaint;
    timedPaint.ID = "Red";
    // An unlock time keeps a paint locked until UnlockThis is called, whereas the paint without
    // one counts as owned from the start.
    timedPaint.UnlockTimeInSeconds = 60;
    EXPECT_TRUE(freePaint.IsUnlocked());
    EXPECT_FALSE(timedPaint.IsUnlocked());
    timedPaint.UnlockThis();
    EXPECT_TRUE(timedPaint.IsUnlocked());
    timedPaint.LockThis();
    EXPECT_FALSE(timedPaint.IsUnlocked());
}

} // namespace
} // namespace construction_test
