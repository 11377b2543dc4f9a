/*
 * Checks a building site from the end of the wrecking to the finished building: its prices, its
 * workers, the rising building and the screen that sells workers and an early finish. Most tests
 * start a House through BuildHouse, set the gem balance and then buy, either on the site itself or
 * through the buttons of the progress screen. A purchase shortens the tile's build timer, and the
 * tile completes only when that timer is next checked, so frames must run between a purchase and a
 * check of the tile's status.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/prefs/Prefs.h"
#include "tests/game/construction/BlueprintBuildFixture.h"

namespace construction_test {
namespace {

using game::ConstructionAnimationZone;

class ConstructionSiteTest : public BlueprintBuildFixture {
protected:
    /// Starts a build of the House (600 s) on tile 0, selected, and waits for its site.
    ConstructionAnimationZone* BuildHouse() {
        Select(0);
        Tile(0)->StartBuilding(Print("House"), false, 1);
        // The site appears only after the wrecking scene, and 160 frames outlast it. The result
        // can still be null, so callers assert on it first.
        RunFrames(160);
        return Tile(0)->CurrentConstructionZone();
    }
};

TEST_F(ConstructionSiteTest, PricesAreFivesOfTheCurveAtTheRemainingTimeNeverBelowOne) {
    struct Case {
        float curve;
        int worker;
        int finishNow;
    };
    // Halves go to the even neighbour: 2.5 is 2 and 3.5 is 4.
    const Case cases[] = {{100.0f, 20, 100}, {12.5f, 1, 10}, {17.5f, 5, 20}, {10.0f, 1, 10}, {0.0f, 1, 1}};
    // The cases fit a worker price of a fifth of the curve. For 17.5, finishing now is 3.5 fives,
    // rounded to 4, so 20; a worker is 3.5 gems, or 0.7 fives, rounded to 1, so 5. For 12.5 the
    // worker comes to half a five, which rounds to 0 and is lifted to 1.
    ConstructionAnimationZone* site = BuildHouse();
    ASSERT_NE(site, nullptr);
    for (const Case& c : cases) {
        // A curve with a single key has the same value everywhere, so the time left on the build
        // does not affect the expected prices.
        world->CostCurve = engine::AnimationCurve({engine::Keyframe(0.0f, c.curve)});
        EXPECT_EQ(site->GetCurrentCostForWorker(), c.worker) << c.curve;
        EXPECT_EQ(site->GetCurrentCostForFinishNow(), c.finishNow) << c.curve;
        EXPECT_EQ(site->NumberGemsForWorker(), c.worker);
    }
}

TEST_F(ConstructionSiteTest, EachWorkerSkipsAShareOfTheBuildUntilTheSiteIsFull) {
    ConstructionAnimationZone* site = BuildHouse();
    ASSERT_NE(site, nullptr);
    ASSERT_EQ(site->TotalNumberWorkers(), 4);
    gems.SetValue(10000.0f);
    // 600 s with three extra workers: each skips ceil(0.65 / 3 x 600) = 130 s.
    double before = Tile(0)->BuildTimer()->GetCurrentSpanSeconds();
    for (int bought = 1; bought <= 3; ++bought) {
        // The price is read before the purchase because buying shortens the build, and the next
        // price follows the shorter time.
        float price = static_cast<float>(site->NumberGemsForWorker());
        float balance = gems.Value();
        ASSERT_TRUE(site->TryPurchaseWorker()) << bought;
        EXPECT_FLOAT_EQ(gems.Value(), balance - price);
        EXPECT_NEAR(Tile(0)->BuildTimer()->GetCurrentSpanSeconds(), before - 130.0 * bought, 0.01);
        EXPECT_EQ(site->NumberWorkers(), 1 + bought);
        // A frame of zero length lets the scene update after the purchase without adding game time
        // to the comparison of spans.
        RunFrames(1, 0.0f);
    }
    EXPECT_FALSE(site->CanBuyWorker());
    EXPECT_FALSE(site->TryPurchaseWorker()) << "every slot is taken";
    EXPECT_EQ(Record(0), R"({"blueprintID":"House","numberWorkers":4,"tileStatus":2})");
    // Three workers skip 390 s in total, which leaves 210 s of the 600 to pay for.
    EXPECT_LT(site->NumberGemsForFinishNow(), 600) << "the price falls with the time left";
}

TEST_F(ConstructionSiteTest, TheBuildingRisesFromBelowAndIsHandedToTheTile) {
    ConstructionAnimationZone* site = BuildHouse();
    ASSERT_NE(site, nullptr);
    engine::GameObject* building = site->ConstructionObject();
    ASSERT_NE(building, nullptr);
    float ground = site->GetGameObject().GetTransform().Position().y;
    EXPECT_LT(building->GetTransform().Position().y, ground - 1.0f) << "it climbs from deep below";
    gems.SetValue(1000.0f);
    // Finishing now acts on the timer only; the tile is still to notice it, which is why a frame
    // follows before the status is read.
    ASSERT_TRUE(site->TryFinishNow());
    RunFrames(1);
    EXPECT_EQ(Tile(0)->CurrentTileStatus(), TileStatus::Completed) << "at the timer's next check";
    RunFrames(60);
    // The same object must move from the site to the tile's spawn transform. If it stayed under
    // the site it would disappear with it.
    EXPECT_EQ(Tile(0)->ConstructionBuilding(), building) << "the building that rose is the one that stands";
    EXPECT_EQ(building->GetTransform().Parent(), Tile(0)->constructedBuildingSpawnTransform.Get());
    EXPECT_EQ(Tile(0)->CurrentConstructionZone(), nullptr) << "the site is gone";
}

TEST_F(ConstructionSiteTest, TheProgressScreenSellsWorkersAndFinishNowAgainstTheGems) {
    gems.SetValue(119.0f);
    ConstructionAnimationZone* site = BuildHouse();
    ASSERT_NE(site, nullptr);
    RunFrames(1);
    EXPECT_EQ(OpenTileScreen(), "ConstructionActive");
    EXPECT_EQ(Text(progress->numberWorkerText), "1/4");
    int workerPrice = site->NumberGemsForWorker();
    EXPECT_EQ(Text(progress->costPerWorkerText), std::to_string(workerPrice));
    EXPECT_EQ(Text(progress->costFinishNowText), std::to_string(site->NumberGemsForFinishNow()));
    EXPECT_EQ(Text(progress->timerText), Tile(0)->BuildTimer()->GetDisplayStringSimple());
    EXPECT_TRUE(On(progress->grayOutWorkerButtonParent)) << "119 gems do not pay a worker of " << workerPrice;
    // The button is pressed although it is grayed out: the purchase must be refused by the balance
    // as well, and the player is shown once that gems are missing.
    progress->OnBuyWorkerButtonPressed();
    EXPECT_EQ(site->NumberWorkers(), 1);
    EXPECT_EQ(NoGemsHands(), 1);

    gems.SetValue(static_cast<float>(workerPrice));
    RunFrames(1);
    EXPECT_FALSE(On(progress->grayOutWorkerButtonParent)) << "a balance equal to the price";
    EXPECT_TRUE(On(progress->grayOutFinishNowButtonParent));
    gems.SetValue(100000.0f);
    // Only three slots are free, so the fourth press meets a full site and must leave the count at
    // 4/4.
    for (int i = 0; i < 4; ++i) {
        progress->OnBuyWorkerButtonPressed();
        RunFrames(1, 0.0f);
    }
    EXPECT_EQ(Text(progress->numberWorkerText), "4/4");
    EXPECT_TRUE(On(progress->maxWorkersParent));
    EXPECT_FALSE(progress->workerButtonImage->Enabled());
    std::string lastPrice = Text(progress->costPerWorkerText);
    RunFrames(1);
    EXPECT_EQ(Text(progress->costPerWorkerText), lastPrice) << "a full site keeps its last price";

    // The balance is still large here, so the dashes and the gray button come from tutorial mode
    // and not from a lack of gems.
    progress->SetTutorialStatus(true);
    EXPECT_EQ(Text(progress->costPerWorkerText), "--");
    EXPECT_TRUE(On(progress->grayOutWorkerButtonParent));
    float balance = gems.Value();
    progress->OnFinishNowButtonPressed();
    EXPECT_LT(gems.Value(), balance) << "finishing now works in tutorial mode";
    RunFrames(30);
    EXPECT_EQ(Tile(0)->CurrentTileStatus(), TileStatus::Completed);
    EXPECT_EQ(OpenTileScreen(), "BuildingPostConstruction");
}

TEST_F(ConstructionSiteTest, EveryDoubleTapOnTheProgressScreenChargesOnce) {
    struct Case {
        const char* name;
        std::function<void(game::ConstructionActiveCanvas&)> taps;
    };
    const Case cases[] = {
        {"finish now twice in one frame",
         [](game::ConstructionActiveCanvas& screen) {
             screen.OnFinishNowButtonPressed();
             screen.OnFinishNowButtonPressed();
         }},
        {"finish now, then a worker in the same frame",
         [](game::ConstructionActiveCanvas& screen) {
             screen.OnFinishNowButtonPressed();
             screen.OnBuyWorkerButtonPressed();
         }},
        {"finish now, then both buttons while the screen leaves",
         [this](game::ConstructionActiveCanvas& screen) {
             screen.OnFinishNowButtonPressed();
             RunFrames(1);
             // A failed assertion returns from this lambda only, so the checks after the call
             // still run for the case.
             ASSERT_TRUE(screen.GetGameObject().ActiveSelf()) << "still in its exit clip";
             screen.OnBuyWorkerButtonPressed();
             screen.OnFinishNowButtonPressed();
         }},
    };
    // Each case gets its own tile, because a tile that has completed does not start another build.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        Select(i);
        Tile(i)->StartBuilding(Print("House"), false, 1);
        RunFrames(160);
        ASSERT_NE(Tile(i)->CurrentConstructionZone(), nullptr) << c.name;
        // The price is taken before the taps, since finishing now brings the remaining time, and
        // so the price, down.
        int price = Tile(i)->CurrentConstructionZone()->NumberGemsForFinishNow();
        // The balance is reset for each case and would cover many charges, so a second charge is
        // not held back by a shortage and would show in the sum.
        gems.SetValue(100000.0f);
        c.taps(*progress);
        EXPECT_FLOAT_EQ(gems.Value(), 100000.0f - static_cast<float>(price)) << c.name;
        EXPECT_EQ(NoGemsHands(), 0) << c.name << ": a refused tap is no shortage of gems";
        RunFrames(60);
        EXPECT_EQ(Tile(i)->CurrentTileStatus(), TileStatus::Completed) << c.name;
    }
}

} // namespace
} // namespace construction_test
