#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// A signed length of time in ticks of 100 nanoseconds.
class TimeSpan {
public:
    /// Ticks in one second.
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    /// Ticks in one day of 86,400 seconds.
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;

    constexpr TimeSpan() = default;
    /// A span of the given ticks.
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    /// Seconds, rounded to the nearest tick.
    static TimeSpan FromSeconds(double seconds);
    /// Minutes, rounded to the nearest tick.
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
    /// Hours, rounded to the nearest tick.
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }
    /// Days, rounded to the nearest tick.
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400.0); }

    /// The span in ticks.
    constexpr int64_t Ticks() const { return ticks_; }
    /// The span in seconds, fractional.
    double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    /// The span in hours, fractional.
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    /// Whole days (negative for negative spans).
    int Days() const;
    /// Hours part, -23 to 23.
    int Hours() const;
    /// Minutes part, -59 to 59.
    int Minutes() const;
    /// Seconds part, -59 to 59.
    int Seconds() const;

    /// The invariant form [-][d.]hh:mm:ss[.fffffff]: days only when not zero, the fraction only when
    /// not zero (seven digits).
    std::string ToString() const;
    /// Reads [-][d.]h:mm[:ss[.f...]] (up to seven fraction digits) with surrounding blanks; false on
    /// anything else.
    static bool TryParse(std::string_view text, TimeSpan& span);

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks_ = 0;
};

} // namespace engine
