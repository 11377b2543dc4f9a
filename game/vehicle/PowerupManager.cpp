/*
 * Starts the powerups of a level and decides when to offer one on the panel. Start hooks the
 * manager up to game events, and Update counts the offer timers down; a timer that has run out
 * does nothing by itself but lets the next matching event make the offer. The exception is being
 * slowed, which Update watches directly and answers with max power. Each offer restarts its own
 * timer and pushes the other two back, which keeps different offers from following each other
 * closely.
 */
#include "game/vehicle/PowerupManager.h"

#include "engine/core/Time.h"
#include "game/control/ADManager.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/PowerupOfferPanel.h"
#include "game/control/ScriptablePowerup.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game {

namespace {

void Initialize(ScriptablePowerup* powerup) {
    if (powerup != nullptr) {
        powerup->Initialize();
    }
}

void AddToPanel(ScriptablePowerup* powerup) {
    PowerupOfferPanel* panel = PowerupOfferPanel::Current();
    if (powerup != nullptr && panel != nullptr) {
        panel->AddPowerup(*powerup);
    }
}

// Stops at the first value at or below 0, so a timer that has run out rests there, at most one
// step under, until an offer restarts it.
void Tick(float& timer, float step) {
    if (timer > 0.0f) {
        timer -= step;
    }
}

} // namespace

void PowerupManager::Declare(engine::Declaration<PowerupManager>& d) {
    d.Field("MassPowerup", &PowerupManager::MassPowerup);
    d.Field("BonusMoneyPowerup", &PowerupManager::BonusMoneyPowerup);
    d.Field("BonusMoneyDoublePowerup", &PowerupManager::BonusMoneyDoublePowerup);
    d.Field("DaySpeedPowerup", &PowerupManager::DaySpeedPowerup);
    d.Field("DayCapacityPowerup", &PowerupManager::DayCapacityPowerup);
    d.Field("DayMagnetPowerup", &PowerupManager::DayMagnetPowerup);
    d.Field("MaxPowerPowerup", &PowerupManager::MaxPowerPowerup);
    d.Field("WreckingBallPowerup", &PowerupManager::WreckingBallPowerup);
    d.Field("ForeverCapacity", &PowerupManager::ForeverCapacity);
    d.Field("ForeverCapacity2", &PowerupManager::ForeverCapacity2);
    d.Field("ForeverMagnet", &PowerupManager::ForeverMagnet);
    d.Field("ForeverMagnet2", &PowerupManager::ForeverMagnet2);
    d.Field("ForeverSpeed", &PowerupManager::ForeverSpeed);
}

// Decided before Start, which uses the flag to choose its subscriptions.
void PowerupManager::Awake() {
    if (CreateSingleton()) {
        powerupsPossible = GameManager::LevelOnCurrent() > 0;
    }
}

void PowerupManager::Start() {
    ObjectiveManager* objectives = ObjectiveManager::Instance();
    if (objectives == nullptr) {
        // Not a demolition scene.
        SetEnabled(false);
        return;
    }
    for (ScriptablePowerup* offered :
         {MassPowerup.Get(), BonusMoneyPowerup.Get(), BonusMoneyDoublePowerup.Get(), MaxPowerPowerup.Get()}) {
        Initialize(offered);
    }
    // A second pass, so that the whole group is initialised before the first of it reaches the
    // panel.
    for (ScriptablePowerup* offered :
         {MassPowerup.Get(), BonusMoneyPowerup.Get(), BonusMoneyDoublePowerup.Get(), MaxPowerPowerup.Get()}) {
        AddToPanel(offered);
    }
    for (ScriptablePowerup* day : {DaySpeedPowerup.Get(), DayCapacityPowerup.Get(), DayMagnetPowerup.Get()}) {
        Initialize(day);
    }
    for (ScriptablePowerup* day : {DaySpeedPowerup.Get(), DayCapacityPowerup.Get(), DayMagnetPowerup.Get()}) {
        AddToPanel(day);
    }
    // The permanent powerups are initialised but not put on the panel.
    for (ScriptablePowerup* forever : {ForeverCapacity.Get(), ForeverCapacity2.Get(), ForeverMagnet.Get(),
                                       ForeverMagnet2.Get(), ForeverSpeed.Get()}) {
        Initialize(forever);
    }
    Initialize(WreckingBallPowerup.Get());
    AddToPanel(WreckingBallPowerup.Get());

    PlayerController* player = PlayerController::Instance();
    if (player != nullptr) {
        if (PlayerVehicleMovementController* movement = player->GetPlayerVehicleMovementController()) {
            movement->OnSlowdownChanged.Add(this, [this](bool slowed) { BigSlowCheck(slowed); });
        }
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnLevelWin.Add(this, [this] { DayEnd(); });
    }
    objectives->OnTotalProgressChanged.Add(
        this, [this](float progress) { OnGameProgressChangedTrigger(progress); });
    // The hooks above are made on every level. On level 0 they bring no offers, because Update
    // then leaves the timers at their starting values, above 0.
    if (!powerupsPossible) {
        return;
    }
    if (CurrencyManager* currencies = CurrencyManager::Instance();
        currencies != nullptr && currencies->Cash) {
        currencies->Cash->ValueChanged.Add(this, [this](float value) { CheckTriggersCash(value); });
    }
    if (player != nullptr) {
        if (PlayerResourceController* cargo = player->GetPlayerResourceController()) {
            cargo->OnFull.Add(this, [this] { CheckTriggersFull(); });
        }
    }
}

void PowerupManager::Update() {
    ADManager* ads = ADManager::Instance();
    // While an interstitial shows, neither running powerups nor offer timers advance, so the
    // player loses no powerup time to it.
    if (ads != nullptr && ads->InterstitialShowing()) {
        return;
    }
    // Comes before the powerupsPossible test, so active powerups run out even where no offers are
    // made.
    for (ScriptablePowerup* timed :
         {MassPowerup.Get(), BonusMoneyPowerup.Get(), BonusMoneyDoublePowerup.Get(), MaxPowerPowerup.Get(),
          WreckingBallPowerup.Get()}) {
        if (timed != nullptr) {
            timed->OnUpdate();
        }
    }
    if (!powerupsPossible) {
        return;
    }
    const float step = engine::Time::DeltaTime();
    Tick(moneyPowerupTimer, step);
    Tick(capacityPowerupTimer, step);
    Tick(maxPowerPowerupTimer, step);
    Tick(maxPowerPowerupForceTimer, step);
    // bigSlowTimer adds up over separate slowdowns, so three of 0.6 s pass the 1.5 s limit. An
    // offer does not reset it; after the first one the hold timer alone spaces the next. While max
    // power is active no timer is restarted.
    if (isPlayerSlowed && maxPowerPowerupForceTimer <= 0.0f) {
        bigSlowTimer += step;
        if (bigSlowTimer > kBigSlowDelay && MaxPowerPowerup && !MaxPowerPowerup->Active) {
            Offer(MaxPowerPowerup.Get());
            maxPowerPowerupTimer = kMaxPowerInterval;
            maxPowerPowerupForceTimer = kSlowOfferHold;
            moneyPowerupTimer += kOfferPush;
            capacityPowerupTimer += kOfferPush;
        }
    }
}

// Does nothing for a missing or already active powerup or without a panel. Callers restart their
// timers either way, so a skipped offer is not tried again at the next event.
void PowerupManager::Offer(ScriptablePowerup* powerup) {
    PowerupOfferPanel* panel = PowerupOfferPanel::Current();
    if (powerup != nullptr && !powerup->Active && panel != nullptr) {
        panel->TryActivatePowerup(*powerup);
    }
}

void PowerupManager::DayEnd() {
    for (ScriptablePowerup* day : {DaySpeedPowerup.Get(), DayCapacityPowerup.Get(), DayMagnetPowerup.Get()}) {
        if (day != nullptr) {
            day->OnDayEnd();
        }
    }
}

// Keeps the last reported state until the next event. The movement controller reports false when
// its last slowdown expires, which stops the count in Update.
void PowerupManager::BigSlowCheck(bool status) {
    isPlayerSlowed = status;
}

// The progress value is not used; any change serves as the moment to offer. The hold timer for
// slowdown offers is left alone.
void PowerupManager::OnGameProgressChangedTrigger(float) {
    if (maxPowerPowerupTimer <= 0.0f) {
        Offer(MaxPowerPowerup.Get());
        maxPowerPowerupTimer = kMaxPowerInterval;
        moneyPowerupTimer += kOfferPush;
        capacityPowerupTimer += kOfferPush;
    }
}

// Capacity is tested first and wins when both timers have run out: its push lifts a money timer of
// -0.02 to 6.98, so the second test fails and one call makes one offer.
void PowerupManager::CheckTriggersCash(float) {
    if (capacityPowerupTimer <= 0.0f) {
        Offer(MassPowerup.Get());
        capacityPowerupTimer = kOfferInterval;
        moneyPowerupTimer += kOfferPush;
        maxPowerPowerupTimer += kOfferPush;
    }
    if (moneyPowerupTimer <= 0.0f) {
        Offer(BonusMoneyPowerup.Get());
        moneyPowerupTimer = kOfferInterval;
        capacityPowerupTimer += kOfferPush;
        maxPowerPowerupTimer += kOfferPush;
    }
}

// Shares its timer with the cash trigger, so a full cargo soon after a capacity offer does not
// bring another.
void PowerupManager::CheckTriggersFull() {
    if (capacityPowerupTimer <= 0.0f) {
        Offer(MassPowerup.Get());
        capacityPowerupTimer = kOfferInterval;
        moneyPowerupTimer += kOfferPush;
        maxPowerPowerupTimer += kOfferPush;
    }
}

} // namespace game
