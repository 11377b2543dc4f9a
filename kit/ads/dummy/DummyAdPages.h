#pragma once

#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/document/TextElement.h"
#include "engine/serialization/Declaration.h"
#include "kit/quill/AdInfoValue.h"

namespace Tarvik::Sdk::Ads::Dummy {

/// The page of a dummy full-screen ad, next to its document: shows the ad's placement and unit, and
/// offers to close the ad or make its show fail.
class DummyInterstitialAd : public engine::Behaviour {
public:
    static void Declare(engine::Declaration<DummyInterstitialAd>&) {}

    /// The ad shown; writes its placement and unit into the page.
    void SetAdInfo(const AdInfoValue& adInfo);
    const std::optional<AdInfoValue>& AdInfo() const { return adInfo_; }
    /// The viewer closed the ad.
    engine::Event<>& Closed() { return closed_; }
    /// The viewer made the show fail.
    engine::Event<>& FailedToShow() { return failedToShow_; }
    /// The page went away without either (its scene was unloaded).
    engine::Event<>& RemovedUnanswered() { return removedUnanswered_; }

    /// Finds the elements, keeps the page clear of the unsafe edges and connects the buttons.
    void OnEnable() override;
    /// Raises RemovedUnanswered when neither Closed nor FailedToShow came.
    void OnDestroy() override;

    /// The close button: Closed, then the page goes.
    void Close();
    /// The fail button: FailedToShow, then the page goes.
    virtual void Fail();

protected:
    /// Connects the buttons of the page's own kind.
    virtual void ConnectButtons(engine::document::VisualElement& root);
    void Remove();

    std::optional<AdInfoValue> adInfo_;
    engine::document::TextField* placementField_ = nullptr;
    engine::document::TextField* adUnitField_ = nullptr;
    bool answered_ = false;

private:
    engine::Event<> closed_, failedToShow_, removedUnanswered_;
};

/// The page of a dummy rewarded ad: also grants a reward of a typed name and amount.
class DummyRewardedAd final : public DummyInterstitialAd {
public:
    static void Declare(engine::Declaration<DummyRewardedAd>&) {}

    /// The reward granted, or none.
    const std::optional<AdRewardValue>& Reward() const { return reward_; }
    /// The grant button: the reward of the typed name and amount, then Close.
    void Grant();
    /// FailedToShow, then Close.
    void Fail() override;

protected:
    void ConnectButtons(engine::document::VisualElement& root) override;

private:
    engine::document::TextField* rewardNameField_ = nullptr;
    engine::document::IntegerField* amountField_ = nullptr;
    std::optional<AdRewardValue> reward_;
};

} // namespace Tarvik::Sdk::Ads::Dummy
