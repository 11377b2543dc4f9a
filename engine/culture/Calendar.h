#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// A calendar: how a day is named as year, month and day in a culture's date text.
/// Days are counted from 1 January 1970 (Gregorian) so every calendar meets on the same number.
class Calendar {
public:
    /// Proleptic Gregorian, years 1 to 9999.
    static const Calendar& Gregorian();
    /// Gregorian months and days, years counted from 543 BC.
    static const Calendar& ThaiBuddhist();
    /// Solar Hijri, leap years by the 33-year rule.
    static const Calendar& Persian();
    /// Lunar Hijri of the published Saudi month table, years 1430 to 1460 only (2008 to 2039).
    static const Calendar& UmAlQura();
    /// Lunisolar Hebrew by its arithmetic rules; months are counted from Tishri, a leap year's
    /// Adar I is month 6 and Adar II month 7.
    static const Calendar& Hebrew();

    virtual ~Calendar() = default;

    /// The calendar's name.
    virtual std::string Name() const = 0;
    /// Year, month and day of a day number; false when the calendar does not reach that day.
    virtual bool FromDays(int64_t days, int& year, int& month, int& day) const = 0;
    /// The day number of a date; false when the date does not exist in the calendar or lies
    /// outside its range.
    virtual bool ToDays(int year, int month, int day, int64_t& days) const = 0;

    /// How a calendar of years counted from 1 lays out its days.
    struct YearRules {
        /// Day number of the first day of year 1.
        int64_t epoch;
        /// Mean year length, to guess a day's year before counting exactly.
        double meanYearDays;
        /// Day number of the first day of a year.
        int64_t (*newYear)(int64_t year);
        /// Days in a month of a year.
        int (*daysInMonth)(int64_t year, int month);
    };
    /// The date of a day number on or after the epoch.
    static void SplitDays(const YearRules& rules, int64_t days, int& year, int& month, int& day);
    /// The day number of a valid date.
    static int64_t JoinDays(const YearRules& rules, int year, int month, int day);
};

/// Days since 1 January 1970 of a proleptic Gregorian date (no range check).
int64_t DaysFromCivil(int64_t year, int month, int day);
/// The proleptic Gregorian date of a day number.
void CivilFromDays(int64_t days, int& year, int& month, int& day);
/// Days in a Gregorian month.
int DaysInGregorianMonth(int year, int month);

} // namespace engine
