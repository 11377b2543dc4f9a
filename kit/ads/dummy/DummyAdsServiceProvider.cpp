/*
 * Makes the dummy ads known to the kit and builds the object that serves them. Register announces
 * the settings record, the page component types and a factory; the object that the factory makes
 * creates one provider for each ad format and hands out those same three for as long as it lives.
 */
#include "kit/ads/dummy/DummyAdsServiceProvider.h"

#include "engine/document/DocumentTypes.h"
#include "engine/serialization/Types.h"
#include "kit/ads/dummy/DummyAdsConfig.h"
#include "kit/ads/dummy/LoadAdPromptContainer.h"
#include "kit/configuration/ConfigInfo.h"
#include "kit/quill/Adverts.h"
#include "kit/quill/ServiceLocator.h"

namespace Tarvik::Sdk::Ads::Dummy {

void DummyAdsServiceProvider::Register() {
    // The initializer of a function-local static runs once, so further calls of Register add
    // nothing.
    static const bool registered = [] {
        Configuration::ConfigInfo::Register<DummyAdsConfig>();
        // The pages are documents; without that type no page instantiates and every show fails.
        engine::document::RegisterDocumentTypes();
        engine::Types::Register<DummyInterstitialAd>("Tarvik.Sdk.Ads.Dummy.DummyInterstitialAd");
        engine::Types::Register<DummyRewardedAd>("Tarvik.Sdk.Ads.Dummy.DummyRewardedAd");
        engine::Types::Register<DummyBannerAd>("Tarvik.Sdk.Ads.Dummy.DummyBannerAd");
        engine::Types::Register<LoadAdPromptContainer>("Tarvik.Sdk.Ads.Dummy.LoadAdPromptContainer");
        // Only a factory is registered here: no provider, and so no full-screen page template, is
        // loaded until it is called.
        TarvikGames::ServiceLocator::Register(TarvikGames::Adverts::kDummyProviderName,
                                              [] { return std::make_shared<DummyAdsServiceProvider>(); });
        return true;
    }();
    (void)registered;
}

DummyAdsServiceProvider::DummyAdsServiceProvider()
    : rewarded_(std::make_shared<DummyRewardedAdProvider>()),
      interstitial_(std::make_shared<DummyInterstitialAdProvider>()),
      banner_(std::make_shared<DummyBannerAdProvider>()) {}

} // namespace Tarvik::Sdk::Ads::Dummy
