/*
 * Checks when the pop-up for income earned while away appears, what it shows and what it pays. The
 * fixture sets up the pop-up, a rent timer and the bank's capacity, and ComeBackAfter then moves
 * the clock and starts the game, which is when the pop-up decides whether to show. Collecting or
 * finishing the video pays, restarts the payouts and unfreezes the game. Whether it was already
 * considered is kept per process, so a test that wants it again must reset that state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/control/IndividualTimer.h"
#include "game/ui/IdleIncomeCanvas.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

using game::IdleIncomeCanvas;

constexpr double kHour = 3600.0;

/// The packaged idle income pop-up, with a rented building that earns 1234.2 an hour.
class IdleIncomeTest : public screens_test::ScreensTest {
protected:
    IdleIncomeTest() {
        popup = AddScreen<IdleIncomeCanvas>(FromTemplate("templates/IdleIncomeCanvas"));
        auto rent = std::make_shared<game::IndividualTimer>(
            "RentingTimer_0", game::IndividualTimer::TimerType::ConstructionCompletedPayout);
        // A timer of length 0 has already run out, so the whole time away earns: one hour makes
        // 1234.2.
        rent->StartTimer(0);
        rent->SetIdleIncomeValue(1234.2f);
        timers->AddTimer(rent);
        timers->SetTotalIdleIncomeCapacity(10000.0f);
    }
    /// Away for a while, then the main game starts.
    void ComeBackAfter(double seconds) {
        AdvanceWallClock(seconds);
        StartGame();
    }
    bool Shown() const { return popup->GetGameObject().ActiveSelf(); }

    IdleIncomeCanvas* popup = nullptr;
};

TEST_F(IdleIncomeTest, TheIncomeEarnedWhileAwayIsCollectedOrDoubledAndPaidOnce) {
    struct Case {
        const char* name;
        std::function<void(IdleIncomeCanvas&)> play;
        float paid;
    };
    // The video's reward is what the double button's binding runs; a second ticket runs it again.
    const auto video = [](IdleIncomeCanvas& p) {
        p.adButton->OnADViewCompleted.Invoke();
    };
    const Case cases[] = {
        {"collect", [](IdleIncomeCanvas& p) { p.OnNormalCollectPressed(); }, 1234.2f},
        {"double by video", video, 2468.4f},
        {"collect during the video button's press",
         [&](IdleIncomeCanvas& p) {
             // The plain collect settles the payout, so the reward that arrives after it must add
             // nothing.
             p.OnNormalCollectPressed();
             video(p);
         },
         1234.2f},
        {"a second ticket",
         [&](IdleIncomeCanvas& p) {
             video(p);
             video(p);
             p.OnNormalCollectPressed();
         },
         2468.4f},
    };
    // The first row uses the pop-up the fixture made; later rows have to rebuild it.
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            // A restart of the game: the pop-up is considered again.
            IdleIncomeCanvas::ResetProcessState();
            engine::Object::DestroyImmediate(&game::GameManager::Instance()->GetGameObject());
            engine::Object::DestroyImmediate(&popup->GetGameObject());
            popup = AddScreen<IdleIncomeCanvas>(FromTemplate("templates/IdleIncomeCanvas"));
        }
        first = false;
        // Cash carries over between rows, so the payment is measured as a difference.
        const float before = SettledCash();
        ComeBackAfter(kHour);
        ASSERT_TRUE(Shown());
        // The text rounds 1234.2 up to 1235, while the amount paid stays exact.
        EXPECT_EQ(popup->valueText->GetText(), "1235");
        EXPECT_FALSE(popup->fullParent->ActiveSelf());
        EXPECT_TRUE(Frozen());
        c.play(*popup);
        EXPECT_NEAR(SettledCash() - before, c.paid, 0.05f);
        EXPECT_FLOAT_EQ(timers->GetTotalPayoutWaiting(), 0.0f) << "every payout restarts now";
        EXPECT_FALSE(Frozen());
        RunFrames(30);
        EXPECT_FALSE(Shown()) << "the exit clip switches it off";
    }
}

TEST_F(IdleIncomeTest, ThePopUpIsConsideredOncePerProcessAndMarksAFullBank) {
    // Twenty hours would earn 24684, so the capacity of 10000 cuts it off and the full mark shows.
    ComeBackAfter(20 * kHour);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(popup->valueText->GetText(), "10000");
    EXPECT_TRUE(popup->fullParent->ActiveSelf());
    popup->OnNormalCollectPressed();
    RunFrames(30);

    // Back from the construction scene in the same process: not again.
    AdvanceWallClock(kHour);
    popup->CheckActivate();
    EXPECT_FALSE(Shown());
}

TEST_F(IdleIncomeTest, NothingWaitingShowsNothing) {
    ComeBackAfter(0.0);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Frozen());
}

} // namespace
