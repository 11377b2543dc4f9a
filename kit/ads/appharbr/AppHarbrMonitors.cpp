/*
 * Fits the shared monitor to banner, interstitial and rewarded ads by giving it a log name, a
 * format text, a settings flag and the SDK's watch call. Before a load, each monitor hands its
 * watch call to PrepareLoad, which decides whether to run it. Banners are unwatched once consumed,
 * while the two full-screen formats keep their watch from load to load.
 */
#include "kit/ads/appharbr/AppHarbrMonitors.h"

#include "kit/ads/max/MaxServiceProvider.h"
#include "kit/configuration/ConfigInfo.h"

namespace Tarvik::Sdk::AppHarbrMax {

using MediationMax::MaxServiceProvider;

void RegisterAppHarbrMonitors() {
    // The static initialiser runs its lambda once, so repeated calls to this function register
    // nothing twice.
    static const bool registered = [] {
        Configuration::ConfigInfo::Register<AppHarbrSdkConfig>();
        MaxServiceProvider::RegisterMonitor("Tarvik.Sdk.AppHarbrMax.AppHarbrInterstitialAdMonitor",
                                            MaxServiceProvider::MonitorOf<AppHarbrInterstitialAdMonitor>());
        MaxServiceProvider::RegisterMonitor("Tarvik.Sdk.AppHarbrMax.AppHarbrRewardedAdMonitor",
                                            MaxServiceProvider::MonitorOf<AppHarbrRewardedAdMonitor>());
        MaxServiceProvider::RegisterMonitor("Tarvik.Sdk.AppHarbrMax.AppHarbrBannerAdMonitor",
                                            MaxServiceProvider::MonitorOf<AppHarbrBannerAdMonitor>());
        return true;
    }();
    (void)registered;
}

// The text "Banner" is what a blocked ad is reported with as its "ad_type".
AppHarbrBannerAdMonitor::AppHarbrBannerAdMonitor()
    : AppHarbrAdMonitor("Tarvik.Sdk.AppHarbrMax.AppHarbrBannerAdMonitor", "Banner",
                        &AppHarbrSdkConfig::MonitorBannerAds, "Exception trying to WatchBanner.") {}

engine::Task<> AppHarbrBannerAdMonitor::BeforeAdLoadAsync(const std::string& adUnitId,
                                                          const Ads::IReadOnlyBannerStyle& bannerStyle) {
    // Only Top maps to "TopCenter"; any other position is watched as "BottomCenter".
    const std::string position =
        bannerStyle.Position() == Ads::BannerPosition::Top ? "TopCenter" : "BottomCenter";
    // Capturing by reference works because PrepareLoad calls the lambda, if at all, before it
    // returns.
    PrepareLoad(adUnitId, [&] { sim::AdQualitySdk::Instance().WatchBanner(adUnitId, position); });
    co_return;
}

// Both steps belong together: if the unit's entry stayed in the map, PrepareLoad would take the
// next banner as already watched and skip the watch that was just removed.
void AppHarbrBannerAdMonitor::AdLoadConsumed(const std::string& adUnitId) {
    sim::AdQualitySdk::Instance().UnwatchBanner(adUnitId);
    Forget(adUnitId);
}

AppHarbrInterstitialAdMonitor::AppHarbrInterstitialAdMonitor()
    : AppHarbrAdMonitor("Tarvik.Sdk.AppHarbrMax.AppHarbrInterstitialAdMonitor", "Interstitial",
                        &AppHarbrSdkConfig::MonitorInterstitialAds,
                        "Exception trying to WatchInterstitial.") {}

engine::Task<> AppHarbrInterstitialAdMonitor::BeforeAdLoadAsync(const std::string& adUnitId) {
    // The first load of a unit starts the watch. A second load finds the entry from the first and
    // only opens a new pending verdict, as nothing here forgets the unit.
    PrepareLoad(adUnitId, [&] { sim::AdQualitySdk::Instance().WatchInterstitial(adUnitId); });
    co_return;
}

AppHarbrRewardedAdMonitor::AppHarbrRewardedAdMonitor()
    : AppHarbrAdMonitor("Tarvik.Sdk.AppHarbrMax.AppHarbrRewardedAdMonitor", "Rewarded",
                        &AppHarbrSdkConfig::MonitorRewardedAds, "Exception trying to WatchRewarded.") {}

engine::Task<> AppHarbrRewardedAdMonitor::BeforeAdLoadAsync(const std::string& adUnitId) {
    PrepareLoad(adUnitId, [&] { sim::AdQualitySdk::Instance().WatchRewarded(adUnitId); });
    co_return;
}

} // namespace Tarvik::Sdk::AppHarbrMax
