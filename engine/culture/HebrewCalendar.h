#pragma once

#include "engine/culture/Calendar.h"

namespace engine {

/// The Hebrew calendar by its arithmetic rules: 7 leap years in 19, the new year from the mean
/// conjunction with its postponements, and Heshvan and Kislev lengthened or shortened to fit.
/// Months are counted from Tishri (1); a leap year has 13.
class HebrewCalendar : public Calendar {
public:
    std::string Name() const override { return "Hebrew"; }
    bool FromDays(int64_t days, int& year, int& month, int& day) const override;
    bool ToDays(int year, int month, int day, int64_t& days) const override;

    /// True for a year of 13 months.
    static bool IsLeapYear(int64_t year);
    /// Day number of 1 Tishri of the year.
    static int64_t NewYear(int64_t year);
    /// Days in a month of the year (months counted from Tishri).
    static int DaysInMonth(int64_t year, int month);
};

} // namespace engine
