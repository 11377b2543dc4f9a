#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/RewardedADButton.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace game {

/// A garage button bound to one upgrade: its price, a bar of up to eight levels with notches and the
/// stars still ahead, a purchase in the upgrade's currency, or one free level by rewarded video when
/// the player cannot pay.
class VehicleUpgradeButton : public engine::Behaviour {
public:
    /// Seconds after the video look appears during which a press only clicks.
    static constexpr float kVideoPressDelay = 0.5f;

    /// Set by the garage screen while its power tutorial runs: no video is offered then.
    bool IsInTutorialMode = false;
    /// The bar's fill, 0..1.
    engine::Ref<engine::Image> fillSlider;
    /// Greyed while the upgrade cannot be paid.
    std::vector<engine::Ref<engine::Image>> allButtonImages;
    engine::Ref<ScriptableUpgrade> attachedUpgrade;
    engine::Ref<engine::Text> costText;
    /// Shown at the maximum level.
    engine::Ref<engine::GameObject> maxObject;
    /// Trigger "Click".
    engine::Ref<engine::Animator> anim;
    /// A notch of the bar.
    engine::Ref<engine::Template> sliderIncrementPrefab;
    /// A star mark.
    engine::Ref<engine::Template> starPrefab;
    /// The normal look.
    engine::Ref<engine::GameObject> regularButton;
    /// The rewarded-video look.
    engine::Ref<engine::GameObject> rvButtonParent;
    /// The bar area.
    engine::Ref<engine::RectTransform> sliderNotchSpawnTransform;
    engine::Ref<RewardedADButton> adButton;
    engine::Ref<engine::Button> selectionButton;
    /// Its videos count as power levels locked in at the level win.
    bool isPowerUpgrade = false;

    /// True when the balance covers the next level.
    bool IsPurchaseable() const { return isPurchaseable; }
    /// True while the video look is shown.
    bool ShowsVideoLook() const;
    /// The notches and stars of the bar shown.
    const std::vector<engine::Ref<engine::GameObject>>& BarMarks() const { return itemsToDestroyOnRefresh; }
    /// The press: a video when its look is shown (after the delay), else a purchase when payable.
    void OnPressed();
    /// The video's reward: one level without payment.
    void OnRVCompleted();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<VehicleUpgradeButton>& d);

private:
    void Refresh(bool forced);
    void SetPurchaseableStatus(bool payable, bool showRegular);
    void SetVideoLook(bool shown);
    void RebuildBar();

    std::vector<engine::Ref<engine::GameObject>> itemsToDestroyOnRefresh;
    bool hasTriggeredADEvent = false;
    int adViewRestrictionLevel = -1;
    int totalLevels = 0;
    int baseLevels = 0;
    bool isPurchaseable = false;
    bool hasInitialzed = false;
    bool lastPurchaseableStatus = false;
    float delayActivate = 0.0f;
    bool started = false;
    engine::Ref<ScriptableUpgrade> subscribedUpgrade;
    engine::EventHandle levelHandle = 0;
    engine::Ref<ScriptableCurrency> subscribedCurrency;
    engine::EventHandle currencyHandle = 0;
};

} // namespace game
