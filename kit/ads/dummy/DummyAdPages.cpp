/*
 * Drives dummy full-screen ad pages whose buttons choose the outcome: close, fail or grant a
 * reward. OnEnable finds the fields, fits the page into the screen's safe area and connects the
 * buttons; a press raises the matching event and destroys the page. The flag answered_ records
 * that an outcome was given, so OnDestroy reports an unanswered removal only when there was none.
 * The rewarded page builds on the same wiring and adds the reward.
 */
#include "kit/ads/dummy/DummyAdPages.h"

#include "engine/core/GameObject.h"
#include "engine/document/Document.h"
#include "engine/platform/Screen.h"

namespace Tarvik::Sdk::Ads::Dummy {

using engine::document::Button;
using engine::document::VisualElement;

void DummyInterstitialAd::SetAdInfo(const AdInfoValue& adInfo) {
    // Kept even while the fields are null, since Grant later takes the placement name from it.
    adInfo_ = adInfo;
    if (placementField_ != nullptr) {
        placementField_->SetValue(adInfo.PlacementName().value_or(""));
    }
    if (adUnitField_ != nullptr) {
        adUnitField_->SetValue(adInfo.AdUnitId());
    }
}

void DummyInterstitialAd::OnEnable() {
    engine::document::Document* document = GetComponent<engine::document::Document>();
    if (document == nullptr) {
        return;
    }
    VisualElement& root = document->RootVisualElement();
    placementField_ = root.Q<engine::document::TextField>("placement-name-field");
    adUnitField_ = root.Q<engine::document::TextField>("ad-unit-id-field");
    if (VisualElement* page = root.Q("page")) {
        const engine::ScreenRect safe = engine::Screen::SafeArea();
        // Converts screen pixels to panel units. At scale 2, k is 0.5; with a screen height of
        // 2400 and a safe area of y 60 and height 2200, the bottom margin is 30 and the top margin
        // 0.5 * (2400 - 2260) = 70.
        const float k = 1.0f / document->GetPanel().Scale();
        engine::document::Style& style = page->GetStyle();
        style.marginBottom = safe.y * k;
        style.marginLeft = safe.x * k;
        style.marginTop = k * (static_cast<float>(engine::Screen::Height()) - (safe.height + safe.y));
        style.marginRight = k * (static_cast<float>(engine::Screen::Width()) - (safe.width + safe.x));
    }
    ConnectButtons(root);
}

void DummyInterstitialAd::ConnectButtons(VisualElement& root) {
    if (Button* close = root.Q<Button>("close-button")) {
        close->Clicked().Add(this, [this] { Close(); });
    }
    if (Button* fail = root.Q<Button>("fail-to-show-button")) {
        fail->Clicked().Add(this, [this] { Fail(); });
    }
}

void DummyInterstitialAd::OnDestroy() {
    if (!answered_) {
        answered_ = true;
        removedUnanswered_.Invoke();
    }
}

void DummyInterstitialAd::Close() {
    // Set before the event and the removal, so that the OnDestroy that follows stays silent.
    answered_ = true;
    closed_.Invoke();
    Remove();
}

void DummyInterstitialAd::Fail() {
    answered_ = true;
    failedToShow_.Invoke();
    Remove();
}

void DummyInterstitialAd::Remove() {
    // A handler of the event just raised may already have destroyed the page, hence the check.
    if (IsAlive()) {
        engine::Object::Destroy(&GetGameObject());
    }
}

void DummyRewardedAd::ConnectButtons(VisualElement& root) {
    // The base call keeps the close and fail buttons working on the rewarded page.
    DummyInterstitialAd::ConnectButtons(root);
    rewardNameField_ = root.Q<engine::document::TextField>("reward-name-field");
    amountField_ = root.Q<engine::document::IntegerField>("amount-field");
    if (Button* grant = root.Q<Button>("grant-reward-button")) {
        grant->Clicked().Add(this, [this] { Grant(); });
    }
}

void DummyRewardedAd::Grant() {
    // Stored before Close so that handlers of the closed event can already find the reward. A
    // missing field gives an empty name or an amount of 0.
    reward_.emplace(rewardNameField_ != nullptr ? rewardNameField_->Value() : "",
                    amountField_ != nullptr ? amountField_->Value() : 0,
                    adInfo_ ? adInfo_->PlacementName().value_or("") : "");
    Close();
}

// Goes through Close, unlike the interstitial's Fail, so listeners get the failure first and then
// the closed event, with no reward set here.
void DummyRewardedAd::Fail() {
    answered_ = true;
    FailedToShow().Invoke();
    Close();
}

} // namespace Tarvik::Sdk::Ads::Dummy
