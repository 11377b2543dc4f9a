/*
 * Counts down to an end date kept in the preferences and works out the idle income earned since
 * the last payout. StartTimer writes the keys and Initialize picks them up again later; both go
 * through Refresh, which loads the fields from the keys. The time left is the end date minus now
 * plus TimeSubtracted, which is negative for skipped time. Nothing ticks by itself:
 * CheckCurrentStatus has to be called for the end to be noticed and the events raised. The JSON
 * record carries the income values, while the dates stay in the preferences.
 */
#include "game/control/IndividualTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"
#include "game/control/WorldMetaController.h"

namespace game {

namespace {

using engine::Culture;
using engine::DateTime;
using engine::Prefs;
using engine::TimeSpan;

// The suffixes are appended to EndDateKey, so two timers with the same tag would overwrite each
// other's values.
constexpr const char* kTotalSuffix = ControlKeys::TimerTotalSuffix;
constexpr const char* kSubtractedSuffix = ControlKeys::TimerSubtractedSuffix;
constexpr const char* kSpeedUpSuffix = ControlKeys::TimerSpeedUpSuffix;
constexpr const char* kLastPayoutSuffix = ControlKeys::TimerLastPayoutSuffix;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kHoursPerDay = 24.0;
// Up to this many seconds the display shows seconds only ("45sec").
constexpr double kSecondsOnlyLimit = 60.0;

// An end date that cannot be read: long past, so the timer counts as run out.
DateTime LongRunOut() {
    return DateTime(2000, 1, 1);
}

// A stored date in the current culture; when the culture changed since it was written, the reading
// of the invariant or another known culture that lies nearest to now (day and month may swap places
// between cultures, and the nearest reading is the one that neither pays years of income nor holds a
// timer for months).
std::optional<DateTime> ReadStoredDate(const std::string& key) {
    if (!Prefs::HasKey(key)) {
        return std::nullopt;
    }
    std::string text = Prefs::GetString(key);
    DateTime date;
    if (DateTime::TryParse(text, Culture::Current(), date)) {
        return date;
    }
    DateTime now = DateTime::Now();
    std::optional<DateTime> nearest;
    // The distance has no sign, so past and future readings compete equally. A text read as 1
    // February or 2 January is taken as 1 February on 3 February, 2 days away against 32.
    auto distance = [&now](DateTime d) {
        return d > now ? d - now : now - d;
    };
    for (const Culture& culture : Culture::All()) {
        if (&culture != &Culture::Current() && DateTime::TryParse(text, culture, date) &&
            (!nearest || distance(date) < distance(*nearest))) {
            nearest = date;
        }
    }
    if (!nearest) {
        engine::Log::Format(engine::LogLevel::Warning,
                            "IndividualTimer: stored date '{}' under {} cannot be read", text, key);
    }
    return nearest;
}

// A stored float in the current culture, else in the invariant one or another known culture.
std::optional<float> ReadStoredFloat(const std::string& key) {
    if (!Prefs::HasKey(key)) {
        return std::nullopt;
    }
    std::string text = Prefs::GetString(key);
    float value = 0.0f;
    // The first culture that can read the text wins, so the order of the attempts decides an
    // ambiguous number.
    if (Culture::Current().TryParseFloat(text, value) || Culture::Invariant().TryParseFloat(text, value)) {
        return value;
    }
    for (const Culture& culture : Culture::All()) {
        if (culture.TryParseFloat(text, value)) {
            return value;
        }
    }
    return std::nullopt;
}

// A float kept as the double of its shortest text, so the record shows 0.1 and not 0.100000001.
double RecordFloat(float value) {
    // JSON has no form for NaN or infinity, so they are recorded as 0.
    return std::isfinite(value) ? std::stod(fmt::format("{}", value)) : 0.0;
}

float ReadFloat(const nlohmann::json& record, const char* member) {
    auto it = record.find(member);
    if (it == record.end() || !it->is_number()) {
        return 0.0f;
    }
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Clamped first, because converting a double beyond the float range is undefined.
    return static_cast<float>(std::clamp(it->get<double>(), -kLargest, kLargest));
}

std::string TwoDigits(float value) {
    // Pads to at least two digits and drops the fraction: 5.0 gives "05".
    return fmt::format("{:02}", static_cast<long long>(value));
}

} // namespace

IndividualTimer::IndividualTimer(std::string tag, TimerType kind)
    : TimeTag(std::move(tag)), ThisTimerType(kind), IdleIncomeMultiplier(1.0f) {}

std::string IndividualTimer::EndDateKey() const {
    return ControlKeys::TimerEndDatePrefix + TimeTag;
}

void IndividualTimer::StartTimer(int timeInSeconds) {
    // Goes first, so that skipped time and speed-up of an earlier run do not shorten the new one.
    ClearStoredKeys();
    std::string key = EndDateKey();
    Prefs::SetString(key, DateTime::Now().AddSeconds(timeInSeconds).ToString());
    Prefs::SetInt(key + kTotalSuffix, timeInSeconds);
    // The payout date is set to the end, so no income accrues while the timer runs: 600 seconds
    // started at 12:00 begin to earn at 12:10.
    LastPayoutTime = DateTime::Now().AddSeconds(timeInSeconds);
    Prefs::SetString(key + kLastPayoutSuffix, LastPayoutTime.ToString());
    TotalTimeInSeconds = timeInSeconds;
    // Reads back the keys written above, so it must follow them.
    Refresh();
}

void IndividualTimer::Initialize() {
    Refresh();
    std::string key = EndDateKey() + kLastPayoutSuffix;
    if (std::optional<DateTime> payout = ReadStoredDate(key)) {
        LastPayoutTime = *payout;
        return;
    }
    // Income must not accrue from the earliest date (a windfall up to the bank cap): it starts now.
    LastPayoutTime = DateTime::Now();
    Prefs::SetString(key, LastPayoutTime.ToString());
}

void IndividualTimer::Refresh() {
    std::string key = EndDateKey();
    // Without a readable end date the time left is negative, so the timer counts as not running.
    LastDateTime = ReadStoredDate(key).value_or(LongRunOut());
    TimeSpan subtracted;
    TimeSubtracted =
        TimeSpan::TryParse(Prefs::GetString(key + kSubtractedSuffix), subtracted) ? subtracted : TimeSpan();
    TimerSpeedUp = ReadStoredFloat(key + kSpeedUpSuffix).value_or(0.0f);
    // A record without a multiplier loads as 0, which would wipe out the income.
    if (IdleIncomeMultiplier < 1.0f) {
        IdleIncomeMultiplier = 1.0f;
    }
    TotalTimeInSeconds = Prefs::GetInt(key + kTotalSuffix, 0);
    // Set before the span is asked for, else GetCurrentSpan would start a second Refresh.
    hasInitialized = true;
    IsTimerRunning = GetCurrentSpanSeconds() > 0.0;
    // For a timer already over this returns at once, so OnTimerElapsed is not raised here; a
    // running one reports its time left.
    CheckCurrentStatus();
}

void IndividualTimer::CheckCurrentStatus() {
    if (!IsTimerRunning) {
        return;
    }
    if (GetCurrentSpanSeconds() <= 0.0) {
        // Listeners run while IsTimerRunning is still true and the keys still exist; both are
        // cleared after they return. The cleared flag then stops later checks from raising the
        // event again.
        OnTimerElapsed.Invoke(this);
        IsTimerRunning = false;
        ClearStoredKeys();
    }
    // Can be slightly below 0 on the last report, as checks seldom fall exactly on the end.
    CurrentTimeSpan = GetCurrentSpanSeconds();
    OnTimeSpanChanged.Invoke(CurrentTimeSpan);
}

double IndividualTimer::GetCurrentSpanSeconds() {
    return GetCurrentSpan().TotalSeconds();
}

TimeSpan IndividualTimer::GetCurrentSpan() {
    // A span asked for before any Refresh loads the stored values first.
    if (!hasInitialized) {
        hasInitialized = true;
        Refresh();
    }
    // With 3600 seconds to the end date and 600 skipped, TimeSubtracted is -600 and 3000 seconds
    // are left.
    return (LastDateTime - DateTime::Now()) + TimeSubtracted;
}

double IndividualTimer::GetCurrentPercent() {
    // A timer of no length is over from the start; the division would give infinity or NaN to the
    // progress bars.
    if (TotalTimeInSeconds <= 0) {
        return 0.0;
    }
    // The share still to go, not the share done: 900 of 3600 seconds left gives 0.25. It is not
    // clamped and goes below 0 after the end.
    return GetCurrentSpanSeconds() / TotalTimeInSeconds;
}

void IndividualTimer::SubtractHours(int hours) {
    // Skips add up in one stored span and the end date stays as written. The shorter time shows in
    // the next GetCurrentSpan, but the end is handled only by the next CheckCurrentStatus.
    TimeSubtracted = TimeSubtracted - TimeSpan::FromHours(hours);
    Prefs::SetString(EndDateKey() + kSubtractedSuffix, TimeSubtracted.ToString());
}

void IndividualTimer::SubtractSeconds(int seconds) {
    TimeSubtracted = TimeSubtracted - TimeSpan::FromSeconds(seconds);
    Prefs::SetString(EndDateKey() + kSubtractedSuffix, TimeSubtracted.ToString());
}

// The value is the total share skipped, not a step. With 1000 seconds in total, 0.25 skips 250,
// and 0.5 after it skips only 250 more; a lower value gives time back.
void IndividualTimer::SetSpeedUp01(float speedUpValue) {
    float value = std::clamp(speedUpValue, 0.0f, 1.0f);
    // Rounded up to whole seconds: 0.25 of 10 seconds skips 3. TimerSpeedUp must still hold the
    // old value here.
    float skip = std::ceil((value - TimerSpeedUp) * static_cast<float>(TotalTimeInSeconds));
    SubtractSeconds(static_cast<int>(skip));
    TimerSpeedUp = value;
    Prefs::SetString(EndDateKey() + kSpeedUpSuffix, Culture::Current().FormatFloat(value));
    OnSpeedUpChanged.Invoke(value);
}

float IndividualTimer::GetCurrentIdleIncomeValue() const {
    // Income per hour: (100 + 20) * 1.5 gives 180.
    return (IdleIncomeOnCompleted + AdditionalIdleIncome) * IdleIncomeMultiplier;
}

void IndividualTimer::SetIdleIncomeValue(float amount) {
    // Replaces the base only; additional income and multiplier stay.
    IdleIncomeOnCompleted = amount;
    OnIdleIncomeAmountChanged.Invoke(GetCurrentIdleIncomeValue(), this);
}

void IndividualTimer::IncrementIncomeValue(float amount) {
    AdditionalIdleIncome += amount;
    OnIdleIncomeAmountChanged.Invoke(GetCurrentIdleIncomeValue(), this);
    // Without a registry the new amount stays in this object and is not saved again.
    if (WorldMetaController* registry = WorldMetaController::Instance()) {
        registry->ResaveTimer(this);
    }
}

void IndividualTimer::IncrementIncomeMultiplier(float amount) {
    // Increments add up and do not compound: two of 0.5 raise 1.0 to 2.0.
    IdleIncomeMultiplier += amount;
    OnIdleIncomeAmountChanged.Invoke(GetCurrentIdleIncomeValue(), this);
    if (WorldMetaController* registry = WorldMetaController::Instance()) {
        registry->ResaveTimer(this);
    }
}

double IndividualTimer::GetNumHoursSinceLastPayout() const {
    DateTime now = DateTime::Now();
    // A payout date in the future, as during a running timer or after the clock was set back,
    // gives 0 and not negative income.
    return now > LastPayoutTime ? (now - LastPayoutTime).TotalHours() : 0.0;
}

float IndividualTimer::GetTotalPayout() const {
    // 1.5 hours at 180 an hour pay 270. The payout date is not moved, so the same hours count
    // again until ClearPayoutTimer is called.
    return static_cast<float>(GetNumHoursSinceLastPayout() * GetCurrentIdleIncomeValue());
}

void IndividualTimer::ClearPayoutTimer() {
    Prefs::SetString(EndDateKey() + kLastPayoutSuffix, DateTime::Now().ToString());
    LastPayoutTime = DateTime::Now();
}

void IndividualTimer::ClearNotification() {
    // Set before the event, so listeners already see the notification as cleared.
    HasTimerNotificationCleared = true;
    OnTimerNotificationCleared.Invoke(this);
}

// The last-payout key is left out on purpose of the income: it goes on accruing from that date
// after the timer has ended.
void IndividualTimer::ClearStoredKeys() {
    std::string key = EndDateKey();
    Prefs::DeleteKey(key + kTotalSuffix);
    Prefs::DeleteKey(key + kSubtractedSuffix);
    Prefs::DeleteKey(key + kSpeedUpSuffix);
    Prefs::DeleteKey(key);
}

std::string IndividualTimer::GetDisplayString(bool forceFullString) const {
    const Culture& culture = Culture::Current();
    // The value of the last check, not a live reading.
    double s = CurrentTimeSpan;
    float minutes = std::floor(static_cast<float>(std::fmod(s / kSecondsPerMinute, 60.0)));
    float seconds = std::floor(static_cast<float>(std::fmod(s, 60.0)));
    if (s <= kSecondsOnlyLimit && !forceFullString) {
        // Rounded to the nearest second, so 45.6 shows "46sec".
        return fmt::format("{}sec", static_cast<long long>(std::nearbyint(s)));
    }
    if (s > kSecondsPerHour || forceFullString) {
        float hours = std::floor(static_cast<float>(s) / static_cast<float>(kSecondsPerHour));
        // 3725 seconds give "1:02:05".
        return culture.FormatGrouped(static_cast<int64_t>(hours)) + ":" + TwoDigits(minutes) + ":" +
               TwoDigits(seconds);
    }
    return culture.FormatGrouped(static_cast<int64_t>(minutes)) + ":" + TwoDigits(seconds);
}

std::string IndividualTimer::GetDisplayStringSimple() const {
    double s = CurrentTimeSpan;
    // Only the two largest units are shown: 90000 seconds give "1d 1h", 3725 give "1h 2m" and 125
    // give "2m 5s".
    auto days =
        static_cast<long long>(std::floor(static_cast<float>(s) / static_cast<float>(kSecondsPerDay)));
    auto hours = static_cast<long long>(std::floor(std::fmod(
        static_cast<float>(s) / static_cast<float>(kSecondsPerHour), static_cast<float>(kHoursPerDay))));
    auto minutes =
        static_cast<long long>(std::floor(static_cast<float>(std::fmod(s / kSecondsPerMinute, 60.0))));
    // Rounded down, unlike the seconds-only form of GetDisplayString: 45.6 shows "45s".
    auto seconds = static_cast<long long>(std::floor(static_cast<float>(std::fmod(s, 60.0))));
    if (days > 0) {
        return fmt::format("{}d {}h", days, hours);
    }
    if (hours > 0) {
        return fmt::format("{}h {}m", hours, minutes);
    }
    if (minutes > 0) {
        return fmt::format("{}m {}s", minutes, seconds);
    }
    return fmt::format("{}s", seconds);
}

std::string IndividualTimer::TimerToJSON() const {
    nlohmann::ordered_json record;
    record["TimeTag"] = TimeTag;
    // Stored as a number, so reordering the enum would change the meaning of saved records.
    record["ThisTimerType"] = static_cast<int>(ThisTimerType);
    record["MetaSaveKey"] = MetaSaveKey;
    record["IsTimerRunning"] = IsTimerRunning;
    record["HasTimerNotificationCleared"] = HasTimerNotificationCleared;
    record["CurrentTimeSpan"] = std::isfinite(CurrentTimeSpan) ? CurrentTimeSpan : 0.0;
    record["TotalTimeInSeconds"] = TotalTimeInSeconds;
    record["IdleIncomeOnCompleted"] = RecordFloat(IdleIncomeOnCompleted);
    record["AdditionalIdleIncome"] = RecordFloat(AdditionalIdleIncome);
    record["IdleIncomeMultiplier"] = RecordFloat(IdleIncomeMultiplier);
    record["TimerSpeedUp"] = RecordFloat(TimerSpeedUp);
    return record.dump();
}

std::shared_ptr<IndividualTimer> IndividualTimer::LoadFromJSON(const std::string& json) {
    // With exceptions off, broken text gives a discarded value, which is not an object and so ends
    // in null.
    nlohmann::json record = nlohmann::json::parse(json, nullptr, false);
    if (!record.is_object()) {
        return nullptr;
    }
    std::shared_ptr<IndividualTimer> timer(new IndividualTimer());
    auto tag = record.find("TimeTag");
    timer->TimeTag = tag != record.end() && tag->is_string() ? tag->get<std::string>() : "";
    // A missing member or one of the wrong type reads as 0, and as false in the flag reader below.
    auto number = [&record](const char* member) {
        auto it = record.find(member);
        return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    auto flag = [&record](const char* member) {
        auto it = record.find(member);
        return it != record.end() && it->is_boolean() && it->get<bool>();
    };
    auto integer = [&number](const char* member) {
        // Clamped before the cast, which is undefined outside the int range; a fraction is
        // dropped.
        return static_cast<int>(std::clamp(number(member), double(std::numeric_limits<int>::min()),
                                           double(std::numeric_limits<int>::max())));
    };
    int kind = integer("ThisTimerType");
    // A number outside the enum, such as -1, becomes Other.
    timer->ThisTimerType = kind >= 0 && kind <= static_cast<int>(TimerType::Other)
                               ? static_cast<TimerType>(kind)
                               : TimerType::Other;
    timer->MetaSaveKey = integer("MetaSaveKey");
    // Provisional: Refresh works the running flag out anew and reloads total time and speed-up
    // from the preferences. The income values have no other source than this record.
    timer->IsTimerRunning = flag("IsTimerRunning");
    timer->HasTimerNotificationCleared = flag("HasTimerNotificationCleared");
    timer->CurrentTimeSpan = number("CurrentTimeSpan");
    timer->TotalTimeInSeconds = integer("TotalTimeInSeconds");
    timer->IdleIncomeOnCompleted = ReadFloat(record, "IdleIncomeOnCompleted");
    timer->AdditionalIdleIncome = ReadFloat(record, "AdditionalIdleIncome");
    timer->IdleIncomeMultiplier = ReadFloat(record, "IdleIncomeMultiplier");
    timer->TimerSpeedUp = ReadFloat(record, "TimerSpeedUp");
    return timer;
}

} // namespace game
