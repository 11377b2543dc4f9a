/*
 * Converts between day numbers and dates of a lunar calendar whose month lengths come from a bit
 * table. Both directions count from the first day of the table in whole years, then whole months,
 * and DaysInMonth is the one reader of the table. Output arguments are written only on success.
 */
#include "engine/culture/UmAlQuraCalendar.h"

#include <array>

namespace engine {

namespace {

constexpr int kYears = UmAlQuraCalendar::kLastYear - UmAlQuraCalendar::kFirstYear + 1;

// One entry per year from 1430: bit m - 1 set when month m has 30 days, else 29.
constexpr std::array<uint16_t, kYears> kMonthTable = {
    0xAA6, 0x956, 0x2AE, 0x56D, 0x36A, 0xB55, 0xAAA, 0x94D, 0x49D, 0x95D, 0x2BA, // 1430-1440
    0x5B5, 0x5AA, 0xD55, 0xA9A, 0x92E, 0x26E, 0x55D, 0xADA, 0x6D4, 0x6A5,        // 1441-1450
    0xB27, 0xA4D, 0x4AD, 0x56D, 0xB5A, 0x754, 0xF49, 0xE92, 0xD26, 0xA56,        // 1451-1460
};

// 1 Muharram 1430 fell on 29 December 2008.
int64_t FirstDay() {
    static const int64_t first = DaysFromCivil(2008, 12, 29);
    return first;
}

int YearLength(int year) {
    int length = 0;
    for (int m = 1; m <= 12; ++m) {
        length += UmAlQuraCalendar::DaysInMonth(year, m);
    }
    return length;
}

} // namespace

int UmAlQuraCalendar::DaysInMonth(int year, int month) {
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) {
        return 0;
    }
    // For 1430 the entry 0xAA6 ends in binary 0110, so month 1 has 29 days and months 2 and 3 have
    // 30.
    return (kMonthTable[year - kFirstYear] >> (month - 1)) & 1 ? 30 : 29;
}

bool UmAlQuraCalendar::FromDays(int64_t days, int& year, int& month, int& day) const {
    int64_t left = days - FirstDay();
    if (left < 0) {
        return false;
    }
    int y = kFirstYear;
    while (y <= kLastYear && left >= YearLength(y)) {
        left -= YearLength(y);
        ++y;
    }
    if (y > kLastYear) {
        return false;
    }
    int m = 1;
    // Ends by month 12, as left is below the year's length here. In 1430, 29 days left become
    // month 2, day 1.
    while (left >= DaysInMonth(y, m)) {
        left -= DaysInMonth(y, m);
        ++m;
    }
    year = y;
    month = m;
    day = static_cast<int>(left) + 1;
    return true;
}

bool UmAlQuraCalendar::ToDays(int year, int month, int day, int64_t& days) const {
    // DaysInMonth gives 0 for a year or month outside the table, so this test refuses those too.
    if (day < 1 || day > DaysInMonth(year, month)) {
        return false;
    }
    int64_t result = FirstDay() + day - 1;
    for (int y = kFirstYear; y < year; ++y) {
        result += YearLength(y);
    }
    for (int m = 1; m < month; ++m) {
        result += DaysInMonth(year, m);
    }
    days = result;
    return true;
}

} // namespace engine
