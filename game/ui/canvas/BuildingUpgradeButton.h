#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/BuildingUpgradeController.h"
#include "game/construction/ScriptableBuildingUpgrade.h"

namespace game {

class ConstructionTileLocation;
class IndividualTimer;
class ScriptableCurrency;

/// One upgrade slot of the building screen: its name, price and the income it adds, bought for gems.
class BuildingUpgradeButton : public engine::Behaviour {
public:
    enum class ButtonState { NotPurchased = 0, Owned = 1 };

    /// A purchase made while the tutorial hand showed.
    engine::Event<BuildingUpgradeButton*> OnTutorialFinished;

    /// Editor-set: the owned look, the cover while gems are short, the purchase button, the tick.
    engine::Ref<engine::GameObject> selectedButtonParent;
    engine::Ref<engine::GameObject> cantAffordParent;
    engine::Ref<engine::GameObject> purchaseButton;
    engine::Ref<engine::GameObject> checkParent;
    /// Editor-set: picture and labels.
    engine::Ref<engine::Image> displayImage;
    engine::Ref<engine::Text> displayName;
    engine::Ref<engine::Text> displayValueAddedPerHour;
    engine::Ref<engine::Text> displayCost;
    /// Editor-set: trigger "Buy"; the tutorial hand.
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> tutorialHand;

    /// The bound upgrade and building.
    ScriptableBuildingUpgrade* BuildingUpgrade() const { return buildingUpgrade.Get(); }
    BuildingUpgradeController* CommercialBuilding() const { return commercialBuilding.Get(); }
    /// The gems cover the price; it can be bought now; the tutorial points at it.
    bool CanAfford() const { return canAfford; }
    bool IsPurchaseable() const { return isPurchaseable; }
    bool TutorialActive() const { return tutorialActive; }
    /// Bought or not.
    ButtonState State() const { return state; }

    /// Binds the button to an upgrade of a building; with no upgrade it unbinds.
    void Initialize(ScriptableBuildingUpgrade* upgrade, BuildingUpgradeController* building);
    /// The tutorial points at the button.
    void ActivateTutorial();
    /// Buys the upgrade and adds its share to the rent.
    void OnButtonPressed();

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<BuildingUpgradeButton>& d);

private:
    void Unbind();
    void TakeGems();
    void WriteGain(IndividualTimer* timer);
    void SetState(ButtonState newState);
    void SetPurchaseable(bool purchaseable);
    void GemsChanged(float value);

    engine::Ref<ScriptableBuildingUpgrade> buildingUpgrade;
    engine::Ref<BuildingUpgradeController> commercialBuilding;
    engine::Ref<ConstructionTileLocation> boundTile;
    IndividualTimer* boundTimer = nullptr;
    engine::Ref<ScriptableCurrency> gems;
    engine::EventHandle tileHandle = 0;
    engine::EventHandle rentHandle = 0;
    engine::EventHandle incomeHandle = 0;
    engine::EventHandle unlockHandle = 0;
    engine::EventHandle gemsHandle = 0;
    float price = -1.0f;
    ButtonState state = ButtonState::NotPurchased;
    bool canAfford = false;
    bool isPurchaseable = false;
    bool tutorialActive = false;
};

} // namespace game
