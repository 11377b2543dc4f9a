/*
 * A powerup manager offers powerups when events come in and its timers allow it, and these tests
 * check which ones and when. Start builds the panel, objectives, currency and manager for one
 * level and has to run first, since the fixture's pointers are null until then. Each test lets
 * time pass, raises cash, progress or slow-vehicle signals and reads the offers from a panel that
 * only records them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "game/RegisterGameTypes.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/PowerupOfferPanel.h"
#include "game/control/ScriptablePowerup.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/vehicle/PowerupManager.h"
#include "tests/support/EngineTest.h"

namespace {

using game::PowerupManager;
using game::ScriptablePowerup;

/// Records what the manager offers.
class RecordingPanel : public engine::Behaviour, public game::PowerupOfferPanel {
public:
    // Becomes the current panel on waking. Start makes it before the manager, so that
    // registrations and offers arrive here.
    void Awake() override { SetCurrent(this); }
    void AddPowerup(ScriptablePowerup& powerup) override { added.push_back(powerup.DisplayID); }
    void TryActivatePowerup(ScriptablePowerup& powerup) override { offered.push_back(powerup.DisplayID); }

    std::vector<std::string> added;
    std::vector<std::string> offered;
};

class PowerupManagerTest : public testing_support::EngineTest {
protected:
    // A method and not a constructor because each test picks its level, which is set before the
    // manager exists.
    void Start(int level) {
        game::RegisterGameTypes();
        game::GameManager::SetLevelOnCurrent(level);
        panel = engine::GameObject::Create("Panel")->AddComponent<RecordingPanel>();
        objectives = engine::GameObject::Create("Objectives")->AddComponent<game::ObjectiveManager>();
        engine::GameObject* currencyObject = engine::GameObject::Create("Currencies");
        currencyObject->SetActive(false);
        auto* currencies = currencyObject->AddComponent<game::CurrencyManager>();
        currencies->Cash = engine::Assets::Load<game::ScriptableCurrency>("data/Currency_Cash");
        currencyObject->SetActive(true);
        cash = currencies->Cash.Get();
        engine::GameObject* managerObject = engine::GameObject::Create("Powerups");
        // Inactive until the five powerups are assigned, so the manager does not wake with empty
        // fields.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<PowerupManager>();
        manager->MassPowerup = Load("Mass");
        manager->BonusMoneyPowerup = Load("BonusMoney");
        manager->MaxPowerPowerup = Load("MaxPower");
        manager->DaySpeedPowerup = Load("DaySpeed");
        manager->WreckingBallPowerup = Load("WreckingBall");
        managerObject->SetActive(true);
        RunFrames(1);
    }
    static ScriptablePowerup* Load(const std::string& name) {
        return engine::Assets::Load<ScriptablePowerup>("data/Powerup_" + name);
    }
    // Ten steps of 0.1 s to the second keep long waits short: 100 s is 1000 frames. A remainder
    // below a tenth is cut off.
    void Seconds(float seconds) { RunFrames(static_cast<int>(seconds * 10.0f), 0.1f); }
    // The amount is of no importance; the tests need only the change itself.
    void CashChange() { cash->IncrementValue(1.0f); }

    RecordingPanel* panel = nullptr;
    game::ObjectiveManager* objectives = nullptr;
    game::ScriptableCurrency* cash = nullptr;
    PowerupManager* manager = nullptr;
};

TEST_F(PowerupManagerTest, OffersComeWithTheirEventsOnceTheirTimersRanOut) {
    Start(1);
    EXPECT_EQ(panel->added,
              (std::vector<std::string>{"Mass", "BonusMoney", "MaxPower", "DaySpeed", "WreckingBall"}));
    Seconds(29);
    CashChange();
    EXPECT_TRUE(panel->offered.empty());
    // Long after the timers ran out nothing is offered without an event.
    Seconds(60);
    EXPECT_TRUE(panel->offered.empty());
    // The first cash change offers the capacity only: the push keeps the money timer positive.
    CashChange();
    EXPECT_EQ(panel->offered, std::vector<std::string>{"Mass"});
    // 6 s falls inside the 7 s push from the first offer; the 1.5 s that follow bring it to 7.5
    // and past the push.
    Seconds(6);
    CashChange();
    EXPECT_EQ(panel->offered.size(), 1u);
    Seconds(1.5f);
    CashChange();
    EXPECT_EQ(panel->offered, (std::vector<std::string>{"Mass", "BonusMoney"}));
    // Progress offers max power once its 90 s and the two 7 s pushes are over; the next needs 120 s more.
    objectives->OnTotalProgressChanged.Invoke(0.05f);
    EXPECT_EQ(panel->offered.size(), 2u);
    // The money offer has just pushed the other timers by 7 s again, so 8 s clears it.
    Seconds(8);
    objectives->OnTotalProgressChanged.Invoke(0.1f);
    EXPECT_EQ(panel->offered.back(), "MaxPower");
    // 100 s is less than the 120 s max power needs after an offer, so the count stays at three.
    Seconds(100);
    objectives->OnTotalProgressChanged.Invoke(0.2f);
    EXPECT_EQ(panel->offered.back(), "MaxPower");
    EXPECT_EQ(panel->offered.size(), 3u);
}

TEST_F(PowerupManagerTest, AnActiveMaxPowerIsNotOfferedButItsTimerStillResets) {
    Start(1);
    // Lasts 1000 s, so it is still active after the wait of 91 s.
    Load("MaxPower")->ActivateThisUpgrade(1000.0f);
    Seconds(91);
    objectives->OnTotalProgressChanged.Invoke(0.5f);
    EXPECT_TRUE(panel->offered.empty());
    // The timer is back at its full interval although nothing was offered, so the next event does
    // not try again at once.
    EXPECT_FLOAT_EQ(manager->MaxPowerPowerupTimer(), PowerupManager::kMaxPowerInterval);
}

TEST_F(PowerupManagerTest, HeldBackOneAndAHalfSecondsTheVehicleIsOfferedMaxPowerThenNotForAMinute) {
    Start(1);
    // Called once and stays in force: the second offer, a minute after the first, comes without
    // another call.
    manager->BigSlowCheck(true);
    Seconds(1.4f);
    EXPECT_TRUE(panel->offered.empty());
    Seconds(0.2f);
    EXPECT_EQ(panel->offered, std::vector<std::string>{"MaxPower"});
    Seconds(59);
    EXPECT_EQ(panel->offered.size(), 1u);
    Seconds(1.2f);
    EXPECT_EQ(panel->offered.size(), 2u);
}

TEST_F(PowerupManagerTest, TheFirstLevelMakesNoOffersButRegistersThePowerups) {
    Start(0);
    // Each wait is longer than the one that brings an offer on level 1: 100 s against 90, and 3 s
    // against 1.5. The level alone holds the offers back.
    Seconds(100);
    CashChange();
    manager->BigSlowCheck(true);
    Seconds(3);
    objectives->OnTotalProgressChanged.Invoke(0.5f);
    EXPECT_TRUE(panel->offered.empty());
    EXPECT_FALSE(panel->added.empty());
}

} // namespace
