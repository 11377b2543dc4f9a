/*
 * Plays through the seven-day reward chain on the packaged daily screen, with a wall clock the
 * tests move by hand. Moving the clock and running a frame makes the next reward ready; pressing
 * that day's button claims it, which pays the reward, advances the manager's number and starts the
 * next wait. The day buttons and the panel button follow the same chain, so tests claim in one
 * place and check in the other. Days go in order: day 1 must be claimed before day 2 can pay.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/assets/Assets.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/control/DailyRewardsManager.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/ScriptablePowerup.h"
#include "game/control/ScriptableSkin.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/ui/DailyRewardButton.h"
#include "game/ui/DailyRewardCanvasActivationButton.h"
#include "game/ui/DailyRewardUIController.h"
#include "game/vehicle/ScriptableVehicle.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

using game::DailyRewardButton;
using RewardType = DailyRewardButton::RewardType;

/// The packaged daily screen over a fresh chain: its first reward is ready a second after the start.
class DailyRewardTest : public screens_test::ScreensTest {
protected:
    // The game is started first, and the rewards manager exists before the screen whose days
    // follow it. The closing frame lets the days take their first look.
    DailyRewardTest() {
        StartGame();
        rewards = engine::GameObject::Create("DailyRewards")->AddComponent<game::DailyRewardsManager>();
        daily = AddScreen<game::DailyRewardUIController>(FromTemplate("templates/DailyRewardUIController"));
        days = daily->GetGameObject().GetComponentsInChildren<DailyRewardButton>(true);
        RunFrames(1);
    }
    /// The look each day shows: 'f'uture, 'c'urrent (with the hand), 'u'nlocked, '?' anything else.
    std::string Looks() const {
        std::string looks;
        for (const DailyRewardButton* day : days) {
            const bool future = day->futureButtonParent->ActiveSelf();
            const bool current = day->currentButtonParent->ActiveSelf() && day->handObject->ActiveSelf();
            const bool claimed = day->unlockedButtonParent->ActiveSelf();
            // Adding the three bools counts the looks shown at once, and the sum is taken before
            // the comparison. Exactly one gives its letter; none or several give '?'. A current
            // day without its hand counts as none, so it reads '?' too.
            looks += future + current + claimed != 1 ? '?' : future ? 'f' : current ? 'c' : 'u';
        }
        return looks;
    }
    /// The chain's next reward becomes ready.
    void NextDay(double seconds = screens_test::kDay) {
        // The frame after the clock change lets the manager and the buttons notice the new time.
        // Nothing is claimed here, and a span shorter than the remaining wait leaves the reward
        // unready.
        AdvanceWallClock(seconds);
        RunFrames(1);
    }

    game::DailyRewardsManager* rewards = nullptr;
    game::DailyRewardUIController* daily = nullptr;
    // In chain order, so days[2] is the button labelled Day 3.
    std::vector<DailyRewardButton*> days;
};

TEST_F(DailyRewardTest, TheDaysFollowTheChainAndOnlyTheReadyDayClaims) {
    screens->ActivateCanvas<game::DailyRewardUIController>();
    ASSERT_EQ(days.size(), 7u);
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(Looks(), "fffffff");
    EXPECT_EQ(days[2]->dayDisplay->GetText(), "Day 3");

    // The first reward is a second away, not a day.
    NextDay(1.0);
    EXPECT_EQ(Looks(), "cffffff");
    days[1]->OnButtonPressed();
    EXPECT_EQ(rewards->GetDailyRewardNumberOn(), 0) << "not its day";
    days[0]->OnButtonPressed();
    // Day 2 is now next in the chain but its wait has just begun, so this press must do nothing:
    // the number stays at 1.
    days[1]->OnButtonPressed();
    EXPECT_EQ(Looks(), "uffffff") << "the next day waits for its timer";
    EXPECT_EQ(rewards->GetDailyRewardNumberOn(), 1);

    NextDay();
    days[1]->OnButtonPressed();
    // Claiming day 2 above started this wait. It is passed in two parts, a minute short and then
    // the minute, to show that the look turns when the wait ends and not before.
    NextDay(screens_test::kDay - 60.0);
    EXPECT_EQ(Looks(), "uufffff") << "day 3 before its timer has run out";
    NextDay(60.0);
    EXPECT_EQ(Looks(), "uucffff");

    // Leaving has to undo what opening did: the screen is closed and the game is no longer frozen.
    daily->OnExitButtonPressed();
    EXPECT_FALSE(daily->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Frozen());
}

// Gives the seven days known rewards, claims them in order and compares cash, gems, particles and
// the granted item. A day is pressed twice in a row, so a second payment would show in the
// differences.
TEST_F(DailyRewardTest, EachDayPaysItsRewardOnceAndTheChainEndsAfterSeven) {
    auto* speed = engine::Assets::Load<game::ScriptablePowerup>("data/Powerup_DaySpeed");
    auto* magnet = engine::Assets::Load<game::ScriptablePowerup>("data/Powerup_DayMagnet");
    auto* cone = engine::Assets::Load<game::ScriptableSkin>("data/Skin_Cone");
    auto* loader = engine::Assets::Load<game::ScriptableVehicle>("data/Vehicle_Loader");
    // Starts the vehicle without parts, so that a count of exactly 1 proves the vehicle day.
    loader->ClearLevel();
    // Set up before the panel button, which reacts to the objectives' progress.
    NewObject("Objectives", true)->AddComponent<game::ObjectiveManager>();
    engine::GameObject* panel = FromTemplate("templates/DailyRewardCanvasActivationButton");
    auto* button = panel->GetComponentInChildren<game::DailyRewardCanvasActivationButton>();
    screens->ActivateCanvas<game::DailyRewardUIController>();

    struct Case {
        RewardType type;
        float multiplier;
        int gems;
        float cash; // credited once the coins have landed
        // Half the gems, rounded up: 5 gives 3 and 1 gives 1.
        int gemParticles;
        // Asks whether the day's item has arrived; the cash days have none and answer true.
        std::function<bool()> granted;
    };
    // Level 2 is worth 3000.
    const std::array<Case, 7> cases = {{
        {RewardType::Cash, 2.0f, 0, 6000.0f, 0,
         [] {
             return true;
         }},
        {RewardType::Powerup, 1.0f, 0, 0.0f, 0,
         [&] {
             return speed->Active;
         }},
        {RewardType::Double, 1.0f, 5, 0.0f, 3,
         [&] {
             return magnet->Active;
         }},
        {RewardType::Skin, 1.0f, 0, 0.0f, 0,
         [&] {
             return cone->IsUnlocked();
         }},
        {RewardType::Vehicle, 1.0f, 0, 0.0f, 0,
         [&] {
             return loader->GetNumUnlocked() == 1;
         }},
        {RewardType::Cash, 1.0f, 0, 3000.0f, 0,
         [] {
             return true;
         }},
        {RewardType::Double, 1.0f, 1, 0.0f, 1,
         [&] {
             return magnet->Active;
         }},
    }};
    // Overwrites the rewards the template carries. The days all get the same items, so the type
    // alone decides which of them a claim hands out.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        DailyRewardButton* day = days[i];
        day->thisRewardType = cases[i].type;
        day->levelAmountMultiplierForCash = cases[i].multiplier;
        day->gemNumber = cases[i].gems;
        day->thisPowerup = speed;
        day->thisDoublePowerup = magnet;
        day->thisSkin = cone;
        day->thisVehicle = loader;
    }
    // A powerup already running would make its day look granted, so both are ended first.
    speed->EndThisPowerup();
    magnet->EndThisPowerup();

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        NextDay(i == 0 ? 1.0 : screens_test::kDay);
        EXPECT_TRUE(button->HasElapsed());
        // Cash lands coin by coin, so both readings wait for it to settle; otherwise the coins of
        // one day could be counted in another.
        const float cashBefore = SettledCash();
        const float gemsBefore = currencies->Gems->Value();
        int claims = 0;
        days[i]->OnClaimed.Add([&] { ++claims; });
        const int particlesBefore = bar->GemPayoutParticle->ParticleCount();
        days[i]->OnButtonPressed();
        // Read straight after the press, before SettledCash is called, so that no particle has had
        // time to expire.
        EXPECT_EQ(bar->GemPayoutParticle->ParticleCount() - particlesBefore, cases[i].gemParticles);
        days[i]->OnButtonPressed();
        EXPECT_EQ(claims, 1);
        EXPECT_FLOAT_EQ(SettledCash() - cashBefore, cases[i].cash);
        EXPECT_FLOAT_EQ(currencies->Gems->Value() - gemsBefore, static_cast<float>(cases[i].gems));
        EXPECT_TRUE(cases[i].granted());
        // The claim made on the day's button must also end the ready state of the panel button.
        EXPECT_FALSE(button->HasElapsed());
        // Two days give the magnet; ending it here makes the second one prove its own grant.
        magnet->EndThisPowerup();
    }
    EXPECT_EQ(rewards->GetDailyRewardNumberOn(), 7);
    EXPECT_TRUE(button->anim->GetBool("Completed"));
    // One more day passes with the chain complete: there is no eighth reward and no return to the
    // first.
    NextDay();
    EXPECT_FALSE(rewards->IsRewardReady);
}

TEST_F(DailyRewardTest, AVehicleDayGivesTheFirstPartStillMissingAndCashOnceNoneIs) {
    auto* loader = engine::Assets::Load<game::ScriptableVehicle>("data/Vehicle_Loader");
    auto* crusher = engine::Assets::Load<game::ScriptableVehicle>("data/Vehicle_Crusher");
    auto* truck = engine::Assets::Load<game::ScriptableVehicle>("data/Vehicle_MonsterTruck");
    // Inactive while its list is filled, so that the manager wakes with the roster in place.
    auto* roster = NewObject("Roster", false)->AddComponent<game::VehicleUnlockManager>();
    roster->allVehicles = {truck, loader, crusher};
    roster->GetGameObject().SetActive(true);
    loader->ClearLevel();
    crusher->ClearLevel();
    // Fills the loader from 0 to its maximum, which forces the claim to look for another vehicle.
    for (int part = 0; part < loader->MaxLevel(); ++part) {
        loader->TryIncrementUpgradeLevel();
    }
    DailyRewardButton* day = days[0];
    day->thisRewardType = RewardType::Vehicle;
    day->thisVehicle = loader; // complete: the roster's next vehicle short of parts gets it
    NextDay(1.0);
    day->OnButtonPressed();
    // The truck stands first in the roster and is passed over, as is the full loader, so the part
    // goes to the crusher.
    EXPECT_EQ(crusher->GetNumUnlocked(), 1);
    EXPECT_EQ(loader->GetNumUnlocked(), loader->MaxLevel());

    // Every vehicle that takes parts is complete: the day pays as a cash day.
    for (int part = 1; part < crusher->MaxLevel(); ++part) {
        // The count starts at 1 because the first claim already gave the crusher a part.
        crusher->TryIncrementUpgradeLevel();
    }
    days[1]->thisRewardType = RewardType::Vehicle;
    // Without a vehicle of its own the day has nothing to give: the roster holds none short of
    // parts, so the claim falls back to cash.
    days[1]->thisVehicle = nullptr;
    NextDay();
    const float cashBefore = SettledCash();
    days[1]->OnButtonPressed();
    EXPECT_FLOAT_EQ(SettledCash() - cashBefore, game::GameManager::Instance()->GetLevelValue(-1));
    EXPECT_EQ(crusher->GetNumUnlocked(), crusher->MaxLevel());
}

TEST_F(DailyRewardTest, ThePanelButtonCountsDownAndLeavesAtTheFirstProgressUnlessAReadyRewardWaits) {
    struct Case {
        const char* name;
        double wait;
        bool staysAfterProgress;
    };
    auto* objectives = NewObject("Objectives", true)->AddComponent<game::ObjectiveManager>();
    // The order matters because the clock moves forward: 0 s leaves the first reward a second
    // away, then 1 s makes it ready. One flag carries both expectations, the Ready bool and
    // whether the button outlasts progress.
    const Case cases[] = {{"no reward ready", 0.0, false}, {"a reward ready", 1.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new panel, since progress switches the first one's button off.
        engine::GameObject* panel = FromTemplate("templates/DailyRewardCanvasActivationButton");
        auto* button = panel->GetComponentInChildren<game::DailyRewardCanvasActivationButton>();
        NextDay(c.wait);
        RunFrames(1);
        if (!c.staysAfterProgress) {
            EXPECT_EQ(button->timerText->GetText(), "0:00:01");
        }
        EXPECT_EQ(button->anim->GetBool("Ready"), c.staysAfterProgress);
        objectives->OnTotalProgressChanged.Invoke(0.1f);
        EXPECT_EQ(button->GetGameObject().ActiveSelf(), c.staysAfterProgress);
        if (c.staysAfterProgress) {
            button->OnButtonPressed();
            EXPECT_TRUE(daily->GetGameObject().ActiveSelf());
        }
    }
}

} // namespace
