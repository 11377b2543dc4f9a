/*
 * Builds small scenes of balls, boxes and ground, advances them in frames of fixed length and
 * compares poses, velocities and raycast hits with values worked out by hand. Some effects are
 * read straight after the call that causes them, such as an impulse or a moved transform seen by a
 * raycast, while others need a step first, such as a continuous force. Tests that loop over cases
 * destroy each object before the next case or place the cases apart, so that they cannot touch.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/ConvexHull.h"
#include "engine/physics/InterpolatedPose.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using physics_test::Ball;
using physics_test::Box;
using physics_test::Ground;

namespace {

class RigidbodyTest : public testing_support::EngineTest {
protected:
    // A frame of 0.02 s is as long as the fixed step, so a frame advances physics by one step and
    // Step(50) covers one second.
    void Step(int steps) { RunFrames(steps, 0.02f); }
};

TEST_F(RigidbodyTest, ExplosionPushesAwayFromTheCentreFallingOffToTheRadius) {
    struct Case {
        const char* name;
        Vector3 body;
        float radius, upwards;
        Vector3 velocity;
    };
    // The impulse of 200 on a mass of 2 gives 100 at full strength, scaled by 1 - distance /
    // radius: at 5 of 10 that is 50, at 1 of 10 it is 90. Radius 0 switches the scaling off. The
    // upwards modifier of 5 aims from (0, -5, 0), which turns the push to 45 degrees, yet the
    // strength stays 50 because the distance is still measured from the real centre. At the centre
    // itself there is no direction, so up is used.
    const Case cases[] = {
        {"halfway out", {5, 0, 0}, 10, 0, {50, 0, 0}},
        {"near the centre", {0, 0, 1}, 10, 0, {0, 0, 90}},
        {"beyond the radius", {12, 0, 0}, 10, 0, {0, 0, 0}},
        {"radius 0 reaches everything", {0, 30, 0}, 0, 0, {0, 100, 0}},
        {"upwards modifier lowers the centre",
         {5, 0, 0},
         10,
         5,
         Vector3{1, 1, 0} * (50.0f / std::sqrt(2.0f))},
        {"at the centre goes up", {0, 0, 0}, 10, 0, {0, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* body = Ball("body", c.body);
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        body->AddExplosionForce(200.0f, Vector3::Zero(), c.radius, c.upwards, ForceMode::Impulse);
        EXPECT_NEAR(Vector3::Distance(body->Velocity(), c.velocity), 0.0f, 1e-3f);
        Object::DestroyImmediate(&body->GetGameObject());
    }
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStepAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float speed; // after a push of 10 on a body of mass 2, fixed step 0.02
    };
    // Force gives 10 / 2 x 0.02 = 0.1, and Acceleration leaves out the mass, 10 x 0.02 = 0.2.
    // Impulse leaves out the time, 10 / 2 = 5, and VelocityChange leaves out both.
    const Case cases[] = {{ForceMode::Force, 0.1f},
                          {ForceMode::Acceleration, 0.2f},
                          {ForceMode::Impulse, 5.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        Rigidbody* body = Ball("body", {0, 5, 0});
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        Step(1);
        body->AddForce({10, 0, 0}, c.mode);
        Step(1);
        EXPECT_NEAR(body->Velocity().x, c.speed, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(body->GetTransform().Position().x, c.speed * 0.02f, 1e-4f);
        Object::DestroyImmediate(&body->GetGameObject());
    }
}

TEST_F(RigidbodyTest, DroppedBoxSettlesFallsAsleepAndStaysPutUntilWoken) {
    Ground();
    BoxCollider* box = Box("box", {0, 2, 0}, Vector3::One(), true);
    Rigidbody* body = box->AttachedRigidbody();
    EXPECT_FALSE(body->IsSleeping());
    ASSERT_TRUE(RunUntil([&] { return body->IsSleeping(); }, 300, 0.02f));
    const Vector3 rest = body->GetTransform().Position();
    EXPECT_NEAR(rest.y, 0.5f, 0.05f);
    // An unchanged version shows more than an unchanged position: the transform of a sleeping body
    // is not written at all, so code that compares versions sees no movement.
    const std::uint64_t version = body->GetTransform().PoseVersion();
    Step(50);
    EXPECT_EQ(body->GetTransform().PoseVersion(), version);
    body->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(body->IsSleeping());
    Step(5);
    EXPECT_GT(body->GetTransform().Position().y, 0.6f);
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformUntilMadeDynamicAgain) {
    Rigidbody* body = Ball("body", {0, 5, 0});
    body->SetVelocity({0, -3, 0});
    body->SetIsKinematic(true);
    Step(20);
    EXPECT_EQ(body->GetTransform().Position(), (Vector3{0, 5, 0}));
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
    body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(body->Velocity(), Vector3::Zero());

    // The raycast follows without a step in between, so the collider must already be at x = 3. The
    // ray comes down on top of the ball, at 5 plus its radius of 0.5.
    body->GetTransform().SetPosition({3, 5, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);

    body->MovePosition({3, 4, 0});
    Step(1);
    EXPECT_EQ(body->GetTransform().Position(), (Vector3{3, 4, 0}));

    body->SetIsKinematic(false);
    Step(20);
    EXPECT_LT(body->GetTransform().Position().y, 3.5f);
    EXPECT_NEAR(body->GetTransform().Position().x, 3.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicMovePushesDynamicBodiesAside) {
    Ground();
    Rigidbody* pusher = Box("pusher", {-2, 0.5f, 0}, Vector3::One(), true)->AttachedRigidbody();
    pusher->SetIsKinematic(true);
    Rigidbody* crate = Box("crate", {0, 0.5f, 0}, Vector3::One(), true)->AttachedRigidbody();
    // The pusher advances 0.04 a step, from x = -2 to x = 0. Its front starts 1 unit short of the
    // crate and meets it after about 25 steps; at the end the front is at 0.5, so a crate pushed
    // ahead has its centre near 1.
    for (int i = 1; i <= 50; ++i) {
        pusher->MovePosition({-2.0f + 0.04f * i, 0.5f, 0});
        Step(1);
    }
    EXPECT_GT(crate->GetTransform().Position().x, 0.5f);
}

TEST_F(RigidbodyTest, CentreOfMassDefaultsToTheCollidersAndCanBeSet) {
    GameObject* root = GameObject::Create("root");
    root->GetTransform().SetPosition({1, 1, 1});
    auto* body = root->AddComponent<Rigidbody>();
    GameObject* part = GameObject::Create("part");
    part->GetTransform().SetParent(&root->GetTransform(), false);
    part->GetTransform().SetLocalPosition({0, 0, 2});
    part->AddComponent<BoxCollider>();
    Step(1);
    // The root has no collider of its own, so the centre comes from the child's box, in the body's
    // local space: (0, 0, 2), not the world position (1, 1, 3).
    EXPECT_NEAR(Vector3::Distance(body->CenterOfMass(), {0, 0, 2}), 0.0f, 1e-4f);
    body->SetCenterOfMass(Vector3::Zero());
    EXPECT_EQ(body->WorldCenterOfMass(), root->GetTransform().Position());
}

TEST_F(RigidbodyTest, ConvexMeshColliderUsesTheBakedHullAndTakesASwappedOne) {
    std::vector<Vector3> cube;
    for (int i = 0; i < 8; ++i) {
        cube.push_back({(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f});
    }
    cube.push_back(Vector3::Zero()); // inside: not a corner of the hull
    std::shared_ptr<const ConvexHull> hull = ConvexHull::Bake(cube);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->Points().size(), 8u);
    EXPECT_EQ(hull->Triangles().size() % 3, 0u);
    EXPECT_GE(hull->Triangles().size(), 36u);

    GameObject* rock = GameObject::Create("rock");
    auto* collider = rock->AddComponent<MeshCollider>();
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
    collider->SetSharedMesh(hull);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 0.05f); // Bullet's hull margin adds a few centimetres
    std::vector<Vector3> tall = cube;
    for (Vector3& v : tall) {
        v.y *= 3.0f;
    }
    // Setting another hull replaces the shape at once, with no step before the ray. The corners at
    // y = 1 are now at y = 3, so a hit at 1 would mean the old hull is still in use.
    collider->SetSharedMesh(ConvexHull::Bake(tall));
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 3.0f, 0.05f);
}

TEST_F(RigidbodyTest, BakingNothingOrNonNumbersGivesNoHull) {
    EXPECT_EQ(ConvexHull::Bake({}), nullptr);
    const std::vector<Vector3> broken = {{0, 0, 0}, {1, 0, 0}, {0, NAN, 0}, {0, 0, 1}};
    EXPECT_EQ(ConvexHull::Bake(broken), nullptr);
    EXPECT_EQ(log.Count("ConvexHull: a mesh without vertices has no hull"), 1);
    EXPECT_EQ(log.Count("ConvexHull: a mesh with a vertex that is not a finite number has no hull"), 1);
}

TEST_F(RigidbodyTest, TorqueInTheFrameABodyIsMadeOrChangedUsesItsNewInertia) {
    // A 4 x 1 x 1 box of mass 2 turns about z with inertia 2 / 12 x (4^2 + 1^2).
    constexpr float kInertia = 2.0f / 12.0f * 17.0f;
    enum class Change { Made, MadeDynamic, MassChanged };
    // Each case ends with the same dynamic body of mass 2, and an impulse of 10 must turn it at 10
    // / 2.83 = 3.53. Made gets no step at all before the torque, while the other two are stepped
    // once as kinematic or with mass 1 and then changed. Inertia left over from mass 1 would give
    // twice the speed, 7.06.
    for (Change change : {Change::Made, Change::MadeDynamic, Change::MassChanged}) {
        GameObject* object = GameObject::Create("bar");
        object->GetTransform().SetPosition({0, 5, 0});
        object->AddComponent<BoxCollider>()->SetSize({4, 1, 1});
        auto* body = object->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(change == Change::MassChanged ? 1.0f : 2.0f);
        body->SetIsKinematic(change == Change::MadeDynamic);
        if (change != Change::Made) {
            Step(1);
        }
        body->SetIsKinematic(false);
        body->SetMass(2.0f);
        body->AddTorque({0, 0, 10}, ForceMode::Impulse);
        EXPECT_NEAR(body->AngularVelocity().z, 10.0f / kInertia, 0.01f) << static_cast<int>(change);
        Object::DestroyImmediate(object);
    }
}

TEST_F(RigidbodyTest, InterpolatedBodyIsDrawnBetweenItsLastTwoStepPoses) {
    Rigidbody* body = Ball("body", {0, 5, 0});
    body->SetUseGravity(false);
    body->SetVelocity({10, 0, 0});
    RunFrames(1, 0.02f);
    const float x = body->GetTransform().Position().x;
    EXPECT_EQ(body->DrawPosition(), body->GetTransform().Position()) << "no interpolation";

    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    RunFrames(1, 0.03f); // one step and half the next one
    // At speed 10 a step covers 0.2, so the last two poses are x = 0.2 and x = 0.4. The 0.03 s
    // frame leaves 0.01 s over, half a step, which puts the drawn body halfway between them at
    // 0.3.
    EXPECT_NEAR(body->PreviousPosition().x, x, 1e-4f);
    EXPECT_NEAR(body->GetTransform().Position().x, x + 0.2f, 1e-4f);
    EXPECT_NEAR(Rigidbody::StepFraction(), 0.5f, 1e-3f);
    EXPECT_NEAR(body->DrawPosition().x, x + 0.1f, 1e-3f);
    // What the body carries is drawn with it: a child one unit up is drawn one unit above the body.
    GameObject* child = GameObject::Create("wheel");
    child->GetTransform().SetParent(&body->GetTransform(), false);
    child->GetTransform().SetLocalPosition({0, 1, 0});
    Matrix4x4 drawn;
    ASSERT_TRUE(InterpolatedPose(child->GetTransform(), drawn));
    EXPECT_EQ(drawn.MultiplyPoint(Vector3::Zero()), body->DrawPosition() + Vector3(0, 1, 0));
    GameObject* loose = GameObject::Create("loose");
    EXPECT_FALSE(InterpolatedPose(loose->GetTransform(), drawn)) << "nothing to interpolate";

    // Blending here would draw the body somewhere between the old place and x = -3, so setting the
    // transform has to discard the previous pose.
    body->GetTransform().SetPosition({-3, 5, 0});
    EXPECT_EQ(body->DrawPosition(), (Vector3{-3, 5, 0})) << "a teleport is drawn where it went";
    body->Sleep();
    RunFrames(2, 0.02f);
    EXPECT_EQ(body->DrawPosition(), body->GetTransform().Position()) << "a sleeping body stands still";
}

} // namespace

TEST_F(RigidbodyTest, ABodyUnderAnotherBodyFollowsItsOwnSimulationWhateverOrderTheyWereMadeIn) {
    // The child's body is made first, so the world writes it before its parent's.
    BoxCollider* child = Box("child", {3, 10, 0}, Vector3::One(), true);
    BoxCollider* parent = Box("parent", {0, 10, 0}, Vector3::One(), false);
    child->GetTransform().SetParent(&parent->GetTransform());
    parent->GetGameObject().AddComponent<Rigidbody>();
    // Thirty steps are 0.6 s, a free fall of about 1.8. If the parent's drop were also carried
    // over to the child after its own pose was written, the child would fall about twice as far.
    Step(30);
    const float parentDrop = 10.0f - parent->GetTransform().Position().y;
    const Vector3 childAt = child->GetTransform().Position();
    EXPECT_GT(parentDrop, 1.0f);
    EXPECT_NEAR(10.0f - childAt.y, parentDrop, 0.01f); // both fall freely, side by side
    EXPECT_NEAR(childAt.x, 3.0f, 0.01f);
}

// A body moved by its transform, with gravity off and its velocity cleared every step (a driven vehicle),
// is pushed up onto the low blocks it drives into unless its height and tilt are frozen; frozen, it stays
// level at its height, and still meets what it drives into.
TEST_F(RigidbodyTest, AFrozenHeightAndTiltKeepADrivenBodyLevelOverWhatItDrivesInto) {
    struct Case {
        bool freeze;
        bool staysLevel;
    };
    const Case cases[] = {{false, false}, {true, true}};
    std::vector<Rigidbody*> vehicles;
    std::vector<physics_test::Recorder*> contacts;
    // Each case on its own ground, far enough apart not to meet.
    constexpr float kApart = 30.0f;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float z = kApart * static_cast<float>(i);
        Box("ground", {0.0f, -0.5f, z}, {20.0f, 1.0f, 20.0f});
        // The kerbs stand from x = -1 to x = 2.2 with their tops at 0.3, while the vehicle's
        // underside is at 0. Its front at x = -2 reaches the first one, whose near side is at
        // -1.15, after about 9 steps.
        for (int kerb = 0; kerb < 5; ++kerb) {
            Box("kerb", {-1.0f + 0.8f * static_cast<float>(kerb), 0.15f, z}, {0.3f, 0.3f, 3.0f});
        }
        Rigidbody* vehicle = Box("vehicle", {-3.0f, 1.0f, z}, {2.0f, 2.0f, 2.0f}, true)->AttachedRigidbody();
        vehicle->SetMass(100.0f);
        vehicle->SetUseGravity(false);
        vehicle->SetFreezeHeight(cases[i].freeze);
        vehicle->SetFreezeTilt(cases[i].freeze);
        vehicles.push_back(vehicle);
        contacts.push_back(vehicle->GetGameObject().AddComponent<physics_test::Recorder>());
    }
    constexpr int kSteps = 100;
    constexpr float kStepMove = 0.1f;
    for (int step = 0; step < kSteps; ++step) {
        for (Rigidbody* vehicle : vehicles) {
            // Clearing both velocities keeps what one step's contacts did from carrying over into
            // the next. The position is advanced from wherever physics left the body, so a change
            // in height stays and can add up over the steps.
            vehicle->SetVelocity(Vector3::Zero());
            vehicle->SetAngularVelocity(Vector3::Zero());
            Transform& at = vehicle->GetTransform();
            at.SetPosition(at.Position() + Vector3(kStepMove, 0.0f, 0.0f));
        }
        Step(1);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Transform& at = vehicles[i]->GetTransform();
        const Vector3 up = at.Rotation() * Vector3::Up();
        const bool level = std::abs(at.Position().y - 1.0f) < 1e-3f && up.y > 0.9999f;
        EXPECT_EQ(level, cases[i].staysLevel)
            << "frozen " << cases[i].freeze << ": height " << at.Position().y << ", up " << up.y;
        EXPECT_NE(std::find(contacts[i]->events.begin(), contacts[i]->events.end(), "CollisionEnter kerb"),
                  contacts[i]->events.end())
            << "frozen " << cases[i].freeze;
    }
}
