#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/construction/BuildingUpgradeController.h"
#include "game/ui/canvas/TileCanvasElement.h"

namespace game {

class ConstructionTileLocation;
class IndividualTimer;

/// The screen of a completed tile: while the building is rented out a renting bar, then a payout bar that
/// cycles faster with every bought upgrade, and the income per hour. Follows the selection while enabled.
class PostConstructionCanvas : public TileCanvasElement {
public:
    /// Editor-set: the renting progress and the cycling payout bar.
    engine::Ref<engine::Slider> rentingSlider;
    engine::Ref<engine::Slider> payoutSlider;
    /// Editor-set: shown while renting, and once renting is done.
    engine::Ref<engine::GameObject> rentingParent;
    engine::Ref<engine::GameObject> payoutBarParent;
    /// Editor-set: "$amount/HR".
    engine::Ref<engine::Text> payoutTextDisplay;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Declare(engine::Declaration<PostConstructionCanvas>& d);

protected:
    /// Called after every selection change.
    virtual void OnTileChanged() {}
    /// The tile shown, or null.
    ConstructionTileLocation* TileLocation() const { return tileLocation.Get(); }

private:
    void ApplySelection(ConstructionTileLocation* tile);
    void AdoptTimer(IndividualTimer* timer);
    void DropTimer();
    void ShowPayoutBar(bool payout);
    void IncomeChanged(float income);

    engine::Ref<ConstructionTileLocation> tileLocation;
    IndividualTimer* rentingTimer = nullptr;
    engine::Ref<BuildingUpgradeController> countOwner;
    engine::EventHandle selectionHandle = 0;
    engine::EventHandle rentHandle = 0;
    engine::EventHandle countHandle = 0;
    engine::EventHandle elapsedHandle = 0;
    engine::EventHandle incomeHandle = 0;
    float lastRentFill = 0.0f;
    int numberStars = 0;
};

} // namespace game
