/*
 * Runs a pad on two countdowns: delaySpawn while it is hidden and delayActive while it is shown,
 * with Update moving between them. Trigger events count the player's colliders in numItemsInZone;
 * on the free form an entry calls Activate directly, on the rewarded form Update fills a bar and
 * then hands over to adButton. The powerup's status event stops both countdowns when it starts and
 * draws a new wait when it ends. On the first level Start switches the object off, and
 * ActivateDelay brings it back through events.
 */
#include "game/gameplay/WreckingBallPurchaseAreaController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ADManager.h"
#include "game/control/GameManager.h"
#include "game/control/ScriptablePowerup.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/ui/RewardedADButton.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerUpgradeController.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace game {

void WreckingBallPurchaseAreaController::Declare(engine::Declaration<WreckingBallPurchaseAreaController>& d) {
    d.Field("wreckingBallPowerup", &WreckingBallPurchaseAreaController::wreckingBallPowerup);
    d.Field("anim", &WreckingBallPurchaseAreaController::anim);
    d.Field("adButton", &WreckingBallPurchaseAreaController::adButton);
    d.Field("rewardedParent", &WreckingBallPurchaseAreaController::rewardedParent);
    d.Field("delayShowupRange", &WreckingBallPurchaseAreaController::delayShowupRange);
    d.Operation("Activate", &WreckingBallPurchaseAreaController::Activate);
    d.Operation("OnEntranceAnimationCompleted",
                &WreckingBallPurchaseAreaController::OnEntranceAnimationCompleted);
}

void WreckingBallPurchaseAreaController::Start() {
    // Only the object goes off here; the rest of Start still runs, so the powerup subscription and
    // the first wait are set up on level 0 too.
    if (GameManager::LevelOnCurrent() == 0) {
        GetGameObject().SetActive(false);
    }
    if (ScriptablePowerup* powerup = wreckingBallPowerup.Get()) {
        powerupHandle = powerup->OnActiveStatusChanged.Add(
            this, [this](bool active, ScriptablePowerup*) { ActiveStatusChanged(active); });
    }
    ActiveStatusChanged(false);
    if (engine::Animator* animator = anim.Get()) {
        animator->Play("Exit", -1, 1.0f);
        animator->SetBool("Active", false);
    }
    SetRewardedForm(engine::Prefs::GetInt(HasBoughtWreckingBallKey, 0) != 0);
    if (isRV && adButton) {
        adButton->TriggerIsShown();
    }
}

void WreckingBallPurchaseAreaController::OnDestroy() {
    if (ScriptablePowerup* powerup = wreckingBallPowerup.Get()) {
        powerup->OnActiveStatusChanged.Remove(powerupHandle);
    }
    Unfollow();
}

void WreckingBallPurchaseAreaController::Unfollow() {
    if (ScriptableUpgrade* upgrade = powerUpgrade.Get()) {
        upgrade->OnLevelChanged.Remove(upgradeHandle);
    }
    powerUpgrade = nullptr;
    if (DestructableStructureController* structure = awaitedStructure.Get()) {
        structure->OnBuildingDestroyed.Remove(structureHandle);
    }
    awaitedStructure = nullptr;
}

void WreckingBallPurchaseAreaController::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
    if (engine::Animator* animator = anim.Get()) {
        animator->SetFloat("Fill Amount", fillAmount);
        animator->SetBool("Is Filling", fillAmount > 0.0f);
    }
}

void WreckingBallPurchaseAreaController::SetRewardedForm(bool rewarded) {
    isRV = rewarded;
    if (engine::GameObject* look = rewardedParent.Get()) {
        look->SetActive(rewarded);
    }
}

void WreckingBallPurchaseAreaController::Update() {
    const float dt = engine::Time::DeltaTime();
    if (delayActive > 0.0f) {
        // The free pad waits for its first driver however long it takes.
        if (!isRV) {
            return;
        }
        // The 30 s run down only while the pad is empty; a driver on it holds the countdown and
        // fills the bar instead.
        if (numItemsInZone <= 0) {
            delayActive -= dt;
            if (delayActive <= 0.0f) {
                // With the default range a rewarded pad that timed out stays away 30 to 50 s: 15
                // to 35 drawn, plus 15.
                delaySpawn = engine::Random::Range(delayShowupRange.x, delayShowupRange.y) + kRepeatDelay;
                if (anim) {
                    anim->SetBool("Active", false);
                }
                isActive = false;
                SetFillAmount(0.0f);
            }
            return;
        }
        // A remote fill time of 0 or less fills at once rather than dividing by it.
        const float fillSeconds =
            std::max(static_cast<float>(ADManager::RVADFillBarDelayTimer()), kShortestFill);
        // At a fill time of 2 s, a 0.02 s frame adds 0.01, so the bar needs about 100 frames.
        SetFillAmount(fillAmount + dt / fillSeconds);
        if (fillAmount >= 1.0f) {
            if (adButton) {
                adButton->OnButtonPressCompleted();
            }
            SetFillAmount(0.0f);
        }
        return;
    }
    if (delaySpawn > 0.0f) {
        delaySpawn -= dt;
        if (delaySpawn <= 0.0f) {
            // isActive stays false until the entrance animation reports its end, so the free pad
            // cannot be taken while it is still appearing.
            delayActive = ActiveTime;
            if (anim) {
                anim->SetBool("Active", true);
            }
        }
    }
}

void WreckingBallPurchaseAreaController::OnEntranceAnimationCompleted() {
    // Entries made during the entrance are forgotten, so a driver already standing here has to
    // enter again to be counted.
    numItemsInZone = 0;
    isActive = true;
    SetFillAmount(0.0f);
}

// Looks for the player on the rigidbody's object rather than the collider's, so a collider
// attached to that body counts and one without a body does not.
bool WreckingBallPurchaseAreaController::IsPlayerBody(const engine::Collider& other) {
    const engine::Rigidbody* body = other.AttachedRigidbody();
    return body != nullptr && body->GetGameObject().GetComponent<PlayerController>() != nullptr;
}

void WreckingBallPurchaseAreaController::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayerBody(other)) {
        return;
    }
    if (numItemsInZone <= 0) {
        if (delaySpawn > 0.0f) {
            // With the default range a wait of 10 s becomes 11.5 s, and one of 34 s stops at 35.
            delaySpawn = std::min(delaySpawn + kDriveOverDelay, delayShowupRange.y);
        }
        if (isActive && !isRV) {
            Activate();
        }
    }
    // Counted after Activate, which zeroes the count, so the entry that took the free pad still
    // has its matching exit.
    numItemsInZone += 1;
}

void WreckingBallPurchaseAreaController::OnTriggerExit(engine::Collider& other) {
    // The count is zeroed in several places while the vehicle may still be inside, so a late exit
    // must not push it below 0.
    if (!IsPlayerBody(other) || numItemsInZone <= 0) {
        return;
    }
    SetFillAmount(0.0f);
    numItemsInZone -= 1;
}

void WreckingBallPurchaseAreaController::Activate() {
    if (PlayerController* player = PlayerController::Instance()) {
        player->ActivateWreckingBall();
    }
    numItemsInZone = 0;
    SetFillAmount(0.0f);
    if (!isRV) {
        SetRewardedForm(true);
        // Kept until the powerup ends, when ActiveStatusChanged(false) adds it to the drawn wait
        // and clears it.
        additionalDelay = kRepeatDelay;
    }
    if (engine::Prefs::GetInt(HasBoughtWreckingBallKey, 0) == 0) {
        engine::Prefs::SetInt(HasBoughtWreckingBallKey, 1);
    }
}

void WreckingBallPurchaseAreaController::ActiveStatusChanged(bool active) {
    if (active) {
        if (engine::Animator* animator = anim.Get()) {
            animator->Play("Exit", -1, 1.0f);
            animator->SetBool("Active", false);
        }
        isActive = false;
        delaySpawn = -1.0f;
        delayActive = -1.0f;
    } else {
        delaySpawn = engine::Random::Range(delayShowupRange.x, delayShowupRange.y) + additionalDelay;
        additionalDelay = 0.0f;
        isActive = false;
    }
    numItemsInZone = 0;
    SetFillAmount(0.0f);
}

void WreckingBallPurchaseAreaController::ActivateDelay(DestructableStructureController* structure) {
    if (structure == nullptr || structure->IsBuildingDestroyed) {
        ActivateNow(structure);
        return;
    }
    // Ends an earlier wait first, since overwriting structureHandle would leave that subscription
    // with no way to remove it.
    Unfollow();
    awaitedStructure = structure;
    structureHandle = structure->OnBuildingDestroyed.Add(
        this, [this](DestructableStructureController* destroyed) { ActivateNow(destroyed); });
}

void WreckingBallPurchaseAreaController::ActivateNow(DestructableStructureController*) {
    Unfollow();
    PlayerController* player = PlayerController::Instance();
    auto* upgrades =
        player != nullptr ? player->GetGameObject().GetComponent<PlayerUpgradeController>() : nullptr;
    ScriptableUpgrade* power = upgrades != nullptr ? upgrades->PowerUpgrade.Get() : nullptr;
    // Level 2 shows the pad at once, as does a missing player or upgrade; level 1 waits for the
    // next OnLevelChanged.
    if (power == nullptr || power->GetUpgradeLevel() > kTutorialPowerLevel) {
        PowerLevelChanged();
        return;
    }
    powerUpgrade = power;
    upgradeHandle = power->OnLevelChanged.Add(this, [this](ScriptableUpgrade*, int) { PowerLevelChanged(); });
}

void WreckingBallPurchaseAreaController::PowerLevelChanged() {
    Unfollow();
    GetGameObject().SetActive(true);
    // Skips the random wait: a zero delaySpawn and a full delayActive put Update straight into the
    // shown phase.
    delaySpawn = 0.0f;
    delayActive = ActiveTime;
    if (anim) {
        anim->SetBool("Active", true);
    }
}

} // namespace game
