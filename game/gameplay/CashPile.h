#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/CollectableCash.h"
#include "game/gameplay/WorldGroundPlayerTrigger.h"

namespace game {

/// Slots that cash notes fly onto; released when the player drives in, paid out at the level's win.
class CashPile : public engine::Behaviour {
public:
    /// The layer cash piles lie on.
    static constexpr int kCashPileLayer = 9;
    /// Analytics item of money paid at the win.
    static constexpr const char* kForgottenCashItem = "Forgoten Cash";
    /// Beyond this distance from the player notes land without their fly-in.
    static constexpr float kAnimateReach = 20.0f;

    /// Raised when the pile's notes are released.
    engine::Event<> OnCashActivated;
    /// Raised with the number of notes lying on the pile.
    engine::Event<int> OnCashNumberChanged;

    /// Editor-set: the slots; their number is the pile's capacity.
    std::vector<engine::Ref<engine::Transform>> allCashPositions;
    /// Editor-set: the pile's pad; notes go straight to a player standing on it.
    engine::Ref<WorldGroundPlayerTrigger> playerTrigger;
    /// Editor-set, or made at creation around the slots: the pile's trigger volume.
    engine::Ref<engine::BoxCollider> col;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Pays num notes of value each at a position: onto free slots, the last note carrying what was
    /// not spawned; a full pile spreads the total over the notes lying there.
    void TrySpawnCash(int num, engine::Vector3 spawnPosition, float value, int index, bool instant);
    /// True when the notes fill the slots.
    bool IsFull() const { return static_cast<int>(allCash.size()) >= maxCash; }
    /// Places notes on the next slots, flying in when doAnimate.
    void AddCash(const std::vector<CollectableCash*>& cash, bool doAnimate);
    /// Releases every note on the pile; those far from it are marked for collection.
    void ActivateAllCash();
    /// Credits the notes not yet collected at the win as one sum and switches the pile off.
    void FullCashOut();
    /// Drops a note from the pile's list.
    void RemoveCash(CollectableCash* cash);
    /// Gives every slot a random turn of up to random degrees about the up axis, face up.
    void AddRandomRotation(float random);
    /// Notes lying on the pile, in arrival order.
    const std::vector<engine::Ref<CollectableCash>>& AllCash() const { return allCash; }

    static void Declare(engine::Declaration<CashPile>& d) {
        d.Field("allCashPositions", &CashPile::allCashPositions);
        d.Field("playerTrigger", &CashPile::playerTrigger);
        d.Field("col", &CashPile::col);
    }

private:
    void MakeVolume();
    CollectableCash* SpawnNote(engine::Vector3 position);
    bool PlayerOnPad() const;
    float PlayerDistance() const;

    std::vector<engine::Ref<CollectableCash>> allCash;
    /// Released notes not known to be collected, so the win pays those left on the ground too.
    std::vector<engine::Ref<CollectableCash>> releasedCash;
    int maxCash = 0;
    engine::Ref<engine::Rigidbody> rb;
    engine::EventHandle winHandle{};
    bool followingWin = false;
};

} // namespace game
