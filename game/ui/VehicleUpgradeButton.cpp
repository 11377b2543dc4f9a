/*
 * Keeps a garage button in step with one upgrade and the currency that pays for it. Start
 * subscribes to the level and balance events, and both lead to Refresh, which picks between the
 * maximum, payable, video and greyed looks and redraws the bar. The visible state then decides
 * what a press does: OnPressed reads the active video look, the press delay and isPurchaseable,
 * all left behind by the last Refresh. A finished video comes back through OnRVCompleted, which
 * raises the level without payment, and the level event redraws the button.
 */
#include "game/ui/VehicleUpgradeButton.h"

#include <algorithm>
#include <memory>

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/control/ControlKeys.h"
#include "game/control/GameAnalyticsEventManager.h"
#include "game/control/HapticManager.h"
#include "game/utility/MoneyConverter.h"

namespace game {

namespace {

/// The currency's price sprite in the cost label.
constexpr const char* kCostPrefix = "<sprite=2>";
constexpr int kCostDecimals = 2;
// Material property written by SetPurchaseableStatus: 1 while payable, 0 for the grey look.
constexpr const char* kSaturation = "_HsvSaturation";

} // namespace

void VehicleUpgradeButton::Declare(engine::Declaration<VehicleUpgradeButton>& d) {
    d.Field("IsInTutorialMode", &VehicleUpgradeButton::IsInTutorialMode);
    d.Field("fillSlider", &VehicleUpgradeButton::fillSlider);
    d.Field("allButtonImages", &VehicleUpgradeButton::allButtonImages);
    d.Field("attachedUpgrade", &VehicleUpgradeButton::attachedUpgrade);
    d.Field("costText", &VehicleUpgradeButton::costText);
    d.Field("maxObject", &VehicleUpgradeButton::maxObject);
    d.Field("anim", &VehicleUpgradeButton::anim);
    d.Field("sliderIncrementPrefab", &VehicleUpgradeButton::sliderIncrementPrefab);
    d.Field("starPrefab", &VehicleUpgradeButton::starPrefab);
    d.Field("regularButton", &VehicleUpgradeButton::regularButton);
    d.Field("rvButtonParent", &VehicleUpgradeButton::rvButtonParent);
    d.Field("sliderNotchSpawnTransform", &VehicleUpgradeButton::sliderNotchSpawnTransform);
    d.Field("adButton", &VehicleUpgradeButton::adButton);
    d.Field("selectionButton", &VehicleUpgradeButton::selectionButton);
    d.Field("isPowerUpgrade", &VehicleUpgradeButton::isPowerUpgrade);
    d.Operation("OnPressed", &VehicleUpgradeButton::OnPressed);
    d.Operation("OnRVCompleted", &VehicleUpgradeButton::OnRVCompleted);
}

// Gives each image its own copy of its material, so that greying this button does not grey others
// drawn with the same one. Every listed image must already have a material, since it is
// dereferenced to make the copy.
void VehicleUpgradeButton::Awake() {
    for (const engine::Ref<engine::Image>& entry : allButtonImages) {
        if (engine::Image* image = entry.Get()) {
            image->SetMaterial(std::make_shared<engine::Material>(*image->GetMaterial()));
        }
    }
}

void VehicleUpgradeButton::Start() {
    // Set before the checks below, because OnEnable ignores the button until this is true.
    started = true;
    ScriptableUpgrade* upgrade = attachedUpgrade.Get();
    if (upgrade == nullptr) {
        engine::Log::Error("Upgrade button " + GetGameObject().Name() + " has no upgrade");
        return;
    }
    ScriptableCurrency* currency = upgrade->AssociatedCurrency.Get();
    if (engine::Text* label = costText.Get(); label != nullptr && currency != nullptr) {
        label->SetSpriteAsset(currency->TextMeshSpriteAsset);
    }
    // The upgrade is remembered apart from attachedUpgrade, so OnDestroy removes the handle from
    // the object that issued it even if the field is pointed elsewhere later.
    subscribedUpgrade = upgrade;
    // A new level changes price and bar even when the upgrade stays payable, so this refresh is
    // forced. The balance event below is not: it redraws only when payable flips.
    levelHandle = upgrade->OnLevelChanged.Add(this, [this](ScriptableUpgrade*, int) { Refresh(true); });
    if (currency != nullptr) {
        subscribedCurrency = currency;
        currencyHandle = currency->ValueChanged.Add(this, [this](float) { Refresh(false); });
    }
    Refresh(true);
    if (engine::Button* button = selectionButton.Get()) {
        button->OnClick().Add(this, [] { HapticManager::OnButtonPressed(); });
    }
}

void VehicleUpgradeButton::OnEnable() {
    if (!started) {
        return;
    }
    // Refresh drops events that arrive while the object is inactive, so the balance is compared
    // again on return.
    Refresh(false);
    RewardedADButton* ad = adButton.Get();
    if (hasTriggeredADEvent && ad != nullptr && ad->GetGameObject().ActiveInHierarchy()) {
        GameAnalyticsEventManager::OnRVOpportunitySuggested(ad->ADLocation());
    }
}

void VehicleUpgradeButton::Update() {
    if (delayActivate > 0.0f) {
        delayActivate -= engine::Time::DeltaTime();
    }
}

// Unsubscribes both handlers, which capture this button by plain pointer. An empty reference means
// that the subscription was never made.
void VehicleUpgradeButton::OnDestroy() {
    if (ScriptableUpgrade* upgrade = subscribedUpgrade.Get()) {
        upgrade->OnLevelChanged.Remove(levelHandle);
    }
    if (ScriptableCurrency* currency = subscribedCurrency.Get()) {
        currency->ValueChanged.Remove(currencyHandle);
    }
}

// The scene object itself holds this state; there is no separate flag to keep in step. Its own
// active flag is read, so a switched-off parent does not change the answer.
bool VehicleUpgradeButton::ShowsVideoLook() const {
    const engine::GameObject* look = rvButtonParent.Get();
    return look != nullptr && look->ActiveSelf();
}

void VehicleUpgradeButton::Refresh(bool forced) {
    ScriptableUpgrade* upgrade = attachedUpgrade.Get();
    if (upgrade == nullptr || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // Tested before the price, so a finished upgrade is never compared with the balance. The
    // button goes grey in its regular look, and isPurchaseable turns false so that a press buys
    // nothing.
    if (upgrade->IsMaxLevel()) {
        SetPurchaseableStatus(false, true);
        SetVideoLook(false);
        if (engine::Text* label = costText.Get()) {
            label->SetText("");
        }
        if (engine::GameObject* mark = maxObject.Get()) {
            mark->SetActive(true);
        }
        if (engine::Image* fill = fillSlider.Get()) {
            fill->SetFillAmount(1.0f);
        }
        return;
    }
    if (engine::GameObject* mark = maxObject.Get()) {
        mark->SetActive(false);
    }
    const ScriptableCurrency* currency = upgrade->AssociatedCurrency.Get();
    const bool payable = currency != nullptr && currency->Value() >= upgrade->GetCurrentCost();
    // Balances can change often while the look depends only on whether the price is covered.
    // hasInitialzed lets the first call through even when payable equals the initial false.
    if (!forced && payable == lastPurchaseableStatus && hasInitialzed) {
        return;
    }
    lastPurchaseableStatus = payable;
    hasInitialzed = true;
    const int level = upgrade->GetUpgradeLevel();
    // A level just got by video is not offered by video again at once.
    const bool noVideo = level == adViewRestrictionLevel || IsInTutorialMode;
    // Exactly one look is shown. Payable gives the regular one in colour; not payable gives the
    // video one, or the greyed regular one when noVideo holds.
    SetPurchaseableStatus(payable, payable || noVideo);
    SetVideoLook(!payable && !noVideo);
    if (engine::Text* label = costText.Get()) {
        label->SetText(MoneyConverter::ReturnIdleMoneyString(upgrade->GetCurrentCost(), kCostDecimals,
                                                             kCostPrefix, false));
    }
    // Must come before the fill, because it renews baseLevels and totalLevels. With base 8, total
    // 16 and level 11 the fill is 3 / 8 = 0.375.
    RebuildBar();
    if (engine::Image* fill = fillSlider.Get()) {
        const int span = totalLevels - baseLevels;
        fill->SetFillAmount(span > 0 ? std::clamp(static_cast<float>(level - baseLevels) / span, 0.0f, 1.0f)
                                     : 1.0f);
    }
}

void VehicleUpgradeButton::SetPurchaseableStatus(bool payable, bool showRegular) {
    isPurchaseable = payable;
    if (engine::GameObject* look = regularButton.Get()) {
        look->SetActive(showRegular);
    }
    for (const engine::Ref<engine::Image>& entry : allButtonImages) {
        if (engine::Image* image = entry.Get()) {
            image->GetMaterial()->SetFloat(kSaturation, payable ? 1.0f : 0.0f);
        }
    }
}

void VehicleUpgradeButton::SetVideoLook(bool shown) {
    // Read before SetActive below overwrites it.
    const bool wasShown = ShowsVideoLook();
    if (engine::GameObject* look = rvButtonParent.Get()) {
        look->SetActive(shown);
    }
    if (!shown) {
        return;
    }
    // Restarted on every call that shows the look. Until it runs out, OnPressed takes its purchase
    // branch, where an unpayable upgrade gets only the click animation.
    delayActivate = kVideoPressDelay;
    // Reports once per appearance. The second test covers a look that was already active in the
    // scene at its first showing.
    if (!wasShown || !hasTriggeredADEvent) {
        hasTriggeredADEvent = true;
        if (RewardedADButton* ad = adButton.Get()) {
            ad->RefreshActivateStates();
            GameAnalyticsEventManager::OnRVOpportunitySuggested(ad->ADLocation());
        }
    }
}

// Destroys the marks of the previous bar and builds new ones for the current group of levels.
// Refresh has already checked that the upgrade exists.
void VehicleUpgradeButton::RebuildBar() {
    for (const engine::Ref<engine::GameObject>& item : itemsToDestroyOnRefresh) {
        if (engine::GameObject* object = item.Get()) {
            engine::Object::Destroy(object);
        }
    }
    itemsToDestroyOnRefresh.clear();
    ScriptableUpgrade* upgrade = attachedUpgrade.Get();
    int current = 0;
    upgrade->GetNumberDetailsForCurrentSubLevel(baseLevels, current, totalLevels);
    engine::RectTransform* bar = sliderNotchSpawnTransform.Get();
    const engine::Template* notch = sliderIncrementPrefab.Get();
    const int span = totalLevels - baseLevels;
    if (bar != nullptr && notch != nullptr) {
        // Notches are dividers, one fewer than the cells: a span of 8 gives 7, and a span of 1 or
        // less gives none.
        for (int i = 0; i < span - 1; ++i) {
            itemsToDestroyOnRefresh.emplace_back(engine::Instantiate(*notch, &bar->GetTransform()));
        }
    }
    const engine::Template* star = starPrefab.Get();
    if (bar == nullptr || star == nullptr || span <= 0) {
        return;
    }
    const engine::Rect area = bar->ScreenRect();
    const float cell = area.width / static_cast<float>(span);
    const float left = area.Center().x - area.width / 2.0f;
    for (int i = current + 1; i < span; ++i) {
        for (int threshold : upgrade->StarsOnValue) {
            // Star thresholds count from level zero while i counts within the bar: with base 8, a
            // threshold of 11 matches i = 3.
            if (threshold != baseLevels + i) {
                continue;
            }
            engine::GameObject* mark = engine::Instantiate(*star, &GetTransform());
            if (auto* rect = mark->GetComponent<engine::RectTransform>()) {
                // Half a cell back from the end of cell i is its middle. For a bar 400 wide with 8
                // cells of 50, i = 3 lands 125 from the left edge. Stars hang under the button,
                // not the bar, hence the screen position.
                rect->SetScreenPosition({left + cell * (static_cast<float>(i) - 0.5f), area.Center().y});
            }
            itemsToDestroyOnRefresh.emplace_back(mark);
        }
    }
}

// A press during the delay, or without an ad button, falls through to the purchase branch, which
// always plays the click and spends only when isPurchaseable is set.
void VehicleUpgradeButton::OnPressed() {
    RewardedADButton* ad = adButton.Get();
    if (delayActivate <= 0.0f && ShowsVideoLook() && ad != nullptr) {
        ad->OnButtonClicked();
        return;
    }
    if (engine::Animator* animator = anim.Get()) {
        animator->SetTrigger("Click");
    }
    if (ScriptableUpgrade* upgrade = attachedUpgrade.Get(); upgrade != nullptr && isPurchaseable) {
        upgrade->TryIncrementUpgradeLevel(true);
    }
}

void VehicleUpgradeButton::OnRVCompleted() {
    ScriptableUpgrade* upgrade = attachedUpgrade.Get();
    if (upgrade == nullptr) {
        return;
    }
    if (isPowerUpgrade) {
        engine::Prefs::SetInt(ControlKeys::AdditionalPowerAdded,
                              engine::Prefs::GetInt(ControlKeys::AdditionalPowerAdded, 0) + 1);
    }
    // Written before the increment, so a refresh brought by the level change already sees it. A
    // video at level 4 stores 5: level 5 offers no video, and level 6 may again.
    adViewRestrictionLevel = upgrade->GetUpgradeLevel() + 1;
    upgrade->TryIncrementUpgradeLevel(false);
}

} // namespace game
