/*
 * Checks that a joint holds a swinging body at its anchor, limits the swing where its type does
 * so, and lets go when it breaks or when it or its partner is destroyed. Every test starts from
 * Hang, which leaves the body in a fixture field, and then steps the scene and measures the body
 * against the fixed point (0, 5, 0). Letting go is shown by the body falling away from that point.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Joint.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using physics_test::Box;

namespace {

constexpr float kRadiansToDegrees = 180.0f / 3.14159265f;

class JointTest : public testing_support::EngineTest {
protected:
    void Step(int steps) { RunFrames(steps, 0.02f); }

    /// A body hanging 1 unit below a point at (0, 5, 0), held by a joint at that point.
    Joint* Hang(JointType type, bool toBody) {
        hanging =
            Box("Hanging", {0, 4, 0}, {0.5f, 0.5f, 0.5f}, true)->GetGameObject().GetComponent<Rigidbody>();
        Joint* joint = hanging->GetGameObject().AddComponent<Joint>();
        joint->SetType(type);
        // Given relative to the body: its centre at height 4 plus 1 puts the anchor on the point
        // at height 5.
        joint->SetAnchor({0, 1, 0});
        joint->SetAxis({0, 1, 0});
        if (toBody) {
            holder =
                Box("Holder", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, true)->GetGameObject().GetComponent<Rigidbody>();
            // Kinematic, so that neither gravity nor the pull of the hanging body moves the holder
            // away from the point.
            holder->SetIsKinematic(true);
            joint->SetConnectedBody(holder);
        }
        return joint;
    }

    // Stays near 1, the length of the arm, while the joint holds, whatever the angle of the swing.
    float DistanceToPoint() const {
        return (hanging->GetTransform().Position() - Vector3{0, 5, 0}).Magnitude();
    }

    Rigidbody* hanging = nullptr;
    Rigidbody* holder = nullptr;
};

TEST_F(JointTest, AJointHoldsItsBodyAtTheAnchorAndLetsGoWhenDestroyed) {
    struct Case {
        const char* name;
        JointType type;
        bool toBody;
    };
    const Case cases[] = {{"point to world", JointType::PointToPoint, false},
                          {"point to body", JointType::PointToPoint, true},
                          {"cone to world", JointType::ConeTwist, false},
                          {"cone to body", JointType::ConeTwist, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Joint* joint = Hang(c.type, c.toBody);
        hanging->SetVelocity({3, 0, 0});
        Step(100);
        EXPECT_TRUE(joint->IsHolding());
        EXPECT_NEAR(DistanceToPoint(), 1.0f, 0.05f);
        Object::DestroyImmediate(joint);
        Step(25);
        // Half a second of free fall is about 1.2, enough to take the distance from 1 past 1.5.
        EXPECT_GT(DistanceToPoint(), 1.5f);
        Object::DestroyImmediate(&hanging->GetGameObject());
        if (holder != nullptr) {
            Object::DestroyImmediate(&holder->GetGameObject());
            // Cleared because the next case may have no holder. A stale pointer would then be
            // destroyed a second time.
            holder = nullptr;
        }
    }
}

TEST_F(JointTest, TheConeKeepsTheSwingWithinItsLimit) {
    struct Case {
        const char* name;
        JointType type;
        float largestSwing;
    };
    const Case cases[] = {{"free swing", JointType::PointToPoint, 180.0f},
                          {"cone of 15", JointType::ConeTwist, 25.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Joint* joint = Hang(c.type, false);
        // Set for both types. The point joint must swing past 30 degrees in spite of it, which
        // proves that the push is strong enough to test the cone.
        joint->SetSwingLimit(15.0f);
        hanging->SetVelocity({4, 0, 0});
        float widest = 0.0f;
        for (int i = 0; i < 100; ++i) {
            Step(1);
            const Vector3 arm = hanging->GetTransform().Position() - Vector3{0, 5, 0};
            // An arm hanging straight down gives a ratio of 1 and 0 degrees, a level one gives 0
            // and 90 degrees. Rounding can take the ratio just past 1, where acos would return
            // NaN, hence the clamp.
            widest = std::max(widest, std::acos(std::clamp(-arm.y / arm.Magnitude(), -1.0f, 1.0f)) *
                                          kRadiansToDegrees);
        }
        EXPECT_LT(widest, c.largestSwing);
        if (c.type == JointType::PointToPoint) {
            EXPECT_GT(widest, 30.0f);
        }
        Object::DestroyImmediate(&hanging->GetGameObject());
    }
}

TEST_F(JointTest, AJointPulledPastItsBreakForceBreaksAndGoes) {
    Joint* joint = Hang(JointType::PointToPoint, false);
    joint->SetBreakForce(1.0f); // the body weighs about 9.8 N
    Step(3);
    // Breaking removes the component itself, so the joint pointer must not be used from here on.
    EXPECT_EQ(hanging->GetGameObject().GetComponent<Joint>(), nullptr);
    Step(25);
    EXPECT_GT(DistanceToPoint(), 1.5f);
}

TEST_F(JointTest, DestroyingTheConnectedBodyLetsGoSafely) {
    Joint* joint = Hang(JointType::ConeTwist, true);
    Step(5);
    ASSERT_TRUE(joint->IsHolding());
    Object::DestroyImmediate(&holder->GetGameObject());
    // Checked without a step in between: the joint lets go as soon as its partner is destroyed,
    // while the component itself lives on and is used again below.
    EXPECT_FALSE(joint->IsHolding());
    Step(25);
    EXPECT_GT(DistanceToPoint(), 1.5f);
    // Switched off and on, the body is held again by a joint that has a body to hold to.
    joint->SetConnectedBody(nullptr);
    hanging->GetGameObject().SetActive(false);
    hanging->GetGameObject().SetActive(true);
    Step(1);
    EXPECT_TRUE(joint->IsHolding());
}

} // namespace
