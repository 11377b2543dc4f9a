#pragma once

#include <memory>

#include "kit/ads/dummy/DummyBannerAdProvider.h"
#include "kit/ads/dummy/DummyFullScreenAdProviders.h"
#include "kit/quill/IServiceProvider.h"

namespace Tarvik::Sdk::Ads::Dummy {

/// The dummy advertisements' entry class: full-screen ads and a banner on document pages, without a
/// network. The kit
/// core serves from it only when "sdk-ads-ad-provider-selection" forces dummy ads.
class DummyAdsServiceProvider : public IServiceProvider<IRewardedAdProvider>,
                                public IServiceProvider<IInterstitialAdProvider>,
                                public IServiceProvider<IBannerAdProvider> {
public:
    /// Registers the class with the kit core, its page components and its record; before the kit starts.
    static void Register();

    /// Makes the providers, which load their page templates at once.
    DummyAdsServiceProvider();

    std::shared_ptr<IRewardedAdProvider> GetService(ServiceKind<IRewardedAdProvider>) override {
        return rewarded_;
    }
    std::shared_ptr<IInterstitialAdProvider> GetService(ServiceKind<IInterstitialAdProvider>) override {
        return interstitial_;
    }

    std::shared_ptr<IBannerAdProvider> GetService(ServiceKind<IBannerAdProvider>) override { return banner_; }

private:
    std::shared_ptr<DummyRewardedAdProvider> rewarded_;
    std::shared_ptr<DummyInterstitialAdProvider> interstitial_;
    std::shared_ptr<DummyBannerAdProvider> banner_;
};

} // namespace Tarvik::Sdk::Ads::Dummy
