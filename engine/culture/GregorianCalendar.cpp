/*
 * Maps day numbers to Gregorian dates and back, with a fixed offset between the year shown and the
 * Gregorian year on which all range and month checks are made.
 */
#include "engine/culture/GregorianCalendar.h"

#include <utility>

namespace engine {

namespace {

constexpr int kLastYear = 9999;

} // namespace

GregorianCalendar::GregorianCalendar(std::string name, int yearOffset)
    : name_(std::move(name)), yearOffset_(yearOffset) {}

bool GregorianCalendar::FromDays(int64_t days, int& year, int& month, int& day) const {
    CivilFromDays(days, year, month, day);
    if (year < 1 || year > kLastYear) {
        return false;
    }
    // Added after the range check: with offset 543, Gregorian 2024 becomes 2567.
    year += yearOffset_;
    return true;
}

bool GregorianCalendar::ToDays(int year, int month, int day, int64_t& days) const {
    // Removed first so that leap years fall correctly: 2567 becomes 2024, which has a 29 February.
    int gregorianYear = year - yearOffset_;
    if (gregorianYear < 1 || gregorianYear > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInGregorianMonth(gregorianYear, month)) {
        return false;
    }
    days = DaysFromCivil(gregorianYear, month, day);
    return true;
}

} // namespace engine
