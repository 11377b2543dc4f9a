#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"

namespace game {

class ScriptablePowerup;

/// The demolition scene's registry of the thirteen powerups and its offer timer: it starts them from the
/// store, lets the timed ones run out, and offers the capacity, money and max-power powerups on the
/// panel when cash changes, the cargo fills, the level's progress moves or the vehicle is held back.
class PowerupManager : public engine::Singleton<PowerupManager> {
public:
    /// Seconds before the first money and capacity offers, and before the first max-power offer.
    static constexpr float kFirstOfferDelay = 30.0f;
    static constexpr float kFirstMaxPowerDelay = 90.0f;
    /// Seconds between offers of one kind, and the push an offer gives the other two timers.
    static constexpr float kOfferInterval = 60.0f;
    static constexpr float kMaxPowerInterval = 120.0f;
    static constexpr float kOfferPush = 7.0f;
    /// Held back this long in all, the vehicle is offered max power; then not again for the hold.
    static constexpr float kBigSlowDelay = 1.5f;
    static constexpr float kSlowOfferHold = 60.0f;

    engine::Ref<ScriptablePowerup> MassPowerup;
    engine::Ref<ScriptablePowerup> BonusMoneyPowerup;
    engine::Ref<ScriptablePowerup> BonusMoneyDoublePowerup;
    engine::Ref<ScriptablePowerup> DaySpeedPowerup;
    engine::Ref<ScriptablePowerup> DayCapacityPowerup;
    engine::Ref<ScriptablePowerup> DayMagnetPowerup;
    engine::Ref<ScriptablePowerup> MaxPowerPowerup;
    engine::Ref<ScriptablePowerup> WreckingBallPowerup;
    engine::Ref<ScriptablePowerup> ForeverCapacity;
    engine::Ref<ScriptablePowerup> ForeverCapacity2;
    engine::Ref<ScriptablePowerup> ForeverMagnet;
    engine::Ref<ScriptablePowerup> ForeverMagnet2;
    engine::Ref<ScriptablePowerup> ForeverSpeed;

    /// Offers run (the level is above 0).
    bool PowerupsPossible() const { return powerupsPossible; }
    /// Seconds to the next offer of each kind.
    float MoneyPowerupTimer() const { return moneyPowerupTimer; }
    float CapacityPowerupTimer() const { return capacityPowerupTimer; }
    float MaxPowerPowerupTimer() const { return maxPowerPowerupTimer; }

    /// The level is won: the day powerups end.
    void DayEnd();
    /// The vehicle's slowdown state changed.
    void BigSlowCheck(bool status);
    /// The level's destruction progress changed.
    void OnGameProgressChangedTrigger(float progress);
    /// The cash value changed.
    void CheckTriggersCash(float value);
    /// The cargo became full.
    void CheckTriggersFull();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<PowerupManager>& d);

private:
    void Offer(ScriptablePowerup* powerup);

    bool powerupsPossible = false;
    bool isPlayerSlowed = false;
    float moneyPowerupTimer = kFirstOfferDelay;
    float capacityPowerupTimer = kFirstOfferDelay;
    float maxPowerPowerupTimer = kFirstMaxPowerDelay;
    float maxPowerPowerupForceTimer = 0.0f;
    float bigSlowTimer = 0.0f;
};

} // namespace game
