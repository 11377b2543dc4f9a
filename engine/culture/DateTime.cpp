/*
 * Converts between a single tick count and calendar fields, text and the clock. A day number is
 * the meeting point: ticks divide into a day and a time of day, and a Calendar turns the day
 * number into year, month and day or back. ToString and TryParse walk the same culture pattern run
 * by run, so a change to how one treats a letter must be matched in the other. Constructors log
 * and clamp or reset bad input, while the parsers check first and return false without touching
 * their output. Now and UtcNow share one replaceable clock function behind a mutex.
 */
#include "engine/culture/DateTime.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
// Days from 1 January of year 1 to 1 January 1970.
constexpr int64_t kDaysBeforeUnixEpoch = 719162;

// Takes a day number counted from 1970 and shifts it to year 1, so day 0 at midnight gives 719162
// whole days of ticks. Nothing is range checked here; callers do that before or after.
int64_t TicksOf(int64_t unixDays, int hour, int minute, int second) {
    return (unixDays + kDaysBeforeUnixEpoch) * kTicksPerDay +
           ((hour * 60 + minute) * 60 + second) * kTicksPerSecond;
}

int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
    return TicksOf(DaysFromCivil(year, month, day), hour, minute, second);
}

bool IsValidTime(int hour, int minute, int second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

DateTime DeviceNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r fills the caller's own struct, unlike localtime, whose shared buffer another
    // thread could overwrite. Its years count from 1900 and its months from 0, hence the additions
    // below.
    localtime_r(&seconds, &local);
    // The broken-down time has whole seconds only, so the fraction is measured separately and
    // added back in ticks of 100 nanoseconds.
    auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    int64_t subTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceSecond).count() / 100;
    DateTime whole(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec);
    // to_time_t may round rather than truncate, which would make the fraction negative; it then
    // counts as zero.
    return whole + TimeSpan(subTicks < 0 ? 0 : subTicks);
}

DateTime DeviceUtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DateTime(kDaysBeforeUnixEpoch * kTicksPerDay + ticks);
}

// The mutex guards the function object, which may be replaced while another thread reads the time.
struct Clock {
    std::mutex mutex;
    std::function<DateTime()> now;
};

Clock& WallClock() {
    static Clock clock;
    return clock;
}

// The function set by SetNowFunction, or an empty one.
std::function<DateTime()> SetClock() {
    Clock& clock = WallClock();
    std::lock_guard lock(clock.mutex);
    // Returning a copy lets callers run the function after the lock is released, so a clock
    // function that calls SetNowFunction does not deadlock.
    return clock.now;
}

bool IsPatternLetter(char c) {
    return c == 'd' || c == 'M' || c == 'y' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 't';
}

// Only A to Z are folded and other bytes must match exactly: "pm" equals "PM", but a lower-case ö
// does not equal the Ö of a Turkish designator.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) {
            return false;
        }
    }
    return true;
}

// Length of the run of equal characters that starts at i.
size_t RunLength(const std::string& pattern, size_t i) {
    // The run is at least 1, so loops that advance by it always move on. The index must lie inside
    // the pattern.
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == pattern[i]) {
        ++run;
    }
    return run;
}

std::string GeneralPattern(const Culture& culture) {
    return culture.ShortDatePattern() + " " + culture.LongTimePattern();
}

} // namespace

DateTime::DateTime(int64_t ticks) : ticks_(ticks) {
    if (ticks < 0 || ticks > kMaxTicks) {
        Log::Format(LogLevel::Error, "DateTime: ticks {} out of range; clamped", ticks);
        // Every DateTime therefore holds 0 to kMaxTicks, which lets the other methods divide ticks
        // without handling negative values.
        ticks_ = ticks < 0 ? 0 : kMaxTicks;
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    if (!IsValid(year, month, day, hour, minute, second)) {
        Log::Format(LogLevel::Error, "DateTime: invalid date {}-{}-{} {}:{}:{}", year, month, day, hour,
                    minute, second);
        // ticks_ keeps its initial 0, the first instant of year 1.
        return;
    }
    ticks_ = TicksOf(year, month, day, hour, minute, second);
}

DateTime DateTime::Now() {
    const std::function<DateTime()> now = SetClock();
    return now ? now() : DeviceNow();
}

DateTime DateTime::UtcNow() {
    const std::function<DateTime()> now = SetClock();
    return now ? now() : DeviceUtcNow();
}

void DateTime::SetNowFunction(std::function<DateTime()> now) {
    Clock& clock = WallClock();
    std::lock_guard lock(clock.mutex);
    clock.now = std::move(now);
}

// The month is checked before DaysInGregorianMonth is called, so that function only sees months 1
// to 12.
bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInGregorianMonth(year, month) && IsValidTime(hour, minute, second);
}

DateTime::Fields DateTime::Split() const {
    Fields fields{};
    CivilFromDays(ticks_ / kTicksPerDay - kDaysBeforeUnixEpoch, fields.year, fields.month, fields.day);
    // The remainder of the day in whole seconds; the fraction is dropped. For 10:30:05 it is
    // 37805: 37805 / 3600 = 10, 630 % 60 = 30 and 37805 % 60 = 5.
    int64_t secondOfDay = ticks_ % kTicksPerDay / kTicksPerSecond;
    fields.hour = static_cast<int>(secondOfDay / 3600);
    fields.minute = static_cast<int>(secondOfDay / 60 % 60);
    fields.second = static_cast<int>(secondOfDay % 60);
    return fields;
}

int DateTime::Year() const {
    return Split().year;
}

int DateTime::Month() const {
    return Split().month;
}

int DateTime::Day() const {
    return Split().day;
}

int DateTime::Hour() const {
    return Split().hour;
}

int DateTime::Minute() const {
    return Split().minute;
}

int DateTime::Second() const {
    return Split().second;
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay);
}

// The time is not converted: the Z is simply appended, so the caller must hold a UTC value. Seven
// fraction digits show each tick, as a second has ten million.
std::string DateTime::ToUtcRoundTripString() const {
    const Fields f = Split();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", f.year, f.month, f.day, f.hour, f.minute,
                       f.second, ticks_ % kTicksPerSecond);
}

bool DateTime::TryParseUtcRoundTrip(std::string_view text, DateTime& date) {
    // "yyyy-MM-ddTHH:mm:ss.fffffffZ": digits everywhere but at the separators.
    constexpr std::string_view kShape = "0000-00-00T00:00:00.0000000Z";
    if (text.size() != kShape.size()) {
        return false;
    }
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A '0' in the shape stands for any digit and every other character must match itself.
        // After this loop the number helper can read its positions without further checks.
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) {
            return false;
        }
    }
    auto number = [&](size_t from, size_t length) {
        int64_t value = 0;
        for (size_t i = from; i < from + length; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = static_cast<int>(number(0, 4)), month = static_cast<int>(number(5, 2)),
              day = static_cast<int>(number(8, 2)), hour = static_cast<int>(number(11, 2)),
              minute = static_cast<int>(number(14, 2)), second = static_cast<int>(number(17, 2));
    if (!IsValid(year, month, day, hour, minute, second)) {
        return false;
    }
    // The seven fraction digits are already a count of ticks, so they are added unscaled.
    date = DateTime(TicksOf(year, month, day, hour, minute, second) + number(20, 7));
    return true;
}

DateTime DateTime::operator+(TimeSpan span) const {
    int64_t ticks = 0;
    // Signed overflow is undefined, so the sum is checked. On overflow a value just outside the
    // range is passed on, and the constructor logs it and clamps to that end.
    if (__builtin_add_overflow(ticks_, span.Ticks(), &ticks)) {
        ticks = span.Ticks() < 0 ? -1 : kMaxTicks + 1;
    }
    return DateTime(ticks);
}

std::string DateTime::ToString(const Culture& culture) const {
    Fields f = Split();
    int year = 0, month = 0, day = 0;
    if (!culture.DateCalendar().FromDays(ticks_ / kTicksPerDay - kDaysBeforeUnixEpoch, year, month, day)) {
        Log::Format(LogLevel::Error,
                    "DateTime: the {} calendar of culture '{}' does not reach {:04}-{:02}-{:02}; "
                    "written in the invariant culture",
                    culture.DateCalendar().Name(), culture.Name(), f.year, f.month, f.day);
        // This recursion goes one level at most, because the invariant culture's Gregorian
        // calendar covers every date a DateTime can hold.
        return ToString(Culture::Invariant());
    }
    // Only the date fields come from the culture's calendar; the time of day stays as Split gave
    // it.
    f.year = year;
    f.month = month;
    f.day = day;
    std::string pattern = GeneralPattern(culture);
    std::string text;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        size_t run = RunLength(pattern, i);
        i += run;
        if (!IsPatternLetter(c)) {
            text.append(pattern, i - run, run);
        } else if (c == 't') {
            text += f.hour < 12 ? culture.AmDesignator() : culture.PmDesignator();
        } else if (c == 'y') {
            // Four digits is a minimum, so a year past 9999 is written in full.
            text += fmt::format("{:04}", f.year);
        } else {
            // The order must match the letters in "dMHhms" below, as the letter's position is the
            // index. The 12-hour value turns 0 and 12 into 12, and 13 into 1.
            int values[] = {f.day, f.month, f.hour, f.hour % 12 == 0 ? 12 : f.hour % 12, f.minute, f.second};
            int value = values[std::string_view("dMHhms").find(c)];
            text += run >= 2 ? fmt::format("{:02}", value) : std::to_string(value);
        }
    }
    return text;
}

// Fields are gathered as plain numbers first and checked together at the end, because the calendar
// needs year, month and day at once and a designator changes the hour.
bool DateTime::TryParse(std::string_view text, const Culture& culture, DateTime& date) {
    std::string pattern = GeneralPattern(culture);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int pm = -1; // -1: no designator in the pattern
    size_t pos = 0;
    auto skipBlanks = [&] {
        size_t start = pos;
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
            ++pos;
        }
        return pos > start;
    };
    skipBlanks();
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        size_t run = RunLength(pattern, i);
        i += run;
        if (c == ' ') {
            // A blank in the pattern needs at least one space or tab in the text but accepts more.
            if (!skipBlanks()) {
                return false;
            }
            continue;
        }
        if (!IsPatternLetter(c)) {
            std::string_view literal(pattern.data() + i - run, run);
            if (text.substr(pos, run) != literal) {
                return false;
            }
            pos += run;
            continue;
        }
        if (c == 't') {
            std::string_view rest = text.substr(pos);
            const std::string& am = culture.AmDesignator();
            const std::string& pmText = culture.PmDesignator();
            // An empty designator is skipped, as it would match any text without consuming
            // anything.
            if (!am.empty() && EqualsIgnoringAsciiCase(rest.substr(0, am.size()), am)) {
                pm = 0;
                pos += am.size();
            } else if (!pmText.empty() && EqualsIgnoringAsciiCase(rest.substr(0, pmText.size()), pmText)) {
                pm = 1;
                pos += pmText.size();
            } else {
                return false;
            }
            continue;
        }
        int maxDigits = c == 'y' ? 5 : 2; // Buddhist and Hebrew years pass 9999
        int value = 0;
        int digits = 0;
        // Reads as many digits as there are up to the limit, whatever the run length, so "5" is
        // accepted under dd as well as d. The limit also keeps value from overflowing.
        while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) {
            return false;
        }
        switch (c) {
        case 'y':
            year = value;
            break;
        case 'M':
            month = value;
            break;
        case 'd':
            day = value;
            break;
        case 'H':
        case 'h':
            hour = value;
            break;
        case 'm':
            minute = value;
            break;
        case 's':
            second = value;
            break;
        }
    }
    skipBlanks();
    // Anything left after the pattern, apart from blanks, makes the text invalid.
    if (pos != text.size()) {
        return false;
    }
    if (pm >= 0) {
        if (hour < 1 || hour > 12) {
            return false;
        }
        // The remainder makes 12 count as 0 before the half-day is added: 12 AM gives 0, 12 PM
        // gives 12 and 3 PM gives 15.
        hour = hour % 12 + (pm == 1 ? 12 : 0);
    }
    int64_t days = 0;
    if (!IsValidTime(hour, minute, second) || !culture.DateCalendar().ToDays(year, month, day, days)) {
        return false;
    }
    int64_t ticks = TicksOf(days, hour, minute, second);
    // A calendar may accept dates outside years 1 to 9999, as the Hebrew one does. Refusing them
    // here avoids the constructor's logged clamp, which would return a different date.
    if (ticks < 0 || ticks > kMaxTicks) {
        return false;
    }
    date = DateTime(ticks);
    return true;
}

} // namespace engine
