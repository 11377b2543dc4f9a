/*
 * Hands out the shared calendars and holds the day arithmetic for them. SplitDays and JoinDays
 * convert between a day number and a date for a calendar described by YearRules. DaysFromCivil and
 * CivilFromDays do the same for Gregorian dates by formula, with day 0 at 1970-01-01.
 */
#include "engine/culture/Calendar.h"

#include "engine/culture/GregorianCalendar.h"
#include "engine/culture/HebrewCalendar.h"
#include "engine/culture/PersianCalendar.h"
#include "engine/culture/UmAlQuraCalendar.h"

namespace engine {

namespace {

// Years the Thai Buddhist era runs ahead of the Gregorian one.
constexpr int kBuddhistEraOffset = 543;

} // namespace

const Calendar& Calendar::Gregorian() {
    static const GregorianCalendar calendar("Gregorian", 0);
    return calendar;
}

const Calendar& Calendar::ThaiBuddhist() {
    static const GregorianCalendar calendar("ThaiBuddhist", kBuddhistEraOffset);
    return calendar;
}

const Calendar& Calendar::Persian() {
    static const PersianCalendar calendar;
    return calendar;
}

const Calendar& Calendar::UmAlQura() {
    static const UmAlQuraCalendar calendar;
    return calendar;
}

const Calendar& Calendar::Hebrew() {
    static const HebrewCalendar calendar;
    return calendar;
}

void Calendar::SplitDays(const YearRules& rules, int64_t days, int& year, int& month, int& day) {
    // The mean year length gives only an estimate; the two loops then step to the year whose new
    // year is the latest one not after the day.
    int64_t y = static_cast<int64_t>((days - rules.epoch) / rules.meanYearDays) + 1;
    while (y > 1 && rules.newYear(y) > days) {
        --y;
    }
    while (rules.newYear(y + 1) <= days) {
        ++y;
    }
    int64_t left = days - rules.newYear(y);
    int m = 1;
    while (left >= rules.daysInMonth(y, m)) {
        left -= rules.daysInMonth(y, m);
        ++m;
    }
    year = static_cast<int>(y);
    month = m;
    day = static_cast<int>(left) + 1;
}

// Reverses SplitDays. Nothing is range-checked, so a day past the month's end runs on into the
// next month.
int64_t Calendar::JoinDays(const YearRules& rules, int year, int month, int day) {
    int64_t days = rules.newYear(year) + day - 1;
    for (int m = 1; m < month; ++m) {
        days += rules.daysInMonth(year, m);
    }
    return days;
}

int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before.
    y -= m <= 2 ? 1 : 0;
    // Rounds down for negative years too: -1 falls in era -1 as year 399, not in era 0.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing: day 1460, a leap day, gives 1459 / 365 = 3, where
    // 1460 / 365 would already give year 4.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// The month must be 1 to 12, as it indexes the table. February has 28 days in 1900 and 29 in 2000.
int DaysInGregorianMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace engine
