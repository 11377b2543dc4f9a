#pragma once

#include "engine/culture/Calendar.h"

namespace engine {

/// The Solar Hijri calendar: six months of 31 days, five of 30, and Esfand of 29 (30 in a leap
/// year); year y is a leap year when (25y + 11) mod 33 < 8, which follows the vernal equinox for
/// the centuries around now.
class PersianCalendar : public Calendar {
public:
    std::string Name() const override { return "Persian"; }
    bool FromDays(int64_t days, int& year, int& month, int& day) const override;
    bool ToDays(int year, int month, int day, int64_t& days) const override;

    /// True for a year of 366 days.
    static bool IsLeapYear(int64_t year);
};

} // namespace engine
