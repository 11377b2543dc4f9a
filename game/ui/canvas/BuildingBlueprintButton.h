#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/ScriptableBlueprint.h"

namespace game {

class ConstructionTileLocation;
class IndividualTimer;
class ScriptableCurrency;

/// One blueprint card of the blueprint choice: name, price, income, stars and picture, and whether the
/// blueprint is locked, ready or cooling down after its last build. A press on a ready card pays the gem
/// price and starts the build on the selected tile.
class BuildingBlueprintButton : public engine::Behaviour {
public:
    enum class BlueprintState { Locked = 0, Owned = 1, Cooldown = 2 };

    /// Editor-set: the card's blueprint.
    engine::Ref<ScriptableBlueprint> Blueprint;
    /// Editor-set: the labels.
    engine::Ref<engine::Text> buildingNameText;
    engine::Ref<engine::Text> buildingCostText;
    engine::Ref<engine::Text> buildingRentPerHourText;
    engine::Ref<engine::Text> buildingCooldownText;
    /// Editor-set: images greyed with the state, the star images, the picture.
    std::vector<engine::Ref<engine::Image>> allDisplayImages;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::Image> displayBuildingImage;
    /// Editor-set: objects switched by the state.
    engine::Ref<engine::GameObject> newObjectParent;
    engine::Ref<engine::GameObject> timerParent;
    engine::Ref<engine::GameObject> lockedParent;
    engine::Ref<engine::GameObject> purchaseableButtonParent;
    engine::Ref<engine::GameObject> purchaseableButtonTextParent;
    engine::Ref<engine::GameObject> lockedButtonParent;
    engine::Ref<engine::GameObject> timerLockParent;
    engine::Ref<engine::GameObject> residentialParent;
    engine::Ref<engine::GameObject> commercialParent;
    engine::Ref<engine::GameObject> findItemParent;
    engine::Ref<engine::GameObject> residentialOnlyParent;
    engine::Ref<engine::GameObject> commercialOnlyParent;

    /// The card's state.
    BlueprintState ThisBlueprintState() const { return thisBlueprintState; }
    /// Ready to build and affordable.
    bool IsPurchaseable() const { return isPurchaseable; }
    /// The gems cover the price.
    bool CanAfford() const { return canAfford; }
    /// The tutorial holds the card locked.
    bool TutorialLocked() const { return tutorialLocked; }

    /// Sets the tutorial lock and refreshes the card.
    void SetTutorialLockStatus(bool status);
    /// The press: builds when ready, points at the gem counter when the gems are short.
    void OnButtonPressed();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<BuildingBlueprintButton>& d);

private:
    void Refresh();
    void SelectionChanged(ConstructionTileLocation* tile);
    void ApplyState(BlueprintState state);
    void SetPurchaseable(bool purchaseable);
    void GemsChanged(float value);
    void WatchTimer(bool watch);
    bool FitsTile() const;

    engine::Ref<ScriptableCurrency> gems;
    std::shared_ptr<IndividualTimer> timer;
    engine::Ref<ConstructionTileLocation> tileLocation;
    std::string lastBuildingText;
    engine::EventHandle gemsHandle = 0;
    engine::EventHandle unlockedHandle = 0;
    engine::EventHandle selectionHandle = 0;
    engine::EventHandle timerHandle = 0;
    BlueprintState thisBlueprintState = BlueprintState::Locked;
    bool isPurchaseable = false;
    bool canAfford = false;
    bool tutorialLocked = false;
    bool initialized = false;
};

} // namespace game
