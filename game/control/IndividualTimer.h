#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/culture/DateTime.h"
#include "engine/culture/TimeSpan.h"

namespace game {

/// A countdown on the device's local wall clock, so it keeps running while the game is closed. Its end
/// date, skips, speed-up and last payout live in the key-value store under keys derived from its tag;
/// the rest is the record the timer registry saves. Also carries an idle income per hour that accrues
/// from its last payout date. Main thread only.
class IndividualTimer {
public:
    /// Kind of timer, stored as its number.
    enum class TimerType {
        ConstructionCompletedPayout = 0,
        ConstructionCooldown = 1,
        Construction = 2,
        IAP = 3,
        Other = 4,
    };

    /// Remaining seconds, on every check of a running timer.
    engine::Event<double> OnTimeSpanChanged;
    /// New income per hour, and the timer.
    engine::Event<float, IndividualTimer*> OnIdleIncomeAmountChanged;
    /// The owner has handled the timer's completion.
    engine::Event<IndividualTimer*> OnTimerNotificationCleared;
    /// The timer has run out (once, while the game runs).
    engine::Event<IndividualTimer*> OnTimerElapsed;
    /// New speed-up fraction.
    engine::Event<float> OnSpeedUpChanged;

    /// Identity of the timer; all its keys derive from it.
    std::string TimeTag;
    /// Kind.
    TimerType ThisTimerType = TimerType::Other;
    /// Slot number of the timer's record in the registry.
    int MetaSaveKey = 0;
    /// Counting down and not yet reported as elapsed.
    bool IsTimerRunning = false;
    /// Set by ClearNotification.
    bool HasTimerNotificationCleared = false;
    /// Remaining seconds at the last check.
    double CurrentTimeSpan = 0.0;
    /// The end date.
    engine::DateTime LastDateTime;
    /// Total time skipped; 0 or negative after skips.
    engine::TimeSpan TimeSubtracted;
    /// The length the timer was started with, in seconds.
    int TotalTimeInSeconds = 0;
    /// Base income, cash per hour.
    float IdleIncomeOnCompleted = 0.0f;
    /// Income added by upgrades, cash per hour.
    float AdditionalIdleIncome = 0.0f;
    /// Income factor.
    float IdleIncomeMultiplier = 1.0f;
    /// Income accrues from this date.
    engine::DateTime LastPayoutTime;
    /// Fraction of the total length already skipped through speed-up, 0 to 1.
    float TimerSpeedUp = 0.0f;

    /// A timer of the tag and kind; nothing is read or written.
    IndividualTimer(std::string tag, TimerType kind);

    /// Starts or restarts the countdown: writes the end date, the length and the payout date.
    void StartTimer(int timeInSeconds);
    /// Refresh, then the stored payout date (now when it cannot be read).
    void Initialize();
    /// Re-reads the stored keys and checks the status.
    void Refresh();
    /// The registry's per-frame check (CheckCurrentStatus).
    void Update() { CheckCurrentStatus(); }
    /// While running: reports the end once, then the remaining seconds.
    void CheckCurrentStatus();

    /// True when no time remains.
    bool HasTimeElapsed() { return GetCurrentSpanSeconds() <= 0.0; }
    /// Remaining seconds now (negative after the end).
    double GetCurrentSpanSeconds();
    /// Remaining time now.
    engine::TimeSpan GetCurrentSpan();
    /// Remaining / total: 1 at the start, 0 at the end, below 0 after it; 0 for a timer of no length.
    double GetCurrentPercent();

    /// Skips hours (a negative value adds time back).
    void SubtractHours(int hours);
    /// Skips seconds (a negative value adds time back).
    void SubtractSeconds(int seconds);
    /// Sets the fraction of the length skipped through speed-up, clamped to 0 to 1.
    void SetSpeedUp01(float speedUpValue);

    /// Income per hour: (base + additional) x multiplier.
    float GetCurrentIdleIncomeValue() const;
    /// Sets the base income (the record is not re-saved).
    void SetIdleIncomeValue(float amount);
    /// Adds to the additional income and has the registry re-save the record.
    void IncrementIncomeValue(float amount);
    /// Adds to the multiplier and has the registry re-save the record.
    void IncrementIncomeMultiplier(float amount);
    /// Hours since the last payout; 0 when that date is not past.
    double GetNumHoursSinceLastPayout() const;
    /// Income accrued since the last payout.
    float GetTotalPayout() const;
    /// The last payout becomes now.
    void ClearPayoutTimer();

    /// Marks the completion handled and raises OnTimerNotificationCleared.
    void ClearNotification();
    /// Deletes the total, skip, speed-up and end-date keys (never the payout key).
    void ClearStoredKeys();

    /// "45sec", "4:09" or "26:04:09" of CurrentTimeSpan; force always gives the hours form.
    std::string GetDisplayString(bool forceFullString) const;
    /// "2d 3h", "5h 0m", "3m 7s" or "7s" of CurrentTimeSpan.
    std::string GetDisplayStringSimple() const;

    /// The record as compact JSON.
    std::string TimerToJSON() const;
    /// A timer read from its record; missing members read as 0, false or an empty tag. Null when the
    /// text is not a JSON object.
    static std::shared_ptr<IndividualTimer> LoadFromJSON(const std::string& json);

    /// The key of the end date ("LastConfirmedDateTime_" + tag); the others add a suffix to it.
    std::string EndDateKey() const;

private:
    IndividualTimer() = default;

    bool hasInitialized = false;
};

} // namespace game
