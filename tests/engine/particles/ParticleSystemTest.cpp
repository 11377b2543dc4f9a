/*
 * Steps particle systems through frames of fixed length and compares particle counts worked out by
 * hand. The fixture hands out systems that emit nothing by themselves, so each test sees just the
 * bursts or the rate it sets. The remaining checks follow playing, stopping and clearing through
 * child systems, the stop event and the stop action.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::EngineTest {
protected:
    // Stops and clears before configuring, so nothing emitted under the defaults can reach the
    // counts. The result is a single cycle of 1 s with no rate and particles that live 1 s.
    ParticleSystem* System(const char* name, engine::Transform* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name);
        if (parent != nullptr) {
            object->GetTransform().SetParent(parent);
        }
        auto* system = object->AddComponent<ParticleSystem>();
        system->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        system->SetPlayOnAwake(false);
        system->SetLoop(false);
        system->SetDuration(1.0f);
        system->SetRateOverTime(0.0f);
        system->SetStartLifetime(1.0f);
        return system;
    }
};

TEST_F(ParticleSystemTest, BurstsLiveTheirLifetimeAndTheStopIsReportedOnce) {
    ParticleSystem* confetti = System("confetti");
    confetti->SetBursts({{0.0f, 30}, {0.5f, 10}});
    // The second burst finds 30 particles alive, so only 5 of its 10 fit under the limit.
    confetti->SetMaxParticles(35);
    int stops = 0;
    confetti->OnStopped.Add([&] { ++stops; });
    confetti->Play();
    RunFrames(1, 0.25f);
    EXPECT_EQ(confetti->ParticleCount(), 30);
    RunFrames(1, 0.25f);
    EXPECT_EQ(confetti->ParticleCount(), 35); // capped
    RunFrames(2, 0.25f);
    EXPECT_FALSE(confetti->IsEmitting());
    EXPECT_EQ(confetti->ParticleCount(), 5); // the first burst died at 1 s
    // Emission ends with the cycle at 1 s, but the system counts as playing until its last
    // particle is gone at 1.5 s.
    EXPECT_TRUE(confetti->IsPlaying());
    RunFrames(2, 0.25f);
    EXPECT_FALSE(confetti->IsPlaying());
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, RateEmitsOverTheCycleAndLoopsRepeatIt) {
    ParticleSystem* dust = System("dust");
    dust->SetRateOverTime(8.0f);
    dust->SetLoop(true);
    dust->SetStartLifetime(1.0f);
    dust->Play();
    RunFrames(1, 0.25f);
    // 8 a second over a quarter of a second makes 2.
    EXPECT_EQ(dust->ParticleCount(), 2);
    RunFrames(7, 0.25f);
    EXPECT_TRUE(dust->IsEmitting());
    EXPECT_EQ(dust->ParticleCount(), 6); // two a frame, each gone in the fourth frame of its life
}

TEST_F(ParticleSystemTest, StopAndClearReachChildrenOnlyWhenAsked) {
    ParticleSystem* parent = System("parent");
    ParticleSystem* child = System("child", &parent->GetTransform());
    parent->SetBursts({{0.0f, 3}});
    child->SetBursts({{0.0f, 4}});
    parent->Play(false);
    RunFrames(1, 0.1f);
    EXPECT_FALSE(child->IsPlaying());
    // Play includes the children unless told otherwise, and so do Clear and Stop.
    parent->Play();
    RunFrames(1, 0.1f);
    EXPECT_EQ(child->ParticleCount(), 4);
    int stops = 0;
    child->OnStopped.Add([&] { ++stops; });
    parent->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->ParticleCount(), 0);
    EXPECT_EQ(child->ParticleCount(), 4);
    parent->Clear();
    EXPECT_EQ(child->ParticleCount(), 0);
    // The child has no particles left, so stopping it finishes at once and raises the event
    // without another frame.
    child->Stop();
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, AStoppedSystemLeavesKeepsOrDestroysItsObjectByItsStopAction) {
    struct Case {
        engine::ParticleSystemStopAction action;
        bool alive;
        bool active;
    };
    const Case cases[] = {{engine::ParticleSystemStopAction::None, true, true},
                          {engine::ParticleSystemStopAction::Disable, true, false},
                          {engine::ParticleSystemStopAction::Destroy, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        ParticleSystem* blast = System("blast");
        blast->SetBursts({{0.0f, 5}});
        blast->SetStopAction(c.action);
        // The reference turns false once the object is destroyed, where a plain pointer would
        // dangle.
        const engine::Ref<engine::GameObject> object(&blast->GetGameObject());
        blast->Play();
        // Half a second is inside the particles' life of 1 s, so the action must not have run yet;
        // the six frames after that go well past it.
        RunFrames(2, 0.25f);
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->ActiveSelf()) << "still playing";
        RunFrames(6, 0.25f);
        EXPECT_EQ(static_cast<bool>(object), c.alive);
        // Testing the reference first avoids reaching into a destroyed object.
        EXPECT_EQ(object && object->ActiveSelf(), c.active);
    }
}

} // namespace
