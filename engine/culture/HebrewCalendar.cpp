#include "engine/culture/HebrewCalendar.h"

namespace engine {

namespace {

// Day number of 1 Tishri of year 1 (7 October 3761 BC, Julian).
constexpr int64_t kEpoch = -2092590;
// The 19-year cycle has 235 months; an hour has 1080 parts, a day 25920.
constexpr int64_t kHebrewCycleYears = 19;
constexpr int64_t kCycleMonths = 235;
constexpr int64_t kPartsPerDay = 25920;
// Parts of a mean month beyond 29 days, and the conjunction of the first month in parts.
constexpr int64_t kMonthExtraParts = 13753;
constexpr int64_t kFirstConjunctionParts = 12084;
// Mean year, to find a day's year before counting exactly.
constexpr double kHebrewMeanYearDays = 365.2468;

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t FloorMod(int64_t a, int64_t b) {
    return a - FloorDiv(a, b) * b;
}

// Days from the epoch to the mean new year, after the postponement that keeps it off Sunday,
// Wednesday and Friday.
int64_t ElapsedDays(int64_t year) {
    int64_t months = FloorDiv(kCycleMonths * year - (kCycleMonths - 1), kHebrewCycleYears);
    int64_t parts = kFirstConjunctionParts + kMonthExtraParts * months;
    int64_t day = 29 * months + FloorDiv(parts, kPartsPerDay);
    return FloorMod(3 * (day + 1), 7) < 3 ? day + 1 : day;
}

// Further postponement that keeps every year at a permitted length.
int YearLengthCorrection(int64_t year) {
    int64_t before = ElapsedDays(year - 1);
    int64_t start = ElapsedDays(year);
    int64_t after = ElapsedDays(year + 1);
    if (after - start == 356) {
        return 2;
    }
    return start - before == 382 ? 1 : 0;
}

int MonthsInYear(int64_t year) {
    return HebrewCalendar::IsLeapYear(year) ? 13 : 12;
}

} // namespace

bool HebrewCalendar::IsLeapYear(int64_t year) {
    return FloorMod(7 * year + 1, kHebrewCycleYears) < 7;
}

int64_t HebrewCalendar::NewYear(int64_t year) {
    return kEpoch + ElapsedDays(year) + YearLengthCorrection(year);
}

int HebrewCalendar::DaysInMonth(int64_t year, int month) {
    int64_t length = NewYear(year + 1) - NewYear(year);
    bool leap = IsLeapYear(year);
    switch (month) {
    case 1: // Tishri
        return 30;
    case 2: // Heshvan: long in a complete year (355 or 385 days)
        return length % 10 == 5 ? 30 : 29;
    case 3: // Kislev: short in a deficient year (353 or 383 days)
        return length % 10 == 3 ? 29 : 30;
    case 4: // Tevet
        return 29;
    case 5: // Shevat
        return 30;
    case 6: // Adar I in a leap year, else Adar
        return leap ? 30 : 29;
    default: {
        int fromNisan = month - (leap ? 8 : 7); // Adar II is -1
        return fromNisan < 0 ? 29 : (fromNisan % 2 == 0 ? 30 : 29);
    }
    }
}

namespace {

const Calendar::YearRules& HebrewRules() {
    static const Calendar::YearRules rules{kEpoch, kHebrewMeanYearDays, HebrewCalendar::NewYear,
                                           HebrewCalendar::DaysInMonth};
    return rules;
}

} // namespace

bool HebrewCalendar::FromDays(int64_t days, int& year, int& month, int& day) const {
    if (days < kEpoch) {
        return false;
    }
    SplitDays(HebrewRules(), days, year, month, day);
    return true;
}

bool HebrewCalendar::ToDays(int year, int month, int day, int64_t& days) const {
    if (year < 1 || month < 1 || month > MonthsInYear(year) || day < 1 || day > DaysInMonth(year, month)) {
        return false;
    }
    days = JoinDays(HebrewRules(), year, month, day);
    return true;
}

} // namespace engine
