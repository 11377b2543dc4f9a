/*
 * Joins the three advertising formats to the providers found for them. RegisterRecords makes the
 * record types known to the configuration; CreateProviders then reads those records, resolves one
 * provider per format and gives each layer its provider, a waterfall reader and a policy check.
 * InitializeAsync starts the layers and belongs after CreateProviders, because the banner layer
 * starts whichever provider it holds at that moment.
 */
#include "kit/quill/Adverts.h"

#include <limits>

#include "kit/configuration/Config.h"
#include "kit/configuration/ConfigInfo.h"
#include "kit/core/ApplicationInfo.h"
#include "kit/quill/AdWaterfallConfig.h"
#include "kit/quill/AdsAnalytics.h"
#include "kit/quill/NoAdProviders.h"
#include "kit/quill/ServiceLocator.h"

namespace TarvikGames {

namespace cfg = Tarvik::Sdk::Configuration;
namespace ads = Tarvik::Sdk::Ads;

namespace {

/// A reader of a waterfall record that always answers the newest one.
template <typename Record>
std::function<Record()> LatestOf(std::shared_ptr<cfg::IConfigHandle<Record>> handle) {
    // The reader shares ownership of the handle, so it can outlive the caller. It returns a copy,
    // which a later update does not change under a load in progress.
    return [handle] {
        handle->UpdateConfig();
        return *handle->Config();
    };
}

} // namespace

void Adverts::RegisterRecords() {
    // The initializer of a function-local static runs once, even when threads arrive together, so
    // repeated calls register nothing twice.
    static const bool registered = [] {
        cfg::ConfigInfo::Register<AdProviderSelectionConfig>();
        cfg::ConfigInfo::Register<AdPoliciesConfig>();
        cfg::ConfigInfo::Register<InterstitialWaterfallConfig>();
        cfg::ConfigInfo::Register<RewardedWaterfallConfig>();
        cfg::ConfigInfo::Register<BannerWaterfallConfig>();
        return true;
    }();
    (void)registered;
}

Adverts::Adverts()
    : rewarded_(std::make_shared<FullScreenAds>("rewarded")),
      interstitial_(std::make_shared<FullScreenAds>("interstitial")), banner_(std::make_shared<BannerAds>()) {
}

void Adverts::CreateProviders() {
    const std::shared_ptr<const AdProviderSelectionConfig> selection =
        cfg::Config::GetHandle<AdProviderSelectionConfig>()->Config();
    const bool forceDummy = Tarvik::Sdk::Foundation::ApplicationInfo::IsEditor()
                                ? selection->ForceDummyAdsInEditor
                                : selection->ForceDummyAdsOnDevice;
    // The dummy gets one end of the int range. Against a provider of priority 10 it wins with
    // 2147483647 when forced and loses with -2147483648 otherwise.
    auto locator = std::make_shared<ServiceLocator>(
        std::map<std::string, int>{{kDummyProviderName, forceDummy ? std::numeric_limits<int>::max()
                                                                   : std::numeric_limits<int>::min()}});
    providers_ = locator;

    std::shared_ptr<ads::IRewardedAdProvider> rewarded = locator->Resolve<ads::IRewardedAdProvider>();
    std::shared_ptr<ads::IFullScreenAdProvider> interstitial =
        locator->Resolve<ads::IInterstitialAdProvider>();
    std::shared_ptr<ads::IBannerAdProvider> banner = locator->Resolve<ads::IBannerAdProvider>();
    // A format without a provider gets one that loads nothing, since Attach below takes references
    // and null must not reach it.
    if (rewarded == nullptr) {
        rewarded = std::make_shared<ads::NoRewardedAdProvider>();
    }
    if (interstitial == nullptr) {
        interstitial = std::make_shared<ads::NoRewardedAdProvider>();
    }
    if (banner == nullptr) {
        banner = std::make_shared<ads::NoBannerAdProvider>();
    }
    AdsAnalytics::Attach(*interstitial, *rewarded, *banner);

    policies_ = cfg::Config::GetHandle<AdPoliciesConfig>();
    std::weak_ptr<BannerAds> weakBanner = banner_;
    // The new policies are taken before the banner is told, because its policy check reads the
    // handle's current record when it decides on a waiting show.
    policies_->UpdateAvailable().Add([this, weakBanner] {
        policies_->UpdateConfig();
        if (auto banner = weakBanner.lock()) {
            banner->PoliciesChanged();
        }
    });
    auto policies = policies_;
    // The rewarded provider goes in twice, as the full-screen provider and as the source of
    // rewards; the interstitial layer passes null for the second. The policy lambdas read the
    // record at each call, so a changed flag needs no new SetProvider.
    rewarded_->SetProvider(rewarded, rewarded, LatestOf(cfg::Config::GetHandle<RewardedWaterfallConfig>()),
                           [policies] { return policies->Config()->RewardedEnabled; });
    interstitial_->SetProvider(interstitial, nullptr,
                               LatestOf(cfg::Config::GetHandle<InterstitialWaterfallConfig>()),
                               [policies] { return policies->Config()->InterstitialsEnabled; });
    banner_->SetProvider(banner, LatestOf(cfg::Config::GetHandle<BannerWaterfallConfig>()),
                         [policies] { return policies->Config()->BannersEnabled; });
}

engine::Task<> Adverts::InitializeAsync() {
    // Held weakly: the kit may shut down while a provider starts.
    std::weak_ptr<FullScreenAds> rewarded = rewarded_;
    std::weak_ptr<FullScreenAds> interstitial = interstitial_;
    std::weak_ptr<BannerAds> banner = banner_;
    // The strong pointer lasts for this layer's own start only. A layer that is gone when its turn
    // comes is skipped.
    if (auto layer = rewarded.lock()) {
        co_await layer->InitializeAsync();
    }
    if (auto layer = interstitial.lock()) {
        co_await layer->InitializeAsync();
    }
    if (auto layer = banner.lock()) {
        co_await layer->InitializeAsync();
    }
}

} // namespace TarvikGames
