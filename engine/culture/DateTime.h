#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/culture/Culture.h"
#include "engine/culture/TimeSpan.h"

namespace engine {

/// A local date and time (no time zone) in ticks of 100 nanoseconds since 1 January of year 1,
/// Gregorian calendar, years 1 to 9999.
class DateTime {
public:
    /// The largest tick count (31 December 9999, 23:59:59.9999999).
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    /// The date at the given ticks; out of range logs an error and is clamped.
    explicit DateTime(int64_t ticks);
    /// The date at the given fields; an invalid date logs an error and gives 1 January of year 1.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// The local wall-clock time now, from the device clock or the function set by SetNowFunction.
    static DateTime Now();
    /// Replaces the clock behind Now (tests drive a manual wall clock); an empty function restores
    /// the device clock.
    static void SetNowFunction(std::function<DateTime()> now);
    /// The coordinated universal time now, from the device clock; while a function is set by
    /// SetNowFunction, that function's time (a manual clock answers for both).
    static DateTime UtcNow();

    /// True when the fields name a real date and time of years 1 to 9999.
    static bool IsValid(int year, int month, int day, int hour, int minute, int second);

    /// Ticks since 1 January of year 1.
    constexpr int64_t Ticks() const { return ticks_; }
    /// Year, 1 to 9999.
    int Year() const;
    /// Month, 1 to 12.
    int Month() const;
    /// Day of the month, 1 to 31.
    int Day() const;
    /// Hour, 0 to 23.
    int Hour() const;
    /// Minute, 0 to 59.
    int Minute() const;
    /// Second, 0 to 59.
    int Second() const;
    /// Midnight of the same day.
    DateTime Date() const;

    /// The date moved by fractional seconds (rounded to the nearest tick).
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    /// The date moved by fractional hours.
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    /// The date moved by fractional days.
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    /// The general date-and-time form in the culture and its calendar: short date, a space, long
    /// time; whole seconds. A date the culture's calendar does not reach is logged and written in
    /// the invariant culture.
    std::string ToString(const Culture& culture = Culture::Current()) const;
    /// Reads the general form written in the culture and its calendar; false when the text is not
    /// one or names a date the calendar does not have.
    static bool TryParse(std::string_view text, const Culture& culture, DateTime& date);
    /// This date as a UTC time in the ISO 8601 round-trip form, "2026-03-02T10:00:00.0000000Z".
    std::string ToUtcRoundTripString() const;
    /// Reads the form ToUtcRoundTripString writes (seven fraction digits, ending in "Z"); false otherwise.
    static bool TryParseUtcRoundTrip(std::string_view text, DateTime& date);

    /// The date moved by a span; past either end of the range it logs an error and is clamped.
    DateTime operator+(TimeSpan span) const;
    /// The date moved back by a span.
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    /// The span from other to this date.
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    struct Fields {
        int year, month, day, hour, minute, second;
    };
    Fields Split() const;

    int64_t ticks_ = 0;
};

} // namespace engine
