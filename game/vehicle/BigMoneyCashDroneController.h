#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Transform;
} // namespace engine

namespace game {

class FallingBuildingPiece;
class RewardedADButton;

/// A drone that lands a crate of money on a pad near the player. Standing on the pad fills a bar; a
/// full bar runs a rewarded video (or spends a ticket), and its completion bursts the crate into cash
/// notes. The drone leaves once the player has been off the pad for its waiting time in total.
class BigMoneyCashDroneController : public engine::Behaviour {
public:
    /// Share of the level's value paid out, and the least payout.
    static constexpr float kLevelValueShare = 0.65f;
    static constexpr float kMinimumValue = 1500.0f;
    /// Scale of a note thrown from the crate.
    static constexpr float kNoteScale = 50.0f;
    /// The crate pieces' burst: force, radius around the money and spin.
    static constexpr float kBurstForce = 500.0f;
    static constexpr float kBurstRadius = 50.0f;
    static constexpr float kBurstSpin = 5.0f;
    /// Seconds the drone waits for the player.
    static constexpr float kDelayActive = 30.0f;

    engine::Ref<RewardedADButton> adButton;
    /// Bools "Active" and "Is Filling", float "Fill Amount", trigger "Bought".
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> cashSpawnTransform;
    /// The crate's money model.
    engine::Ref<engine::Transform> cashGroupParent;
    /// Height range of the notes' burst, and their sideways spread.
    engine::Vector2 yOffset;
    float xzOffset = 0.0f;
    /// Burst move seconds and its elastic ease.
    float duration = 1.0f;
    float period = 0.3f;
    float amplitude = 1.0f;
    /// Notes per frame after the first batch (a positive count).
    int numPerStep = 5;
    int totalNum = 50;
    std::vector<engine::Ref<FallingBuildingPiece>> allCratePieces;
    /// Played once per note.
    engine::Ref<engine::AudioSource> cashSound;

    /// The fill bar, 0..1.
    float FillAmount() const { return fillAmount; }
    /// Clamps and shows the fill bar.
    void SetFillAmount(float value);
    /// Seconds left to wait for the player.
    float DelayActive() const { return delayActive; }
    /// True once the reward has started.
    bool IsBought() const { return isBought; }
    /// The payout, known once the crate has landed.
    float Value() const { return value; }

    /// The rewarded video completed: the crate is dropped once.
    void DoActivateThis();
    /// The crate has landed: the payout runs once.
    void OnCashLanded();
    /// The drone has left (or paid out): it is destroyed.
    void OnExitAnimationCompleted();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<BigMoneyCashDroneController>& d);

private:
    bool IsLeaving() const { return delayActive <= 0.0f; }
    engine::Routine Payout();
    void BurstCrate();
    void ThrowNote(engine::Vector3 from, float noteValue);

    float fillAmount = 0.0f;
    float delayActive = kDelayActive;
    int numItemsInZone = 0;
    bool isBought = false;
    bool isPaying = false;
    float value = 0.0f;
};

} // namespace game
