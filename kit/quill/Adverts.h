#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "kit/configuration/IConfigHandle.h"
#include "kit/quill/AdPoliciesConfig.h"
#include "kit/quill/AdProviderSelectionConfig.h"
#include "kit/quill/BannerAds.h"
#include "kit/quill/FullScreenAds.h"

namespace TarvikGames {

/// The kit core's advertising facade: one layer per format over the provider that the service locator
/// picks for it, or over a provider that loads nothing. Main thread.
class Adverts : public Tarvik::Sdk::Ads::IAdverts {
public:
    /// The full name by which the dummy back end's priority is set.
    static constexpr const char* kDummyProviderName = "Tarvik.Sdk.Ads.Dummy.DummyAdsServiceProvider";

    /// Registers the advertising records with the configuration store (once per process).
    static void RegisterRecords();

    /// Layers that offer nothing until CreateProviders.
    Adverts();

    /// Makes every registered service provider and hands each format the one with the highest
    /// priority; the dummy back end wins only when the selection record forces it here. Needs the
    /// configuration store.
    void CreateProviders();
    /// Starts the rewarded, interstitial and banner layers, one after the other.
    engine::Task<> InitializeAsync();

    Tarvik::Sdk::Ads::IRewardedAds& Rewarded() override { return *rewarded_; }
    Tarvik::Sdk::Ads::IInterstitialAds& Interstitial() override { return *interstitial_; }
    Tarvik::Sdk::Ads::IBannerAds& Banner() override { return *banner_; }

private:
    std::shared_ptr<FullScreenAds> rewarded_;
    std::shared_ptr<FullScreenAds> interstitial_;
    std::shared_ptr<BannerAds> banner_;
    std::shared_ptr<void> providers_; // keeps the service provider instances alive
    std::shared_ptr<Tarvik::Sdk::Configuration::IConfigHandle<AdPoliciesConfig>> policies_;
};

} // namespace TarvikGames
