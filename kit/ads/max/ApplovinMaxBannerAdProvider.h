#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/TaskCompletionSource.h"
#include "kit/ads/max/AdAnalytics.h"
#include "kit/ads/max/AdInfo.h"
#include "kit/ads/max/BannerAdMonitorBundle.h"
#include "kit/ads/max/MaxInitializer.h"
#include "kit/quill/IAdProviders.h"
#include "kit/sim/MediationSdk.h"

namespace Tarvik::Sdk::MediationMax {

/// A banner the provider has created.
struct BannerInfo {
    /// The style last given for the unit.
    Ads::BannerStyle BannerStyle;
    /// True between ShowAd and HideAd.
    bool IsShown = false;
    /// The placement of the load.
    std::string PlacementName;
    /// True once a load of the banner failed; such a banner may be loaded again.
    bool LoadFailed = false;
};

/// The banner provider over the mediation SDK: keeps the banners it created with their style,
/// placement and visibility, sends their custom data, and turns the SDK's layout into screen pixels.
/// SDK callbacks are handled on the main thread.
class ApplovinMaxBannerAdProvider : public Ads::IBannerAdProvider {
public:
    ApplovinMaxBannerAdProvider(std::shared_ptr<Logging::ILogger> logger,
                                std::shared_ptr<IMaxInitializer> maxInitializer,
                                std::shared_ptr<AdAnalytics> analyticsController,
                                std::vector<std::shared_ptr<IBannerAdMonitor>> adMonitors);
    /// Disconnects from the SDK's callbacks.
    ~ApplovinMaxBannerAdProvider() override;

    /// Connects the SDK's callbacks and the custom-data renewal, then starts monitors, analytics and SDK.
    engine::Task<> InitializeAsync() override;
    /// True when the unit has a banner.
    bool CanShowAd(const std::string& adId) override;
    /// Shows the unit's banner; a unit without one is logged and ignored.
    void ShowAd(const std::string& adId) override;
    /// Hides the unit's banner; a unit without one is logged and ignored.
    void HideAd(const std::string& adId) override;
    /// Removes the unit's banner.
    void DestroyAd(const std::string& adId) override;
    const Ads::IReadOnlyBannerStyle* GetAdStyle(const std::string& adId) override;
    /// Restyles the unit's banner; a unit without one is logged and ignored.
    void SetAdStyle(const std::string& adId, const Ads::IReadOnlyBannerStyle& style) override;
    /// One attempt: creates the banner hidden and waits for the unit's load report and the monitors.
    engine::Task<bool> LoadAdAsync(const std::string& adUnitId, const std::string& placementName,
                                   const Ads::IReadOnlyBannerStyle& style) override;
    /// The shown banner's rectangle in pixels, origin bottom left; zero when hidden or missing.
    Configuration::RectInt GetAdRect(const std::string& adId) override;

    engine::Event<const Ads::IAdInfo&>& AdLoaded() override { return adLoaded_; }
    engine::Event<const Ads::IAdInfo&>& AdLoadFailed() override { return adLoadFailed_; }
    engine::Event<const Ads::IAdInfo&>& AdClicked() override { return adClicked_; }
    /// Banner revenue is not reported.
    engine::Event<const TarvikGames::AdRevenueData&>& AdRevenuePaid() override { return adRevenuePaid_; }

private:
    engine::Task<bool> DoLoadAsync(std::string adUnitId, std::string placementName, Ads::BannerStyle style);
    bool TryLoadAd(const std::string& adUnitId, const std::string& placementName,
                   const Ads::BannerStyle& style);
    void ApplyStyle(const std::string& adUnitId, BannerInfo& banner, const Ads::IReadOnlyBannerStyle& style);
    void UpdateCustomBannerData(const std::string& adUnitId, const std::string& placementName);
    void UpdateAllCustomBannerData();
    BannerInfo* Find(const std::string& adId, const char* operation);
    template <typename... Args, typename Handler>
    void Connect(sim::SdkCallback<Args...>& callback, Handler handler);

    std::shared_ptr<Logging::ILogger> _logger;
    std::shared_ptr<IMaxInitializer> _maxInitializer;
    std::shared_ptr<AdAnalytics> _analyticsController;
    BannerAdMonitorBundle _bannerAdMonitor;
    std::map<std::string, BannerInfo> _createdBanners;
    std::map<std::string, engine::TaskCompletionSource<bool>> pendingLoads_;
    std::shared_ptr<engine::MainThreadQueue> queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::function<void()>> disconnect_;
    engine::Event<const Ads::IAdInfo&> adLoaded_, adLoadFailed_, adClicked_;
    engine::Event<const TarvikGames::AdRevenueData&> adRevenuePaid_;
};

} // namespace Tarvik::Sdk::MediationMax
