#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/MainThreadQueue.h"
#include "kit/quill/AdLoadBackOff.h"
#include "kit/quill/AdWaterfallConfig.h"
#include "kit/quill/IAdProviders.h"

namespace TarvikGames {

/// The facade of one full-screen format over its provider: preloads through the waterfall, keeps one
/// loaded ad, asks the policies before offering it, and raises the provider's outcomes on the main
/// thread. Serves as interstitial and as rewarded facade (the reward event only comes from a rewarded
/// provider). Main thread.
class FullScreenAds : public Tarvik::Sdk::Ads::IInterstitialAds,
                      public Tarvik::Sdk::Ads::IRewardedAds,
                      Tarvik::Sdk::Ads::IRewardedAdEvents,
                      public std::enable_shared_from_this<FullScreenAds> {
public:
    /// Reads the format's waterfall record when a load begins.
    using WaterfallSource = std::function<AdWaterfallConfig()>;
    /// True while the policies let the format show.
    using Policy = std::function<bool()>;

    /// A facade over a provider that loads nothing, until SetProvider.
    explicit FullScreenAds(std::string formatName);

    /// Takes the provider that serves the format (a rewarded one also raises the reward), with its
    /// waterfall and policy.
    void SetProvider(std::shared_ptr<Tarvik::Sdk::Ads::IFullScreenAdProvider> provider,
                     std::shared_ptr<Tarvik::Sdk::Ads::IRewardedAdProvider> rewardedProvider,
                     WaterfallSource waterfall, Policy policy);
    /// Awaits the provider's start, then listens to it and starts preloading.
    engine::Task<> InitializeAsync();

    Tarvik::Sdk::Ads::IRewardedAdEvents& Events() override { return *this; }
    /// True when an ad is loaded, the policies allow the format and the provider can show it.
    bool IsAdAvailable() override;
    /// True when the available ad is of a high-value unit.
    bool IsHighValueAdAvailable() override;
    /// Shows the loaded ad. Without one, the show fails at once (AdShowFailed) and a load begins.
    void ShowAd(const std::string& placementName) override;

    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&, bool>& AdAvailabilityChanged() override {
        return availabilityChanged_;
    }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdShown() override { return shown_; }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdShowFailed() override { return showFailed_; }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdHidden() override { return hidden_; }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&, const Tarvik::Sdk::Ads::IAdReward&>&
    AdRewardEarned() override {
        return rewardEarned_;
    }

private:
    void StartLoading();
    engine::Task<> Load();
    void ShowEnded(const Tarvik::Sdk::Ads::IAdInfo& info,
                   engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& event);
    /// Runs work on the main thread in the next frame, while this facade lives.
    void Post(std::function<void(FullScreenAds&)> work);

    std::string formatName_;
    std::shared_ptr<Tarvik::Sdk::Ads::IFullScreenAdProvider> provider_;
    std::shared_ptr<Tarvik::Sdk::Ads::IRewardedAdProvider> rewardedProvider_;
    WaterfallSource waterfall_;
    Policy policy_;
    std::shared_ptr<engine::MainThreadQueue> queue_;
    std::optional<AdPlacementConfig> loaded_;
    bool initialized_ = false;
    bool loading_ = false;
    AdLoadBackOff backOff_;
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&, bool> availabilityChanged_;
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&> shown_, showFailed_, hidden_;
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&, const Tarvik::Sdk::Ads::IAdReward&> rewardEarned_;
};

} // namespace TarvikGames
