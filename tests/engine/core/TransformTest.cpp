/*
 * Checks the transform hierarchy: how world poses follow from local values, what reparenting
 * keeps, how siblings are ordered, and how a parent's active state reaches its children. The tests
 * build small trees of named objects, change one of them and read the result through another, with
 * vectors compared within a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

class TransformTest : public testing_support::EngineTest {};

// Rotations bring rounding errors, so the components are compared within 1e-4 rather than exactly.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform& parent = GameObject::Create("parent")->GetTransform();
    Transform& child = GameObject::Create("child")->GetTransform();
    child.SetParent(&parent);
    parent.SetPosition(Vector3(10, 0, 0));
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale(Vector3(2, 2, 2));
    child.SetLocalPosition(Vector3(0, 0, 1));

    // +z of a parent turned 90 degrees about y points along world +x; the scale doubles the offset.
    ExpectNear(child.Position(), Vector3(12, 0, 0));
    ExpectNear(child.Forward(), Vector3(1, 0, 0));
    ExpectNear(child.LossyScale(), Vector3(2, 2, 2));
    ExpectNear(child.InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 0));
    ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition());

    // The way back divides by the scale: 4 above the parent in the world is 2 in its space, and a
    // turn about y leaves height alone.
    child.SetPosition(Vector3(10, 4, 0));
    ExpectNear(child.LocalPosition(), Vector3(0, 2, 0));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    struct Case {
        bool worldPositionStays;
        Vector3 expectedWorld;
    };
    // Keeping the world pose leaves (1, 2, 3) as it is. Keeping the local values adds the parent's
    // (5, 0, 0), giving (6, 2, 3). Each round builds a new pair, hence the child count of 1.
    for (const Case& c : {Case{true, Vector3(1, 2, 3)}, Case{false, Vector3(6, 2, 3)}}) {
        Transform& parent = GameObject::Create("parent")->GetTransform();
        parent.SetPosition(Vector3(5, 0, 0));
        Transform& child = GameObject::Create("child")->GetTransform();
        child.SetPosition(Vector3(1, 2, 3));
        child.SetParent(&parent, c.worldPositionStays);
        ExpectNear(child.Position(), c.expectedWorld);
        EXPECT_EQ(child.Parent(), &parent);
        EXPECT_EQ(parent.ChildCount(), 1);
    }
}

TEST_F(TransformTest, SiblingOrderAndCycles) {
    Transform& parent = GameObject::Create("parent")->GetTransform();
    Transform& a = GameObject::Create("a")->GetTransform();
    Transform& b = GameObject::Create("b")->GetTransform();
    Transform& c = GameObject::Create("c")->GetTransform();
    for (Transform* t : {&a, &b, &c}) {
        t->SetParent(&parent);
    }
    c.SetAsFirstSibling();
    // An index past the end is clamped to the last place: a, b, c becomes c, a, b and then c, b,
    // a.
    a.SetSiblingIndex(99);
    EXPECT_EQ(parent.GetChild(0), &c);
    EXPECT_EQ(parent.GetChild(1), &b);
    EXPECT_EQ(parent.GetChild(2), &a);
    EXPECT_EQ(a.GetSiblingIndex(), 2);

    // Would close a loop, so the call is refused with one logged error and parent stays a root.
    parent.SetParent(&a);
    EXPECT_EQ(parent.Parent(), nullptr) << "a parent cannot go below its own child";
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1);

    b.GetGameObject().SetName("b");
    GameObject::Create("deep")->GetTransform().SetParent(&b);
    // The path starts below the transform it's called on, with one name for each level.
    EXPECT_NE(parent.Find("b/deep"), nullptr);
    EXPECT_EQ(parent.Find("b/none"), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->GetTransform().SetParent(&parent->GetTransform());
    // The child's own flag is untouched by the parent; only the state derived from the hierarchy
    // changes, which is why detaching is enough to bring it back.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(child->ActiveInHierarchy());
}

} // namespace
