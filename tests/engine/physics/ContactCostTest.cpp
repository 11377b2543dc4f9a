#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using physics_test::Box;
using physics_test::Ground;

namespace {

class ContactCostTest : public testing_support::EngineTest {
protected:
    void Step(int steps) { RunFrames(steps, 0.02f); }
};

// Slides its body along the ground every step, so its contacts stay, and counts what they report; also
// looks down for the ground as a vehicle's grounding check does.
class Slider : public Behaviour {
public:
    void FixedUpdate() override {
        body->SetVelocity({1.0f, body->Velocity().y, 0.0f});
        RaycastHit hit;
        grounded += Physics::Raycast(GetTransform().Position(), Vector3::Down(), hit, 2.0f) ? 1 : 0;
    }
    void OnCollisionEnter(const Collision& c) override { points += c.ContactCount(); }
    void OnCollisionStay(const Collision& c) override { points += c.ContactCount(); }
    Rigidbody* body = nullptr;
    long points = 0;
    int grounded = 0;
};

TEST_F(ContactCostTest, ListenedContactsAndSingleRaycastsAllocateNothingOnceWarm) {
    // Frames in which the contact lists grow to their working size.
    constexpr int kWarmSteps = 30;
    constexpr int kCountedSteps = 100;
    constexpr int kSliders = 12;
    Ground();
    std::vector<Slider*> sliders;
    for (int i = 0; i < kSliders; ++i) {
        BoxCollider* box =
            Box("slider",
                {-8.0f + 1.2f * static_cast<float>(i % 6), 0.5f, -2.0f + 2.0f * static_cast<float>(i / 6)},
                Vector3::One(), true);
        auto* slider = box->GetGameObject().AddComponent<Slider>();
        slider->body = box->AttachedRigidbody();
        sliders.push_back(slider);
    }
    Step(kWarmSteps);
    const std::int64_t before = AllocationCounter::Total();
    Step(kCountedSteps);
    const std::int64_t allocated = AllocationCounter::Total() - before;
    EXPECT_EQ(allocated, 0);
    for (const Slider* slider : sliders) {
        EXPECT_GT(slider->points, kCountedSteps) << "its contact with the ground stayed";
        EXPECT_EQ(slider->grounded, kWarmSteps + kCountedSteps);
    }
}

// Ends another contact at once from inside a contact callback, which delivers that contact's exit while
// this one is being delivered; the contact at hand must still read as it was.
class Breaker : public Behaviour {
public:
    void OnCollisionEnter(const Collision& c) override {
        if (victim != nullptr && &c.GetGameObject() == watched) {
            Object::DestroyImmediate(victim);
            victim = nullptr;
            sawAfter = c.GetCollider();
            pointsAfter = c.ContactCount();
        }
    }
    void OnCollisionExit(const Collision&) override { ++exits; }
    GameObject* watched = nullptr;
    GameObject* victim = nullptr;
    Collider* sawAfter = nullptr;
    int pointsAfter = 0;
    int exits = 0;
};

TEST_F(ContactCostTest, AContactEndedInsideAnotherOnesCallbackLeavesThatOneIntact) {
    BoxCollider* ground = Ground();
    BoxCollider* crate = Box("crate", {0.0f, 0.5f, 0.0f}, Vector3::One(), true);
    // Pressed a little into the crate, so the two touch from the first step.
    BoxCollider* neighbour = Box("neighbour", {0.98f, 0.5f, 0.0f}, Vector3::One(), true);
    auto* breaker = crate->GetGameObject().AddComponent<Breaker>();
    breaker->watched = &ground->GetGameObject();
    breaker->victim = &neighbour->GetGameObject();
    Step(5);
    EXPECT_EQ(breaker->victim, nullptr) << "the crate met the ground";
    EXPECT_EQ(breaker->sawAfter, ground);
    EXPECT_GT(breaker->pointsAfter, 0);
    EXPECT_EQ(breaker->exits, 1) << "the neighbour's contact ended once";
}

} // namespace
