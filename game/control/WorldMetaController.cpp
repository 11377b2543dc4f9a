/*
 * Keeps the timers in memory and their records in numbered store slots in step, and derives the
 * cap on idle income from the vault level. Awake rebuilds the list by walking the slots from 0 to
 * the first empty one, which also leaves metaTimerSaveSlotOn at the next free slot. From then on
 * AddTimer hands out slots in rising order, and a timer's MetaSaveKey ties it to its slot for
 * later writes. Update polls the running timers and raises OnTimerElapsed, whose handlers may
 * change the list during the pass.
 */
#include "game/control/WorldMetaController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"

namespace game {

namespace {

using engine::Log;
using engine::LogLevel;
using engine::Prefs;

std::string SlotKey(int slot) {
    return ControlKeys::TimerSlotPrefix + std::to_string(slot);
}

// The vault's capacity grows with its level: (1000 L + 10000 + 500 L^2.75), in steps of 500.
constexpr float kCapacityStep = 500.0f;
constexpr float kCapacityBase = 10000.0f;
constexpr float kCapacityPerLevel = 1000.0f;
constexpr float kCapacityCurve = 500.0f;
constexpr float kCapacityExponent = 2.75f;

} // namespace

void WorldMetaController::Awake() {
    if (!CreateSingleton()) {
        return;
    }
    engine::Engine::Current()->DontDestroyOnLoad(&GetGameObject());
    LoadTimers();
    if (ScriptableUpgrade* vault = bankVaultUpgrade.Get()) {
        vaultHandle = vault->OnLevelChanged.Add(
            this, [this](ScriptableUpgrade* upgrade, int level) { BankVaultLevelChanged(upgrade, level); });
        // The subscription reports later changes only, so the capacity for the present level is
        // set by hand.
        BankVaultLevelChanged(vault, vault->GetUpgradeLevel());
    } else {
        Log::Error("WorldMetaController: no bank vault upgrade set; the bank holds the capacity of level 0");
        BankVaultLevelChanged(nullptr, 0);
    }
}

// The handler captures this, so it must leave the upgrade's event before the controller is gone.
void WorldMetaController::OnDestroy() {
    if (ScriptableUpgrade* vault = bankVaultUpgrade.Get()) {
        vault->OnLevelChanged.Remove(vaultHandle);
    }
}

// An empty text ends the chain. With a record in slot 0, "DELETED" in 1, a record in 2 and nothing
// in 3, two timers are loaded with keys 0 and 2, and the next new timer gets slot 3. Freed slots
// are not handed out again.
void WorldMetaController::LoadTimers() {
    int slot = metaTimerSaveSlotOn;
    std::string text = Prefs::GetString(SlotKey(slot));
    while (!text.empty() && slot < kMaxSlots) {
        if (text != kDeletedSlot) {
            if (std::shared_ptr<IndividualTimer> timer = IndividualTimer::LoadFromJSON(text)) {
                timer->Initialize();
                timer->MetaSaveKey = slot;
                Register(timer);
            } else {
                // Kept like a tombstone, so the chain and the slot numbers after it stay as they are.
                Log::Format(LogLevel::Warning, "WorldMetaController: slot {} holds no timer record; skipped",
                            slot);
            }
        }
        ++slot;
        metaTimerSaveSlotOn = slot;
        text = Prefs::GetString(SlotKey(slot));
    }
}

void WorldMetaController::Register(const std::shared_ptr<IndividualTimer>& timer) {
    timer->OnTimerNotificationCleared.Add(this, [this](IndividualTimer* cleared) { TimerCleared(cleared); });
    allActiveTimers.push_back(timer);
}

void WorldMetaController::AddTimer(std::shared_ptr<IndividualTimer> timer) {
    if (timer == nullptr) {
        return;
    }
    // Checked before anything is changed, so a refused timer is neither initialized nor given a
    // slot.
    if (metaTimerSaveSlotOn >= kMaxSlots) {
        Log::Format(LogLevel::Error,
                    "WorldMetaController: every one of the {} timer slots is taken; timer '{}' "
                    "is not registered",
                    kMaxSlots, timer->TimeTag);
        return;
    }
    timer->Initialize();
    // The key must be set before WriteRecord, which takes the slot from it.
    timer->MetaSaveKey = metaTimerSaveSlotOn;
    Register(timer);
    WriteRecord(*timer);
    ++metaTimerSaveSlotOn;
}

bool WorldMetaController::TryGetTimer(const std::string& id, std::shared_ptr<IndividualTimer>& timer) const {
    for (const std::shared_ptr<IndividualTimer>& candidate : allActiveTimers) {
        if (candidate->TimeTag == id) {
            timer = candidate;
            return true;
        }
    }
    return false;
}

std::vector<std::shared_ptr<IndividualTimer>>
WorldMetaController::GetTimersOfType(IndividualTimer::TimerType type) const {
    std::vector<std::shared_ptr<IndividualTimer>> timers;
    for (const std::shared_ptr<IndividualTimer>& timer : allActiveTimers) {
        if (timer->ThisTimerType == type) {
            timers.push_back(timer);
        }
    }
    return timers;
}

void WorldMetaController::DeleteTimer(const std::string& id) {
    auto it =
        std::find_if(allActiveTimers.begin(), allActiveTimers.end(),
                     [&id](const std::shared_ptr<IndividualTimer>& timer) { return timer->TimeTag == id; });
    if (it == allActiveTimers.end()) {
        return;
    }
    // An empty text here would end the chain at this slot, and LoadTimers would miss every timer
    // stored after it.
    Prefs::SetString(SlotKey((*it)->MetaSaveKey), kDeletedSlot);
    Prefs::Save();
    allActiveTimers.erase(it);
}

void WorldMetaController::ResaveTimer(IndividualTimer* timer) {
    if (!IsRegistered(timer)) {
        // Its slot number means nothing yet; writing would overwrite the timer in that slot.
        Log::Format(LogLevel::Warning,
                    "WorldMetaController: timer '{}' is not registered; its record is not saved",
                    timer != nullptr ? timer->TimeTag : "");
        return;
    }
    WriteRecord(*timer);
}

// DeleteTimer leaves this handler attached, so a deleted timer that someone still holds can call
// it. Without the test its record would replace the "DELETED" text and the timer would return on
// the next load.
void WorldMetaController::TimerCleared(IndividualTimer* timer) {
    if (IsRegistered(timer)) {
        WriteRecord(*timer);
    }
}

// Compares addresses, not tags: another timer with the same tag does not count as registered. Null
// gives false, since neither LoadTimers nor AddTimer puts null in the list.
bool WorldMetaController::IsRegistered(const IndividualTimer* timer) const {
    return std::any_of(
        allActiveTimers.begin(), allActiveTimers.end(),
        [timer](const std::shared_ptr<IndividualTimer>& entry) { return entry.get() == timer; });
}

// Sets the text without flushing the store; DeleteTimer and ClearAllTimersPayout call Prefs::Save
// themselves.
void WorldMetaController::WriteRecord(const IndividualTimer& timer) {
    Prefs::SetString(SlotKey(timer.MetaSaveKey), timer.TimerToJSON());
}

void WorldMetaController::Update() {
    // Backwards, so a handler may delete the timer it is told about.
    for (size_t i = allActiveTimers.size(); i-- > 0;) {
        // If the handler for index 4 of five timers deletes three, two remain: indices 3 and 2 are
        // passed over and the pass goes on at 1.
        if (i >= allActiveTimers.size()) {
            continue; // a handler deleted more than one timer
        }
        // This copy shares ownership, so the timer outlives its removal from the list by a
        // handler.
        std::shared_ptr<IndividualTimer> timer = allActiveTimers[i];
        if (timer == nullptr || !timer->IsTimerRunning) {
            continue;
        }
        timer->Update();
        // Asked every frame: a timer that has run out but is still marked running is announced
        // again on the next one.
        if (timer->HasTimeElapsed()) {
            OnTimerElapsed.Invoke(timer.get());
        }
    }
}

float WorldMetaController::GetTotalPayoutWaiting() const {
    float total = 0.0f;
    for (const std::shared_ptr<IndividualTimer>& timer : allActiveTimers) {
        total += timer->GetTotalPayout();
    }
    // The cap applies to the sum, not to each timer: 7000 and 6000 waiting under a capacity of
    // 10000 give 10000.
    return std::min(total, totalIdleIncomeCapacity);
}

void WorldMetaController::ClearAllTimersPayout() {
    for (const std::shared_ptr<IndividualTimer>& timer : allActiveTimers) {
        timer->ClearPayoutTimer();
    }
    Prefs::Save();
}

void WorldMetaController::SetTotalIdleIncomeCapacity(float capacity) {
    totalIdleIncomeCapacity = capacity;
    OnTotalBankCapacityChanged.Invoke(capacity);
}

// Level 0 gives 10000 and level 1 gives 11500. Level 2 comes to about 15364, or 30.7 steps, which
// rounds to 31 and gives 15500. The level must not be negative, as the fractional power would then
// be NaN.
float WorldMetaController::BankCapacityForLevel(int level) {
    float l = static_cast<float>(level);
    float steps = (kCapacityPerLevel * l + kCapacityBase + kCapacityCurve * std::pow(l, kCapacityExponent)) /
                  kCapacityStep;
    return std::nearbyint(steps) * kCapacityStep;
}

// The upgrade is ignored, which lets Awake pass null when none is set.
void WorldMetaController::BankVaultLevelChanged(ScriptableUpgrade*, int level) {
    SetTotalIdleIncomeCapacity(BankCapacityForLevel(level));
}

} // namespace game
