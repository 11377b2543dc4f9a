/*
 * Loads the "Building Zone - Iteration 2" scene, runs a few frames and checks that its city life
 * is wired up: walks with usable splines, dove spots with a prefab, and counters showing their
 * starting text. The checks on the world manager come first because the walk loop and the house
 * number both read through it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/DoveSpawner.h"
#include "game/construction/HouseNumberCounter.h"
#include "game/construction/PopulationCounter.h"
#include "game/construction/RoamingPath.h"
#include "game/construction/TotalIdleIncomeValueIndicator.h"
#include "tests/game/control/GameFixture.h"

namespace {

class CityLifeSceneTest : public game_fixtures::GameTest {};

TEST_F(CityLifeSceneTest, TheBuildingZoneCarriesItsWalksDovesAndCounters) {
    scenes.LoadScene("Building Zone - Iteration 2");
    RunFrames(5);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
    engine::Engine* engine = engine::Engine::Current();

    game::ConstructionWorldManager* world = game::ConstructionWorldManager::Instance();
    ASSERT_NE(world, nullptr);
    // Asserted, not just expected, because the next line indexes the first entry.
    ASSERT_EQ(world->AllPeople.size(), 1u);
    EXPECT_TRUE(world->AllPeople[0]);
    int openWalks = 0;
    for (const auto& tile : world->AllTileLocations) {
        EXPECT_FALSE(tile->allPaths.empty()) << tile->Name();
        for (const auto& path : tile->allPaths) {
            ASSERT_TRUE(path) << tile->Name();
            EXPECT_GE(path->spline->PointCount(), 2) << path->Name();
            // A closed walk is no failure, so walks are counted here and one open walk is enough.
            openWalks += path->CanActivate() ? 1 : 0;
        }
    }
    EXPECT_GT(openWalks, 0) << "the first zone's walks are open from the start";

    auto spots = engine->FindObjectsOfType<game::DoveSpawner>();
    EXPECT_FALSE(spots.empty());
    for (game::DoveSpawner* spot : spots) {
        EXPECT_TRUE(spot->dovePrefab);
    }

    // Accepts a pointer to any counter type. A counter that is absent yields "missing", so the
    // comparison fails with a readable text.
    auto shown = [&](auto* counter) {
        return counter == nullptr ? std::string("missing")
                                  : counter->GetGameObject().template GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(shown(game::PopulationCounter::Instance()), "0");
    EXPECT_EQ(shown(engine->FindObjectOfType<game::HouseNumberCounter>()),
              std::to_string(world->NumTilesFinished()) + "/" + std::to_string(world->NumTiles()));
    EXPECT_EQ(shown(engine->FindObjectOfType<game::TotalIdleIncomeValueIndicator>()), "0");
}

} // namespace
