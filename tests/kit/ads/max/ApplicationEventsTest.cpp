/*
 * Checks that pause, focus and quit signals sent by the test engine reach subscribers through one
 * persistent object, and that the game clock subtracts the time spent paused. Each test drives the
 * engine by hand and compares what was heard or measured. The subscriptions, the clock and the
 * quitting flag are static state, so the fixture's destructor resets them before the next test
 * runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "kit/ads/max/ApplicationEvents.h"
#include "kit/ads/max/GameClock.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Tarvik::Sdk::MediationMax;
using Broadcaster = ApplicationEvents::ApplicationEventBroadcaster;

class ApplicationEventsTest : public testing_support::EngineTest {
protected:
    ~ApplicationEventsTest() override {
        ApplicationEvents::Reset();
        GameClock::Reset();
        OneGameObject::ResetAppQuitting();
    }
    int BroadcasterCount() { return static_cast<int>(engine->FindObjectsOfType<Broadcaster>(true).size()); }
};

TEST_F(ApplicationEventsTest, OneKeptObjectRaisesPauseFocusAndQuit) {
    std::vector<std::string> heard;
    ApplicationEvents::AddApplicationPaused(
        [&](bool paused) { heard.push_back(paused ? "paused" : "resumed"); });
    const auto focus = ApplicationEvents::AddApplicationFocused(
        [&](bool focused) { heard.push_back(focused ? "focus" : "blur"); });
    ASSERT_EQ(BroadcasterCount(), 1);
    ApplicationEvents::AddApplicationQuit([&] {
        // Records the state as the handler sees it: the quitting flag is already set, and
        // Instance() gives null instead of a broadcaster.
        heard.push_back(std::string("quit ") + (OneGameObject::IsAppQuitting() ? "quitting" : "not yet") +
                        (Broadcaster::Instance() == nullptr ? " none" : " some"));
    });
    EXPECT_EQ(BroadcasterCount(), 1);
    engine::GameObject& object = Broadcaster::Instance()->GetGameObject();
    EXPECT_EQ(object.Name(), "ApplicationEventBroadcaster");
    EXPECT_EQ(object.GetScene(), &engine->PersistentScene());

    engine->SendApplicationPause(true);
    engine->SendApplicationPause(false);
    engine->SendApplicationFocus(false);
    // The value returned on subscribing identifies the handler to remove, so the focus sent next
    // must add nothing to the list.
    ApplicationEvents::Remove(focus);
    engine->SendApplicationFocus(true);
    engine->SendApplicationQuit();
    EXPECT_EQ(heard, (std::vector<std::string>{"paused", "resumed", "blur", "quit quitting none"}));
}

TEST_F(ApplicationEventsTest, ASecondBroadcasterIsDestroyedAndNamedInTheError) {
    Broadcaster::Instance();
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform());
    child->AddComponent<Broadcaster>();
    EXPECT_EQ(log.CountContaining("Singleton of type Tarvik.Sdk.MediationMax.ApplicationEvents."
                                  "ApplicationEventBroadcaster already exists. Destroying \"" +
                                  engine->ActiveScene().Name() + "/Root/Child\""),
              1);
    // Counting after a frame leaves room for a destruction that takes effect at the end of the
    // frame.
    RunFrames(1);
    EXPECT_EQ(BroadcasterCount(), 1);
    EXPECT_NE(Broadcaster::Instance()->GetGameObject().Name(), "Child");
}

TEST_F(ApplicationEventsTest, GameClockLeavesOutTheTimeInTheBackground) {
    GameClock::Init();
    GameClock::OnApplicationPause(false); // a resume before any pause adds nothing
    RunFrames(10, 1.0f);
    EXPECT_FLOAT_EQ(GameClock::UnpausedUnscaledTime(), engine::Time::UnscaledTime());
    engine->SendApplicationPause(true);
    // Time moves on by 30 with no frame run, so all of it falls between pause and resume and must
    // be taken off the unscaled time.
    clock.Advance(30);
    engine->SendApplicationPause(false);
    RunFrames(1, 0.5f);
    EXPECT_NEAR(GameClock::BackgroundTime(), 30.0f, 0.01f);
    EXPECT_NEAR(GameClock::UnpausedUnscaledTime(), engine::Time::UnscaledTime() - 30.0f, 0.01f);
}

} // namespace
