#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptablePowerup.h"
#include "game/gameplay/RubblePile.h"

namespace game {

/// The player's cargo: the piles that carry pieces. Hands pieces round the usable piles, keeps the
/// total held and the full status, and applies the capacity powerups to every pile.
class PlayerResourceController : public engine::Behaviour {
public:
    /// Raised each time the cargo becomes full.
    engine::Event<> OnFull;
    /// Raised with the new full status when it changes.
    engine::Event<bool> OnFullStatusChanged;
    /// Raised with the total of pieces held after every pile change.
    engine::Event<int> OnHeldAmountChanged;
    /// Raised with the trailer's shown status when it changes hands (a transport hides it).
    engine::Event<bool> OnTrailerActivationStatusChanged;

    /// Editor-set: played when a piece is handed to a pile.
    engine::Ref<engine::AudioSource> pickupWrapper;
    /// Editor-set: timed capacity powerup.
    engine::Ref<ScriptablePowerup> capacityPowerup;
    /// Editor-set: first permanent capacity powerup.
    engine::Ref<ScriptablePowerup> capacityPowerupForever;
    /// Editor-set: second permanent capacity powerup.
    engine::Ref<ScriptablePowerup> capacityPowerupForever2;
    /// Editor-set: capacity powerup for the rest of the day.
    engine::Ref<ScriptablePowerup> capacityDayPowerup;

    void Start() override;
    void OnDestroy() override;
    /// Marks released cash notes that the vehicle reaches for collection.
    void OnTriggerEnter(engine::Collider& other) override;

    /// Adds a pile once (a model's, on every swap, or the trailer's) with the multiplier in force.
    void AddPile(RubblePile* pile);
    /// Removes the piles and answers every piece they held, in pile order then piece order.
    std::vector<CollectablePiece*> ClearPiles(const std::vector<engine::Ref<RubblePile>>& pilesToRemove);
    /// Hands a piece to the next usable pile in turn; a full pile passes to the first with room.
    void CollectPiece(CollectablePiece* piece, bool forceCollect, bool isNeatCollection);
    /// Moves a world pile's pieces into the usable piles, in cargo order.
    void CollectPile(RubblePile* pile);
    /// True when some usable pile has room.
    bool CanCollectAnotherPiece() const;
    /// True when some usable pile holds a piece.
    bool DoesHaveAnyDropoff() const;
    /// True when some active pile is dumping.
    bool IsPlayerDumping() const;
    /// Room left over the usable piles.
    int GetRemainingPieces() const;
    /// The cargo piles, in order.
    const std::vector<engine::Ref<RubblePile>>& Piles() const { return piles; }
    /// Number of piles.
    int PileCount() const { return static_cast<int>(piles.size()); }
    /// Last computed full status.
    bool IsFull() const { return isFull; }
    /// Last computed total of pieces in the active piles.
    int CurrentNumberPieces() const { return currentNumberPieces; }
    /// The capacity multiplier of the active powerups.
    float CapacityMultiplier() const;
    /// True while the trailer is shown.
    bool TrailerActivationStatus() const { return trailerActivationStatus; }
    /// Shows or hides the trailer and tells its listeners.
    void SetContainerActiveStatus(bool status) {
        trailerActivationStatus = status;
        OnTrailerActivationStatusChanged.Invoke(status);
    }

    static void Declare(engine::Declaration<PlayerResourceController>& d) {
        d.Field("pickupWrapper", &PlayerResourceController::pickupWrapper);
        d.Required("capacityPowerup", &PlayerResourceController::capacityPowerup);
        d.Required("capacityPowerupForever", &PlayerResourceController::capacityPowerupForever);
        d.Required("capacityPowerupForever2", &PlayerResourceController::capacityPowerupForever2);
        d.Required("capacityDayPowerup", &PlayerResourceController::capacityDayPowerup);
    }

private:
    void PileValueChanged();
    void CapacityPowerupStatusChanged();
    std::vector<ScriptablePowerup*> Powerups() const;

    std::vector<engine::Ref<RubblePile>> piles;
    bool isFull = false;
    bool currentFullStatus = false;
    int currentNumberPieces = 0;
    int pileIndexOn = 0;
    bool trailerActivationStatus = true;
    std::vector<engine::EventHandle> powerupHandles;
};

} // namespace game
