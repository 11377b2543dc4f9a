/*
 * Checks the conversion between day numbers and the dates of several calendars, and the text that
 * cultures make from those dates. Known dates pin the calendars to the Gregorian one, a walk over
 * two centuries checks that days follow each other without gaps, and further tests cover refused
 * dates. The last two tests go through DateTime, where the culture selects the calendar, and
 * include the fallback for dates the Umm al-Qura table doesn't reach.
 */
#include <gtest/gtest.h>

#include "engine/culture/Calendar.h"
#include "engine/culture/DateTime.h"
#include "engine/culture/UmAlQuraCalendar.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Calendar;
using engine::Culture;
using engine::DateTime;

struct KnownDate {
    // A reference, because the calendars are handed out as shared objects and compared by address
    // further down.
    const Calendar& calendar;
    int gregorianYear, gregorianMonth, gregorianDay;
    int year, month, day;
};

TEST(CalendarTest, KnownDatesConvertBothWays) {
    // Hebrew months are numbered from Tishri, the month of the new year. A leap year has an extra
    // Adar, so Purim on 14 Adar II is month 7 and Passover is month 8.
    const KnownDate cases[] = {
        {Calendar::ThaiBuddhist(), 2024, 3, 7, 2567, 3, 7},
        // Nowruz, a leap Esfand 30, the first of Dey, 22 Bahman 1357.
        {Calendar::Persian(), 2024, 3, 20, 1403, 1, 1},
        {Calendar::Persian(), 2025, 3, 20, 1403, 12, 30},
        {Calendar::Persian(), 2025, 3, 21, 1404, 1, 1},
        {Calendar::Persian(), 2000, 1, 1, 1378, 10, 11},
        {Calendar::Persian(), 1979, 2, 11, 1357, 11, 22},
        {Calendar::Persian(), 2026, 3, 2, 1404, 12, 11},
        // Rosh Hashanah of 5784, 5785 and 5786; Purim in Adar II and Passover in a leap year;
        // Hanukkah; 5 Iyar 5708.
        {Calendar::Hebrew(), 2023, 9, 16, 5784, 1, 1},
        {Calendar::Hebrew(), 2024, 10, 3, 5785, 1, 1},
        {Calendar::Hebrew(), 2025, 9, 23, 5786, 1, 1},
        {Calendar::Hebrew(), 2024, 3, 24, 5784, 7, 14},
        {Calendar::Hebrew(), 2024, 4, 23, 5784, 8, 15},
        {Calendar::Hebrew(), 2024, 12, 26, 5785, 3, 25},
        {Calendar::Hebrew(), 1948, 5, 14, 5708, 9, 5},
        // First day of the table, new years, Ramadan and Shawwal starts, last day of the table.
        {Calendar::UmAlQura(), 2008, 12, 29, 1430, 1, 1},
        {Calendar::UmAlQura(), 2009, 8, 22, 1430, 9, 1},
        {Calendar::UmAlQura(), 2018, 9, 11, 1440, 1, 1},
        {Calendar::UmAlQura(), 2022, 5, 2, 1443, 10, 1},
        {Calendar::UmAlQura(), 2024, 3, 11, 1445, 9, 1},
        {Calendar::UmAlQura(), 2024, 4, 10, 1445, 10, 1},
        {Calendar::UmAlQura(), 2025, 3, 30, 1446, 10, 1},
        {Calendar::UmAlQura(), 2025, 6, 26, 1447, 1, 1},
        {Calendar::UmAlQura(), 2039, 1, 25, 1460, 12, 30},
    };
    for (const KnownDate& c : cases) {
        // The day number is the meeting point of both directions: FromDays must turn it into the
        // calendar's date, and ToDays must lead from that date back to the same number.
        int64_t days = engine::DaysFromCivil(c.gregorianYear, c.gregorianMonth, c.gregorianDay);
        int year = 0, month = 0, day = 0;
        ASSERT_TRUE(c.calendar.FromDays(days, year, month, day)) << c.calendar.Name() << " " << c.year;
        EXPECT_EQ(year, c.year) << c.calendar.Name() << " " << c.gregorianYear;
        EXPECT_EQ(month, c.month) << c.calendar.Name() << " " << c.gregorianYear;
        EXPECT_EQ(day, c.day) << c.calendar.Name() << " " << c.gregorianYear;
        int64_t back = 0;
        ASSERT_TRUE(c.calendar.ToDays(c.year, c.month, c.day, back)) << c.calendar.Name() << " " << c.year;
        EXPECT_EQ(back, days) << c.calendar.Name() << " " << c.year;
    }
}

// Wrong month lengths or leap years show up here as a jump or a repeated day, even far from the
// known dates.
TEST(CalendarTest, EveryDayFollowsThePreviousOne) {
    const Calendar* calendars[] = {&Calendar::Persian(), &Calendar::Hebrew(), &Calendar::UmAlQura()};
    for (const Calendar* calendar : calendars) {
        int64_t first = engine::DaysFromCivil(1900, 1, 1);
        int64_t last = engine::DaysFromCivil(2100, 1, 1);
        int year = 0, month = 0, day = 0;
        bool reached = false;
        for (int64_t days = first; days < last; ++days) {
            int y = 0, m = 0, d = 0;
            if (!calendar->FromDays(days, y, m, d)) {
                // Only the table-based calendar may lack days. A hole inside its table would still
                // be caught, because the previous date is kept and the next one found wouldn't
                // follow it.
                ASSERT_EQ(calendar, &Calendar::UmAlQura()) << calendar->Name();
                continue;
            }
            if (reached) {
                bool nextDay = y == year && m == month && d == day + 1;
                // Month lengths vary, so this only asks that the month had at least 29 days before
                // it ended.
                bool nextMonth = y == year && m == month + 1 && d == 1 && day >= 29;
                // Not an equality, since a Hebrew leap year ends with month 13.
                bool nextYear = y == year + 1 && m == 1 && d == 1 && month >= 12;
                ASSERT_TRUE(nextDay || nextMonth || nextYear)
                    << calendar->Name() << " " << y << "/" << m << "/" << d;
            }
            // Reading each date back also rules out two days sharing one date.
            int64_t back = 0;
            ASSERT_TRUE(calendar->ToDays(y, m, d, back))
                << calendar->Name() << " " << y << "/" << m << "/" << d;
            ASSERT_EQ(back, days) << calendar->Name();
            year = y;
            month = m;
            day = d;
            // Set after the first converted day, which has no predecessor to be compared with.
            reached = true;
        }
    }
}

TEST(CalendarTest, DatesACalendarLacksAreRefused) {
    struct Case {
        const Calendar& calendar;
        int year, month, day;
    };
    const Case cases[] = {
        {Calendar::Persian(), 1404, 12, 30}, // 1404 is a common year
        {Calendar::Persian(), 1403, 7, 31},  // Mehr has 30 days
        {Calendar::Persian(), 1403, 13, 1},
        {Calendar::Hebrew(), 5785, 13, 1}, // a common year has 12 months
        {Calendar::Hebrew(), 5785, 1, 31},
        {Calendar::Hebrew(), 0, 1, 1},
        {Calendar::UmAlQura(), 1445, 1, 30}, // Muharram 1445 had 29 days
        {Calendar::UmAlQura(), 1429, 12, 29},
        {Calendar::UmAlQura(), 1461, 1, 1},
        {Calendar::Gregorian(), 2023, 2, 29},
        {Calendar::ThaiBuddhist(), 543, 1, 1}, // Gregorian year 0
    };
    for (const Case& c : cases) {
        // A value no case would leave by accident: a refused conversion must not touch its output.
        int64_t days = 42;
        EXPECT_FALSE(c.calendar.ToDays(c.year, c.month, c.day, days))
            << c.calendar.Name() << " " << c.year << "/" << c.month << "/" << c.day;
        EXPECT_EQ(days, 42);
    }
    int year = 0, month = 0, day = 0;
    // One day before the first day of the table and one day after its last, 2008-12-29 and
    // 2039-01-25.
    EXPECT_FALSE(Calendar::UmAlQura().FromDays(engine::DaysFromCivil(2008, 12, 28), year, month, day));
    EXPECT_FALSE(Calendar::UmAlQura().FromDays(engine::DaysFromCivil(2039, 1, 26), year, month, day));
}

TEST(CalendarTest, CulturesWriteAndReadTheirCalendarsDates) {
    struct Case {
        const char* culture;
        DateTime date;
        const char* text;
    };
    // The Saudi culture uses a 12-hour clock, so hour 14 is written as 02 and hour 0 as 12, and
    // the designator at the end tells the halves of the day apart.
    const Case cases[] = {
        {"fa-IR", DateTime(2024, 3, 20, 14, 5, 9), "1403/01/01 14:05:09"},
        {"ar-SA", DateTime(2024, 3, 11, 14, 5, 9), "01/09/1445 02:05:09 م"},
        {"ar-SA", DateTime(2024, 3, 11, 0, 5, 9), "01/09/1445 12:05:09 ص"},
        {"he-IL", DateTime(2024, 10, 3, 23, 59, 59), "01/01/5785 23:59:59"},
    };
    for (const Case& c : cases) {
        const Culture& culture = *Culture::Find(c.culture);
        EXPECT_EQ(c.date.ToString(culture), c.text) << c.culture;
        DateTime back;
        ASSERT_TRUE(DateTime::TryParse(c.text, culture, back)) << c.culture;
        EXPECT_EQ(back, c.date) << c.culture;
    }
    for (const char* name : {"fa-IR", "ar-SA", "he-IL"}) {
        const Culture& culture = *Culture::Find(name);
        // The outer dates are near the ends of the Umm al-Qura table but inside it. Beyond the
        // table the text would be written in the invariant culture, so it wouldn't test the
        // calendar's round trip.
        for (DateTime date :
             {DateTime(2009, 1, 1), DateTime(2026, 3, 2, 10, 0, 0), DateTime(2038, 12, 31, 12, 0, 0)}) {
            DateTime back;
            ASSERT_TRUE(DateTime::TryParse(date.ToString(culture), culture, back)) << name;
            EXPECT_EQ(back, date) << name;
        }
    }
    DateTime unchanged(2020, 1, 1);
    // These texts have the right form but name days their calendars lack: Muharram 1445 has 29
    // days, 1461 is past the table, and Esfand 1404 ends on the 29th.
    EXPECT_FALSE(DateTime::TryParse("30/01/1445 10:00:00 ص", *Culture::Find("ar-SA"), unchanged));
    EXPECT_FALSE(DateTime::TryParse("01/01/1461 10:00:00 ص", *Culture::Find("ar-SA"), unchanged));
    EXPECT_FALSE(DateTime::TryParse("1404/12/30 10:00:00", *Culture::Find("fa-IR"), unchanged));
    EXPECT_EQ(unchanged, DateTime(2020, 1, 1));
}

TEST(CalendarTest, ADateOutsideTheUmAlQuraTableIsWrittenInTheInvariantCulture) {
    testing_support::LogCapture log;
    // The fallback changes both the calendar and the layout, so the result is a Gregorian date
    // with a 24-hour time.
    EXPECT_EQ(DateTime(2000, 1, 1).ToString(*Culture::Find("ar-SA")), "01/01/2000 00:00:00");
    EXPECT_EQ(
        log.Count("DateTime: the UmAlQura calendar of culture 'ar-SA' does not reach 2000-01-01; written "
                  "in the invariant culture"),
        1);
}

} // namespace
