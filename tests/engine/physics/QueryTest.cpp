/*
 * Checks raycasts, sphere casts and overlap queries against one fixed scene, along with the layer
 * names and masks that filter them. SetUp builds that scene before each test, and expected
 * distances follow from where its faces lie. No test here runs a frame, so the queries must find
 * objects exactly as they were just placed, moved or relayered. Tables of cases carry the inputs
 * together with the expected hit, and an expected miss is as much a result as a hit.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using physics_test::Box;
using physics_test::Ground;

namespace {

// A layer number, not a mask: queries need it shifted, as in 1 << kWall.
constexpr int kWall = 8;

// Ground (layer 3) with its top at 0; a wall ("WorldWall") whose near face is at z 4.5; a trigger sphere
// centred at z -5; a box on "Ignore Raycast" whose near face is at x 4.5; a kinematic body of two
// child boxes whose near faces are at x -4.5 and -6.5.
class QueryTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The name has to be registered before a test asks for it, since masks built from names
        // and the lookups by name depend on it.
        LayerMask::SetLayerName(kWall, "WorldWall");
        Ground(3);
        Box("wall", {0, 1, 5}, Vector3::One(), false, kWall);
        GameObject* sensor = GameObject::Create("sensor");
        sensor->GetTransform().SetPosition({0, 1, -5});
        sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
        // Layer 2 is the one named "Ignore Raycast", which the default raycast mask leaves out.
        Box("hidden", {5, 1, 0}, Vector3::One(), false, 2);
        GameObject* body = GameObject::Create("body");
        body->GetTransform().SetPosition({-5, 1, 0});
        auto* rb = body->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        // The offsets are local to the body at x = -5, so the boxes are centred at -5 and -7. Both
        // belong to one body, which lets tests tell whether a hit names the child or the body.
        for (float x : {0.0f, -2.0f}) {
            GameObject* part = GameObject::Create(x == 0.0f ? "near part" : "far part");
            part->GetTransform().SetParent(&body->GetTransform(), false);
            part->GetTransform().SetLocalPosition({x, 0, 0});
            part->AddComponent<BoxCollider>();
        }
    }
};

TEST_F(QueryTest, RaycastsFindTheNearestColliderTheMaskAndTriggerChoiceAllow) {
    // One raycast and its expected result. When no hit is expected, the distance and normal are
    // not looked at.
    struct Case {
        const char* name;
        Vector3 origin, direction;
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        const char* hit; // null: no hit
        float distance;
        Vector3 normal;
    };
    const auto global = QueryTriggerInteraction::UseGlobal;
    const auto ignore = QueryTriggerInteraction::Ignore;
    const Case cases[] = {
        {"down onto the ground",
         {0, 10, 0},
         {0, -1, 0},
         Physics::kInfinity,
         1 << 3,
         global,
         "ground",
         10,
         {0, 1, 0}},
        {"ground left out of the mask",
         {0, 10, 0},
         {0, -1, 0},
         Physics::kInfinity,
         ~(1 << 3),
         global,
         nullptr,
         0,
         {}},
        {"too short", {0, 10, 0}, {0, -1, 0}, 9.5f, 1 << 3, global, nullptr, 0, {}},
        {"unnormalised direction",
         {0, 1, 0},
         {0, 0, 7},
         Physics::kInfinity,
         LayerMask::GetMask({"WorldWall"}),
         global,
         "wall",
         4.5f,
         {0, 0, -1}},
        {"trigger hit by default",
         {0, 1, 0},
         {0, 0, -1},
         Physics::kInfinity,
         kDefaultRaycastLayers,
         global,
         "sensor",
         4.5f,
         {0, 0, 1}},
        {"trigger ignored",
         {0, 1, 0},
         {0, 0, -1},
         Physics::kInfinity,
         kDefaultRaycastLayers,
         ignore,
         nullptr,
         0,
         {}},
        {"Ignore Raycast layer skipped by default",
         {0, 1, 0},
         {1, 0, 0},
         Physics::kInfinity,
         kDefaultRaycastLayers,
         global,
         nullptr,
         0,
         {}},
        {"Ignore Raycast layer asked for",
         {0, 1, 0},
         {1, 0, 0},
         Physics::kInfinity,
         Physics::kAllLayers,
         global,
         "hidden",
         4.5f,
         {-1, 0, 0}},
        {"compound body names the child collider",
         {0, 1, 0},
         {-1, 0, 0},
         Physics::kInfinity,
         Physics::kAllLayers,
         global,
         "near part",
         4.5f,
         {1, 0, 0}},
        {"zero direction",
         {0, 1, 0},
         {0, 0, 0},
         Physics::kInfinity,
         Physics::kAllLayers,
         global,
         nullptr,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        // The overload without a hit result must agree with the one that fills it in, for misses
        // as well as hits.
        EXPECT_EQ(found, Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers));
        // An assertion, because the checks below compare the hit's name with c.hit, which is null
        // when no hit was expected.
        ASSERT_EQ(found, c.hit != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider->Name(), c.hit);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0.0f, 1e-3f);
            // Distance counts in world units along the normalised direction. For the direction (0,
            // 0, 7) the point is 4.5 along z, not 4.5 times 7.
            EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + Vector3::Normalize(c.direction) * c.distance),
                        0.0f, 1e-3f);
        }
    }
}

// The ray meets the two boxes of the same body at distances 4.5 and 6.5. Each is listed on its
// own, and the names are deliberately not sorted, since their order is what is tested.
TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : Physics::RaycastAll({0, 1, 0}, {-1, 0, 0}, 100.0f, Physics::kAllLayers)) {
        names.push_back(hit.collider->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"near part", "far part"}));
}

TEST_F(QueryTest, SphereCastStopsAtTheSpheresFirstTouch) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 10, 0}, 0.5f, {0, -1, 0}, hit, 15.0f, 1 << 3));
    EXPECT_EQ(hit.collider->Name(), "ground");
    // The distance is how far the sphere's centre travels, from height 10 down to 0.5, where its
    // underside meets the ground. The hit point lies on the ground itself, so it is not origin
    // plus distance as for a ray.
    EXPECT_NEAR(hit.distance, 9.5f, 0.02f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
    // With a reach of 9 the centre stops at height 1 and the underside at 0.5, so nothing is
    // touched.
    EXPECT_FALSE(Physics::SphereCast({0, 10, 0}, 0.5f, {0, -1, 0}, hit, 9.0f, 1 << 3));
}

TEST_F(QueryTest, OverlapsListTouchedCollidersByMaskAndTriggerChoice) {
    struct Case {
        const char* name;
        bool box;
        Vector3 center;
        // The radius of a sphere or half the edge of a box. The box at x = -6 with 0.8 spans -6.8
        // to -5.2 and so reaches both parts, whose facing sides are at -6.5 and -5.5. A full edge
        // of 0.8 would fit between them.
        float size;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> found;
    };
    const auto global = QueryTriggerInteraction::UseGlobal;
    const Case cases[] = {
        {"sphere at the wall", false, {0, 1, 4}, 0.6f, Physics::kAllLayers, global, {"wall"}},
        {"sphere in mid air", false, {0, 3, 0}, 1.0f, Physics::kAllLayers, global, {}},
        {"sphere in the trigger", false, {0, 1, -5}, 0.1f, Physics::kAllLayers, global, {"sensor"}},
        {"trigger left out",
         false,
         {0, 1, -5},
         0.1f,
         Physics::kAllLayers,
         QueryTriggerInteraction::Ignore,
         {}},
        {"box over two parts",
         true,
         {-6, 1, 0},
         0.8f,
         Physics::kAllLayers,
         global,
         {"near part", "far part"}},
        {"box into the ground, ground masked out", true, {0, 0, 0}, 0.5f, ~(1 << 3), global, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Collider*> found =
            c.box ? Physics::OverlapBox(c.center, Vector3::One() * c.size, Quaternion::Identity(), c.mask,
                                        c.triggers)
                  : Physics::OverlapSphere(c.center, c.size, c.mask, c.triggers);
        std::vector<std::string> names;
        for (Collider* collider : found) {
            names.push_back(collider->Name());
        }
        // Overlap results are compared as sets: both lists are sorted, so a change in the order in
        // which colliders are found does not fail the test.
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
}

TEST_F(QueryTest, QueriesSeeTransformsMovedThisFrame) {
    // The sphere reaches z = 4.6, just past the wall's near face at 4.5, and touches nothing else,
    // so the first result is the wall.
    GameObject& wall = Physics::OverlapSphere({0, 1, 4}, 0.6f)[0]->GetGameObject();
    wall.GetTransform().SetPosition({0, 1, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100.0f, 1 << kWall));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Three times as deep, the wall extends 1.5 to each side of z = 8 and its near face comes
    // forward from 7.5 to 6.5.
    wall.GetTransform().SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100.0f, 1 << kWall));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    // Moved through a parent, and taken out of the mask's reach by a layer change.
    GameObject* holder = GameObject::Create("holder");
    wall.GetTransform().SetParent(&holder->GetTransform());
    // Only the parent is moved, yet the wall goes with it to z = 10. Less the half depth of 1.5,
    // that leaves 8.5.
    holder->GetTransform().SetPosition({0, 0, 2});
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100.0f, 1 << kWall));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    wall.SetLayer(0);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100.0f, 1 << kWall));
}

TEST_F(QueryTest, LayerNamesDefaultToTheEnginesAndAcceptTheGames) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("WorldWall"), kWall);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // The unknown name adds no bit and does not spoil the others: layers 0 and 8 give 1 + 256 =
    // 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "WorldWall", "Nowhere"}), 1 | (1 << kWall));
    // The unknown name is looked up twice above, once alone and once for the mask, but the message
    // may appear only once.
    EXPECT_EQ(log.Count("LayerMask: no layer is named 'Nowhere'"), 1);
}

} // namespace
