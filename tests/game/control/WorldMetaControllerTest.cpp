/*
 * Runs the timer registry through several simulated game runs that share one preference store.
 * Create builds a registry that loads the MetaSave_ slots and the vault level, a test changes its
 * timers, and Restart destroys it and loads a new one, so whatever survives must have gone through
 * the store. The tests move the wall clock between these steps to run timers out and to build up
 * income. The vault and the last reported capacity belong to the fixture and outlive each
 * registry.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/WorldMetaController.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Prefs;
using game::IndividualTimer;
using game::WorldMetaController;

class WorldMetaControllerTest : public testing_support::EngineTest {
protected:
    WorldMetaControllerTest() { vault.UpgradeString = "BankVault"; }

    /// A registry as the loading scene creates it, reading the store as it stands.
    WorldMetaController* Create() {
        engine::GameObject* object = engine::GameObject::Create("WorldMeta");
        // The object stays inactive until the vault and the listener are in place. The capacity is
        // reported during start-up, so a listener added after activation would miss it.
        object->SetActive(false);
        auto* registry = object->AddComponent<WorldMetaController>();
        registry->bankVaultUpgrade = &vault;
        registry->OnTotalBankCapacityChanged.Add([this](float capacity) { reportedCapacity = capacity; });
        object->SetActive(true);
        return registry;
    }
    /// The registry of the next run: this one gone, a new one loaded from the store.
    WorldMetaController* Restart(WorldMetaController* registry) {
        // Destroyed at once rather than at the end of a frame, so the old registry is gone before
        // the new one loads. The pointer passed in is dead afterwards; callers go on with the
        // returned one.
        engine::Object::DestroyImmediate(&registry->GetGameObject());
        return Create();
    }
    static std::shared_ptr<IndividualTimer>
    Started(const char* tag, int seconds,
            IndividualTimer::TimerType kind = IndividualTimer::TimerType::Other) {
        auto timer = std::make_shared<IndividualTimer>(tag, kind);
        timer->StartTimer(seconds);
        return timer;
    }

    game::ScriptableUpgrade vault;
    // Starts at -1, which none of the tested levels gives, so a report that never came cannot pass
    // for a capacity.
    float reportedCapacity = -1.0f;
};

TEST_F(WorldMetaControllerTest, SlotsFormAChainAcrossRestarts) {
    WorldMetaController* registry = Create();
    registry->AddTimer(Started("A", 100));
    registry->AddTimer(Started("B", 100));
    registry->AddTimer(Started("C", 100, IndividualTimer::TimerType::IAP));
    // Deleting writes a mark into slot 1 instead of removing the key, so the chain has no gap
    // between A in slot 0 and C in slot 2.
    registry->DeleteTimer("B");
    EXPECT_EQ(Prefs::GetString("MetaSave_1"), "DELETED");
    Prefs::SetString("MetaSave_3", "not a record");

    registry = Restart(registry);
    ASSERT_EQ(registry->AllActiveTimers().size(), 2u);
    EXPECT_EQ(registry->AllActiveTimers()[0]->MetaSaveKey, 0);
    EXPECT_EQ(registry->AllActiveTimers()[1]->MetaSaveKey, 2);
    std::shared_ptr<IndividualTimer> found;
    ASSERT_TRUE(registry->TryGetTimer("C", found));
    EXPECT_EQ(found->ThisTimerType, IndividualTimer::TimerType::IAP);
    EXPECT_TRUE(found->IsTimerRunning);
    EXPECT_FALSE(registry->TryGetTimer("B", found));
    EXPECT_EQ(registry->GetTimersOfType(IndividualTimer::TimerType::IAP).size(), 1u);
    EXPECT_EQ(log.Count("WorldMetaController: slot 3 holds no timer record; skipped"), 1);

    // Slots 0 and 2 hold timers, 1 the deletion mark and 3 the unreadable text, so the first free
    // slot is 4.
    registry->AddTimer(Started("D", 100));
    EXPECT_EQ(registry->AllActiveTimers().back()->MetaSaveKey, 4) << "a new timer never takes a used slot";
    registry->DeleteTimer("missing");
    EXPECT_EQ(registry->AllActiveTimers().size(), 3u);
}

TEST_F(WorldMetaControllerTest, AnUnregisteredTimerNeverOverwritesSlotZero) {
    WorldMetaController* registry = Create();
    registry->AddTimer(Started("First", 100));
    std::string first = Prefs::GetString("MetaSave_0");
    auto stray = Started("Stray", 100);
    stray->IncrementIncomeValue(50.0f);
    registry->ResaveTimer(stray.get());
    EXPECT_EQ(Prefs::GetString("MetaSave_0"), first);
    // ResaveTimer accounts for one of the two messages; the other comes from a call on the timer
    // itself, since changing a timer also tries to save it.
    EXPECT_EQ(log.Count("WorldMetaController: timer 'Stray' is not registered; its record is not saved"), 2);

    // A registered timer's income and cleared flag reach its record.
    std::shared_ptr<IndividualTimer> timer;
    ASSERT_TRUE(registry->TryGetTimer("First", timer));
    timer->IncrementIncomeMultiplier(0.5f);
    timer->ClearNotification();
    registry = Restart(registry);
    ASSERT_TRUE(registry->TryGetTimer("First", timer));
    EXPECT_EQ(timer->IdleIncomeMultiplier, 1.5f);
    EXPECT_TRUE(timer->HasTimerNotificationCleared);
}

TEST_F(WorldMetaControllerTest, ATimerIsRefusedWhenEverySlotIsTaken) {
    // Deletion marks count as taken, so filling slots 0 to 99998 with them leaves no room. They
    // must be in the store before Create reads it.
    for (int slot = 0; slot < WorldMetaController::kMaxSlots; ++slot) {
        Prefs::SetString("MetaSave_" + std::to_string(slot), "DELETED");
    }
    WorldMetaController* registry = Create();
    registry->AddTimer(Started("Late", 100));
    EXPECT_TRUE(registry->AllActiveTimers().empty());
    EXPECT_FALSE(Prefs::HasKey("MetaSave_99999"));
    EXPECT_EQ(
        log.Count("WorldMetaController: every one of the 99999 timer slots is taken; timer 'Late' is not "
                  "registered"),
        1);
}

TEST_F(WorldMetaControllerTest, EachRunOutTimerIsReportedOnceAndMayBeDeletedByItsHandler) {
    WorldMetaController* registry = Create();
    registry->AddTimer(Started("Long", 3600));
    registry->AddTimer(Started("Short1", 5));
    registry->AddTimer(Started("Short2", 5));
    std::vector<std::string> reported;
    registry->OnTimerElapsed.Add([&](IndividualTimer* timer) {
        // The tag is copied out first: once DeleteTimer has run, the timer may no longer exist.
        reported.push_back(timer->TimeTag);
        registry->DeleteTimer(timer->TimeTag);
    });
    RunFrames(2);
    EXPECT_TRUE(reported.empty());
    AdvanceWallClock(10);
    RunFrames(3);
    // The last registered timer is reported first. In that order, removing the current entry does
    // not move those still to be visited.
    EXPECT_EQ(reported, (std::vector<std::string>{"Short2", "Short1"}));
    ASSERT_EQ(registry->AllActiveTimers().size(), 1u);
    EXPECT_TRUE(registry->AllActiveTimers()[0]->IsTimerRunning);
}

TEST_F(WorldMetaControllerTest, TheBankCapacityFollowsTheVaultLevel) {
    const float capacities[] = {10000, 11500, 15500, 23500, 36500, 57000, 85000};
    for (int level = 0; level < 7; ++level) {
        EXPECT_EQ(WorldMetaController::BankCapacityForLevel(level), capacities[level]) << level;
    }
    // Stored under the vault's UpgradeString before Create, because the level is read at start-up;
    // level 3 gives 23,500.
    Prefs::SetInt("BankVault", 3);
    WorldMetaController* registry = Create();
    EXPECT_EQ(reportedCapacity, 23500.0f);
    // The level comes from the event and not from the store, which still holds 3.
    vault.OnLevelChanged.Invoke(&vault, 2);
    EXPECT_EQ(registry->TotalIdleIncomeCapacity(), 15500.0f);
    vault.OnLevelChanged.Invoke(&vault, 3);

    // Three rent timers of 1,000 an hour, last paid 10 hours ago, against a cap of 23,500.
    for (const char* tag : {"Rent1", "Rent2", "Rent3"}) {
        auto rent = Started(tag, 0, IndividualTimer::TimerType::ConstructionCompletedPayout);
        rent->SetIdleIncomeValue(1000.0f);
        registry->AddTimer(rent);
    }
    // Uncapped, the payout would be 3 * 1,000 * 10 = 30,000.
    AdvanceWallClock(10 * 3600);
    registry = Restart(registry);
    EXPECT_EQ(registry->GetTotalPayoutWaiting(), 23500.0f);
    registry->ClearAllTimersPayout();
    EXPECT_EQ(registry->GetTotalPayoutWaiting(), 0.0f);
    // Clearing restarts the count for the three timers and is stored: one more hour gives 3 *
    // 1,000, not the capped sum of eleven hours.
    AdvanceWallClock(3600);
    EXPECT_FLOAT_EQ(Restart(registry)->GetTotalPayoutWaiting(), 3000.0f);
}

} // namespace
