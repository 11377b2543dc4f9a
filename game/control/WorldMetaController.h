#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"
#include "game/control/IndividualTimer.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace game {

/// The one registry of wall-clock timers: checks the running ones each frame, saves each as a JSON
/// record in its own numbered slot ("MetaSave_{n}") and loads them all again at start, so owners find
/// their timers by tag after a restart. Also holds the bank capacity, the cap on waiting idle income,
/// which follows the bank vault upgrade. Persistent; main thread only.
class WorldMetaController : public engine::Singleton<WorldMetaController> {
public:
    /// Slots read at start (0 to 99,998); no timer is given a slot past them.
    static constexpr int kMaxSlots = 99999;
    /// The text of a freed slot, which keeps the chain of slots unbroken.
    static constexpr const char* kDeletedSlot = "DELETED";

    /// Editor-set: the upgrade whose level sets the bank capacity.
    engine::Ref<ScriptableUpgrade> bankVaultUpgrade;

    /// A registered timer was found run out in the per-frame pass.
    engine::Event<IndividualTimer*> OnTimerElapsed;
    /// New bank capacity.
    engine::Event<float> OnTotalBankCapacityChanged;

    /// Initializes, registers and saves a started timer in the next free slot; refused (and logged)
    /// when every slot has been given out.
    void AddTimer(std::shared_ptr<IndividualTimer> timer);
    /// The first registered timer whose tag equals id (ordinal); false, and timer untouched, when none has
    /// it.
    bool TryGetTimer(const std::string& id, std::shared_ptr<IndividualTimer>& timer) const;
    /// The registered timers of a kind, in list order.
    std::vector<std::shared_ptr<IndividualTimer>> GetTimersOfType(IndividualTimer::TimerType type) const;
    /// Frees the first registered timer with the tag: its slot becomes "DELETED" (flushed at once) and it
    /// leaves the list; its own keys stay. Nothing when no timer has the tag.
    void DeleteTimer(const std::string& id);
    /// Writes a registered timer's record to its slot; an unregistered timer is logged and not written.
    void ResaveTimer(IndividualTimer* timer);
    /// Handler of every registered timer's OnTimerNotificationCleared: writes its record.
    void TimerCleared(IndividualTimer* timer);
    /// The idle income waiting in every registered timer, capped at the bank capacity.
    float GetTotalPayoutWaiting() const;
    /// Every timer's payout starts again from now; flushed at once.
    void ClearAllTimersPayout();
    /// Every registered timer, in load order and then in order of registration.
    std::span<const std::shared_ptr<IndividualTimer>> AllActiveTimers() const { return allActiveTimers; }
    /// The bank capacity.
    float TotalIdleIncomeCapacity() const { return totalIdleIncomeCapacity; }
    /// Sets the bank capacity and raises OnTotalBankCapacityChanged.
    void SetTotalIdleIncomeCapacity(float capacity);
    /// Handler of the vault upgrade's level changes: the capacity of that level.
    void BankVaultLevelChanged(ScriptableUpgrade* upgrade, int level);
    /// The bank capacity of a vault level.
    static float BankCapacityForLevel(int level);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<WorldMetaController>& d) {
        d.Field("bankVaultUpgrade", &WorldMetaController::bankVaultUpgrade);
    }

private:
    void LoadTimers();
    void Register(const std::shared_ptr<IndividualTimer>& timer);
    void WriteRecord(const IndividualTimer& timer);
    bool IsRegistered(const IndividualTimer* timer) const;

    std::vector<std::shared_ptr<IndividualTimer>> allActiveTimers;
    int metaTimerSaveSlotOn = 0;
    float totalIdleIncomeCapacity = 0.0f;
    engine::EventHandle vaultHandle = 0;
};

} // namespace game
