/*
 * Covers the shop entry that pays gems for a rewarded video, and the ad button inside it.
 * PlayWithEntry boots the level, hangs the entry on the currency bar and fetches the objects the
 * tests share. A press subscribes the button to the manager's completion event, the viewer closes
 * the ad, and the end of IsWaitingForVideo marks the moment when payout, cooldown and
 * subscriptions can be checked. Other tests replace the video with tickets, a failed show or a
 * missing connection.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/serialization/Types.h"
#include "game/control/CurrencyManager.h"
#include "game/ui/CurrencyRVButton.h"
#include "game/ui/UICanvasManager.h"
#include "game/utility/MoneyConverter.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using Status = game::RewardedADButton::RewardedADButtonStatus;

/// Counts the calls of its operation "Hit", to see which editor event a press fired.
class HitCounter : public engine::Behaviour {
public:
    int hits = 0;
    void Hit() { ++hits; }
    // Makes Hit callable by name, which is how an editor event reaches it.
    static void Declare(engine::Declaration<HitCounter>& d) { d.Operation("Hit", &HitCounter::Hit); }
};

// The operation text has to match the name given in HitCounter's Declare.
engine::Binding HitOf(HitCounter* counter) {
    engine::Binding binding;
    binding.target = engine::Ref<engine::Object>(counter);
    binding.operation = "Hit";
    return binding;
}

/// A level with the gem entry of the shop (5 gems for a video) on its currency bar.
class RewardedButtonTest : public ads_test::AdsTest {
protected:
    void PlayWithEntry() {
        PlayLevel(2);
        bar = game::UICanvasManager::Instance()->GetCurrencyCanvas();
        ASSERT_NE(bar, nullptr);
        engine::GameObject* copy =
            engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/CurrencyRVButton"),
                                &bar->GetGameObject().GetTransform());
        RunFrames(1);
        entry = copy->GetComponent<game::CurrencyRVButton>();
        button = entry->adButton.Get();
        ASSERT_NE(button, nullptr);
        gems = game::CurrencyManager::Instance()->Gems.Get();
        tickets = game::CurrencyManager::Instance()->Tickets.Get();
    }
    // Both halves must hold: the timer is on and the first video parent is off.
    bool CoolingDown() const {
        return entry->timerParent->ActiveSelf() && !entry->rvParents[0]->ActiveSelf();
    }

    game::CurrencyCanvas* bar = nullptr;
    game::CurrencyRVButton* entry = nullptr;
    game::RewardedADButton* button = nullptr;
    game::ScriptableCurrency* gems = nullptr;
    game::ScriptableCurrency* tickets = nullptr;
};

TEST_F(RewardedButtonTest, AWatchedVideoPaysTheEntryAndStartsItsCooldown) {
    PlayWithEntry();
    EXPECT_EQ(button->ButtonStatus(), Status::Rewarded);
    const float before = gems->Value();
    entry->OnButtonPressed();
    // The video counts as showing right after the press, before another frame runs.
    EXPECT_TRUE(ads->RewardedShowing());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ViewerCloses(sim::AdFormat::Rewarded);
    ASSERT_TRUE(RunUntilReal([&] { return !button->IsWaitingForVideo(); }));
    EXPECT_EQ(gems->Value(), before + 5.0f);
    EXPECT_EQ(engine::Prefs::GetInt("NumRV", 0), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::Pause());
    // "I_RV_COOLDOWN" (100 s) before the next interstitial.
    EXPECT_NEAR(ads->ADTimer, 100.0f, 0.5f);
    // The button has dropped its subscription, so a later video started elsewhere cannot pay this
    // entry.
    EXPECT_EQ(ads->RewardedVideoCompleted.Count(), 0u);

    // 600 s of wall clock, also across a restart of the entry; pressing meanwhile does nothing.
    EXPECT_TRUE(CoolingDown());
    ASSERT_TRUE(ReadyAgain(sim::AdFormat::Rewarded));
    entry->OnButtonPressed();
    // A video is ready again, so it is the cooldown that stops this press.
    EXPECT_FALSE(ads->RewardedShowing());
    entry->GetGameObject().SetActive(false);
    // The entry is switched off while the clock moves, so the cooldown cannot depend on its own
    // frames. 599 s leaves it one second short of 600; two more make 601 and end it.
    AdvanceWallClock(599);
    entry->GetGameObject().SetActive(true);
    EXPECT_TRUE(CoolingDown());
    AdvanceWallClock(2);
    RunFrames(2);
    EXPECT_FALSE(CoolingDown());
}

TEST_F(RewardedButtonTest, APercentEntryPaysATenthOfTheLevelsMoneyValue) {
    PlayWithEntry();
    game::GameManager::Instance()->TotalLevelValue = {12000.0f};
    entry->payoutType = game::CurrencyRVButton::CurrencyPayoutType::Percent;
    entry->currency = game::CurrencyManager::Instance()->Cash;
    // The payout type and currency changed after the entry was set up, so it is switched off and
    // on before its value and text are read. A tenth of 12000 is 1200.
    entry->GetGameObject().SetActive(false);
    entry->GetGameObject().SetActive(true);
    EXPECT_EQ(entry->GetValue(), 1200.0f);
    EXPECT_EQ(entry->payoutValueText->GetText(),
              "+" + game::MoneyConverter::ReturnIdleMoneyString(1200.0f, 0, "", true));
}

TEST_F(RewardedButtonTest, TicketsStandInForVideosUntilTheLastOne) {
    PlayWithEntry();
    // Two tickets cover two clicks: each click spends one and pays 5 gems, so the gems rise by 10
    // and no video is shown.
    tickets->SetValue(2.0f);
    const float before = gems->Value();
    button->SetButtonStatus(Status::WaitingRewarded);
    EXPECT_EQ(button->ButtonStatus(), Status::Rewarded) << "tickets freeze the status";
    button->OnButtonClicked();
    button->OnButtonClicked();
    EXPECT_EQ(gems->Value(), before + 10.0f);
    EXPECT_EQ(rewardedShown, 0);
    EXPECT_EQ(tickets->Value(), 0.0f);
    EXPECT_EQ(engine::Prefs::GetInt("TicketWarning", 0), 1);
    // Spending the last ticket stored a pending warning. It is good for one prompt: this call
    // shows it and the next one finds nothing to show.
    EXPECT_TRUE(bar->TryTriggerTicketWarning());
    EXPECT_TRUE(bar->ticketRanOutPrompt->ActiveSelf());
    EXPECT_FALSE(bar->TryTriggerTicketWarning());
}

TEST_F(RewardedButtonTest, AFailedShowEndsTheWaitWithoutAReward) {
    PlayWithEntry();
    // Both units have to fail, or the waterfall could still show the other one.
    for (const char* unit : {"rubble-rewarded-high", "rubble-rewarded-main"}) {
        sim::UnitScript script;
        script.FailShow = true;
        sdk().SetScript(unit, script);
    }
    const float before = gems->Value();
    button->OnButtonClicked();
    // The wait starts with the press, because the failure is reported only later.
    EXPECT_TRUE(button->IsWaitingForVideo());
    ASSERT_TRUE(RunUntilReal([&] { return !button->IsWaitingForVideo(); }));
    EXPECT_EQ(gems->Value(), before);
    EXPECT_FALSE(ads->RewardedShowing());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::Pause());
    // A failed show must not cost the player the cooldown.
    EXPECT_FALSE(CoolingDown());
}

TEST_F(RewardedButtonTest, AButtonHoldsOneSubscriptionAndNoneWhenNoVideoStarted) {
    PlayWithEntry();
    const float before = gems->Value();
    // Presses while its own video plays do not stack a second reward.
    button->OnButtonPressCompleted();
    button->OnButtonPressCompleted();
    // The second press came while the first was still waiting and must not add another
    // subscription, or the close would pay 10 gems instead of 5.
    EXPECT_EQ(ads->RewardedVideoCompleted.Count(), 1u);
    ViewerCloses(sim::AdFormat::Rewarded);
    ASSERT_TRUE(RunUntilReal([&] { return !button->IsWaitingForVideo(); }));
    EXPECT_EQ(gems->Value(), before + 5.0f);

    // A stale "Rewarded" with no video ready: the press asks, nothing starts, nothing stays subscribed,
    // and the next video anywhere pays only its own caller.
    ASSERT_TRUE(ReadyAgain(sim::AdFormat::Rewarded));
    // Uses up the ready video for another caller, so the status set by hand on the next line is
    // out of date.
    ASSERT_TRUE(ads->TryPlayRewardedVideo("elsewhere"));
    button->SetButtonStatus(Status::Rewarded);
    // With the network reachable, the missing video and not the connection is what stops the
    // press.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    button->OnButtonPressCompleted();
    EXPECT_FALSE(button->IsWaitingForVideo());
    EXPECT_EQ(ads->RewardedVideoCompleted.Count(), 0u);
    ViewerCloses(sim::AdFormat::Rewarded);
    ASSERT_TRUE(RunUntilReal([&] { return !ads->RewardedShowing() && engine::Time::TimeScale() == 1.0f; }));
    RunFrames(3);
    // The total still holds only the 5 gems from the first half of the test; the video started
    // elsewhere added nothing here.
    EXPECT_EQ(gems->Value(), before + 5.0f);
}

TEST_F(RewardedButtonTest, WithoutAVideoThePressTellsWhy) {
    PlayWithEntry();
    // The type is registered before the bindings are added, since they find its operation by name.
    engine::Types::Register<HitCounter>("HitCounter");
    auto* noInternet = button->GetGameObject().AddComponent<HitCounter>();
    auto* noVideo = button->GetGameObject().AddComponent<HitCounter>();
    button->OnADAttempedWhenNoInternet.Add(HitOf(noInternet));
    button->OnADAttempedWhenNoAD.Add(HitOf(noVideo));
    ASSERT_TRUE(ads->TryPlayRewardedVideo("elsewhere")); // takes the ready video
    struct Case {
        engine::NetworkReachability reachability;
        Status status;
        int noInternetHits, noVideoHits;
    };
    // The counters are not reset between cases. The first press, offline, gives 1 and 0; the
    // second, online without a video, leaves the first count at 1 and raises the other to 1.
    for (const Case& c :
         {Case{engine::NetworkReachability::NotReachable, Status::NoConnection, 1, 0},
          Case{engine::NetworkReachability::ReachableViaCarrierDataNetwork, Status::WaitingRewarded, 1, 1}}) {
        engine::Application::SetInternetReachability(c.reachability);
        button->RefreshActivateStates();
        EXPECT_EQ(button->ButtonStatus(), c.status);
        button->OnButtonClicked();
        EXPECT_FALSE(button->IsWaitingForVideo());
        EXPECT_EQ(noInternet->hits, c.noInternetHits);
        EXPECT_EQ(noVideo->hits, c.noVideoHits);
    }
}

TEST_F(RewardedButtonTest, AWatchedVideoPaysOnceWhetherItsRewardComesBeforeOrJustAfterTheClose) {
    PlayWithEntry();
    const float before = gems->Value();
    int views = 0;
    // Real seconds from the close to the reward: 0 reports it just before the close.
    for (float rewardDelay : {0.0f, 0.05f}) {
        // A fresh config starts from its own defaults, so the fixture's latency and closing by
        // hand are set again along with the reward delay.
        sim::SimMediationSdkConfig network;
        network.LatencySeconds = 0.01f;
        network.AutoCloseSeconds = 0;
        network.RewardDelaySeconds = rewardDelay;
        sdk().Configure(network);
        ASSERT_TRUE(ReadyAgain(sim::AdFormat::Rewarded)) << rewardDelay;
        // One second more than the 600 s cooldown. The second round needs it, because the first
        // has just started one.
        AdvanceWallClock(601); // past the entry's cooldown
        RunFrames(2);
        entry->OnButtonPressed();
        ASSERT_TRUE(ads->RewardedShowing()) << rewardDelay;
        ViewerCloses(sim::AdFormat::Rewarded);
        ASSERT_TRUE(RunUntilReal([&] { return !button->IsWaitingForVideo(); })) << rewardDelay;
        ++views;
        // The total grows by one payout per round: 5 gems after the first view, 10 after the
        // second.
        EXPECT_EQ(gems->Value(), before + 5.0f * static_cast<float>(views)) << rewardDelay;
        EXPECT_EQ(engine::Prefs::GetInt("NumRV", 0), views) << rewardDelay;
        EXPECT_TRUE(CoolingDown()) << rewardDelay;
        EXPECT_NEAR(ads->ADTimer, 100.0f, 0.5f) << "the paid view's cooldown, " << rewardDelay;
    }
    // Leaves time for a stray late reward to arrive before the total is checked again.
    RunSeconds(3.0f);
    EXPECT_EQ(gems->Value(), before + 10.0f) << "each view pays once";
    // The late reward was matched to its video and not dropped as one that belongs to nothing.
    EXPECT_EQ(log.CountContaining("A reward without a video to pay was ignored"), 0);
}

} // namespace
