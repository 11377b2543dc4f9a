/*
 * Checks how the bank screen reads, caps and pays out income that builds up with the wall clock.
 * Each test lets time pass on a rent of one a second, then looks at the screen's label and covers
 * or at the payment still pending in the currency bar. The timers hold the waiting amount that the
 * screen shows and collects, so restarting them sets the waiting income back to nothing. Opening
 * the screen and advancing the clock are separate steps, and their order decides which amount a
 * test sees.
 */
#include <gtest/gtest.h>

#include "game/control/CurrencyManager.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/canvas/BankCanvas.h"
#include "tests/game/construction/ConstructionFixture.h"

namespace construction_test {
namespace {

using game::IndividualTimer;

/// The bank's screen with its label and covers, one rent of 3600 an hour (one a second) whose payout
/// starts now, a bank capacity of 1000 and the currency bar.
class BankScreenTest : public ConstructionFixture {
protected:
    BankScreenTest() {
        Build({{ZoneState::CleanedConstruction, 1}});
        bank = screens->GetCanvasOfType<game::BankCanvas>();
        engine::GameObject& object = bank->GetGameObject();
        bank->totalValueInSafe = AddChild("Total", object)->AddComponent<engine::Text>();
        full = AddChild("Full", object);
        empty = AddChild("Empty", object);
        bank->fullObjects.emplace_back(full);
        bank->deactiveButtonParents.emplace_back(empty);
        bar = engine::GameObject::Create("Bar")->AddComponent<game::CurrencyCanvas>();
        screens->currencyCanvas = bar;
        rent = std::make_shared<IndividualTimer>("RentingTimer_9",
                                                 IndividualTimer::TimerType::ConstructionCompletedPayout);
        rent->StartTimer(1);
        rent->SetIdleIncomeValue(3600.0f);
        timers->AddTimer(rent);
        // The rent has to be added before this call, so that its payout is among those restarted
        // and counts from here.
        timers->ClearAllTimersPayout();
        timers->SetTotalIdleIncomeCapacity(1000.0f);
    }
    static engine::GameObject* AddChild(const char* name, engine::GameObject& parent) {
        engine::GameObject* made = engine::GameObject::Create(name);
        made->GetTransform().SetParent(&parent.GetTransform());
        return made;
    }
    void Open() {
        screens->ActivateCanvas<game::BankCanvas>();
        // A frame of zero length lets the opened screen update without adding frame time.
        RunFrames(1, 0.0f);
    }

    game::BankCanvas* bank = nullptr;
    game::CurrencyCanvas* bar = nullptr;
    engine::GameObject* full = nullptr;
    engine::GameObject* empty = nullptr;
    std::shared_ptr<IndividualTimer> rent;
};

TEST_F(BankScreenTest, TheBankShowsWhatIsWaitingAgainstItsCapacity) {
    struct Case {
        double seconds;
        const char* label;
        bool full;
        bool empty;
    };
    // The amount is rounded up before it is written.
    const Case cases[] = {{0.0, "$0/1.00K", false, true},
                          {12.01, "$13/1.00K", false, false},
                          {2000.0, "$1.00K/1.00K", true, false}};
    for (const Case& c : cases) {
        // Starts the payouts over, so each case's seconds count from zero and don't add to the
        // case before: 12.01 seconds give 12.01, written as 13, while 2000 seconds stop at the
        // capacity of 1000.
        timers->ClearAllTimersPayout();
        AdvanceWallClock(c.seconds);
        Open();
        EXPECT_EQ(bank->totalValueInSafe->GetText(), c.label) << c.seconds;
        EXPECT_EQ(full->ActiveSelf(), c.full) << c.seconds;
        EXPECT_EQ(empty->ActiveSelf(), c.empty) << c.seconds;
        // Closed again so that the next pass goes through a real opening.
        screens->DeactivateCanvas<game::BankCanvas>();
    }
}

TEST_F(BankScreenTest, CollectingPaysWhatIsWaitingOnceAndAnEmptyBankPaysNothing) {
    Open();
    bank->OnCollectButtonPressed();
    bank->OnCollectMultiplierCompleted();
    EXPECT_FLOAT_EQ(bar->RemainingPaydown(), 0.0f) << "nothing waiting, nothing paid";
    // The screen stays open and is not opened again, so the 100 that has built up since then can
    // be paid only if the press reads the timers itself.
    AdvanceWallClock(100);
    bank->OnCollectButtonPressed();
    EXPECT_NEAR(bar->RemainingPaydown(), 100.0f, 0.01f) << "the amount of a fresh read, not the last one";
    EXPECT_NEAR(timers->GetTotalPayoutWaiting(), 0.0f, 0.01f) << "every payout starts again";
    // The press before restarted the payouts, so this one finds nothing waiting and the pending
    // payment stays at 100 instead of growing to 200.
    bank->OnCollectButtonPressed();
    EXPECT_NEAR(bar->RemainingPaydown(), 100.0f, 0.01f);
}

TEST_F(BankScreenTest, TheDoubleByVideoPaysOnlyWhileTheBankIsOpen) {
    Open();
    AdvanceWallClock(50);
    // No collect press comes first: 50 seconds make 50, and the reward doubles that to 100.
    bank->OnCollectMultiplierCompleted();
    EXPECT_NEAR(bar->RemainingPaydown(), 100.0f, 0.01f) << "twice what waits when the reward arrives";
    AdvanceWallClock(50);
    // The same 50 is waiting again, but with the screen closed the reward neither adds another 100
    // to the bar nor restarts the timers.
    screens->DeactivateCanvas<game::BankCanvas>();
    bank->OnCollectMultiplierCompleted();
    EXPECT_NEAR(bar->RemainingPaydown(), 100.0f, 0.01f) << "a video finished elsewhere pays no double";
    EXPECT_NEAR(timers->GetTotalPayoutWaiting(), 50.0f, 0.01f) << "and the income keeps waiting";
}

} // namespace
} // namespace construction_test
