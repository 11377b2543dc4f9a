/*
 * Runs one blueprint card through three states, locked, cooling down and owned, and sells the
 * blueprint for gems. Refresh derives the state from the unlock, the tutorial lock and the
 * cooldown timer, and ApplyState turns it into overlays, image colour and the buy button. Unlocks,
 * tile selection, the tutorial lock and an elapsed timer all lead back to Refresh, while a gem
 * change touches only the buy button. Selection is followed while the card is enabled; the gem and
 * unlock subscriptions last from Start to OnDestroy.
 */
#include "game/ui/canvas/BuildingBlueprintButton.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/control/CurrencyManager.h"
#include "game/control/IndividualTimer.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/canvas/CanvasSwitches.h"
#include "game/utility/MoneyConverter.h"

namespace game {

namespace {

using BlueprintType = ScriptableBlueprint::BlueprintType;

// The income reads with up to two decimals after its suffix ("1.5K").
constexpr int kCardIncomeDecimals = 2;
constexpr float kGrey = 0.0f;
constexpr float kColour = 1.0f;

} // namespace

void BuildingBlueprintButton::Declare(engine::Declaration<BuildingBlueprintButton>& d) {
    d.Field("Blueprint", &BuildingBlueprintButton::Blueprint);
    d.Field("buildingNameText", &BuildingBlueprintButton::buildingNameText);
    d.Field("buildingCostText", &BuildingBlueprintButton::buildingCostText);
    d.Field("buildingRentPerHourText", &BuildingBlueprintButton::buildingRentPerHourText);
    d.Field("buildingCooldownText", &BuildingBlueprintButton::buildingCooldownText);
    d.Field("allDisplayImages", &BuildingBlueprintButton::allDisplayImages);
    d.Field("stars", &BuildingBlueprintButton::stars);
    d.Field("displayBuildingImage", &BuildingBlueprintButton::displayBuildingImage);
    d.Field("newObjectParent", &BuildingBlueprintButton::newObjectParent);
    d.Field("timerParent", &BuildingBlueprintButton::timerParent);
    d.Field("lockedParent", &BuildingBlueprintButton::lockedParent);
    d.Field("purchaseableButtonParent", &BuildingBlueprintButton::purchaseableButtonParent);
    d.Field("purchaseableButtonTextParent", &BuildingBlueprintButton::purchaseableButtonTextParent);
    d.Field("lockedButtonParent", &BuildingBlueprintButton::lockedButtonParent);
    d.Field("timerLockParent", &BuildingBlueprintButton::timerLockParent);
    d.Field("residentialParent", &BuildingBlueprintButton::residentialParent);
    d.Field("commercialParent", &BuildingBlueprintButton::commercialParent);
    d.Field("findItemParent", &BuildingBlueprintButton::findItemParent);
    d.Field("residentialOnlyParent", &BuildingBlueprintButton::residentialOnlyParent);
    d.Field("commercialOnlyParent", &BuildingBlueprintButton::commercialOnlyParent);
    d.Operation("OnButtonPressed", &BuildingBlueprintButton::OnButtonPressed);
}

void BuildingBlueprintButton::Start() {
    // Each card greys its own images.
    for (const engine::Ref<engine::Image>& image : allDisplayImages) {
        if (image && image->GetMaterial()) {
            // The copy replaces a material that other images may share; greying a shared one would
            // show on those images too.
            image->SetMaterial(std::make_shared<engine::Material>(*image->GetMaterial()));
        }
    }
    if (CurrencyManager* currencies = CurrencyManager::Instance()) {
        gems = currencies->Gems;
    }
    if (gems) {
        gemsHandle = gems->ValueChanged.Add(this, [this](float value) { GemsChanged(value); });
        // The event only reports later changes, so the current balance is fed in by hand. This
        // sets canAfford before the Refresh at the end of Start needs it.
        GemsChanged(gems->Value());
    }
    if (!Blueprint) {
        engine::Log::Error("Null reference on blueprint activation!");
        return;
    }
    SetLabel(buildingRentPerHourText, MoneyConverter::ReturnIdleMoneyString(Blueprint->IdleIncomeValue,
                                                                            kCardIncomeDecimals, "", false));
    SetLabel(buildingNameText, Blueprint->BuildingName);
    SetLabel(buildingCostText, std::to_string(Blueprint->NewBlueprintCost));
    if (displayBuildingImage) {
        displayBuildingImage->SetSprite(Blueprint->DisplaySpriteHighQuality);
    }
    SetObjectActive(residentialParent, Blueprint->ThisBlueprintType == BlueprintType::Residential);
    SetObjectActive(commercialParent, Blueprint->ThisBlueprintType == BlueprintType::Commercial);
    // With NumberStars at 3 and five images, indexes 0 to 2 are switched on and 3 and 4 off.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        SetImageEnabled(stars[i], static_cast<int>(i) < Blueprint->NumberStars);
    }
    unlockedHandle = Blueprint->OnUnlocked.Add(this, [this](ScriptableBlueprint*) { Refresh(); });
    initialized = true;
    Refresh();
}

void BuildingBlueprintButton::OnEnable() {
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    // A non-zero handle means the card is already following the selection, so a repeated enable
    // does not subscribe twice.
    if (manager != nullptr && selectionHandle == 0) {
        selectionHandle = manager->OnSelectedTileLocationChanged.Add(
            this, [this](ConstructionTileLocation* tile) { SelectionChanged(tile); });
    }
    // Selections made while the card was disabled were not heard, so the current one is read here;
    // null stands for no tile.
    SelectionChanged(manager != nullptr ? manager->CurrentSelectedTileLocation() : nullptr);
}

void BuildingBlueprintButton::OnDisable() {
    if (ConstructionWorldManager* manager = ConstructionWorldManager::Instance(); selectionHandle != 0) {
        if (manager != nullptr) {
            manager->OnSelectedTileLocationChanged.Remove(selectionHandle);
        }
    }
    // Cleared even when the manager is gone, or the next OnEnable would take the card for
    // subscribed and skip it.
    selectionHandle = 0;
}

void BuildingBlueprintButton::SelectionChanged(ConstructionTileLocation* tile) {
    tileLocation = tile;
    if (tile != nullptr && Blueprint) {
        bool commercialCard = Blueprint->ThisBlueprintType == BlueprintType::Commercial;
        bool commercialTile = tile->ThisBlueprintType == BlueprintType::Commercial;
        // A marker shows only on a mismatch: a residential card on a commercial tile shows
        // residentialOnlyParent, the reverse case shows commercialOnlyParent, and matching types
        // hide both.
        SetObjectActive(residentialOnlyParent, !commercialCard && commercialTile);
        SetObjectActive(commercialOnlyParent, commercialCard && !commercialTile);
    }
    // The overlays depend on the tile as much as on the blueprint.
    Refresh();
}

void BuildingBlueprintButton::SetTutorialLockStatus(bool status) {
    tutorialLocked = status;
    Refresh();
}

void BuildingBlueprintButton::Refresh() {
    if (!Blueprint) {
        engine::Log::Error("Null reference on blueprint activation!");
        return;
    }
    bool unlocked = Blueprint->IsBlueprintUnlocked();
    BlueprintState state = BlueprintState::Locked;
    // The tutorial lock outranks ownership and cooldown: an unlocked blueprint still ends up as
    // Locked while it is set.
    if (unlocked && !tutorialLocked) {
        std::shared_ptr<IndividualTimer> running;
        if (Blueprint->TryGetCooldownTimer(running)) {
            // The handle belongs to the old timer, so it must be removed before the timer is
            // swapped. Otherwise it would stay non-zero, and WatchTimer would never subscribe to
            // the new one.
            WatchTimer(false);
            timer = std::move(running);
            state = BlueprintState::Cooldown;
        } else {
            state = BlueprintState::Owned;
        }
    }
    ApplyState(state);
    // ApplyState shows the find-item overlay for every locked card that fits the tile. A card held
    // back only by the tutorial has nothing left to find, so the overlay is taken away afterwards.
    if (tutorialLocked && unlocked) {
        SetObjectActive(findItemParent, false);
    }
}

void BuildingBlueprintButton::ApplyState(BlueprintState state) {
    // Stored first because SetPurchaseable, called at the end, reads it.
    thisBlueprintState = state;
    SetObjectActive(newObjectParent, false);
    SetObjectActive(purchaseableButtonTextParent, false);
    bool locked = state == BlueprintState::Locked;
    for (const engine::Ref<engine::GameObject>* object :
         {&lockedParent, &lockedButtonParent, &findItemParent}) {
        SetObjectActive(*object, locked);
    }
    bool cooling = state == BlueprintState::Cooldown;
    SetObjectActive(timerParent, cooling);
    SetObjectActive(timerLockParent, cooling);
    // Entering the cooldown subscribes to the timer and any other state unsubscribes. Applying the
    // same state again changes nothing.
    WatchTimer(cooling);
    if (state == BlueprintState::Owned) {
        SetObjectActive(newObjectParent, Blueprint && Blueprint->GetNumberUnlocked() == 0);
        SetObjectActive(purchaseableButtonTextParent, true);
    }
    for (const engine::Ref<engine::Image>& image : allDisplayImages) {
        if (image) {
            SetSaturation(*image, state == BlueprintState::Owned ? kColour : kGrey);
        }
    }
    // This is also true when no tile is selected, so the five overlays are hidden then as well. It
    // has to come after the switches above, which would turn them on again.
    if (!FitsTile()) {
        // The wrong-tile marker speaks instead.
        for (const engine::Ref<engine::GameObject>* object :
             {&lockedParent, &lockedButtonParent, &findItemParent, &timerParent, &timerLockParent}) {
            SetObjectActive(*object, false);
        }
    }
    // The balance may be unchanged, but the state is not, so the buy button is worked out again.
    SetPurchaseable(canAfford);
}

void BuildingBlueprintButton::SetPurchaseable(bool purchaseable) {
    bool value = purchaseable && thisBlueprintState == BlueprintState::Owned;
    // Until Start has set initialized, the object is switched even when the value is the same,
    // because its state in the scene may differ from the field. After that only changes are
    // written.
    if (value != isPurchaseable || !initialized) {
        isPurchaseable = value;
        SetObjectActive(purchaseableButtonParent, value);
    }
}

void BuildingBlueprintButton::GemsChanged(float value) {
    // The exact price is enough: at a cost of 50, a balance of 50 can buy and 49 cannot. The
    // card's state is left out here and added by SetPurchaseable.
    canAfford = Blueprint && value >= static_cast<float>(Blueprint->NewBlueprintCost);
    SetPurchaseable(canAfford);
}

// A timerHandle of zero means not watching, which makes repeated calls in either direction
// harmless. The timer itself is kept when watching stops.
void BuildingBlueprintButton::WatchTimer(bool watch) {
    if (timer != nullptr && timerHandle != 0 && !watch) {
        timer->OnTimerElapsed.Remove(timerHandle);
        timerHandle = 0;
    }
    if (watch && timer != nullptr && timerHandle == 0) {
        timerHandle = timer->OnTimerElapsed.Add(this, [this](IndividualTimer*) {
            // The subscription is dropped first, so Refresh can start clean: it either finds no
            // cooldown and moves the card on, or watches the timer it is given.
            WatchTimer(false);
            Refresh();
        });
    }
}

bool BuildingBlueprintButton::FitsTile() const {
    return tileLocation && Blueprint && tileLocation->ThisBlueprintType == Blueprint->ThisBlueprintType;
}

void BuildingBlueprintButton::Update() {
    if (thisBlueprintState != BlueprintState::Cooldown || timer == nullptr) {
        return;
    }
    std::string shown = timer->GetDisplayStringSimple();
    // The label is only written when the text differs, not on every frame of the cooldown.
    if (shown != lastBuildingText) {
        SetLabel(buildingCooldownText, shown);
        lastBuildingText = shown;
    }
}

void BuildingBlueprintButton::OnButtonPressed() {
    // A card tapped while the screen leaves after a build has no empty tile to build on, and paying
    // would buy nothing.
    if (!FitsTile() || tileLocation->CurrentTileStatus() != ConstructionTileLocation::TileStatus::PreBuild) {
        return;
    }
    if (isPurchaseable && gems) {
        gems->IncrementValue(-static_cast<float>(Blueprint->NewBlueprintCost), Blueprint->BuildingName, true);
        tileLocation->StartBuilding(Blueprint.Get(), false, 1);
        // As in Refresh, the old timer is let go before the new one takes its place.
        WatchTimer(false);
        timer = Blueprint->StartCooldownTimer();
        Blueprint->IncrementNumber();
        // Applied directly, since the cooldown has just been started. It also clears
        // isPurchaseable, so a second tap cannot pay again.
        ApplyState(BlueprintState::Cooldown);
        return;
    }
    // An owned card that gets this far could not be bought for lack of gems, and the currency bar
    // is told so at the card's position. Locked and cooling cards stay silent.
    if (thisBlueprintState != BlueprintState::Owned) {
        return;
    }
    UICanvasManager* screens = UICanvasManager::Instance();
    if (CurrencyCanvas* bar = screens != nullptr ? screens->GetCurrencyCanvas() : nullptr) {
        auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
        bar->ActivateNoGems(rect != nullptr ? rect->ScreenPosition() : CurrencyCanvas::ScreenCenter());
    }
}

void BuildingBlueprintButton::OnDestroy() {
    if (gems && gemsHandle != 0) {
        gems->ValueChanged.Remove(gemsHandle);
    }
    if (Blueprint && unlockedHandle != 0) {
        Blueprint->OnUnlocked.Remove(unlockedHandle);
    }
    // The timer can outlive the card, and its handler captures this card, so it is removed here.
    // The selection handler is OnDisable's to remove.
    WatchTimer(false);
}

} // namespace game
