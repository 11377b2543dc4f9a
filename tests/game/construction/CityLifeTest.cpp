/*
 * Tests walks, citizens, doves and counters on small hand-made objects, stepping frames and moving
 * the wall clock by hand. The first group makes single citizens, paths and dove spots and checks
 * timing, visibility and chance. The counter tests create their labels first and then let the
 * fixture build zones and tiles, so the counters are there when saved buildings report in. Most
 * expected numbers follow from a frame count times a frame length, so changing a step length means
 * recomputing the limits around it.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/construction/DoveSpawner.h"
#include "game/construction/HouseNumberCounter.h"
#include "game/construction/PopulationCounter.h"
#include "game/construction/RoamingCitizen.h"
#include "game/construction/RoamingPath.h"
#include "game/construction/TotalIdleIncomeValueIndicator.h"
#include "game/gameplay/TrampleEnvironmentItem.h"
#include "tests/game/construction/ConstructionFixture.h"

namespace construction_test {
namespace {

using game::RoamingCitizen;
using game::RoamingPath;
using CitizenState = RoamingCitizen::State;

/// The game's citizen.
RoamingCitizen* MakeCitizen(engine::Vector3 position) {
    engine::GameObject* object =
        engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/Citizen"), position,
                            engine::Quaternion::Identity());
    return object->GetComponent<RoamingCitizen>();
}

// Builds a walk from straight segments, so its length is the plain distance between the points and
// walking times can be worked out by hand. Leaving out the zones gives a walk without
// restrictions.
RoamingPath* MakePath(std::vector<engine::Vector3> points,
                      const std::vector<game::ConstructionTileGroupManager*>& zones = {}) {
    engine::GameObject* object = engine::GameObject::Create("Path");
    auto* spline = object->AddComponent<engine::Spline>();
    spline->SetType(engine::CurveType::Linear);
    spline->SetPoints(std::move(points));
    auto* path = object->AddComponent<RoamingPath>();
    path->spline = spline;
    path->restrictionTiles.assign(zones.begin(), zones.end());
    return path;
}

engine::Text* MakeLabel(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Text>();
}

class CityLifeTest : public ConstructionFixture {};

TEST_F(CityLifeTest, PathsOpenOnlyWhenEveryZoneTheyCrossIsClean) {
    struct Case {
        std::vector<ZoneState> zones;
        bool open;
    };
    const std::vector<Case> cases = {
        {{}, true},
        {{ZoneState::CleanedConstruction, ZoneState::CleanedConstruction}, true},
        {{ZoneState::CleanedConstruction, ZoneState::Locked}, false},
        {{ZoneState::PurchasedCleanUp, ZoneState::CleanedConstruction}, false},
        {{ZoneState::Uninitialized}, false},
    };
    // Zones of earlier cases stay in the scene, so a path has to be judged by its own list of
    // zones alone.
    for (const Case& c : cases) {
        std::vector<game::ConstructionTileGroupManager*> zones;
        for (ZoneState state : c.zones) {
            zones.push_back(
                engine::GameObject::Create("Zone")->AddComponent<game::ConstructionTileGroupManager>());
            zones.back()->SetState(state, true);
        }
        EXPECT_EQ(MakePath({{0, 0, 0}, {1, 0, 0}}, zones)->CanActivate(), c.open)
            << c.zones.size() << " zones";
    }
}

TEST_F(CityLifeTest, CitizenWalksItsPathToTheEndAndGoes) {
    // Starts far away from the path, so the position check below proves that StartPath itself
    // moves the citizen to the first point.
    RoamingCitizen* citizen = MakeCitizen({-999, -999, -999});
    RoamingPath* path = MakePath({{0, 0, 0}, {4, 0, 0}});
    citizen->StartPath(path);
    EXPECT_EQ(citizen->CurrentState(), CitizenState::Walking);
    EXPECT_EQ(citizen->GetTransform().Position(), engine::Vector3(0, 0, 0));
    auto* anim = citizen->GetComponent<engine::Animator>();
    EXPECT_TRUE(anim->GetBool("Walking"));
    EXPECT_FALSE(anim->GetBool("Dizzy"));

    // Turns false once the citizen is destroyed. The raw pointer must not be used after the walk
    // has ended.
    engine::Ref<RoamingCitizen> alive(citizen);
    int ended = 0;
    // A call for the right citizen adds 1 and a wrong one adds 100, so a total of 1 means exactly
    // one call with this citizen.
    citizen->OnEndReached.Add([&](RoamingCitizen* who) { ended += who == alive.Get() ? 1 : 100; });
    // 4 units at 2 units per second.
    RunFrames(60, 1.0f / 60.0f);
    EXPECT_NEAR(citizen->GetTransform().Position().x, 2.0f, 0.1f);
    EXPECT_EQ(ended, 0);
    // 75 more frames make 2.25 s in all, a quarter second past the 2 s that the walk takes.
    RunFrames(75, 1.0f / 60.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(alive);
}

TEST_F(CityLifeTest, KnockedCitizenWalksOnThreeSecondsAfterTheLastRelease) {
    RoamingCitizen* citizen = MakeCitizen({-999, -999, -999});
    // 1000 units at 2 units per second last 500 s, so the end of the path cannot interfere with
    // the 5.6 s tested here.
    citizen->StartPath(MakePath({{0, 0, 0}, {1000, 0, 0}}));
    RunFrames(1);
    auto* trample = citizen->GetComponent<game::TrampleEnvironmentItem>();
    auto* follower = citizen->GetComponent<engine::SplineFollower>();
    auto* anim = citizen->GetComponent<engine::Animator>();
    engine::GameObject* vehicle = engine::GameObject::Create("Vehicle");
    auto* bumper = vehicle->AddComponent<engine::BoxCollider>();

    // Knocked at 0 s, let go at 1 s, knocked again at 2 s, let go at 2.5 s: walking again at 5.5 s.
    struct Step {
        float at;
        int knock; ///< 1 knocks over, 0 lets go, -1 only looks
        CitizenState state;
    };
    // The release at 1 s alone would end the stun at 4 s. Still being stunned at 4.2 s shows that
    // the second knock cancelled that countdown. The looks at 5.4 s and 5.6 s then enclose the
    // expected end, 2.5 + 3 = 5.5 s.
    const std::vector<Step> steps = {
        {0.0f, 1, CitizenState::Stunned},  {1.0f, 0, CitizenState::Stunned},
        {2.0f, 1, CitizenState::Stunned},  {2.5f, 0, CitizenState::Stunned},
        {4.2f, -1, CitizenState::Stunned}, {5.4f, -1, CitizenState::Stunned},
        {5.6f, -1, CitizenState::Walking},
    };
    float now = 0.0f;
    for (const Step& step : steps) {
        // Adding a half rounds to the nearest frame count. From 2.5 s to 4.2 s the float product
        // may land just below 17, and plain truncation would then lose a frame.
        RunFrames(static_cast<int>((step.at - now) * 10.0f + 0.5f), 0.1f);
        now = step.at;
        if (step.knock == 1) {
            // The trigger callback is called directly, so the knock falls on an exact frame
            // without the vehicle having to overlap the citizen.
            trample->OnTriggerEnter(*bumper);
        } else if (step.knock == 0) {
            trample->Release();
        }
        EXPECT_EQ(citizen->CurrentState(), step.state) << "at " << step.at;
        const bool walking = step.state == CitizenState::Walking;
        EXPECT_EQ(follower->FollowSpeed(), walking ? RoamingCitizen::kWalkSpeed : 0.0f) << "at " << step.at;
        EXPECT_EQ(anim->GetBool("Dizzy"), !walking) << "at " << step.at;
    }
}

TEST_F(CityLifeTest, CitizenWithoutPathIdlesAfterItsKnock) {
    RoamingCitizen* citizen = MakeCitizen({0, 0, 0});
    RunFrames(1);
    citizen->OnTrampleChanged(true);
    citizen->OnTrampleChanged(false);
    // 3.1 s, just over the three seconds of stun. With no path to go back to, the citizen ends up
    // idle instead of walking.
    RunFrames(31, 0.1f);
    EXPECT_EQ(citizen->CurrentState(), CitizenState::Idle);
}

TEST_F(CityLifeTest, OnlyACitizenOnScreenKeepsToTheGround) {
    struct Case {
        const char* name;
        float cameraYaw;
        float height;
    };
    // The ground box is 1 high and centred on y = 0, so its top is at 0.5. A citizen in view drops
    // from its starting height of 2 to 0.5. With the camera turned by 180 degrees it is out of
    // view and stays at 2.
    const std::vector<Case> cases = {{"seen", 0.0f, 0.5f}, {"behind the camera", 180.0f, 2.0f}};
    for (const Case& c : cases) {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(RoamingCitizen::kGroundLayer);
        ground->GetTransform().SetPosition({0, 0, 10});
        ground->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 4});
        engine::GameObject* eye = engine::GameObject::Create("Eye");
        eye->AddComponent<engine::Camera>();
        eye->GetTransform().SetEulerAngles({0, c.cameraYaw, 0});
        RoamingCitizen* citizen = MakeCitizen({0, 2, 10});
        RunFrames(2);
        EXPECT_NEAR(citizen->GetTransform().Position().y, c.height, 1e-4f) << c.name;
        EXPECT_EQ(citizen->GetTransform().Position().z, 10.0f) << c.name;
        // Destroyed at once, because the first case's camera would otherwise still see the second
        // case's citizen.
        for (engine::GameObject* object : {ground, eye, &citizen->GetGameObject()}) {
            engine::Object::DestroyImmediate(object);
        }
    }
}

TEST_F(CityLifeTest, AtMostOneDoveTakesOffEveryThreeSecondsFromAllSpots) {
    engine::Template dove("templates/TestDove",
                          engine::Json::parse(R"({"name": "Dove", "components": [{"type": "Animator"}]})"));
    std::vector<game::DoveSpawner*> spots;
    for (engine::Vector3 at : {engine::Vector3(0, 0, 0), engine::Vector3(10, 0, 0)}) {
        engine::GameObject* spot = engine::GameObject::Create("Spot");
        spot->GetTransform().SetPosition(at);
        spots.push_back(spot->AddComponent<game::DoveSpawner>());
        spots.back()->dovePrefab = &dove;
    }
    // The test dove has an Animator and nothing else here does, so counting animators counts
    // doves.
    auto doves = [] {
        return engine::Engine::Current()->FindObjectsOfType<engine::Animator>().size();
    };
    // A 1 in 20 draw fails 400 times in a row about once in 10^9 runs.
    constexpr int kAsks = 200;
    // 200 rounds over two spots give 400 draws within one frame. No game time passes between them,
    // so further lucky draws must be held back by the pause, which both spots share.
    auto askBoth = [&] {
        for (int i = 0; i < kAsks; ++i) {
            for (game::DoveSpawner* spot : spots) {
                spot->TrySpawn();
            }
        }
    };
    askBoth();
    EXPECT_EQ(doves(), 0u) << "no dove in the first 3 s of the game";
    RunFrames(31, 0.1f);
    askBoth();
    EXPECT_EQ(doves(), 1u);
    const float firstFlap = game::DoveSpawner::LastFlapTime();
    // The first dove flew at about 3.1 s. 28 frames later only 2.8 s have gone by, so no other may
    // follow. The 3 frames after that bring the gap to 3.1 s and allow the second.
    RunFrames(28, 0.1f);
    askBoth();
    EXPECT_EQ(doves(), 1u) << "within 3 s of the first";
    RunFrames(3, 0.1f);
    askBoth();
    EXPECT_EQ(doves(), 2u);
    EXPECT_GT(game::DoveSpawner::LastFlapTime(), firstFlap + game::DoveSpawner::kFlapPauseSeconds);
    // Compares only the up axis, so a dove may face any way round but must not be tilted.
    for (engine::Animator* flown : engine::Engine::Current()->FindObjectsOfType<engine::Animator>()) {
        EXPECT_NEAR(engine::Vector3::Dot(flown->GetTransform().Up(), engine::Vector3::Up()), 1.0f, 1e-4f);
    }
}

/// The construction screen's three counters, made before the scene so that they start with it.
class CityCountersTest : public ConstructionFixture {
protected:
    // Can be called again to stand for a fresh start: the old counters are destroyed immediately,
    // so they cannot react to the next scene alongside the new ones. Pointers taken from an
    // earlier call are dead afterwards.
    void MakeCounters() {
        for (engine::GameObject* object : counterObjects) {
            engine::Object::DestroyImmediate(object);
        }
        counterObjects.clear();
        population = NewCounter<game::PopulationCounter>("Population");
        burst = population->GetGameObject().AddComponent<engine::UIParticleSystem>();
        population->populationBurst = burst;
        houses = NewCounter<game::HouseNumberCounter>("Houses");
        income = NewCounter<game::TotalIdleIncomeValueIndicator>("Income");
    }

    // The object is switched off while the counter is added, so the counter does not wake before
    // its displayValue is set. Switching it on again lets it wake with the label in place.
    template <typename T>
    T* NewCounter(const char* name) {
        engine::Text* label = MakeLabel(name);
        engine::GameObject& object = label->GetGameObject();
        counterObjects.push_back(&object);
        object.SetActive(false);
        T* counter = object.AddComponent<T>();
        counter->displayValue = label;
        object.SetActive(true);
        return counter;
    }

    // Reads the text on screen, which can lag behind the counter's own number while it counts up.
    static std::string Shown(const engine::Component* counter) {
        return counter->GetGameObject().GetComponent<engine::Text>()->GetText();
    }

    // Plain pointers to objects that live in the scene. The four pointers below lead into these
    // objects and are replaced together with them in MakeCounters.
    std::vector<engine::GameObject*> counterObjects;
    game::PopulationCounter* population = nullptr;
    engine::UIParticleSystem* burst = nullptr;
    game::HouseNumberCounter* houses = nullptr;
    game::TotalIdleIncomeValueIndicator* income = nullptr;
};

TEST_F(CityCountersTest, PopulationCountsUpToItsTotalWithABurstOfAtMost25) {
    MakeCounters();
    RunFrames(1);
    EXPECT_EQ(Shown(population), "0");
    struct Case {
        int added;
        int particles;
        int total;
    };
    // 40 people exceed the burst limit and give 25 particles, while 7 stay below it and give 7.
    // The second total builds on the first, 40 + 7 = 47. Its ParticleCount of 7 also needs the
    // first 25 particles to have died during the 120 frames between.
    for (const Case& c : std::vector<Case>{{40, 25, 40}, {7, 7, 47}}) {
        population->IncrementPopulation(c.added, true);
        EXPECT_EQ(burst->BurstCount(), c.particles);
        EXPECT_EQ(burst->ParticleCount(), c.particles);
        int highest = 0;
        int changes = 0;
        std::string last = Shown(population);
        for (int frame = 0; frame < 120; ++frame) {
            RunFrames(1);
            const std::string shown = Shown(population);
            changes += shown != last ? 1 : 0;
            last = shown;
            // Keeping the highest value catches a count that overshoots and comes back, which the
            // final text alone would not show.
            highest = std::max(highest, std::stoi(shown));
        }
        EXPECT_EQ(highest, c.total);
        EXPECT_EQ(last, std::to_string(c.total));
        EXPECT_GT(changes, 1) << "counted up, not jumped";
    }
}

TEST_F(CityCountersTest, RentedBuildingsFillTheCountersInPlayAndAtOnceOnTheNextLoad) {
    // Blueprint and saved records are set before Build, because the tiles load them as the scene
    // starts. Three records for four tiles lead to "3/4", and 3 times 40 people to 120.
    blueprints[0]->PopulationAddition = 40;
    for (int tile = 0; tile < 3; ++tile) {
        engine::Prefs::SetString(fmt::format("ConstructionTileLoad_{}", tile),
                                 R"({"blueprintID":"House","numberWorkers":1,"tileStatus":3})");
    }
    MakeCounters();
    Build({{ZoneState::CleanedConstruction, 4}});
    EXPECT_EQ(population->PopulationNumber(), 0) << "the rents are still running";
    EXPECT_EQ(Shown(houses), "3/4");
    // Each rent takes 10 s; once it is over the people arrive with a burst.
    PassWallClock(11);
    EXPECT_EQ(population->PopulationNumber(), 120);
    // Each building brings 40 people, more than the limit, so the last burst has 25 particles.
    EXPECT_EQ(burst->BurstCount(), 25);
    EXPECT_GT(burst->ParticleCount(), 0);
    EXPECT_TRUE(RunUntil([&] { return Shown(population) == "120"; }, 300));

    // The new counters must exist before Restart loads the tiles. The rents are over by now, so
    // the full population is shown at once and without particles.
    MakeCounters();
    Restart();
    EXPECT_EQ(Shown(population), "120");
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_EQ(Shown(houses), "3/4");
    // Three houses with an IdleIncomeValue of 250000 each make 750000.
    EXPECT_EQ(Shown(income), "750K");
}

TEST_F(CityCountersTest, FinishedTileSendsAtMostFiveCitizensOnItsOpenWalks) {
    engine::Prefs::SetString("ConstructionTileLoad_0",
                             R"({"blueprintID":"House","numberWorkers":1,"tileStatus":3})");
    Build({{ZoneState::CleanedConstruction, 1}, {ZoneState::Locked, 1}});
    world->AllPeople.emplace_back(engine::Assets::Load<engine::Template>("templates/Citizen"));
    // 60 units: a walk of 30 s.
    RoamingPath* open = MakePath({{0, 0, 0}, {60, 0, 0}}, {zones[0]});
    RoamingPath* shut = MakePath({{0, 0, 0}, {0, 0, 20}}, {zones[1]});
    ConstructionTileLocation* tile = Tile(0);
    tile->allPaths = {open, shut};
    tile->generationRate = 1.0f;
    // Ten seconds of frames go by and nobody walks yet. It is the wall clock moved below that ends
    // the rent.
    RunFrames(50, 0.2f);
    EXPECT_TRUE(tile->AllPeople().empty()) << "the building is still being rented out";

    PassWallClock(11);
    // 12 s of frames are less than the 30 s walk, so nobody has arrived yet and the tile stays at
    // its limit of five.
    RunFrames(60, 0.2f);
    ASSERT_EQ(tile->AllPeople().size(), 5u);
    for (const auto& person : tile->AllPeople()) {
        EXPECT_EQ(person->GetComponent<engine::SplineFollower>()->GetSpline(), open->spline.Get());
    }
    // The first walkers reach the end and make room for new ones.
    engine::Ref<RoamingCitizen> first = tile->AllPeople().front();
    // 24 s more make 36 s since the rent ended, enough for the first walker to finish and be
    // destroyed.
    RunFrames(120, 0.2f);
    EXPECT_FALSE(first);
    EXPECT_LE(tile->AllPeople().size(), 5u);
    // Comparing with all citizens in the scene shows that the tile's list neither keeps departed
    // walkers nor misses living ones.
    EXPECT_EQ(engine::Engine::Current()->FindObjectsOfType<RoamingCitizen>().size(),
              tile->AllPeople().size());
}

} // namespace
} // namespace construction_test
