#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"
#include "game/control/IndividualTimer.h"

namespace game {

/// The chain of seven daily rewards: each becomes claimable 24 hours after the previous claim (the
/// first one second after the first start), on a wall-clock timer in the registry, with reminders at
/// 19:00. The daily reward screen claims and pays. Persistent; main thread only.
class DailyRewardsManager : public engine::Singleton<DailyRewardsManager> {
public:
    /// Number of rewards in the chain.
    static constexpr int LastDayValue = 7;
    /// Tag of the waiting timer.
    static constexpr const char* kTimerTag = "DailyRewardTimer";

    /// The claimable state may have changed.
    engine::Event<> OnRewardStateChanged;
    /// A reward can be claimed now.
    bool IsRewardReady = false;
    /// Whether more than 5 rewards had been claimed when the waiting timer last ran out in this run.
    bool IsRewardTreeCompleted = false;

    /// The waiting timer.
    const std::shared_ptr<IndividualTimer>& Timer() const { return timer; }
    /// Rewards claimed so far (stored "DailyRewardOn").
    int GetDailyRewardNumberOn() const;
    /// Claims the next reward when the wait is over and a reward is left; the caller pays only on true.
    bool TryClaimNextReward();
    /// Finds the waiting timer in the registry or starts one; run at start.
    void CheckDailyRewards();
    /// Starts and registers a new waiting timer: a day, or one second before the first claim.
    void StartNextDailyRewardTimer(int hourAdd);
    /// Ready when the wait is over and rewards are left; else waits for the timer's end.
    void ConnectToTimer();
    /// Stops waiting for the timer's end.
    void DisconnectFromTimer();
    /// The waiting timer ran out while the game runs.
    void TimerElapsed(IndividualTimer* elapsed);
    /// Replaces the pending reminders with those of the rewards left, at 19:00 or at whole days from now.
    void ResetNotifications(int hourAdd);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<DailyRewardsManager>&) {}

private:
    std::shared_ptr<IndividualTimer> timer;
    engine::EventHandle elapsedHandle = 0;
};

} // namespace game
