#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Ref.h"
#include "kit/ads/dummy/DummyAdPages.h"
#include "kit/quill/IAdProviders.h"

namespace engine {
class Template;
}

namespace Tarvik::Sdk::Ads::Dummy {

/// What the two dummy full-screen providers share (Interface: the interstitial or rewarded contract): one
/// simulated ad ready or not (the unit selects nothing), simulated loads, the page template and the
/// events. Main thread.
template <typename Interface>
class DummyFullScreenAdProvider : public Interface {
public:
    /// Loads the page template at once.
    DummyFullScreenAdProvider(const std::string& templatePath, std::string formatName);

    engine::Task<> InitializeAsync() override { co_return; }
    bool CanShowAd(const std::string&) override { return _isAdLoaded; }
    /// True at once when an ad is ready; else waits the format's load time (real seconds) or runs a load
    /// prompt, and reports the outcome.
    engine::Task<bool> LoadAdAsync(const std::string& adUnitId) override;

    engine::Event<const IAdInfo&>& AdLoaded() override { return adLoaded_; }
    engine::Event<const IAdInfo&>& AdLoadFailed() override { return adLoadFailed_; }
    engine::Event<const IAdInfo&>& AdShown() override { return adShown_; }
    engine::Event<const IAdInfo&>& AdShowFailed() override { return adShowFailed_; }
    engine::Event<const IAdInfo&>& AdHidden() override { return adHidden_; }
    /// Never raised.
    engine::Event<const IAdInfo&>& AdClicked() override { return ignored_; }
    /// Never raised.
    engine::Event<const TarvikGames::AdRevenueData&>& AdRevenuePaid() override { return ignoredRevenue_; }

protected:
    /// A new page of the template, or null (logged) without a template.
    engine::GameObject* MakePage() const;

    bool _isAdLoaded = false;
    engine::Event<const IAdInfo&> adLoaded_, adLoadFailed_, adShown_, adShowFailed_, adHidden_, ignored_;
    engine::Event<const TarvikGames::AdRevenueData&> ignoredRevenue_;

private:
    const engine::Template* template_;
    std::string formatName_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// The dummy interstitial provider.
class DummyInterstitialAdProvider : public DummyFullScreenAdProvider<IInterstitialAdProvider> {
public:
    DummyInterstitialAdProvider();
    /// Puts up a page; without a ready ad the show fails at once.
    void ShowAd(const std::string& adId, const std::string& placementName) override;
};

/// The dummy rewarded provider.
class DummyRewardedAdProvider : public DummyFullScreenAdProvider<IRewardedAdProvider> {
public:
    DummyRewardedAdProvider();
    /// Puts up a page and waits for it; without a ready ad the show fails at once.
    void ShowAd(const std::string& adId, const std::string& placementName) override;
    engine::Event<const IAdInfo&, const IAdReward&>& AdRewardEarned() override { return adRewardEarned_; }

private:
    engine::Task<> Show(AdInfoValue info);

    engine::Event<const IAdInfo&, const IAdReward&> adRewardEarned_;
};

} // namespace Tarvik::Sdk::Ads::Dummy
