/*
 * Checks a currency's balance, its credit multipliers, the rounded values it announces and the
 * delayed writes to the preferences. CreateManager builds the manager that Cash() and Listen()
 * then reach through CurrencyManager::Instance, so it has to run before either of them. The tests
 * change the currency assets directly and read the outcome back from the balance, the announced
 * list, engine::Prefs and the log. Two tables feed the parameterised suites: powerup combinations,
 * and the occasions that force a pending write. The last test compares sprite positions of the
 * assets and needs no manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/ScriptablePowerup.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::CurrencyManager;
using game::ScriptableCurrency;
using game::ScriptablePowerup;

/// A scene object with the game's four currencies, as the world scenes carry it.
class CurrencyTest : public game_fixtures::GameTest {
protected:
    // The object is inactive while the component is added and its four currencies are assigned, so
    // the fields are filled by the time it is activated. A test that wants stored balances has to
    // put them into engine::Prefs before this call.
    CurrencyManager& CreateManager(const char* name = "Currencies") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        CurrencyManager* manager = object->AddComponent<CurrencyManager>();
        manager->Cash = engine::Assets::Load<ScriptableCurrency>("data/Currency_Cash");
        manager->Wrenches = engine::Assets::Load<ScriptableCurrency>("data/Currency_Wrenches");
        manager->Gems = engine::Assets::Load<ScriptableCurrency>("data/Currency_Gems");
        manager->Tickets = engine::Assets::Load<ScriptableCurrency>("data/Currency_Tickets");
        object->SetActive(true);
        return *manager;
    }
    // Dereferences the instance without a check, so a manager must exist.
    ScriptableCurrency& Cash() { return *CurrencyManager::Instance()->Cash; }
    /// Every value the cash currency announced.
    std::vector<float> announced;
    // Records from this call onwards. Tests that expect an empty list set their starting balance
    // first, or that change would be in it.
    void Listen() {
        Cash().ValueChanged.Add([this](float value) { announced.push_back(value); });
    }
};

// The amount goes into IncrementValue; applied is both the expected return value and the expected
// change of the balance.
struct MultiplierCase {
    const char* name;
    bool single;
    bool dual;
    float amount;
    float applied;
};

class CurrencyMultiplierTest : public CurrencyTest, public ::testing::WithParamInterface<MultiplierCase> {};

// With both powerups, 100 plus a credit of 10 becomes 140, and the plain call then makes it 150.
// The payment of -25 under the same powerups gives 75, then 50. Whole numbers of this size are
// exact in a float, so EXPECT_EQ is enough.
TEST_P(CurrencyMultiplierTest, CreditsAreMultipliedByTheMoneyPowerupsAndPaymentsAreNot) {
    const MultiplierCase& c = GetParam();
    CreateManager();
    ScriptableCurrency& cash = Cash();
    cash.SetValue(100.0f);
    if (c.single) {
        cash.CurrencyMultiplierPowerup->ActivateThisUpgrade(60.0f);
    }
    if (c.dual) {
        cash.CurrencyMultiplierDoublePowerup->ActivateThisUpgrade(60.0f);
    }
    // The third argument asks for the multiplier; the return value is the amount after
    // multiplying, not the new balance.
    EXPECT_EQ(cash.IncrementValue(c.amount, "Grinder", true), c.applied);
    EXPECT_EQ(cash.Value(), 100.0f + c.applied);
    // The plain form never multiplies.
    EXPECT_EQ(cash.IncrementValue(c.amount), c.amount);
    EXPECT_EQ(cash.Value(), 100.0f + c.applied + c.amount);
}

// The powerups add up rather than multiply each other: the single one adds 1 to the base factor of
// 1 and the double one adds 2, so both together give 4 and not 6.
INSTANTIATE_TEST_SUITE_P(Powerups, CurrencyMultiplierTest,
                         ::testing::Values(MultiplierCase{"None", false, false, 10.0f, 10.0f},
                                           MultiplierCase{"Single", true, false, 10.0f, 20.0f},
                                           MultiplierCase{"Double", false, true, 10.0f, 30.0f},
                                           MultiplierCase{"Both", true, true, 10.0f, 40.0f},
                                           MultiplierCase{"PaymentWithBoth", true, true, -25.0f, -25.0f},
                                           MultiplierCase{"ZeroWithBoth", true, true, 0.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<MultiplierCase>& info) {
                             // GoogleTest builds the test's name from this string, so names must
                             // be unique within the table and contain no spaces or punctuation.
                             return std::string(info.param.name);
                         });

// The multiplier is requested here too, but it stays at 1 for these three, so 7 is credited as 7.
TEST_F(CurrencyTest, CurrenciesWithoutMultiplierPowerupsAlwaysCreditTheAmount) {
    CurrencyManager& manager = CreateManager();
    for (ScriptableCurrency* currency : {manager.Wrenches.Get(), manager.Gems.Get(), manager.Tickets.Get()}) {
        EXPECT_EQ(currency->GetCurrentMultiplier(), 1.0f) << currency->Name();
        EXPECT_EQ(currency->IncrementValue(7.0f, std::nullopt, true), 7.0f) << currency->Name();
    }
}

TEST_F(CurrencyTest, ListenersHearTheValueRoundedDownAndTheStoreKeepsTheFraction) {
    CreateManager();
    Listen();
    Cash().IncrementValue(12.9f);
    // Announces the unchanged balance again, which is why 12 appears twice in the list.
    Cash().FireEmptyEvent();
    EXPECT_EQ(announced, (std::vector<float>{12.0f, 12.0f}));
    // Writes at once: no frame has run, so the delayed write cannot have put the value there.
    Cash().Save();
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Cash", 0.0f), 12.9f);
}

// A frame is a sixtieth of a second. The changes fall at 0, 0.1 and 0.2 s, and each one restarts
// the half second, so the write is due at 0.7 s and not at 0.5 s.
TEST_F(CurrencyTest, ARunOfChangesIsWrittenOnceHalfASecondOfGameTimeAfterTheLast) {
    CreateManager();
    for (int i = 0; i < 3; ++i) {
        Cash().IncrementValue(5.0f);
        RunFrames(6); // 0.1 s
    }
    EXPECT_FALSE(engine::Prefs::HasKey("Cash"));
    RunFrames(18); // 0.4 s after the third change
    // By now 0.6 s have passed since the first change; a delay counted from there would already
    // have written.
    EXPECT_FALSE(engine::Prefs::HasKey("Cash"));
    // These six frames complete the 30 after the third change, and the single write holds the sum
    // of all three credits.
    RunFrames(6);
    EXPECT_EQ(engine::Prefs::GetFloat("Cash", 0.0f), 15.0f);
    // A display refresh owes nothing.
    engine::Prefs::DeleteKey("Cash");
    Cash().FireEmptyEvent();
    // One second is twice the delay, so a key still absent means that no write was pending.
    RunFrames(60);
    EXPECT_FALSE(engine::Prefs::HasKey("Cash"));
}

// A plain function pointer is enough because the lambdas capture nothing. Both the engine and the
// manager are passed, and each occasion uses the one it needs.
struct OccasionCase {
    const char* name;
    void (*send)(engine::Engine&, CurrencyManager&);
};

class CurrencyOccasionTest : public CurrencyTest, public ::testing::WithParamInterface<OccasionCase> {};

TEST_P(CurrencyOccasionTest, ACreditWhilePausedWaitsForPlayOrIsWrittenAtOnceOnTheOccasion) {
    CurrencyManager& manager = CreateManager();
    // With the time scale at 0 game time stands still, so the delay does not run down however many
    // frames pass.
    engine::Time::SetTimeScale(0.0f);
    manager.Gems->IncrementValue(3.0f);
    RunFrames(120);
    EXPECT_FALSE(engine::Prefs::HasKey("Gems"));
    // No frame runs between this call and the check, so the write has to happen inside the call
    // itself.
    GetParam().send(*engine, manager);
    EXPECT_EQ(engine::Prefs::GetFloat("Gems", 0.0f), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Occasions, CurrencyOccasionTest,
                         ::testing::Values(OccasionCase{"FocusLost",
                                                        [](engine::Engine& e, CurrencyManager&) {
                                                            e.SendApplicationFocus(false);
                                                        }},
                                           OccasionCase{"FocusGained",
                                                        [](engine::Engine& e, CurrencyManager&) {
                                                            e.SendApplicationFocus(true);
                                                        }},
                                           OccasionCase{"Quit",
                                                        [](engine::Engine& e, CurrencyManager&) {
                                                            e.SendApplicationQuit();
                                                        }},
                                           OccasionCase{"Disabled",
                                                        [](engine::Engine&, CurrencyManager& m) {
                                                            m.GetGameObject().SetActive(false);
                                                        }}),
                         [](const ::testing::TestParamInfo<OccasionCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CurrencyTest, ACreditWhilePausedIsWrittenHalfASecondAfterPlayResumes) {
    CurrencyManager& manager = CreateManager();
    engine::Time::SetTimeScale(0.0f);
    manager.Tickets->IncrementValue(2.0f);
    RunFrames(120);
    engine::Time::SetTimeScale(1.0f);
    // 29 frames are about 0.48 s and the two that follow bring it to about 0.52 s, which brackets
    // the half second without resting on the exact frame. The 120 paused frames count for nothing.
    RunFrames(29);
    EXPECT_FALSE(engine::Prefs::HasKey("Tickets"));
    RunFrames(2);
    EXPECT_EQ(engine::Prefs::GetFloat("Tickets", 0.0f), 2.0f);
}

// The stored balances have to be there before the manager is created. Gems has no stored key and
// starts at 0.
TEST_F(CurrencyTest, AManagerReadsTheStoredValuesAndASecondOneDestroysItself) {
    engine::Prefs::SetFloat("Cash", 250.5f);
    engine::Prefs::SetFloat("Wrenches", 4.0f);
    CurrencyManager& first = CreateManager();
    EXPECT_EQ(first.Cash->Value(), 250.5f);
    EXPECT_EQ(first.Wrenches->Value(), 4.0f);
    EXPECT_EQ(first.Gems->Value(), 0.0f);
    CreateManager("Second");
    EXPECT_EQ(log.Count("Instance of this singleton already exists! New: Second | Existing: Currencies"), 1);
    // The second manager logs its message at once, but its removal needs a frame to take effect
    // before the objects are counted.
    RunFrames(1);
    EXPECT_EQ(engine->FindObjectsOfType<CurrencyManager>(true).size(), 1u);
    EXPECT_EQ(CurrencyManager::Instance(), &first);
}

TEST_F(CurrencyTest, ValuesStopAtTheLargestFloatAndPaymentsMayGoBelowZero) {
    CreateManager();
    Listen();
    Cash().SetValue(std::numeric_limits<float>::infinity());
    EXPECT_EQ(Cash().Value(), ScriptableCurrency::kMaxValue);
    // Adding the largest float to itself would overflow to infinity; the balance stays at the cap
    // instead.
    Cash().IncrementValue(ScriptableCurrency::kMaxValue);
    EXPECT_EQ(Cash().Value(), ScriptableCurrency::kMaxValue);
    // The currency refuses no payment: payers compare with the value first.
    Cash().SetValue(10.0f);
    EXPECT_EQ(Cash().IncrementValue(-25.0f, "Upgrade", true), -25.0f);
    EXPECT_EQ(Cash().Value(), -15.0f);
    EXPECT_EQ(announced.back(), -15.0f);
    EXPECT_EQ(log.CountContaining("Currency"), 0);
}

// A NaN let into the balance would stay there, since any sum with NaN is NaN. Both entry points
// therefore reject it before the balance or the listeners are touched, with one log line each.
TEST_F(CurrencyTest, AnAmountThatIsNotANumberIsLoggedAndChangesNothing) {
    CreateManager();
    Cash().SetValue(40.0f);
    Listen();
    Cash().IncrementValue(std::nanf(""));
    Cash().SetValue(std::nanf(""));
    EXPECT_EQ(Cash().Value(), 40.0f);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(log.CountContaining("not a number"), 2);
}

// Plus infinity is capped at the largest value, but minus infinity is refused: minus infinity plus
// 2 is still minus infinity, so no later income could bring the balance back.
TEST_F(CurrencyTest, AnAmountOfMinusInfinityIsLoggedAndChangesNothing) {
    CreateManager();
    Cash().SetValue(40.0f);
    Listen();
    const float minusInfinity = -std::numeric_limits<float>::infinity();
    Cash().IncrementValue(minusInfinity, "Upgrade", true);
    Cash().SetValue(minusInfinity);
    EXPECT_EQ(Cash().Value(), 40.0f);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(log.CountContaining("minus infinity"), 2);
    Cash().IncrementValue(2.0f);
    EXPECT_EQ(Cash().Value(), 42.0f) << "later income still counts";
}

} // namespace

namespace {

// Compares the corner of each sprite's rectangle, not its size. A failed ASSERT ends the whole
// test, so the currencies after the failing one go unchecked; the trace names the one at fault.
TEST_F(CurrencyTest, EveryCurrencysInlinePicturesShowThatCurrency) {
    // Texts write a currency's amount after <sprite=0>, <sprite=1> or <sprite=2> of its own set.
    constexpr int kIndicesUsed = 3;
    for (const char* name : {"Cash", "Wrenches", "Gems", "Tickets"}) {
        SCOPED_TRACE(name);
        const auto* currency = engine::Assets::Load<ScriptableCurrency>(std::string("data/Currency_") + name);
        ASSERT_NE(currency, nullptr);
        ASSERT_NE(currency->TextMeshSpriteAsset, nullptr);
        ASSERT_NE(currency->SpritePlain, nullptr);
        // Keeps the indexing in the loop below within the sprite list.
        ASSERT_GE(static_cast<int>(currency->TextMeshSpriteAsset->sprites.size()), kIndicesUsed);
        for (int index = 0; index < kIndicesUsed; ++index) {
            const auto& inline_ = currency->TextMeshSpriteAsset->sprites[index];
            ASSERT_NE(inline_, nullptr);
            EXPECT_EQ(inline_->rect.x, currency->SpritePlain->rect.x) << "index " << index;
            EXPECT_EQ(inline_->rect.y, currency->SpritePlain->rect.y) << "index " << index;
        }
    }
}

} // namespace
