/*
 * Runs navigation end to end on a small scene: colliders are turned into a mesh, agents walk on it
 * over simulated frames, and points are looked up on it. The fixture builds the scene and its mesh
 * before each test. Later tests replace that mesh by building from bad input, loading baked bytes
 * or reading a baked file. The mesh is reached through static calls and belongs to no agent, so a
 * failed build or load shows up in later lookups.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Distance on the ground plane: the mesh lies up to a voxel above the ground.
float Flat(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

// The position is the centre and the size the full extent, so a ground 1 high at y = -0.5 has its
// top at 0. The collider is returned so that the caller can add more to its object.
BoxCollider* Block(const char* name, Vector3 position, Vector3 size) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

// A 20 x 20 ground with a wall across the middle that leaves gaps beyond |z| 6, a tall platform whose
// top cannot be reached, and a falling crate (a body) that the mesh ignores.
class NavigationTest : public testing_support::EngineTest {
protected:
    // The mesh is gathered from the colliders in the scene, so the build comes after all the
    // blocks. If it fails, the fatal assertion keeps the test body from running.
    void SetUp() override {
        Block("ground", {0, -0.5f, 0}, {20, 1, 20});
        Block("wall", {0, 1, 0}, {1, 2, 12});
        Block("platform", {7, 3, 7}, {4, 6, 4});
        // The body is what marks the crate as movable; without it the crate would be cut out of
        // the mesh, and the lookup at its place would fail.
        Block("crate", {-7, 0.5f, -7}, {2, 1, 2})->GetGameObject().AddComponent<Rigidbody>();
        ASSERT_TRUE(NavMesh::BuildFromScene(engine->ActiveScene()));
    }

    // Places the object before adding the agent, so the component finds itself at the starting
    // point from the beginning.
    NavMeshAgent* Agent(Vector3 at) {
        GameObject* object = GameObject::Create("agent");
        object->GetTransform().SetPosition(at);
        return object->AddComponent<NavMeshAgent>();
    }
};

TEST_F(NavigationTest, AgentWalksAroundTheWallToItsGoalAndStops) {
    NavMeshAgent* agent = Agent({-6, 0, 0});
    const Vector3 goal{6, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    // Even hugging the wall's corners at z = 6, the way is about 8.1 + 1 + 8.1 = 17.3 long, so a
    // value over 14 rules out the straight line.
    EXPECT_GT(agent->RemainingDistance(), 14.0f); // around the wall, not the 12 straight through
    float widest = 0.0f;
    const bool arrived = RunUntil(
        [&] {
            // The widest swing is recorded while polling, because the final position cannot tell
            // whether the agent went round the wall or through it.
            widest = std::max(widest, std::fabs(agent->GetTransform().Position().z));
            return Flat(agent->GetTransform().Position(), goal) < 0.1f;
        },
        2000);
    ASSERT_TRUE(arrived);
    EXPECT_GT(widest, 6.0f);
    // More frames after arrival show that the agent settles at the goal instead of drifting past
    // it.
    RunFrames(30);
    EXPECT_NEAR(Flat(agent->GetTransform().Position(), goal), 0.0f, 0.1f);
    EXPECT_NEAR(agent->RemainingDistance(), 0.0f, 0.1f);
    EXPECT_NEAR(agent->Velocity().Magnitude(), 0.0f, 1e-3f);
}

TEST_F(NavigationTest, StoppingDistanceSpeedAndStopHoldTheAgentBack) {
    // At z = 8 the way is clear, as the wall ends at z = 6, so only the speed and stopping
    // settings shape the movement.
    NavMeshAgent* agent = Agent({-6, 0, 8});
    agent->SetStoppingDistance(2.0f);
    agent->SetSpeed(2.0f);
    ASSERT_TRUE(agent->SetDestination({6, 0, 8}));
    RunFrames(60);
    EXPECT_LE(agent->Velocity().Magnitude(), 2.0f + 1e-4f);
    const float remaining = agent->RemainingDistance();
    agent->SetIsStopped(true);
    RunFrames(60);
    EXPECT_NEAR(agent->Velocity().Magnitude(), 0.0f, 1e-4f);
    // The agent may still cover some ground while it brakes, so the distance may shrink but not
    // grow.
    EXPECT_LE(agent->RemainingDistance(), remaining);
    agent->SetIsStopped(false);
    RunFrames(600);
    // The agent halts 2 short of the goal, and RemainingDistance still measures to the goal
    // itself.
    EXPECT_NEAR(agent->RemainingDistance(), 2.0f, 0.1f);
}

TEST_F(NavigationTest, UnreachableGoalGivesAPartialPath) {
    NavMeshAgent* agent = Agent({-6, 0, 0});
    // The goal is on top of the platform, 6 above the ground. The request still succeeds, but the
    // destination becomes a point on the ground that can be reached.
    ASSERT_TRUE(agent->SetDestination({7, 6, 7}));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(agent->Destination().y, 0.5f);
}

TEST_F(NavigationTest, WithoutPositionUpdatesOnlyTheNextPositionMoves) {
    NavMeshAgent* agent = Agent({-6, 0, 0});
    agent->SetUpdatePosition(false);
    ASSERT_TRUE(agent->SetDestination({-6, 0, 6}));
    RunFrames(30);
    // The parentheses are needed because the macro would otherwise split its arguments at the
    // commas inside the braces.
    EXPECT_EQ(agent->GetTransform().Position(), (Vector3{-6, 0, 0}));
    EXPECT_GT(agent->NextPosition().z, 0.5f);
    // Sets the simulated position directly, as a caller that moves the object itself would do.
    agent->SetNextPosition({-5, 0, 0});
    EXPECT_NEAR(Flat(agent->NextPosition(), {-5, 0, 0}), 0.0f, 0.05f);
    // Warp moves the object even with position updates off, and drops the current path.
    ASSERT_TRUE(agent->Warp({4, 0, -4}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_NEAR(Flat(agent->GetTransform().Position(), {4, 0, -4}), 0.0f, 0.05f);
}

TEST_F(NavigationTest, SamplePositionFindsTheNearestMeshPointWithinTheDistance) {
    struct Case {
        const char* name;
        Vector3 source;
        float maxDistance;
        bool found;
        Vector3 position;
    };
    // The wall's face is at x = 0.5 and the mesh keeps an agent radius away from it, which puts
    // the nearest point at 1.0. The point at x = 30 is 20 beyond the ground's edge, far more than
    // its limit of 5.
    const Case cases[] = {
        {"just above the ground", {2, 1, 3}, 2.0f, true, {2, 0, 3}},
        {"too high above", {2, 5, 3}, 2.0f, false, {}},
        {"inside the wall, walls kept at the agent radius", {0, 0, 0}, 2.0f, true, {-1.0f, 0, 0}},
        {"where the crate fell is walkable", {-7, 0, -7}, 0.5f, true, {-7, 0, -7}},
        {"far outside the ground", {30, 0, 0}, 5.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, NavMesh::kAllAreas), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            // From the wall's centre both sides are equally near, so the sign of x is left open.
            EXPECT_NEAR(std::fabs(hit.position.x), std::fabs(c.position.x), 0.25f);
            EXPECT_NEAR(hit.position.y, c.position.y, 0.25f);
            EXPECT_NEAR(hit.position.z, c.position.z, 0.25f);
            EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.source), 1e-4f);
        }
    }
}

TEST_F(NavigationTest, BadBuildInputIsLoggedAndLeavesNoMesh) {
    NavMeshBuildInput input;
    // Two vertices allow the indices 0 and 1 only, so the 2 has to be refused before it is used to
    // read a vertex.
    input.vertices = {{0, 0, 0}, {1, 0, 0}};
    input.indices = {0, 1, 2};
    EXPECT_FALSE(NavMesh::Build(input));
    EXPECT_EQ(log.Count("NavMesh: triangle index 2 is outside the 2 vertices"), 1);
    NavMeshHit hit;
    // The fixture had already built a mesh, so this lookup shows that a failed build also removes
    // the previous one.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10.0f, NavMesh::kAllAreas));
    NavMeshAgent* agent = Agent({0, 0, 0});
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    EXPECT_EQ(log.Count("NavMeshAgent on agent: no navigation mesh near (0, 0, 0)"), 1);
}

TEST_F(NavigationTest, ABakedMeshLoadsAsBuiltAndADamagedOneIsRefused) {
    const std::vector<unsigned char> baked = NavMesh::Bake(NavMesh::GatherScene(engine->ActiveScene()));
    ASSERT_FALSE(baked.empty());
    EXPECT_EQ(NavMesh::Bake(NavMesh::GatherScene(engine->ActiveScene())), baked) << "baking is repeatable";
    // Where a tile's header keeps its polygon count: after magic, version, x, y, layer and user id.
    constexpr std::size_t kPolyCountAt = 6 * sizeof(int);
    struct Case {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> damage;
        bool loads;
    };
    // With 4-byte ints the polygon count starts at byte 24. Adding one to byte 25 raises it by 256
    // on a little-endian machine, unless that byte wraps, while the size of the data stays right.
    const Case cases[] = {
        {"as baked", [](std::vector<unsigned char>&) {}, true},
        {"empty", [](std::vector<unsigned char>& d) { d.clear(); }, false},
        {"cut short", [](std::vector<unsigned char>& d) { d.resize(d.size() / 2); }, false},
        {"one byte more", [](std::vector<unsigned char>& d) { d.push_back(0); }, false},
        {"not a mesh", [](std::vector<unsigned char>& d) { d.assign(d.size(), 0x5a); }, false},
        {"more polygons than it holds", [](std::vector<unsigned char>& d) { d[kPolyCountAt + 1] += 1; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copy, so no damage carries over to the next.
        std::vector<unsigned char> data = baked;
        c.damage(data);
        EXPECT_EQ(NavMesh::Load(data), c.loads);
        NavMeshHit hit;
        // The first case leaves a loaded mesh behind, so the cases after it also show that a
        // refused load clears what was there.
        EXPECT_EQ(NavMesh::SamplePosition({2, 1, 3}, hit, 2.0f, NavMesh::kAllAreas), c.loads)
            << "a refused mesh leaves none";
    }
}

TEST_F(NavigationTest, ABakedFileThatCannotBeOneIsNotReadAndTheSceneIsBuiltInstead) {
    // The packaged folder is a setting for the whole process, so it is kept here and put back at
    // the end. The process id in the temporary name keeps parallel runs apart.
    const std::filesystem::path packaged = Application::PackagedFolder();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rubble-navmesh-" + std::to_string(getpid()));
    Application::SetPackagedFolder(folder);
    // Asked only after the switch, so that the path lies in the temporary folder.
    const std::filesystem::path baked = NavMesh::BakedPath(engine->ActiveScene().Name());
    // Past the size a baked mesh may have, made sparse so that it costs no disk.
    constexpr std::uintmax_t kTooLarge = 17u * 1024u * 1024u;
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* said;
    };
    // The file's kind has to be known before it is opened, or the FIFO case would hang. The size
    // case gives 17 * 1024 * 1024 = 17825792 bytes against a limit of 16 MiB.
    const Case cases[] = {
        {"missing", [] {}, nullptr},
        {"a FIFO, which would wait for a writer", [&] { ASSERT_EQ(mkfifo(baked.c_str(), 0644), 0); },
         "is not a regular file"},
        {"a folder", [&] { std::filesystem::create_directories(baked); }, "is a folder, not a file"},
        {"too large",
         [&] {
             std::ofstream(baked.string()).close();
             std::filesystem::resize_file(baked, kTooLarge);
         },
         "17825792 bytes is more than the 16777216 allowed"},
        {"damaged", [&] { std::ofstream(baked.string()) << "not a mesh"; }, "did not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes whatever the previous case left at the path, be it a file, a folder or a FIFO.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(baked.parent_path());
        c.make();
        log.Clear();
        // Dropping the old mesh makes the lookup below prove that a new one was built.
        NavMesh::Clear();
        EXPECT_TRUE(NavMesh::LoadOrBuildScene(engine->ActiveScene()));
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition({2, 1, 3}, hit, 2.0f, NavMesh::kAllAreas))
            << "built from the scene";
        // Having no baked file is an ordinary situation, so it must not log anything; the other
        // cases name the file and the reason once.
        if (c.said == nullptr) {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_EQ(log.Count("NavMesh: '" + baked.string() + "' " + c.said +
                                "; building the mesh from the scene"),
                      1);
        }
    }
    std::filesystem::remove_all(folder);
    Application::SetPackagedFolder(packaged);
}

} // namespace
