/*
 * Runs the packaged currency bar against real currency assets and checks when a payout reaches the
 * balance and what the counters show meanwhile. The fixture wires a CurrencyManager, instantiates
 * the bar's template and lets one frame pass, so tests start with a bar that has shown its first
 * values. Cash travels as coins and is added as they land, while gems are added at the call; the
 * tests watch both through the currency's value, the particle counts and the animator's bools.
 * Time is counted in frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/RegisterGameTypes.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/NotEnoughGemsHand.h"
#include "tests/support/EngineTest.h"

namespace {

using game::CurrencyCanvas;
using game::ScriptableCurrency;

/// The packaged currency bar over the four currencies, on level 2 of the main game.
class CurrencyBarTest : public testing_support::EngineTest {
protected:
    CurrencyBarTest() {
        game::RegisterGameTypes();
        engine::Prefs::SetInt("LevelOnCurrent", 2);
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject* managers = engine::GameObject::Create("Currencies");
        // Created inactive so that the four currencies are assigned before the manager wakes;
        // switching it on afterwards runs its start-up with the fields filled.
        managers->SetActive(false);
        auto* currencies = managers->AddComponent<game::CurrencyManager>();
        currencies->Cash = engine::Assets::Load<ScriptableCurrency>("data/Currency_Cash");
        currencies->Wrenches = engine::Assets::Load<ScriptableCurrency>("data/Currency_Wrenches");
        currencies->Gems = engine::Assets::Load<ScriptableCurrency>("data/Currency_Gems");
        currencies->Tickets = engine::Assets::Load<ScriptableCurrency>("data/Currency_Tickets");
        managers->SetActive(true);
        cash = currencies->Cash.Get();
        wrenches = currencies->Wrenches.Get();
        gems = currencies->Gems.Get();
        engine::GameObject* copy =
            engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/CurrencyCanvas"));
        bar = copy->GetComponent<CurrencyCanvas>();
        RunFrames(1);
    }
    /// Coins of the cash effect that have landed so far.
    int Landed() const { return landed; }
    // Counts from the moment it is called, so a test calls it before its first payout. The handler
    // stays attached to this bar and writes to the fixture's counter, which the test sets back to
    // 0 between cases.
    void CountLandings() {
        bar->CashPayoutParticle->OnParticleFinished().Add([this] { ++landed; });
    }
    // Reads the animator's parameter, which can be checked right after the call that sets it; the
    // objects switched by the clips follow some frames later.
    bool Bool(const char* name) const { return bar->anim->GetBool(name); }

    // Points into the instantiated copy and dangles once a test destroys the bar's object, so such
    // a step has to come last.
    CurrencyCanvas* bar = nullptr;
    ScriptableCurrency* cash = nullptr;
    ScriptableCurrency* wrenches = nullptr;
    ScriptableCurrency* gems = nullptr;
    int landed = 0;
};

// Pays through BurstCash or SpawnCash, runs 240 frames (4 s) for the coins to land, then compares
// coins, balance and what is still owed. Coins are not units of cash: 1000 goes out as 25 coins in
// a burst or 30 in a sequence, and 0.5 still gets one coin.
TEST_F(CurrencyBarTest, CashPayoutsAreCreditedCoinByCoinAsTheyLand) {
    CountLandings();
    struct Case {
        const char* name;
        std::function<void(CurrencyCanvas&)> pay;
        int coins;
        float credited;
    };
    const engine::Vector2 from = CurrencyCanvas::ScreenCenter();
    const Case cases[] = {
        {"nothing", [&](CurrencyCanvas& b) { b.BurstCash(0.0f, from, true, "Test"); }, 0, 0.0f},
        {"half a coin", [&](CurrencyCanvas& b) { b.BurstCash(0.5f, from, true, "Test"); }, 1, 0.5f},
        {"burst of 1000", [&](CurrencyCanvas& b) { b.BurstCash(1000.0f, from, true, "Test"); }, 25, 1000.0f},
        {"shown only", [&](CurrencyCanvas& b) { b.BurstCash(1000.0f, from, false, "AddUp"); }, 25, 0.0f},
        {"sequence of 1000", [&](CurrencyCanvas& b) { b.SpawnCash(1000.0f, from, "Task"); }, 30, 1000.0f},
        {"two of 100",
         [&](CurrencyCanvas& b) {
             // Two payouts overlap in flight; neither may swallow the other's share of the 200.
             b.BurstCash(100.0f, from, true, "A");
             b.BurstCash(100.0f, from, true, "B");
         },
         8, 200.0f},
    };
    for (const Case& c : cases) {
        // The bar and its currency are shared by the whole table, so the balance and the landing
        // count restart at 0 for each case.
        cash->SetValue(0.0f);
        landed = 0;
        c.pay(*bar);
        bool climbed = false;
        for (int frame = 0; frame < 240; ++frame) {
            RunFrames(1);
            // Remembers whether some frame ended with a balance strictly between 0 and the full
            // sum. A credit given in one step, as with the single coin of the 0.5 case, goes
            // straight from 0 to the sum and leaves this false.
            climbed = climbed || (cash->Value() > 0.0f && cash->Value() < c.credited);
        }
        EXPECT_EQ(Landed(), c.coins) << c.name;
        EXPECT_NEAR(cash->Value(), c.credited, 0.01f) << c.name;
        EXPECT_EQ(climbed, c.coins > 1 && c.credited > 0.0f)
            << c.name << ": the counter climbs with the coins";
        EXPECT_EQ(bar->RemainingPaydown(), 0.0f) << c.name;
    }
    EXPECT_EQ(bar->cashText->GetText(), "200");
}

// Pays 500, lets two frames pass so that coins are still flying, then leaves in one of three ways.
// The leaving call itself has to settle the outstanding sum and write it to the preferences,
// because no frame runs between it and the checks.
TEST_F(CurrencyBarTest, CashStillInFlightIsCreditedWhenTheBarGoesOrTheGamePausesOrQuits) {
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"pause",
         [&] {
             engine->SendApplicationPause(true);
         }},
        {"quit",
         [&] {
             engine->SendApplicationQuit();
         }},
        {"scene left",
         [&] {
             // Last in the table because it destroys the bar, which the other two cases still pay
             // through.
             engine::Object::DestroyImmediate(&bar->GetGameObject());
         }},
    };
    for (const Case& c : cases) {
        cash->SetValue(0.0f);
        bar->SpawnCash(500.0f, CurrencyCanvas::ScreenCenter(), "Leave");
        RunFrames(2);
        c.leave();
        EXPECT_FLOAT_EQ(cash->Value(), 500.0f) << c.name;
        EXPECT_EQ(engine::Prefs::GetFloat("Cash", 0.0f), 500.0f) << c.name << ": written out at once";
        // Gives the coins time to land; one credited a second time would lift the balance above
        // 500.
        RunFrames(240);
        EXPECT_FLOAT_EQ(cash->Value(), 500.0f) << c.name << ": the late coins bring nothing more";
    }
}

TEST_F(CurrencyBarTest, OtherCurrenciesAreCreditedAtOnceAndGemPickupsHoldTheGemCounter) {
    const float before = gems->Value();
    bar->BurstScriptableCurrency(gems, 3.0f, CurrencyCanvas::ScreenCenter(), "StoreRV");
    EXPECT_EQ(gems->Value(), before + 3.0f);
    EXPECT_EQ(bar->GemPayoutParticle->ParticleCount(), 2) << "ceil(3 x 0.5)";

    // A second pickup restarts the counter's hold. The check 114 frames after it is 3.4 s after
    // the first pickup, and the counter is still up; 12 frames more make 2.1 s after the second,
    // and it is down. Each pickup adds one gem, so 3 + 1 + 1 gives 5.
    bar->SpawnGem(CurrencyCanvas::ScreenCenter(), "GemPickup");
    RunFrames(90); // 1.5 s
    bar->SpawnGem(CurrencyCanvas::ScreenCenter(), "GemPickup");
    EXPECT_EQ(gems->Value(), before + 5.0f);
    RunFrames(114); // 1.9 s after the second
    EXPECT_TRUE(Bool("GemActive"));
    RunFrames(12);
    EXPECT_FALSE(Bool("GemActive"));
}

TEST_F(CurrencyBarTest, WrenchRisesPlayTheirEffectAndHidersRuleTheCounters) {
    EXPECT_EQ(bar->wrenchIncrement->ParticleCount(), 0) << "the first value shown is no rise";
    wrenches->IncrementValue(3.0f, "Pickup", true);
    EXPECT_GT(bar->wrenchIncrement->ParticleCount(), 0);
    // Emptied so that the next count shows just what the fall emits.
    bar->wrenchIncrement->Clear();
    wrenches->IncrementValue(-1.0f, "Spend", true);
    EXPECT_EQ(bar->wrenchIncrement->ParticleCount(), 0) << "a fall";
    EXPECT_TRUE(Bool("Wrench Active"));

    // The integer's value does not matter: a hider is known by its address, so each one needs an
    // object of its own that lives until it is removed.
    int shop = 0;
    bar->AddWrenchHider(&shop);
    wrenches->IncrementValue(1.0f, "Pickup", true);
    EXPECT_FALSE(Bool("Wrench Active"));
    bar->RemoveWrenchHider(&shop);
    EXPECT_TRUE(Bool("Wrench Active"));

    int garage = 0;
    bar->AddHider(&shop);
    bar->AddHider(&garage);
    // Registering the same hider twice counts once. One removal clears garage, and shop alone then
    // keeps the alpha at 0 until it goes too.
    bar->AddHider(&garage);
    bar->RemoveHider(&garage);
    EXPECT_EQ(bar->canvasGroup->Alpha(), 0.0f);
    bar->RemoveHider(&shop);
    EXPECT_EQ(bar->canvasGroup->Alpha(), 1.0f);
}

// Goes one step past the bools: the clips must really switch the objects. Two frames follow a
// change before the check, to give the animator time to apply it.
TEST_F(CurrencyBarTest, TheBarsClipsShowAndHideItsCountersAsItsParametersSay) {
    engine::GameObject& counters = bar->GetTransform().Find("Bar")->GetGameObject();
    engine::GameObject& wrenchCounter = bar->GetTransform().Find("Bar/WrenchCounter")->GetGameObject();
    RunFrames(2);
    EXPECT_FALSE(counters.ActiveSelf()) << "closed outside play";
    bar->ActivateCash();
    RunFrames(2);
    EXPECT_TRUE(counters.ActiveSelf());
    wrenches->IncrementValue(3.0f, "Pickup", true);
    RunFrames(2);
    EXPECT_TRUE(wrenchCounter.ActiveSelf());
    int shop = 0;
    bar->AddWrenchHider(&shop);
    RunFrames(2);
    EXPECT_FALSE(wrenchCounter.ActiveSelf());
    bar->RemoveWrenchHider(&shop);
    bar->Deactivate();
    RunFrames(2);
    EXPECT_FALSE(counters.ActiveSelf());
    // ActiveSelf is the object's own flag, so the wrench counter reads true although its parent is
    // now off: its hider is gone, and closing the bar leaves that flag alone.
    EXPECT_TRUE(wrenchCounter.ActiveSelf());
}

TEST_F(CurrencyBarTest, TheNotEnoughGemsHandFliesToTheGemCounterAndGoes) {
    bar->ActivateNoGems(CurrencyCanvas::ScreenCenter());
    game::NotEnoughGemsHand* hand = bar->GetGameObject().GetComponentInChildren<game::NotEnoughGemsHand>();
    ASSERT_NE(hand, nullptr);
    // A Ref turns false when its object is destroyed, so the final check can ask after the hand
    // without following the raw pointer, which is dead by then.
    engine::Ref<engine::GameObject> handObject(&hand->GetGameObject());
    // About 1.2 s in, the hand must rest within half a pixel of its target; another 70 frames
    // later it must be gone.
    RunFrames(70);
    const engine::Vector2 at = hand->GetComponent<engine::RectTransform>()->ScreenPosition();
    const engine::Vector2 gemCounter = bar->gemPointerTarget->ScreenPosition();
    EXPECT_NEAR(at.x, gemCounter.x, 0.5f);
    EXPECT_NEAR(at.y, gemCounter.y, 0.5f);
    RunFrames(70);
    EXPECT_FALSE(handObject);
}

} // namespace
