/*
 * Checks dates as text, in arithmetic and from the clock. The general form is written and read
 * back in nine cultures, then compared with exact texts, and malformed input must leave the target
 * unchanged. Later tests cover the current culture, clamping at the ends of the range, a
 * replaceable clock and the fixed UTC form. The current culture and the clock are global, so the
 * tests that set them put them back.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/culture/DateTime.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Culture;
using engine::DateTime;
using engine::TimeSpan;

const char* kCultures[] = {"", "en-US", "en-GB", "de-DE", "fr-FR", "ja-JP", "ru-RU", "tr-TR", "th-TH"};

TEST(DateTimeTest, GeneralFormRoundTripsInEveryCulture) {
    // No date here has a fraction of a second, because the general form would drop it and the
    // comparison would fail.
    const DateTime dates[] = {
        DateTime(2024, 3, 7, 14, 5, 9),
        DateTime(2024, 2, 29, 0, 0, 0), // leap day, midnight (12 AM)
        DateTime(2023, 12, 31, 12, 0, 0),
        DateTime(2023, 1, 1, 23, 59, 59), // noon (12 PM), last second
        DateTime(2000, 1, 1),
        DateTime(1, 1, 1),
        DateTime(9999, 12, 31, 23, 59, 59),
    };
    for (const char* name : kCultures) {
        const Culture& culture = *Culture::Find(name);
        for (const DateTime& date : dates) {
            std::string text = date.ToString(culture);
            DateTime back;
            ASSERT_TRUE(DateTime::TryParse(text, culture, back)) << "'" << name << "' " << text;
            EXPECT_EQ(back, date) << "'" << name << "' " << text;
        }
    }
}

TEST(DateTimeTest, GeneralFormTextPerCulture) {
    struct Case {
        const char* culture;
        DateTime date;
        const char* text;
    };
    // The 12-hour clock writes 14 as 2 PM and hour 0 as 12 AM. Padding differs as well: Japanese
    // pads the month but not the hour, Turkish the month but not the day.
    const Case cases[] = {
        {"", DateTime(2024, 3, 7, 14, 5, 9), "03/07/2024 14:05:09"},
        {"en-US", DateTime(2024, 3, 7, 14, 5, 9), "3/7/2024 2:05:09 PM"},
        {"en-US", DateTime(2024, 3, 7, 0, 5, 9), "3/7/2024 12:05:09 AM"},
        {"en-GB", DateTime(2024, 3, 7, 14, 5, 9), "07/03/2024 14:05:09"},
        {"de-DE", DateTime(2024, 3, 7, 4, 5, 9), "07.03.2024 04:05:09"},
        {"ja-JP", DateTime(2024, 3, 7, 4, 5, 9), "2024/03/07 4:05:09"},
        {"tr-TR", DateTime(2024, 3, 7, 14, 5, 9), "7.03.2024 14:05:09"},
        {"th-TH", DateTime(2024, 3, 7, 14, 5, 9), "7/3/2567 14:05:09"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.ToString(*Culture::Find(c.culture)), c.text) << c.culture;
    }
}

TEST(DateTimeTest, TextKeepsWholeSecondsOnly) {
    // The text holds 10:00:01, as the fraction is cut off; rounding 1.75 would give 2 seconds.
    DateTime date = DateTime(2024, 5, 1, 10, 0, 0).AddSeconds(1.75);
    DateTime back;
    ASSERT_TRUE(DateTime::TryParse(date.ToString(Culture::Invariant()), Culture::Invariant(), back));
    EXPECT_EQ(back, DateTime(2024, 5, 1, 10, 0, 1));
}

TEST(DateTimeTest, UnreadableTextsAreRejected) {
    struct Case {
        const char* culture;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"", "garbage"},
        {"", "03/07/2024"},               // no time
        {"", "03/07/2024 14:05:09 xyz"},  // trailing text
        {"", "13/07/2024 14:05:09"},      // month 13
        {"en-GB", "31/02/2024 10:00:00"}, // no 31 February
        {"en-GB", "07/03/2024 24:00:00"},
        {"en-US", "3/7/2024 13:05:09 PM"},
        {"en-US", "3/7/2024 2:05:09"},    // designator missing
        {"de-DE", "03/07/2024 14:05:09"}, // another culture's text
    };
    for (const Case& c : cases) {
        // A valid date that none of the texts contain, so a partial write would show.
        DateTime date(2020, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(c.text, *Culture::Find(c.culture), date))
            << c.culture << " " << c.text;
        EXPECT_EQ(date, DateTime(2020, 1, 1)) << "a failed read leaves the date alone";
    }
}

TEST(DateTimeTest, ToStringUsesTheCurrentCultureAndUnknownCulturesAreRefused) {
    testing_support::LogCapture log;
    ASSERT_TRUE(Culture::SetCurrent("de-DE"));
    EXPECT_EQ(DateTime(2024, 3, 7, 4, 5, 9).ToString(), "07.03.2024 04:05:09");
    // A refused name leaves the earlier choice in force, which the next two checks confirm by name
    // and by log entry.
    EXPECT_FALSE(Culture::SetCurrent("xx-XX"));
    EXPECT_EQ(Culture::Current().Name(), "de-DE");
    EXPECT_EQ(log.Count("Culture: unknown culture 'xx-XX'; keeping 'de-DE'"), 1);
    // Back to the invariant culture, since the setting would otherwise carry over into later
    // tests.
    ASSERT_TRUE(Culture::SetCurrent(""));
}

TEST(DateTimeTest, ArithmeticAndFields) {
    DateTime start(2024, 2, 28, 22, 30, 0);
    // 24 hours lead to 22:30 on 29 February, as 2024 is a leap year, and the other 2.5 hours to
    // 01:00 on 1 March.
    DateTime later = start.AddHours(26.5);
    EXPECT_EQ(later, DateTime(2024, 3, 1, 1, 0, 0));
    EXPECT_EQ((later - start).TotalHours(), 26.5);
    EXPECT_EQ(later.Date(), DateTime(2024, 3, 1));
    EXPECT_EQ(later.Year(), 2024);
    EXPECT_EQ(later.Month(), 3);
    EXPECT_EQ(later.Day(), 1);
    EXPECT_EQ(later.Hour(), 1);
    EXPECT_EQ(start.AddDays(-1).Day(), 27);
    EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630822816000000000);
}

TEST(DateTimeTest, OutOfRangeDatesAreLoggedAndClamped) {
    testing_support::LogCapture log;
    // A day that doesn't exist yields the default date. The two sums below run past either end of
    // the range and stop at the limit. Each of the three logs one error.
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime());
    EXPECT_EQ(DateTime(9999, 12, 31).AddDays(2).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(DateTime(1, 1, 1).AddSeconds(-1), DateTime());
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 3);
}

TEST(DateTimeTest, NowComesFromTheSetClock) {
    DateTime manual(2030, 6, 1, 9, 0, 0);
    // The clock captures the variable by reference, so changing it moves the time without setting
    // a new function.
    DateTime::SetNowFunction([&manual] { return manual; });
    EXPECT_EQ(DateTime::Now(), manual);
    manual = manual.AddSeconds(90);
    EXPECT_EQ(DateTime::Now(), DateTime(2030, 6, 1, 9, 1, 30));
    // Has to happen before manual goes out of scope, or the next reading of the clock would use a
    // dead reference.
    DateTime::SetNowFunction(nullptr);
    EXPECT_GE(DateTime::Now().Year(), 2024);
}

} // namespace

TEST(DateTimeTest, UtcRoundTripText) {
    // A tick is 100 nanoseconds, so 1234567 ticks are the 0.1234567 seconds that fill the seven
    // decimals of the text.
    const DateTime time = DateTime(2026, 3, 2, 10, 4, 5) + engine::TimeSpan(1234567);
    EXPECT_EQ(time.ToUtcRoundTripString(), "2026-03-02T10:04:05.1234567Z");
    DateTime read;
    ASSERT_TRUE(DateTime::TryParseUtcRoundTrip(time.ToUtcRoundTripString(), read));
    EXPECT_EQ(read, time);
    // The form is strict: the fraction may not be missing or hold a letter, a space can't replace
    // the T, and the date has to exist.
    for (const char* bad : {"", "2026-03-02T10:04:05Z", "2026-02-30T10:04:05.0000000Z",
                            "2026-03-02 10:04:05.0000000Z", "2026-03-02T10:04:05.000000xZ"}) {
        EXPECT_FALSE(DateTime::TryParseUtcRoundTrip(bad, read)) << bad;
    }
    // Without a set clock the device's UTC is read: within a day of local time whatever the zone.
    DateTime::SetNowFunction(nullptr);
    // Time zones lie between 12 hours behind UTC and 14 ahead, so 15 holds everywhere with room
    // for the moment between the two readings.
    EXPECT_LT(std::abs((DateTime::UtcNow() - DateTime::Now()).TotalHours()), 15.0);
}
