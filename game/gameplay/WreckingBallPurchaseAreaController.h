#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/serialization/Declaration.h"

namespace game {

class DestructableStructureController;
class RewardedADButton;
class ScriptablePowerup;
class ScriptableUpgrade;

/// A ground pad that turns the vehicle into a wrecking ball for a while. It shows up after a random
/// wait and stays 30 s; the first use ever is free, later ones take a rewarded video started by
/// standing on the pad until its bar fills. It is gone while the powerup runs.
class WreckingBallPurchaseAreaController : public engine::Behaviour {
public:
    /// Stored int: 1 once the free first use is spent.
    static constexpr const char* HasBoughtWreckingBallKey = "HasBoughtWreckingBall";
    /// Seconds the pad stays shown.
    static constexpr float ActiveTime = 30.0f;
    /// Added to the wait after a rewarded pad timed out, and once after the free use.
    static constexpr float kRepeatDelay = 15.0f;
    /// Each drive over the pad while it waits to show delays it by this (up to the range's end).
    static constexpr float kDriveOverDelay = 1.5f;
    /// The shortest fill of the rewarded bar, seconds (the remote fill time may be 0).
    static constexpr float kShortestFill = 0.001f;
    /// On the first level the tutorial calls the pad in once the power level is above this.
    static constexpr int kTutorialPowerLevel = 1;

    /// The powerup whose activity hides the pad.
    engine::Ref<ScriptablePowerup> wreckingBallPowerup;
    /// States "Exit" and the entrance; bools "Active", "Is Filling"; float "Fill Amount".
    engine::Ref<engine::Animator> anim;
    /// Runs the rewarded video; its completion is bound to Activate.
    engine::Ref<RewardedADButton> adButton;
    /// The pad's rewarded look.
    engine::Ref<engine::GameObject> rewardedParent;
    /// Bounds of the random wait before showing, seconds.
    engine::Vector2 delayShowupRange{15.0f, 35.0f};

    /// The fill bar, 0..1.
    float FillAmount() const { return fillAmount; }
    /// Seconds until the pad shows (0 or less: not counting).
    float DelaySpawn() const { return delaySpawn; }
    /// Seconds the pad stays shown (0 or less: hidden).
    float DelayActive() const { return delayActive; }
    /// The free first use is spent.
    bool IsRV() const { return isRV; }
    /// The entrance is over and the pad can be used.
    bool IsActive() const { return isActive; }

    /// Grants the wrecking ball (a free entry, or the completed video).
    void Activate();
    /// First-level tutorial: shows the pad once the structure is destroyed and the power level allows.
    void ActivateDelay(DestructableStructureController* structure);
    /// Animation event at the end of the entrance.
    void OnEntranceAnimationCompleted();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<WreckingBallPurchaseAreaController>& d);

private:
    static bool IsPlayerBody(const engine::Collider& other);
    void SetFillAmount(float value);
    void SetRewardedForm(bool rewarded);
    void ActiveStatusChanged(bool active);
    void ActivateNow(DestructableStructureController* structure);
    void PowerLevelChanged();
    void Unfollow();

    float fillAmount = 0.0f;
    int numItemsInZone = 0;
    float delaySpawn = 0.0f;
    float delayActive = 0.0f;
    float additionalDelay = 0.0f;
    bool isRV = false;
    bool isActive = false;
    engine::Ref<ScriptableUpgrade> powerUpgrade;
    engine::Ref<DestructableStructureController> awaitedStructure;
    engine::EventHandle powerupHandle = 0;
    engine::EventHandle upgradeHandle = 0;
    engine::EventHandle structureHandle = 0;
};

} // namespace game
