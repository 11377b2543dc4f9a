#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/TaskCompletionSource.h"
#include "kit/ads/max/AdAnalytics.h"
#include "kit/ads/max/AdInfo.h"
#include "kit/ads/max/FullScreenAdMonitorBundle.h"
#include "kit/ads/max/IInterstitialAdMonitor.h"
#include "kit/ads/max/IRewardedAdMonitor.h"
#include "kit/ads/max/MaxInitializer.h"
#include "kit/core/ILogger.h"
#include "kit/quill/IAdProviders.h"
#include "kit/sim/MediationSdk.h"

namespace Tarvik::Sdk::MediationMax {

/// A full-screen provider over the mediation SDK (Interface: the interstitial or rewarded contract).
/// SDK callbacks come on the SDK's thread and are handled on the main thread, where the contract's
/// events are raised. Each load waits for its own ad unit's report.
template <typename Interface>
class MaxFullScreenAdProvider : public Interface {
public:
    /// Takes the module's logger, the shared SDK start, the provider's analytics and its monitors.
    MaxFullScreenAdProvider(sim::AdFormat format, std::shared_ptr<Logging::ILogger> logger,
                            std::shared_ptr<IMaxInitializer> maxInitializer,
                            std::shared_ptr<AdAnalytics> analyticsController,
                            std::unique_ptr<FullScreenAdMonitorBundle> monitorBundle,
                            std::string loadErrorText);
    /// Disconnects from the SDK's callbacks.
    ~MaxFullScreenAdProvider() override;

    /// Connects the SDK's callbacks, then starts the monitors, the analytics and the SDK.
    engine::Task<> InitializeAsync() override;
    /// The SDK's answer whether the unit's ad is ready.
    bool CanShowAd(const std::string& adId) override;
    /// Shows when the monitors allow it; a refused, throwing or failing show raises AdShowFailed.
    void ShowAd(const std::string& adId, const std::string& placementName) override;
    /// One attempt: the monitors prepare, the SDK loads, the monitors judge the loaded ad.
    engine::Task<bool> LoadAdAsync(const std::string& adUnitId) override;

    engine::Event<const Ads::IAdInfo&>& AdLoaded() override { return adLoaded_; }
    engine::Event<const Ads::IAdInfo&>& AdLoadFailed() override { return adLoadFailed_; }
    engine::Event<const Ads::IAdInfo&>& AdShown() override { return adShown_; }
    engine::Event<const Ads::IAdInfo&>& AdShowFailed() override { return adShowFailed_; }
    engine::Event<const Ads::IAdInfo&>& AdHidden() override { return adHidden_; }
    engine::Event<const Ads::IAdInfo&>& AdClicked() override { return adClicked_; }
    engine::Event<const TarvikGames::AdRevenueData&>& AdRevenuePaid() override { return adRevenuePaid_; }

protected:
    /// Connects a callback of the format: the handler gets copies of the report on the main thread,
    /// while the provider lives.
    template <typename... Args, typename Handler>
    void Connect(sim::SdkCallback<Args...>& callback, Handler handler);
    /// The contract's event raised safely with an ad's information.
    void Raise(engine::Event<const Ads::IAdInfo&>& event, const Ads::IAdInfo& info);
    /// The ad's information of an SDK report.
    static Ads::AdInfoValue InfoOf(const std::string& adUnitId, const sim::MediationAdInfo& info);

    sim::AdFormat format_;
    std::shared_ptr<Logging::ILogger> _logger;

private:
    void OnClicked(const std::string& adUnitId, const sim::MediationAdInfo& info);
    void OnDisplayed(const std::string& adUnitId, const sim::MediationAdInfo& info);
    void OnLoaded(const std::string& adUnitId, const sim::MediationAdInfo& info);
    void OnLoadFailed(const std::string& adUnitId, const sim::MediationErrorInfo& error);
    void OnDisplayFailed(const std::string& adUnitId, const sim::MediationErrorInfo& error,
                         const sim::MediationAdInfo& info);
    void OnHidden(const std::string& adUnitId, const sim::MediationAdInfo& info);
    void OnRevenuePaid(const std::string& adUnitId, const sim::MediationAdInfo& info);
    engine::Task<bool> DoLoadAsync(std::string adUnitId);
    engine::Task<bool> TryLoadAd(std::string adUnitId);
    void LoadReported(const std::string& adUnitId, bool loaded);

    std::shared_ptr<IMaxInitializer> _maxInitializer;
    std::shared_ptr<AdAnalytics> _analyticsController;
    std::unique_ptr<FullScreenAdMonitorBundle> monitors_;
    std::string loadErrorText_;
    std::shared_ptr<engine::MainThreadQueue> queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::function<void()>> disconnect_;
    std::map<std::string, engine::TaskCompletionSource<bool>> pendingLoads_;
    engine::Event<const Ads::IAdInfo&> adLoaded_, adLoadFailed_, adShown_, adShowFailed_, adHidden_,
        adClicked_;
    engine::Event<const TarvikGames::AdRevenueData&> adRevenuePaid_;
};

/// The interstitial provider.
class ApplovinMaxInterstitialAdProvider : public MaxFullScreenAdProvider<Ads::IInterstitialAdProvider> {
public:
    ApplovinMaxInterstitialAdProvider(std::shared_ptr<Logging::ILogger> logger,
                                      std::shared_ptr<IMaxInitializer> maxInitializer,
                                      std::shared_ptr<AdAnalytics> analyticsController,
                                      std::vector<std::shared_ptr<IInterstitialAdMonitor>> adMonitors);
};

/// The rewarded-video provider; also raises the reward.
class ApplovinMaxRewardedAdProvider : public MaxFullScreenAdProvider<Ads::IRewardedAdProvider> {
public:
    ApplovinMaxRewardedAdProvider(std::shared_ptr<Logging::ILogger> logger,
                                  std::shared_ptr<IMaxInitializer> maxInitializer,
                                  std::shared_ptr<AdAnalytics> analyticsController,
                                  std::vector<std::shared_ptr<IRewardedAdMonitor>> adMonitors);
    /// Connects the reward callback too.
    engine::Task<> InitializeAsync() override;
    engine::Event<const Ads::IAdInfo&, const Ads::IAdReward&>& AdRewardEarned() override {
        return adRewardEarned_;
    }

private:
    engine::Event<const Ads::IAdInfo&, const Ads::IAdReward&> adRewardEarned_;
};

} // namespace Tarvik::Sdk::MediationMax
