#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/interfaces/ILoadableItem.h"

namespace game {

class PickPowerupCanvas;

/// A chest in a level: driving into it opens the choose-a-powerup screen, and the chest is used up once
/// the screen is done with, a powerup picked or not. Its claim is saved at once.
class BonusChestController : public engine::Behaviour, public ILoadableItem {
public:
    /// Levels up to this one (0-based) have no chest.
    static constexpr int kLastLevelWithoutChest = 1;

    /// Editor-set: bool "Open", set once the player drives in.
    engine::Ref<engine::Animator> anim;

    /// The screen taken from the screen registry at start, or null.
    PickPowerupCanvas* Canvas() const { return canvas.Get(); }
    /// Player bodies inside the chest's trigger (0 or 1).
    int NumItemsInZone() const { return numItemsInZone; }

    /// Records the claim and destroys the chest; the screen calls it when it is done.
    void ClaimThis();

    bool ForceInstantSave() const override { return true; }
    void OnLoadRemoveItem() override;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<BonusChestController>& d);

private:
    void Unsubscribe();

    engine::Ref<PickPowerupCanvas> canvas;
    engine::EventHandle claimHandle = 0;
    int numItemsInZone = 0;
    bool claimed = false;
};

} // namespace game
