/*
 * Plays the daily reward chain against a wall clock that the tests move by hand: waiting,
 * claiming, restarting, and the reminders scheduled along the way. Launch builds the registry that
 * holds the timers and then the manager; Relaunch destroys both and builds new ones, so progress
 * has to outlive those objects. After AdvanceWallClock a test runs a frame to let the manager
 * notice the new time. NewReminders returns what was scheduled since its last call, so some tests
 * call it just to discard earlier reminders.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/LocalNotifications.h"
#include "game/control/DailyRewardsManager.h"
#include "game/control/NotificationController.h"
#include "game/control/WorldMetaController.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::DateTime;
using engine::LocalNotifications;
using engine::Prefs;
using game::DailyRewardsManager;
using game::WorldMetaController;

// The counters belong to the fixture and carry on across Relaunch, so tests compare them with an
// earlier reading rather than with zero.
class DailyRewardsManagerTest : public testing_support::EngineTest {
protected:
    /// Starts the game: the registry loads its timers, then the manager starts in the first frame.
    void Launch() {
        engine::GameObject* registryObject = engine::GameObject::Create("WorldMeta");
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<WorldMetaController>();
        // Assigned while the object is still inactive, so the upgrade is in place when the
        // registry wakes. It points to a fixture member, which outlives the registry.
        registry->bankVaultUpgrade = &vault;
        registryObject->SetActive(true);
        rewards = engine::GameObject::Create("DailyRewards")->AddComponent<DailyRewardsManager>();
        // Subscribed before the first frame, so changes made while the manager starts are counted
        // as well.
        rewards->OnRewardStateChanged.Add([this] { ++stateChanges; });
        RunFrames(1);
    }
    /// Quits and starts again.
    void Relaunch() {
        // Immediate destruction removes the old pair before Launch creates its successors; the
        // manager goes before the registry it uses.
        engine::Object::DestroyImmediate(&rewards->GetGameObject());
        engine::Object::DestroyImmediate(&registry->GetGameObject());
        Launch();
    }
    /// Fire times of the pending reminders scheduled since the last call (ids only grow).
    std::vector<DateTime> NewReminders() {
        std::vector<DateTime> times;
        for (const engine::ScheduledNotification& scheduled : LocalNotifications::Scheduled()) {
            // Relies on the list being in rising id order: lastSeenId moves up inside the loop, so
            // a lower id after a higher one would be skipped.
            if (scheduled.id > lastSeenId) {
                times.push_back(scheduled.notification.fireTime);
                EXPECT_EQ(scheduled.notification.text, "Come claim your daily reward!");
                lastSeenId = scheduled.id;
            }
        }
        return times;
    }

    game::ScriptableUpgrade vault;
    WorldMetaController* registry = nullptr;
    DailyRewardsManager* rewards = nullptr;
    int stateChanges = 0;
    int lastSeenId = 0;
};

TEST_F(DailyRewardsManagerTest, TheFirstRewardIsReadyASecondAfterTheFirstStart) {
    Launch(); // 10:00
    ASSERT_NE(rewards->Timer(), nullptr);
    EXPECT_EQ(rewards->Timer()->TotalTimeInSeconds, 1);
    EXPECT_FALSE(rewards->IsRewardReady);
    std::vector<DateTime> reminders = NewReminders();
    ASSERT_EQ(reminders.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        // Started on 2 March at 10:00, the first reminder falls on the same day at 19:00 and the
        // seventh on 8 March.
        EXPECT_EQ(reminders[k], DateTime(2026, 3, 2 + k, 19, 0, 0)) << k;
    }
    // Starting up may already have announced changes, so the count is taken here and one more is
    // expected.
    int before = stateChanges;
    AdvanceWallClock(1);
    RunFrames(1);
    EXPECT_TRUE(rewards->IsRewardReady);
    EXPECT_EQ(stateChanges, before + 1);
}

TEST_F(DailyRewardsManagerTest, AClaimStartsTheNextDayAndOnlyOneRewardWaits) {
    Launch();
    EXPECT_FALSE(rewards->TryClaimNextReward()) << "not before the wait is over";
    EXPECT_EQ(rewards->GetDailyRewardNumberOn(), 0);
    AdvanceWallClock(2);
    RunFrames(1);
    // Discards the seven reminders from the launch, so that the check after the claim sees the new
    // ones alone.
    NewReminders();
    ASSERT_TRUE(rewards->TryClaimNextReward());
    EXPECT_EQ(rewards->GetDailyRewardNumberOn(), 1);
    // The claimed timer's entry is marked as deleted, and its successor uses the next key: key 0
    // for the first wait, key 1 after one claim.
    EXPECT_EQ(Prefs::GetString("MetaSave_0"), "DELETED");
    EXPECT_EQ(rewards->Timer()->MetaSaveKey, 1);
    EXPECT_EQ(rewards->Timer()->TotalTimeInSeconds, 86400);
    EXPECT_FALSE(rewards->IsRewardReady);
    EXPECT_EQ(NewReminders().size(), 6u);

    // Two days away: ready at start, one claim, and the next wait starts at the claim.
    AdvanceWallClock(2 * 86400);
    Relaunch();
    EXPECT_TRUE(rewards->IsRewardReady);
    ASSERT_TRUE(rewards->TryClaimNextReward());
    // Two days away do not add up to two rewards: the claim just made has started a new full day,
    // so this one is refused.
    EXPECT_FALSE(rewards->TryClaimNextReward());
    EXPECT_EQ(rewards->GetDailyRewardNumberOn(), 2);
    EXPECT_DOUBLE_EQ(rewards->Timer()->GetCurrentSpanSeconds(), 86400.0);
    // The claimed timer has left the registry, and the new one is the single entry.
    EXPECT_EQ(registry->AllActiveTimers().size(), 1u);
}

TEST_F(DailyRewardsManagerTest, SevenRewardsOneADay) {
    Launch();
    EXPECT_EQ(NewReminders().size(), 7u);
    // The first wait lasts one second; the later ones last a day.
    AdvanceWallClock(1);
    for (int day = 1; day <= 7; ++day) {
        RunFrames(1);
        ASSERT_TRUE(rewards->IsRewardReady) << day;
        ASSERT_TRUE(rewards->TryClaimNextReward()) << day;
        EXPECT_EQ(rewards->GetDailyRewardNumberOn(), day);
        EXPECT_EQ(NewReminders().size(), static_cast<size_t>(7 - day)) << day;
        // One second short of a day must not be enough. The missing second is added at the end of
        // the pass, and the frame at the top of the next pass lets the manager see it.
        AdvanceWallClock(86399);
        RunFrames(1);
        EXPECT_FALSE(rewards->IsRewardReady) << day;
        AdvanceWallClock(1);
    }
    // A further day has passed since the seventh claim, yet no eighth reward becomes ready.
    RunFrames(1);
    EXPECT_FALSE(rewards->IsRewardReady);
    EXPECT_TRUE(rewards->IsRewardTreeCompleted);
    EXPECT_EQ(registry->AllActiveTimers().size(), 1u);
}

TEST_F(DailyRewardsManagerTest, TheNotificationControllerHasTheRemindersScheduledAtEveryStart) {
    Launch();
    AdvanceWallClock(1);
    RunFrames(1);
    ASSERT_TRUE(rewards->TryClaimNextReward());
    NewReminders();
    Relaunch();
    EXPECT_TRUE(NewReminders().empty()) << "the running wait is found, not started again";
    // The controller's start makes the six reminders for the remaining rewards be scheduled anew,
    // although the wait itself was already running.
    engine::GameObject::Create("Notifications")->AddComponent<game::NotificationController>();
    RunFrames(3);
    EXPECT_EQ(NewReminders().size(), 6u);
}

TEST_F(DailyRewardsManagerTest, BothCallersOverThreeStartsLeaveOnlyTheRemindersOfTheRewardsLeft) {
    struct Start {
        double hoursAway;
        bool claim;
        size_t pending;
    };
    // Here pending is the total still scheduled, not just the new ones, so reminders left over
    // from an earlier start would push it too high. The first start claims nothing and leaves
    // seven; the claims after 1 and 30 hours leave six and five.
    const Start starts[] = {{0, false, 7}, {1, true, 6}, {30, true, 5}};
    game::NotificationController* notifications = nullptr;
    for (const Start& start : starts) {
        AdvanceWallClock(start.hoursAway * 3600);
        if (notifications != nullptr) {
            engine::Object::DestroyImmediate(&notifications->GetGameObject());
            Relaunch();
        } else {
            Launch();
        }
        notifications =
            engine::GameObject::Create("Notifications")->AddComponent<game::NotificationController>();
        RunFrames(3);
        if (start.claim) {
            ASSERT_TRUE(rewards->TryClaimNextReward());
        }
        EXPECT_EQ(LocalNotifications::Scheduled().size(), start.pending) << start.hoursAway;
    }
}

TEST_F(DailyRewardsManagerTest, AfterTheSeventhClaimTheChainEnds) {
    // Six rewards count as claimed before the start, so the one waiting is the seventh.
    Prefs::SetInt("DailyRewardOn", 6);
    Launch();
    AdvanceWallClock(86400);
    RunFrames(1);
    ASSERT_TRUE(rewards->IsRewardReady);
    // Already true while the seventh reward waits to be claimed, so it does not mean that nothing
    // is left to claim.
    EXPECT_TRUE(rewards->IsRewardTreeCompleted);
    NewReminders();
    ASSERT_TRUE(rewards->TryClaimNextReward());
    EXPECT_TRUE(NewReminders().empty());
    AdvanceWallClock(86400);
    RunFrames(1);
    EXPECT_FALSE(rewards->IsRewardReady);
    EXPECT_TRUE(rewards->IsRewardTreeCompleted);
    EXPECT_FALSE(rewards->TryClaimNextReward());
    EXPECT_EQ(rewards->GetDailyRewardNumberOn(), 7);
}

TEST_F(DailyRewardsManagerTest, RemindersAtSevenInTheEveningOrWholeDaysAway) {
    struct Case {
        int claimed;
        int hour;
        std::vector<double> hoursFromNow;
    };
    // At 16:00 the first reminder is 3 hours away, at 19:00; at 17:00 it moves to 19:00 the next
    // day, 26 hours away. At 20:00 with three claimed they fall at whole days, 24 hours and on.
    // The count is 7 minus the rewards claimed, down to none.
    const Case cases[] = {
        {0, 16, {3, 27, 51, 75, 99, 123, 147}},
        {0, 17, {26, 50, 74, 98, 122, 146, 170}},
        {3, 20, {24, 48, 72, 96}},
        {5, 9, {34, 58}},
        {7, 9, {}},
    };
    for (const Case& c : cases) {
        Prefs::SetInt("DailyRewardOn", c.claimed);
        wallClock = DateTime(2026, 3, 2, c.hour, 0, 0);
        // Used without a game object or a registry: the stored count and the clock are set
        // beforehand, and the reminders follow from them.
        DailyRewardsManager manager;
        manager.ResetNotifications(0);
        std::vector<DateTime> reminders = NewReminders();
        ASSERT_EQ(reminders.size(), c.hoursFromNow.size()) << c.claimed << " at " << c.hour;
        for (size_t k = 0; k < reminders.size(); ++k) {
            EXPECT_EQ(reminders[k], wallClock.AddHours(c.hoursFromNow[k])) << c.claimed << " at " << c.hour;
        }
    }
}

} // namespace
