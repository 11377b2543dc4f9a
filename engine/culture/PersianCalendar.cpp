#include "engine/culture/PersianCalendar.h"

namespace engine {

namespace {

// The leap rule repeats every 33 years, with 8 leap years in each cycle.
constexpr int64_t kPersianCycleYears = 33;
constexpr int64_t kLeapYearsPerCycle = 8;
// Mean length of the year, to find a day's year before counting exactly.
constexpr double kPersianMeanYearDays = 365.24219;
// Farvardin to Shahrivar have 31 days, Mehr to Bahman 30, Esfand 29 or 30.
constexpr int kLongMonths = 6;

// Leap years among years 1 to n.
int64_t LeapYearsUpTo(int64_t n) {
    int64_t count = n / kPersianCycleYears * kLeapYearsPerCycle;
    for (int64_t y = n / kPersianCycleYears * kPersianCycleYears + 1; y <= n; ++y) {
        count += PersianCalendar::IsLeapYear(y) ? 1 : 0;
    }
    return count;
}

// Day number of 1 Farvardin of year 1, anchored on Nowruz 1403 = 20 March 2024.
int64_t Epoch() {
    static const int64_t epoch = DaysFromCivil(2024, 3, 20) - (365 * 1402 + LeapYearsUpTo(1402));
    return epoch;
}

int64_t NewYear(int64_t year) {
    return Epoch() + 365 * (year - 1) + LeapYearsUpTo(year - 1);
}

int DaysInMonth(int64_t year, int month) {
    if (month <= kLongMonths) {
        return 31;
    }
    if (month < 12) {
        return 30;
    }
    return PersianCalendar::IsLeapYear(year) ? 30 : 29;
}

const Calendar::YearRules& PersianRules() {
    static const Calendar::YearRules rules{Epoch(), kPersianMeanYearDays, NewYear, DaysInMonth};
    return rules;
}

} // namespace

bool PersianCalendar::IsLeapYear(int64_t year) {
    return (25 * year + 11) % kPersianCycleYears < kLeapYearsPerCycle;
}

bool PersianCalendar::FromDays(int64_t days, int& year, int& month, int& day) const {
    if (days < Epoch()) {
        return false;
    }
    SplitDays(PersianRules(), days, year, month, day);
    return true;
}

bool PersianCalendar::ToDays(int year, int month, int day, int64_t& days) const {
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return false;
    }
    days = JoinDays(PersianRules(), year, month, day);
    return true;
}

} // namespace engine
