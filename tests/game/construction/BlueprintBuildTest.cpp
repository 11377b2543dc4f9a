/*
 * Checks blueprints from their stored state up to the screens that spend gems on them. The first
 * tests work on the blueprint itself: unlock level, build count, cooldown and the import of a
 * design row. The others select a tile, let the screen settle for two frames, press a card or the
 * gold button, and then compare gems, tile status and cooldown. Gems and blueprints are shared by
 * the cards, so the balance and the unlocks are set up before each press.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/control/GameManager.h"
#include "tests/game/construction/BlueprintBuildFixture.h"

namespace construction_test {
namespace {

using engine::Prefs;
using game::IndividualTimer;
using State = game::BuildingBlueprintButton::BlueprintState;

class BlueprintTest : public ConstructionFixture {};

TEST_F(BlueprintTest, BlueprintsUnlockByLevelCountTheirBuildsAndCoolDown) {
    ScriptableBlueprint& plant = *blueprints[2];
    plant.ForceUnlockLevel = 4;
    // The level must be greater than 4, not equal to it, which is why both 4 and 5 are tried.
    for (auto [level, unlocked] : {std::pair{0, false}, std::pair{4, false}, std::pair{5, true}}) {
        game::GameManager::SetLevelOnCurrent(level);
        EXPECT_EQ(plant.IsBlueprintUnlocked(), unlocked) << "level " << level;
    }
    EXPECT_FALSE(Prefs::HasKey("Unlocked_Plant")) << "the level unlock is never stored";

    ScriptableBlueprint& house = *blueprints[0];
    house.CooldownTimer = 1000;
    // Build has not run yet, so there is no world manager and the cooldown keeps its full 1000
    // seconds.
    EXPECT_EQ(house.StartCooldownTimer()->TotalTimeInSeconds, 1000) << "no world manager, no reduction";
    // Stored before Build makes the world. With the value 2 the same cooldown comes out a tenth
    // shorter, 900 instead of 1000.
    Prefs::SetInt("PowerplantCooldown", 2);
    Build({{ZoneState::CleanedConstruction, 1}});
    std::shared_ptr<IndividualTimer> cooldown = house.StartCooldownTimer();
    EXPECT_EQ(cooldown->TotalTimeInSeconds, 900);
    std::shared_ptr<IndividualTimer> found;
    EXPECT_TRUE(house.TryGetCooldownTimer(found));
    EXPECT_EQ(found, cooldown);
    // Exactly the reduced length, so a cooldown that still ran for 1000 seconds would be found
    // below.
    PassWallClock(900);
    // Emptied first, so the null check shows that a failed query hands out no timer.
    found = nullptr;
    EXPECT_FALSE(house.TryGetCooldownTimer(found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(Prefs::GetString("MetaSave_" + std::to_string(cooldown->MetaSaveKey)), "DELETED")
        << "the query that finds it run out frees its slot";

    EXPECT_EQ(house.GetNumberUnlocked(), 0);
    house.IncrementNumber();
    house.IncrementNumber();
    // A second object with the same id stands in for a restart: it shares no memory with the
    // first, so its count of 2 must come from the prefs.
    ScriptableBlueprint nextRun;
    nextRun.BuildingID = "House";
    EXPECT_EQ(nextRun.GetNumberUnlocked(), 2) << "the count survives a restart";
}

TEST_F(BlueprintTest, ADesignRowFillsTheValuesAndABrokenOneChangesNothing) {
    ScriptableBlueprint& house = *blueprints[0];
    // The fields are split by tabs and their order is fixed: income, build time, price, cooldown,
    // population, stars.
    house.ImportValues("1500.5\t60\t25\t900\t12\t3");
    EXPECT_FLOAT_EQ(house.IdleIncomeValue, 1500.5f);
    EXPECT_EQ(house.BuildTimer, 60);
    EXPECT_EQ(house.NewBlueprintCost, 25);
    EXPECT_EQ(house.CooldownTimer, 900);
    EXPECT_EQ(house.PopulationAddition, 12);
    EXPECT_EQ(house.NumberStars, 3);
    // The third field is not a number. Build time stays 60 although the valid 70 stands before the
    // bad field, so values must not be written while the row is still being read.
    house.ImportValues("2000\t70\tlots\t1\t1\t1");
    EXPECT_EQ(house.BuildTimer, 60);
    EXPECT_EQ(log.Count("ScriptableBlueprint 'House': the row needs income, build time, price, cooldown, "
                        "population and stars: 2000\t70\tlots\t1\t1\t1"),
              1);
}

class BlueprintScreensTest : public BlueprintBuildFixture {
protected:
    /// A steering amount that keeps the vehicle rolling on its pad for seconds.
    static constexpr float kRoll = 0.02f;
};

TEST_F(BlueprintScreensTest, ACardPaysItsPriceStartsTheBuildAndCoolsDown) {
    for (const char* id : {"House", "Villa"}) {
        Print(id)->UnlockThis();
    }
    // 70 less House's 30 leaves 40, which is exactly Villa's price. The later tap on Villa is thus
    // refused because the screen is leaving and not for want of gems.
    gems.SetValue(70.0f);
    Select(0);
    RunFrames(2);
    game::BuildingBlueprintButton* house = Card("House");
    EXPECT_EQ(house->ThisBlueprintState(), State::Owned);
    EXPECT_TRUE(house->IsPurchaseable());
    EXPECT_TRUE(On(house->newObjectParent)) << "never built";

    house->OnButtonPressed();
    EXPECT_FLOAT_EQ(gems.Value(), 40.0f);
    EXPECT_EQ(Tile(0)->CurrentTileStatus(), TileStatus::Wrecking);
    // The started build is saved at once, with one worker and the number 2 for the Wrecking
    // status.
    EXPECT_EQ(Record(0), R"({"blueprintID":"House","numberWorkers":1,"tileStatus":2})");
    EXPECT_EQ(house->ThisBlueprintState(), State::Cooldown);
    EXPECT_EQ(Prefs::GetInt("NumUnlock_House"), 1);
    std::shared_ptr<IndividualTimer> cooldown;
    ASSERT_TRUE(Print("House")->TryGetCooldownTimer(cooldown));
    EXPECT_EQ(cooldown->TotalTimeInSeconds, 1000);

    EXPECT_TRUE(choice->GetGameObject().ActiveSelf()) << "the screen leaves through its exit clip";
    // House is cooling by now but Villa is owned, ready and affordable, so Villa is the tap that
    // shows the block.
    Card("Villa")->OnButtonPressed();
    house->OnButtonPressed();
    EXPECT_FLOAT_EQ(gems.Value(), 40.0f) << "a card tapped while the screen leaves pays nothing";
    EXPECT_FALSE(Print("Villa")->TryGetCooldownTimer(cooldown)) << "and starts no cooldown";
    // Enough frames for the exit clip to end, after which the screen's object is switched off.
    RunFrames(30);
    EXPECT_FALSE(choice->GetGameObject().ActiveSelf());

    PassWallClock(1000);
    // Tile 0 is already being built on, so a free residential tile is needed to bring the cards up
    // again.
    Select(1);
    RunFrames(2);
    EXPECT_EQ(house->ThisBlueprintState(), State::Owned) << "ready again once the cooldown has run out";
    EXPECT_FALSE(On(house->newObjectParent)) << "built once, never new again";
}

TEST_F(BlueprintScreensTest, CardsShowWhetherTheyAreLockedReadyCoolingOrForAnotherTile) {
    for (const char* id : {"House", "Villa", "Shop"}) {
        Print(id)->UnlockThis();
    }
    // Started before the tile is selected, so the card already finds the cooldown when the screen
    // opens.
    Print("Villa")->StartCooldownTimer();
    game::BuildingBlueprintButton* shop = AddCard(Print("Shop"));
    gems.SetValue(100.0f);
    Select(0);
    RunFrames(2);
    struct Case {
        const char* id;
        State state;
        bool locked;
        bool timer;
        bool commercialOnly;
        bool purchaseable;
    };
    // The Shop row shows that being purchaseable covers state and price but not the tile: its card
    // can be bought and still carries the cover for commercial tiles.
    const Case cases[] = {
        {"House", State::Owned, false, false, false, true},
        {"Villa", State::Cooldown, false, true, false, false},
        {"Hut", State::Locked, true, false, false, false},
        {"Shop", State::Owned, false, false, true, true},
    };
    for (const Case& c : cases) {
        game::BuildingBlueprintButton* card = std::string(c.id) == "Shop" ? shop : Card(c.id);
        EXPECT_EQ(card->ThisBlueprintState(), c.state) << c.id;
        EXPECT_EQ(On(card->lockedParent), c.locked) << c.id;
        EXPECT_EQ(On(card->findItemParent), c.locked) << c.id;
        EXPECT_EQ(On(card->timerParent), c.timer) << c.id;
        EXPECT_EQ(On(card->commercialOnlyParent), c.commercialOnly) << c.id;
        EXPECT_EQ(card->IsPurchaseable(), c.purchaseable) << c.id;
    }
    // 1000 seconds are 16 minutes, or 960 seconds, and 40 more.
    EXPECT_EQ(Text(Card("Villa")->buildingCooldownText), "16m 40s");
    // The Shop costs 15 and the balance is 100, so it is the tile's type that stops this press.
    shop->OnButtonPressed();
    EXPECT_FLOAT_EQ(gems.Value(), 100.0f) << "a shop is not built on a home's tile";
    EXPECT_EQ(Tile(0)->CurrentTileStatus(), TileStatus::PreBuild);

    page->SetTutorialStatus(true);
    EXPECT_EQ(Card("House")->ThisBlueprintState(), State::Owned) << "the editor's first card stays free";
    for (const char* id : {"Villa", "Hut", "Cabin"}) {
        EXPECT_EQ(Card(id)->ThisBlueprintState(), State::Locked) << id;
    }
    // Villa is owned yet reads as Locked during the tutorial. The hint to find a blueprint
    // therefore has to follow ownership and not the card's state, as Hut, which is not owned,
    // shows next.
    EXPECT_FALSE(On(Card("Villa")->findItemParent)) << "an owned blueprint is not to be found";
    EXPECT_TRUE(On(Card("Hut")->findItemParent));
}

TEST_F(BlueprintScreensTest, APageListsReadyThenCoolingThenLockedCardsByPriceAndKeepsTheTutorialsFirst) {
    for (const char* id : {"House", "Villa", "Cabin"}) {
        Print(id)->UnlockThis();
    }
    // House now cools at 30 while Hut, at 20, stays locked. Sorting by price alone would give
    // Cabin, Hut, House, Villa, so the expected order also proves the grouping.
    Print("House")->StartCooldownTimer();
    Select(0);
    RunFrames(2);
    std::vector<std::string> order;
    // The order on screen is that of the page's child objects; the page's own list is checked
    // separately below.
    for (engine::Transform* child : page->GetGameObject().GetTransform().Children()) {
        order.push_back(child->GetGameObject().Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Card Cabin", "Card Villa", "Card House", "Card Hut"}));
    EXPECT_EQ(page->allBlueprints.front()->Blueprint.Get(), Print("House")) << "the editor's order stays";
    // The tutorial goes by the first entry in the editor's list, so House stays free even though
    // it is cooling and shown third.
    page->SetTutorialStatus(true);
    EXPECT_FALSE(Card("House")->TutorialLocked());
    EXPECT_TRUE(Card("Cabin")->TutorialLocked()) << "the cheapest card is not the tutorial's";
}

TEST_F(BlueprintScreensTest, ACardTheGemsDoNotCoverOnlyPointsAtTheGemCounter) {
    Print("Villa")->UnlockThis();
    // One gem short of Villa's price of 40, to test the border from below; 40 itself is tested
    // further down.
    gems.SetValue(39.0f);
    Select(0);
    RunFrames(2);
    EXPECT_FALSE(Card("Villa")->CanAfford());
    Card("Villa")->OnButtonPressed();
    EXPECT_FLOAT_EQ(gems.Value(), 39.0f);
    EXPECT_EQ(Tile(0)->CurrentTileStatus(), TileStatus::PreBuild);
    EXPECT_EQ(NoGemsHands(), 1);
    gems.SetValue(40.0f);
    EXPECT_TRUE(Card("Villa")->IsPurchaseable()) << "a price equal to the balance is affordable";
    // Hut costs 20 and the balance is 40, so only its lock can stop the press, and no second hand
    // may appear.
    Card("Hut")->OnButtonPressed();
    EXPECT_EQ(NoGemsHands(), 1) << "a locked card does nothing";
}

TEST_F(BlueprintScreensTest, AGoldTileStartsItsPresetBuildingForFreeOnceFound) {
    gems.SetValue(50.0f);
    player.movement->ChangeHeading({0, 0, 1}, kRoll); // still rolling: only the test selects the tile
    Select(3);
    EXPECT_EQ(OpenTileScreen(), "Goldprint");
    // The day is one more than the Plant's unlock level of 4, matching the first level at which it
    // unlocks.
    EXPECT_EQ(Text(gold->foundOnDay), "Found Day 5");
    EXPECT_TRUE(On(gold->lockedButtonParent));
    EXPECT_FALSE(On(gold->unlockedButtonParent));
    EXPECT_TRUE(prompts->IsActive()) << "the tile's prompt shows";
    gold->OnPurchaseButtonPressed();
    EXPECT_EQ(Tile(3)->CurrentTileStatus(), TileStatus::PreBuild) << "not found yet";

    // Unlocks the blueprint directly, without raising the level.
    Print("Plant")->UnlockThis();
    Select(3); // selected again when the vehicle stops
    EXPECT_TRUE(On(gold->unlockedButtonParent));
    // 120 frames of 0.05 make six seconds for the prompt to play before it is tapped. A single tap
    // must then close it; a queued second prompt would still be active.
    RunFrames(120, 0.05f);
    Tap(1, 1);
    EXPECT_FALSE(prompts->IsActive()) << "the second selection replaced the prompt instead of queueing one";
    gold->OnPurchaseButtonPressed();
    EXPECT_EQ(Tile(3)->CurrentTileStatus(), TileStatus::Wrecking);
    EXPECT_EQ(Tile(3)->Blueprint(), Print("Plant"));
    EXPECT_FLOAT_EQ(gems.Value(), 50.0f);
}

} // namespace
} // namespace construction_test
