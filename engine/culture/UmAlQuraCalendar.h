#pragma once

#include "engine/culture/Calendar.h"

namespace engine {

/// The Saudi lunar Hijri calendar. Its months are not computed by a rule but taken from the
/// published month table; this one holds the years 1430 to 1460 (29 December 2008 to 25 January
/// 2039), and dates outside them are refused.
class UmAlQuraCalendar : public Calendar {
public:
    /// The first year of the table.
    static constexpr int kFirstYear = 1430;
    /// The last year of the table.
    static constexpr int kLastYear = 1460;

    std::string Name() const override { return "UmAlQura"; }
    bool FromDays(int64_t days, int& year, int& month, int& day) const override;
    bool ToDays(int year, int month, int day, int64_t& days) const override;

    /// Days in a month of a year of the table; 0 outside it.
    static int DaysInMonth(int year, int month);
};

} // namespace engine
