/*
 * Runs the daily reward chain from two pieces of state: the stored claim count and a tagged timer
 * kept in the registry. At start the timer is looked up or created, then either marks the reward
 * ready or is listened to until it elapses. A claim raises the count, replaces the timer and
 * reschedules the reminders, and listeners are told through OnRewardStateChanged.
 */
#include "game/control/DailyRewardsManager.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/culture/DateTime.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"
#include "game/control/NotificationController.h"
#include "game/control/WorldMetaController.h"

namespace game {

namespace {

using engine::DateTime;
using engine::TimeSpan;

constexpr int kDaySeconds = 86400;
// The very first reward is ready a second after the first start.
constexpr int kFirstWaitSeconds = 1;
// Reminders show at this local hour.
constexpr int kReminderHour = 19;
// Before the first claim, a day that has not passed this hour still gets today's reminder.
constexpr int kLastHourForTodaysFirstReminder = 16;

} // namespace

void DailyRewardsManager::Awake() {
    if (CreateSingleton()) {
        engine::Engine::Current()->DontDestroyOnLoad(&GetGameObject());
    }
}

void DailyRewardsManager::Start() {
    CheckDailyRewards();
}

void DailyRewardsManager::OnDestroy() {
    // The handler captures this, and the registry may keep the shared timer alive longer than this
    // object.
    DisconnectFromTimer();
}

int DailyRewardsManager::GetDailyRewardNumberOn() const {
    return engine::Prefs::GetInt(ControlKeys::DailyRewardOn, 0);
}

void DailyRewardsManager::CheckDailyRewards() {
    WorldMetaController* registry = WorldMetaController::Instance();
    std::shared_ptr<IndividualTimer> found;
    if (registry != nullptr && registry->TryGetTimer(kTimerTag, found)) {
        timer = found;
    } else {
        // This call already connects and raises the event, so listeners hear it twice on this
        // path. Connecting again is harmless because ConnectToTimer drops the earlier handler
        // first.
        StartNextDailyRewardTimer(0);
    }
    ConnectToTimer();
    OnRewardStateChanged.Invoke();
}

void DailyRewardsManager::StartNextDailyRewardTimer(int) {
    // The handle belongs to the old timer, so it must be removed before the pointer is replaced.
    DisconnectFromTimer();
    timer = std::make_shared<IndividualTimer>(kTimerTag, IndividualTimer::TimerType::Other);
    timer->StartTimer(GetDailyRewardNumberOn() > 0 ? kDaySeconds : kFirstWaitSeconds);
    if (WorldMetaController* registry = WorldMetaController::Instance()) {
        registry->AddTimer(timer);
    } else {
        engine::Log::Error("DailyRewardsManager: no timer registry; the reward wait is not saved");
    }
    ResetNotifications(0);
    ConnectToTimer();
    OnRewardStateChanged.Invoke();
}

void DailyRewardsManager::ConnectToTimer() {
    if (timer == nullptr) {
        return;
    }
    DisconnectFromTimer();
    // A wait that is already over is marked ready here without relying on the event. Once all
    // seven are claimed, the flag stays false.
    if (timer->GetCurrentSpanSeconds() <= 0.0 && GetDailyRewardNumberOn() < LastDayValue) {
        IsRewardReady = true;
        return;
    }
    IsRewardReady = false;
    elapsedHandle =
        timer->OnTimerElapsed.Add(this, [this](IndividualTimer* elapsed) { TimerElapsed(elapsed); });
}

void DailyRewardsManager::DisconnectFromTimer() {
    if (timer != nullptr && elapsedHandle != 0) {
        timer->OnTimerElapsed.Remove(elapsedHandle);
    }
    elapsedHandle = 0;
}

void DailyRewardsManager::TimerElapsed(IndividualTimer*) {
    int claimed = GetDailyRewardNumberOn();
    IsRewardReady = claimed < LastDayValue;
    // True from six claimed rewards on: 6 > 7 - 2.
    IsRewardTreeCompleted = claimed > LastDayValue - 2;
    OnRewardStateChanged.Invoke();
}

bool DailyRewardsManager::TryClaimNextReward() {
    int claimed = GetDailyRewardNumberOn();
    if (timer == nullptr || claimed >= LastDayValue) {
        return false; // the chain runs once: no eighth reward
    }
    bool over = timer->GetCurrentSpanSeconds() <= 0.0;
    if (over) {
        if (WorldMetaController* registry = WorldMetaController::Instance()) {
            registry->DeleteTimer(kTimerTag);
        }
        // The count is stored before the next timer starts, because that step reads it. After the
        // first claim a stale 0 would give a one-second wait instead of a day.
        engine::Prefs::SetInt(ControlKeys::DailyRewardOn, claimed + 1);
        StartNextDailyRewardTimer(0);
    }
    return over;
}

void DailyRewardsManager::ResetNotifications(int hourAdd) {
    int claimed = GetDailyRewardNumberOn();
    DateTime base = DateTime::Now().AddHours(hourAdd);
    DateTime todaysReminder = base.Date().AddHours(kReminderHour);
    std::vector<TimeSpan> delays;
    // At 10:00 with nothing claimed, the delays are 9, 33, 57 hours and so on, seven in all.
    if (claimed == 0 && base.Hour() <= kLastHourForTodaysFirstReminder) {
        for (int k = 0; k < LastDayValue; ++k) {
            delays.push_back(todaysReminder.AddDays(k) - base);
        }
    } else {
        for (int k = 1; k <= LastDayValue - claimed; ++k) {
            // A new wait lasts 24 hours. From 19:00 on, tomorrow's 19:00 would come too early or
            // just on time, so whole days are used; at 10:00 it is 33 hours away and fits. With 3
            // claimed there are 4 reminders, with 7 claimed none.
            delays.push_back(base.Hour() >= kReminderHour ? TimeSpan::FromDays(k)
                                                          : todaysReminder.AddDays(k) - base);
        }
    }
    NotificationController::ScheduleReminders(delays);
}

} // namespace game
