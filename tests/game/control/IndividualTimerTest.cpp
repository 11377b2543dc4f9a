/*
 * Exercises a countdown timer that measures itself against the wall clock. Starting it writes the
 * end date, the length and the payout date to preference keys built from the timer's tag, while
 * the JSON record carries its settings. A restart is therefore played in two steps: the record is
 * loaded into a new timer, then Initialize reads the keys back. The tests move the fixture's clock
 * between these steps and check the remaining seconds, the idle income counted from the payout
 * date, and that the elapsed event is raised once.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/culture/Culture.h"
#include "engine/prefs/Prefs.h"
#include "game/control/IndividualTimer.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Culture;
using engine::DateTime;
using engine::Prefs;
using game::IndividualTimer;

class IndividualTimerTest : public testing_support::EngineTest {
protected:
    /// The timer as the next run of the game finds it: a fresh record of the tag that reads its keys.
    std::shared_ptr<IndividualTimer> AfterRestart(const IndividualTimer& before) {
        // The record holds neither the end date nor the payout date, so Initialize has to follow
        // the load; without it the new timer would not know when it ends.
        auto timer = IndividualTimer::LoadFromJSON(before.TimerToJSON());
        timer->Initialize();
        return timer;
    }

    // The tag becomes part of the key names, which is why the tests spell out
    // "LastConfirmedDateTime_Build" with its suffixes. A second timer with this tag would share
    // the same keys.
    IndividualTimer timer{"Build", IndividualTimer::TimerType::Construction};
    int elapsedCount = 0;
};

TEST_F(IndividualTimerTest, RunsOnTheWallClockAcrossARestart) {
    DateTime start = wallClock;
    timer.OnTimerElapsed.Add([this](IndividualTimer*) { ++elapsedCount; });
    timer.StartTimer(100);
    EXPECT_EQ(Prefs::GetString("LastConfirmedDateTime_Build"), start.AddSeconds(100).ToString());
    EXPECT_EQ(Prefs::GetInt("LastConfirmedDateTime_Build_Total"), 100);
    // The payout date starts at the end of the countdown, not at its start, so idle income cannot
    // accrue while the timer still runs.
    EXPECT_EQ(Prefs::GetString("LastConfirmedDateTime_Build_LastPayout"), start.AddSeconds(100).ToString());
    EXPECT_TRUE(timer.IsTimerRunning);
    EXPECT_DOUBLE_EQ(timer.GetCurrentPercent(), 1.0);

    AdvanceWallClock(40);
    auto restarted = AfterRestart(timer);
    EXPECT_TRUE(restarted->IsTimerRunning);
    // 100 seconds were started and 40 have passed, so 60 are left. The length stays 100, since the
    // percentage is taken from it.
    EXPECT_DOUBLE_EQ(restarted->GetCurrentSpanSeconds(), 60.0);
    EXPECT_EQ(restarted->TotalTimeInSeconds, 100);

    // Ran out while the game was closed: not running, nothing raised, keys kept until a restart.
    AdvanceWallClock(70);
    // 40 + 70 = 110 seconds have passed since the start, so the timer is 10 seconds overdue when
    // it is loaded.
    auto late = AfterRestart(*restarted);
    late->OnTimerElapsed.Add([this](IndividualTimer*) { ++elapsedCount; });
    late->CheckCurrentStatus();
    EXPECT_FALSE(late->IsTimerRunning);
    EXPECT_TRUE(late->HasTimeElapsed());
    EXPECT_EQ(elapsedCount, 0);
    EXPECT_TRUE(Prefs::HasKey("LastConfirmedDateTime_Build"));
}

TEST_F(IndividualTimerTest, ElapsesOnceWhileRunningAndClearsItsKeys) {
    // A timer of zero seconds does not count as running, even right after its start.
    timer.StartTimer(0);
    EXPECT_FALSE(timer.IsTimerRunning);

    timer.OnTimerElapsed.Add([this](IndividualTimer* t) {
        ++elapsedCount;
        EXPECT_TRUE(t->IsTimerRunning) << "listeners see the timer still running";
        EXPECT_TRUE(Prefs::HasKey("LastConfirmedDateTime_Build"));
    });
    timer.StartTimer(7200);
    // Three hours off a two-hour timer leaves 7200 - 10800 = -3600 seconds, so the next status
    // check finds it elapsed. The subtraction is kept under its own key as a signed time span.
    timer.SubtractHours(3);
    EXPECT_EQ(Prefs::GetString("LastConfirmedDateTime_Build_Subtracted"), "-03:00:00");
    timer.CheckCurrentStatus();
    // The first check stops the timer after telling the listeners, so this second one finds it
    // stopped and must not raise the event again.
    timer.CheckCurrentStatus();
    EXPECT_EQ(elapsedCount, 1);
    EXPECT_FALSE(timer.IsTimerRunning);
    EXPECT_LE(timer.CurrentTimeSpan, 0.0);
    for (const char* key :
         {"LastConfirmedDateTime_Build", "LastConfirmedDateTime_Build_Total",
          "LastConfirmedDateTime_Build_Subtracted", "LastConfirmedDateTime_Build_SpeedUp"}) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    }
    // The payout date outlives the countdown's other keys because idle income is counted from it
    // after the timer has ended.
    EXPECT_TRUE(Prefs::HasKey("LastConfirmedDateTime_Build_LastPayout"));
}

TEST_F(IndividualTimerTest, PercentLeftIsFiniteAlsoForATimerOfNoLength) {
    struct Case {
        int total;
        double secondsLater;
        double percent;
    };
    // The percentage is the remaining time over the length and may go negative: after 150 of 100
    // seconds it is -50 / 100 = -0.5. With a length of 0 the division would give no finite number,
    // so 0 is expected instead.
    const Case cases[] = {{100, 0, 1.0}, {100, 25, 0.75}, {100, 150, -0.5}, {0, 0, 0.0}, {0, 10, 0.0}};
    for (const Case& c : cases) {
        IndividualTimer probe("Probe", IndividualTimer::TimerType::Other);
        probe.StartTimer(c.total);
        AdvanceWallClock(c.secondsLater);
        probe.CheckCurrentStatus();
        EXPECT_DOUBLE_EQ(probe.GetCurrentPercent(), c.percent) << c.total << " after " << c.secondsLater;
    }
}

TEST_F(IndividualTimerTest, SpeedUpSkipsItsShareOfTheLength) {
    struct Step {
        float speedUp;
        double remaining;
    };
    // Each value is a share of the full length and replaces the one before. A second 0.5 still
    // leaves 50 of 100 seconds, 0.25 then gives time back up to 75, and 2.0 is limited to 1, which
    // leaves nothing.
    const Step steps[] = {{0.5f, 50.0}, {0.5f, 50.0}, {0.25f, 75.0}, {2.0f, 0.0}};
    timer.StartTimer(100);
    // Starts outside the range 0 to 1, so a listener that was not called cannot pass for a
    // reported value.
    float reported = -1.0f;
    timer.OnSpeedUpChanged.Add([&reported](float v) { reported = v; });
    for (const Step& step : steps) {
        timer.SetSpeedUp01(step.speedUp);
        EXPECT_DOUBLE_EQ(timer.GetCurrentSpanSeconds(), step.remaining) << step.speedUp;
    }
    EXPECT_EQ(reported, 1.0f);

    // The keys carry skip and fraction into the next run.
    timer.StartTimer(100);
    timer.SetSpeedUp01(0.5f);
    auto restarted = AfterRestart(timer);
    EXPECT_EQ(restarted->TimerSpeedUp, 0.5f);
    EXPECT_DOUBLE_EQ(restarted->GetCurrentSpanSeconds(), 50.0);
    // Setting the same fraction again after a restart must not skip another 50 seconds, so the new
    // run has to know how much was skipped already.
    restarted->SetSpeedUp01(0.5f);
    EXPECT_DOUBLE_EQ(restarted->GetCurrentSpanSeconds(), 50.0);
}

TEST_F(IndividualTimerTest, IdleIncomeAccruesHourlyFromTheLastPayout) {
    timer.IdleIncomeOnCompleted = 100.0f;
    timer.AdditionalIdleIncome = 20.0f;
    timer.IdleIncomeMultiplier = 1.5f;
    // Hourly income is (100 + 20) x 1.5 = 180. Half an hour since the payout gives 90, and a
    // payout date in the future gives 0 rather than a negative sum.
    EXPECT_EQ(timer.GetCurrentIdleIncomeValue(), 180.0f);
    timer.LastPayoutTime = wallClock.AddSeconds(-1800);
    EXPECT_FLOAT_EQ(timer.GetTotalPayout(), 90.0f);
    timer.LastPayoutTime = wallClock.AddSeconds(1800);
    EXPECT_EQ(timer.GetTotalPayout(), 0.0f);

    // Income starts when the countdown ends, and the payout date survives the restart.
    timer.StartTimer(3600);
    // The first hour is the countdown itself; the two after it earn 2 x 180 = 360.
    AdvanceWallClock(3600 + 2 * 3600);
    auto restarted = AfterRestart(timer);
    EXPECT_DOUBLE_EQ(restarted->GetNumHoursSinceLastPayout(), 2.0);
    EXPECT_FLOAT_EQ(restarted->GetTotalPayout(), 360.0f);
    restarted->ClearPayoutTimer();
    // Another restart shows that clearing the payout also moved the stored date, not just the one
    // in memory.
    EXPECT_EQ(AfterRestart(*restarted)->GetTotalPayout(), 0.0f);
}

TEST_F(IndividualTimerTest, AClockMovedBackOrForwardMovesTheTimer) {
    timer.StartTimer(3600);
    // Putting the clock back an hour adds that hour to the wait: 3600 + 3600 = 7200 seconds. The
    // payout date now lies further ahead as well, so no income is due.
    AdvanceWallClock(-3600);
    EXPECT_DOUBLE_EQ(timer.GetCurrentSpanSeconds(), 7200.0);
    timer.IdleIncomeOnCompleted = 100.0f;
    EXPECT_EQ(timer.GetTotalPayout(), 0.0f);
    // Three hours forward from one hour before the start is two hours after it. The timer ended an
    // hour ago, which pays one hour at 100.
    AdvanceWallClock(3 * 3600);
    timer.OnTimerElapsed.Add([this](IndividualTimer*) { ++elapsedCount; });
    timer.CheckCurrentStatus();
    EXPECT_EQ(elapsedCount, 1);
    EXPECT_FLOAT_EQ(timer.GetTotalPayout(), 100.0f);
}

TEST_F(IndividualTimerTest, ACultureChangeBetweenRunsKeepsTheStoredDates) {
    // The pairs differ in how they write dates, and some of the cultures use another calendar by
    // default. A date stored in the first culture must be read as the same moment in the second.
    const char* changes[][2] = {{"de-DE", "en-US"}, {"en-GB", "fr-FR"}, {"en-GB", "ja-JP"},
                                {"fa-IR", "ar-SA"}, {"he-IL", "en-US"}, {"ar-SA", ""}};
    for (auto& change : changes) {
        // Removes the previous pair's keys, which bear the same tag.
        Prefs::DeleteAll();
        ASSERT_TRUE(Culture::SetCurrent(change[0]));
        IndividualTimer rent("Rent", IndividualTimer::TimerType::ConstructionCompletedPayout);
        rent.IdleIncomeOnCompleted = 1000.0f;
        rent.StartTimer(3600);
        rent.SetSpeedUp01(0.25f);
        AdvanceWallClock(2 * 3600); // paid for an hour
        ASSERT_TRUE(Culture::SetCurrent(change[1]));
        auto restarted = AfterRestart(rent);
        EXPECT_FLOAT_EQ(restarted->GetTotalPayout(), 1000.0f) << change[0] << " -> " << change[1];
        // Two hours into a one-hour timer leaves -3600 seconds, and the skipped quarter takes off
        // another 0.25 x 3600 = 900. The payout above is still one hour's worth, so the skip does
        // not bring the payout date forward.
        EXPECT_DOUBLE_EQ(restarted->GetCurrentSpanSeconds(), -3600.0 - 900.0)
            << change[0] << " -> " << change[1];
        EXPECT_EQ(restarted->TimerSpeedUp, 0.25f) << change[0] << " -> " << change[1];
    }
}

TEST_F(IndividualTimerTest, UnreadableDatesNeverPayAWindfall) {
    timer.IdleIncomeOnCompleted = 1000.0f;
    timer.StartTimer(600);
    // Overwrites the keys after the start has written them, so that the restart below meets dates
    // it cannot parse.
    Prefs::SetString("LastConfirmedDateTime_Build", "garbage");
    Prefs::SetString("LastConfirmedDateTime_Build_LastPayout", "31.31.31 99:99");
    auto restarted = AfterRestart(timer);
    EXPECT_FALSE(restarted->IsTimerRunning) << "an unreadable end date counts as long run out";
    EXPECT_EQ(restarted->GetTotalPayout(), 0.0f) << "an unreadable payout date counts as now";
    EXPECT_EQ(restarted->LastPayoutTime, wallClock);
    AdvanceWallClock(3600);
    // The replacement date has to be written back to the keys. Otherwise this further restart
    // would read the bad text again, take the new present as the payout date and pay 0.
    EXPECT_FLOAT_EQ(AfterRestart(*restarted)->GetTotalPayout(), 1000.0f) << "and income accrues from then";
    EXPECT_GE(log.CountAt(engine::LogLevel::Warning), 2);
}

TEST_F(IndividualTimerTest, DisplayTexts) {
    struct Case {
        double seconds;
        bool force;
        const char* full;
        const char* simple;
    };
    // The full text shows hours only when there are some or when forced, and keeps counting hours
    // past a day. The simple text shows at most the two largest units: 183600 seconds are 51
    // hours, or 2 days and 3 hours.
    const Case cases[] = {
        {45, false, "45sec", "45s"},
        {65, false, "1:05", "1m 5s"},
        {65, true, "0:01:05", "1m 5s"},
        {3661, false, "1:01:01", "1h 1m"},
        {7, false, "7sec", "7s"},
        {187, false, "3:07", "3m 7s"},
        {18000, false, "5:00:00", "5h 0m"},
        {183600, false, "51:00:00", "2d 3h"},
        {3600000, false, "1,000:00:00", "41d 16h"},
    };
    for (const Case& c : cases) {
        // Sets the remaining time directly, as the texts are made from this field and the timer
        // need not be started.
        timer.CurrentTimeSpan = c.seconds;
        EXPECT_EQ(timer.GetDisplayString(c.force), c.full) << c.seconds;
        EXPECT_EQ(timer.GetDisplayStringSimple(), c.simple) << c.seconds;
    }
}

TEST_F(IndividualTimerTest, RecordKeepsItsMembersInOrder) {
    timer.IdleIncomeOnCompleted = 0.1f;
    timer.MetaSaveKey = 3;
    // Compares the whole text, so a renamed, moved or differently formatted member fails here. The
    // float 0.1f has to come out as 0.1, without the extra digits it would show as a double.
    EXPECT_EQ(
        timer.TimerToJSON(),
        R"({"TimeTag":"Build","ThisTimerType":2,"MetaSaveKey":3,"IsTimerRunning":false,)"
        R"("HasTimerNotificationCleared":false,"CurrentTimeSpan":0.0,"TotalTimeInSeconds":0,)"
        R"("IdleIncomeOnCompleted":0.1,"AdditionalIdleIncome":0.0,"IdleIncomeMultiplier":1.0,"TimerSpeedUp":0.0})");
    // 1e300 does not fit an integer number of seconds, yet the record must still load.
    auto bare = IndividualTimer::LoadFromJSON(R"({"TimeTag":"X","TotalTimeInSeconds":1e300})");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->IdleIncomeMultiplier, 0.0f) << "a missing member reads as 0";
    bare->Refresh();
    EXPECT_EQ(bare->IdleIncomeMultiplier, 1.0f) << "and a refresh lifts it to 1";
    // An array is valid JSON but not a record, and the next text is not JSON at all; both give
    // null instead of an empty timer.
    EXPECT_EQ(IndividualTimer::LoadFromJSON("[1,2]"), nullptr);
    EXPECT_EQ(IndividualTimer::LoadFromJSON("{broken"), nullptr);
}

} // namespace
