/*
 * Checks the displays laid over a construction scene: typed text prompts, timer labels that follow
 * a point in the world, the bank's cash label and the gem payout for play time. Each test drives a
 * display through its public calls, runs frames and reads back what is shown. A queued prompt
 * hands back a task that completes when the prompt closes, so the order of prompts is checked by
 * which tasks are done. Typing, holding and easing depend on the length of the frames run, while
 * the timers follow the wall clock, which the tests move separately.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Prefs.h"
#include "game/control/CurrencyManager.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/ThankYouCanvasController.h"
#include "game/ui/canvas/BankTimerDisplay.h"
#include "game/ui/canvas/ConstructionTimerDisplay.h"
#include "tests/game/construction/ConstructionFixture.h"

namespace construction_test {
namespace {

using engine::Input;
using engine::Prefs;
using game::IndividualTimer;

class ConstructionScreensTest : public ConstructionFixture {
protected:
    // One zone with one tile is enough here, because the tests work on the displays and need a
    // tile only to give them a running build.
    ConstructionScreensTest() { Build({{ZoneState::CleanedConstruction, 1}}); }

    /// The text after each typing step of a prompt, until it is filled.
    std::vector<std::string> TypingSteps(const std::string& text) {
        std::vector<std::string> steps;
        prompts->EnqueueTextPrompt(text, true, false, false);
        // The cap of 200 frames ends the loop if the text never fills, and the empty check comes
        // first because back() on an empty vector is undefined.
        for (int frame = 0; frame < 200 && (steps.empty() || steps.back() != text); ++frame) {
            // Only a changed text is recorded, so frames in which no letter is added leave no
            // duplicates. The first pass runs before any frame and records what the prompt shows
            // as soon as it is queued.
            if (steps.empty() || steps.back() != prompts->ShownText()) {
                steps.push_back(prompts->ShownText());
            }
            RunFrames(1, 0.025f);
        }
        // The prompt must be gone before the next call, since one test calls this helper several
        // times and a leftover prompt would hold up the new one.
        prompts->ClearAll();
        RunFrames(1);
        return steps;
    }
    void Press() {
        Input::PressTouch(0, 10.0f, 10.0f);
        RunFrames(1);
    }
    void Release() {
        Input::ReleaseTouch(0);
        RunFrames(1);
    }
};

TEST_F(ConstructionScreensTest, PromptsTypeWholeTagsAtOnce) {
    // A tag costs one step however long it is: after "a" comes the whole "<b>", then the letter
    // "c", then the whole "</b>".
    EXPECT_EQ(TypingSteps("a<b>c</b>"), (std::vector<std::string>{"a", "a<b>", "a<b>c", "a<b>c</b>"}));
    EXPECT_EQ(TypingSteps("ab<"), (std::vector<std::string>{"a", "ab", "ab<"}));
    EXPECT_EQ(TypingSteps("<b"), (std::vector<std::string>{"<b"})) << "an unclosed tag runs to the end";
}

TEST_F(ConstructionScreensTest, PromptsShowOneAfterAnotherAndCloseByTap) {
    // The second argument places the prompt: false for the bottom, true for the top. Two bottom
    // prompts followed by a top one show the vehicle held through both and released at the change.
    engine::Task<bool> first = prompts->EnqueueTextPrompt("One", false, false, false);
    engine::Task<bool> second = prompts->EnqueueTextPrompt("Two", false, false, false);
    engine::Task<bool> third = prompts->EnqueueTextPrompt("Three", true, false, false);
    EXPECT_TRUE(prompts->IsActive());
    EXPECT_TRUE(player.movement->IsStopped()) << "a bottom prompt stops the vehicle at once";
    Tap(1, 1);
    EXPECT_EQ(prompts->ShownText(), "One") << "a tap while typing fills the text";
    EXPECT_FALSE(first.IsCompleted());
    Tap(1, 1);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    // These 0.25 s let the three letters of "Two" type out, so the single tap that follows closes
    // the prompt instead of filling it.
    RunFrames(10, 0.025f);
    Tap(1, 1);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(player.movement->IsStopped()) << "a top prompt lets the vehicle go";
    RunFrames(10, 0.025f);
    EXPECT_FALSE(third.IsCompleted());
    Tap(1, 1);
    EXPECT_TRUE(third.IsCompleted());
    EXPECT_FALSE(prompts->IsActive());
}

TEST_F(ConstructionScreensTest, HoldingClosesOnlyATopPrompt) {
    engine::Task<bool> top = prompts->EnqueueTextPrompt("A long line to type out slowly", true, false, false);
    Press();
    // One unbroken hold has to cover both stages, the fill and the close.
    RunFrames(150, 1.0f / 60.0f); // 2.5 s
    EXPECT_TRUE(top.IsCompleted()) << "filled after a second, closed after another";
    Release();

    engine::Task<bool> bottom =
        prompts->EnqueueTextPrompt("Another long line to type out", false, false, false);
    Press();
    RunFrames(150, 1.0f / 60.0f);
    EXPECT_FALSE(bottom.IsCompleted());
    EXPECT_EQ(prompts->ShownText(), "Another long line to type out") << "the press alone filled it";
    Release();
    Tap(1, 1);
    EXPECT_TRUE(bottom.IsCompleted());
}

TEST_F(ConstructionScreensTest, ClearingDropsTheQueueBeforeCompletingTheShownPrompt) {
    engine::Task<bool> shown = prompts->EnqueueTextPrompt("Shown", true, true, false);
    engine::Task<bool> dropped = prompts->EnqueueTextPrompt("Dropped", true, false, false);
    // The last argument is what clears the way: it drops the waiting prompt and completes the
    // shown one. The two calls before it pass false and simply queue.
    engine::Task<bool> fresh = prompts->EnqueueTextPrompt("Fresh", false, false, true);
    EXPECT_TRUE(shown.IsCompleted()) << "the prompt on screen completes at once";
    EXPECT_EQ(prompts->ShownText().substr(0, 1), "S");
    RunFrames(1);
    EXPECT_EQ(prompts->ShownText(), "F") << "the new prompt shows one frame later";
    RunFrames(20, 0.025f);
    Tap(1, 1);
    EXPECT_TRUE(fresh.IsCompleted());
    RunFrames(5);
    EXPECT_FALSE(dropped.IsCompleted()) << "a prompt dropped before it showed never completes";
    EXPECT_FALSE(prompts->IsActive());
}

TEST_F(ConstructionScreensTest, WorldLabelsFollowShrinkAndHide) {
    engine::GameObject* cameraObject = engine::GameObject::Create("MainCamera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetPixelSize(1080, 1920);
    engine::GameObject* point = engine::GameObject::Create("Point");
    auto timer = std::make_shared<IndividualTimer>("Label", IndividualTimer::TimerType::Other);
    timer->StartTimer(125);
    timers->AddTimer(timer);
    game::ConstructionTimerDisplay* label = labels->SpawnTimer(timer, &point->GetTransform());
    ASSERT_NE(label, nullptr);
    engine::GameObject* root = engine::GameObject::Create("Root");
    // The label switches this separate object on and off, so it can still follow its point while
    // hidden and show itself again.
    label->rootActivationObject = root;

    struct Case {
        float distance;
        float scale;
    };
    // Full size at distance 20, half at 50 and nothing at 60; the case at 80 checks that the scale
    // stays at zero and does not turn negative.
    for (Case c : {Case{20.0f, 1.0f}, Case{50.0f, 0.5f}, Case{60.0f, 0.0f}, Case{80.0f, 0.0f}}) {
        // The point stays at the centre of the 1080 x 1920 picture, so only its distance changes
        // between cases.
        point->GetTransform().SetPosition(camera->ScreenToWorldPoint({540.0f, 960.0f, c.distance}));
        RunFrames(1);
        EXPECT_NEAR(label->GetGameObject().GetTransform().LocalScale().x, c.scale, 1e-4f) << c.distance;
    }
    // A label is kept until it is more than 300 pixels past the left edge: -301 hides it and -299
    // brings it back.
    point->GetTransform().SetPosition(camera->ScreenToWorldPoint({-301.0f, 960.0f, 20.0f}));
    RunFrames(1);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(label->IsInView());
    // Half of 125 s is 62.5 s, which counts as 63 skipped seconds, so 62 remain before the clock
    // moves.
    timer->SetSpeedUp01(0.5f);
    point->GetTransform().SetPosition(camera->ScreenToWorldPoint({-299.0f, 960.0f, 20.0f}));
    RunFrames(1);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_NEAR(label->GetGameObject().GetTransform().Position().x, -299.0f, 0.01f);

    auto* text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    label->displayTimer = text;
    PassWallClock(1);
    EXPECT_EQ(text->GetText(), "1m 1s") << "125 s less 63 skipped by speed-up and one passed";
    // Only 61 s were left, so 70 more finish the timer, and its label has to go with it.
    PassWallClock(70);
    RunFrames(1);
    EXPECT_EQ(labels->GetComponentInChildren<game::ConstructionTimerDisplay>(true), nullptr);
}

TEST_F(ConstructionScreensTest, TheBankLabelEasesTowardsTheWaitingCash) {
    timers->SetTotalIdleIncomeCapacity(1000.0f);
    auto rent = std::make_shared<IndividualTimer>("RentingTimer_9",
                                                  IndividualTimer::TimerType::ConstructionCompletedPayout);
    rent->StartTimer(1);
    rent->SetIdleIncomeValue(100.0f);
    timers->AddTimer(rent);
    engine::GameObject* object = engine::GameObject::Create("Bank");
    auto* bank = object->AddComponent<game::BankTimerDisplay>();
    auto* text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    bank->totalValueInSafe = text;
    // Two hours at an idle income of 100 make 200, well under the capacity of 1000, so the limit
    // does not cut the expected value.
    AdvanceWallClock(3600 * 2);
    // After about 1.2 s the shown value must still be on its way, and two seconds later it must
    // have nearly arrived.
    RunFrames(70, 1.0f / 60.0f);
    EXPECT_GT(bank->LastShownValue(), 0.0f);
    EXPECT_LT(bank->LastShownValue(), 200.0f);
    RunFrames(120, 1.0f / 60.0f);
    EXPECT_NEAR(bank->LastShownValue(), 200.0f, 0.5f);
    EXPECT_EQ(text->GetText().substr(0, 1), "$");
}

TEST_F(ConstructionScreensTest, TheThankYouScreenPaysOnceForStoredPlayTime) {
    game::ScriptableCurrency gems;
    gems.SaveString = "Gems";
    engine::GameObject* currencies = engine::GameObject::Create("Currencies");
    currencies->AddComponent<game::CurrencyManager>()->Gems = &gems;
    engine::GameObject* object = engine::GameObject::Create("ThankYou");
    object->GetTransform().SetParent(&screens->GetGameObject().GetTransform());
    auto* thankYou = object->AddComponent<game::ThankYouCanvasController>();
    object->SetActive(false);
    screens->allCanvases.emplace_back(thankYou);
    // Gems equal to the play time.
    for (float at : {0.0f, 100.0f}) {
        engine::Keyframe key;
        key.time = at;
        key.value = at;
        // Tangents of 1 at both keys make the curve a straight line, so a play time of 21 reads as
        // 21.
        key.inTangent = 1.0f;
        key.outTangent = 1.0f;
        thankYou->payoutCurve.AddKey(key);
    }
    // Gives the payout a running construction timer to end, which is checked after the button
    // press.
    Tile(0)->StartBuilding(blueprints[0].get(), true, 1);

    Prefs::SetFloat("PlaytimeConstruction", 10.0f);
    thankYou->TryActivate();
    EXPECT_FALSE(object->ActiveSelf()) << "exactly 10 shows nothing";
    Prefs::SetFloat("PlaytimeConstruction", 21.0f);
    thankYou->TryActivate();
    EXPECT_TRUE(object->ActiveSelf());
    // The 21 gems read from the curve go up to the next multiple of five; rounding to the nearest
    // would give 20.
    EXPECT_EQ(thankYou->NumGems(), 25);
    thankYou->OnPayoutButtonPressed();
    EXPECT_FLOAT_EQ(gems.Value(), 25.0f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(Prefs::HasKey("PlaytimeConstruction"));
    EXPECT_TRUE(timers->GetTimersOfType(IndividualTimer::TimerType::Construction).empty());
    // The payout removed the stored play time, so a second try has nothing to pay for and the
    // screen stays closed.
    thankYou->TryActivate();
    EXPECT_FALSE(object->ActiveSelf());
}

} // namespace
} // namespace construction_test
