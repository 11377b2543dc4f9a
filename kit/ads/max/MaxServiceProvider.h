#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ads/max/ApplovinMaxBannerAdProvider.h"
#include "kit/ads/max/MaxFullScreenAdProvider.h"
#include "kit/quill/IServiceProvider.h"

namespace Tarvik::Sdk::MediationMax {

/// One monitor object, as the formats it serves see it (null for a format it does not serve).
struct AdMonitorSet {
    std::shared_ptr<IInterstitialAdMonitor> Interstitial;
    std::shared_ptr<IRewardedAdMonitor> Rewarded;
    std::shared_ptr<IBannerAdMonitor> Banner;
};

/// The mediation module's entry class: builds the analytics bridge, the SDK start, every monitor and the
/// three providers. Registered with the kit core's service locator by Register().
class MaxServiceProvider : public IServiceProvider<Ads::IInterstitialAdProvider>,
                           public IServiceProvider<Ads::IRewardedAdProvider>,
                           public IServiceProvider<Ads::IBannerAdProvider> {
public:
    /// The class's full name, by which the kit core knows it.
    static constexpr const char* kFullName = "Tarvik.Sdk.MediationMax.MaxServiceProvider";
    /// Makes one monitor object.
    using MonitorFactory = std::function<AdMonitorSet()>;

    /// Registers the module with the kit core, its SDK settings record and its monitors; once per
    /// process, before the kit starts.
    static void Register();
    /// Adds a monitor class; the module makes one object of each, in registration order.
    static void RegisterMonitor(const std::string& fullName, MonitorFactory factory);
    /// The factory of a monitor class T, handing the object to every format T serves.
    template <typename T>
    static MonitorFactory MonitorOf() {
        return [] {
            auto monitor = std::make_shared<T>();
            AdMonitorSet set;
            if constexpr (std::is_base_of_v<IInterstitialAdMonitor, T>) {
                set.Interstitial = monitor;
            }
            if constexpr (std::is_base_of_v<IRewardedAdMonitor, T>) {
                set.Rewarded = monitor;
            }
            if constexpr (std::is_base_of_v<IBannerAdMonitor, T>) {
                set.Banner = monitor;
            }
            return set;
        };
    }

    /// Builds the module; talks to nothing yet. Needs the configuration store.
    MaxServiceProvider();

    std::shared_ptr<Ads::IInterstitialAdProvider>
    GetService(ServiceKind<Ads::IInterstitialAdProvider>) override {
        return _interstitialAdProvider;
    }
    std::shared_ptr<Ads::IRewardedAdProvider> GetService(ServiceKind<Ads::IRewardedAdProvider>) override {
        return _rewardedAdProvider;
    }
    std::shared_ptr<Ads::IBannerAdProvider> GetService(ServiceKind<Ads::IBannerAdProvider>) override {
        return _bannerAdProvider;
    }

private:
    std::shared_ptr<ApplovinMaxInterstitialAdProvider> _interstitialAdProvider;
    std::shared_ptr<ApplovinMaxRewardedAdProvider> _rewardedAdProvider;
    std::shared_ptr<ApplovinMaxBannerAdProvider> _bannerAdProvider;
};

} // namespace Tarvik::Sdk::MediationMax
