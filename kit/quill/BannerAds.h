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

/// The banner facade over its provider: loads through the waterfall when asked, shows the banner only
/// while the policies allow it (a show asked for meanwhile waits), and passes style changes on. Main
/// thread; the provider's load results are raised on the main thread.
class BannerAds : public Tarvik::Sdk::Ads::IBannerAds,
                  Tarvik::Sdk::Ads::IBannerAdEvents,
                  public std::enable_shared_from_this<BannerAds> {
public:
    /// Reads the banner's waterfall record when a load begins.
    using WaterfallSource = std::function<BannerWaterfallConfig()>;
    /// True while the policies allow a banner.
    using Policy = std::function<bool()>;

    /// A facade over a provider that loads nothing, until SetProvider.
    BannerAds();

    /// Takes the provider, the waterfall and the policy; the style starts as the record's default.
    void SetProvider(std::shared_ptr<Tarvik::Sdk::Ads::IBannerAdProvider> provider, WaterfallSource waterfall,
                     Policy policy);
    /// Awaits the provider's start, then listens to its load results.
    engine::Task<> InitializeAsync();
    /// Makes a waiting show when the banner has become available (the policies changed).
    void PoliciesChanged();

    Tarvik::Sdk::Ads::IBannerAdEvents& Events() override { return *this; }
    Tarvik::Sdk::Ads::IBannerStyle& AdStyle() override { return style_; }
    /// Loads a banner for the placement through the waterfall, unless one is loaded or loading.
    void LoadAd(const std::string& placementName) override;
    /// Shows the banner when available, else waits until it is.
    void ShowAd() override;
    /// Cancels a waiting show and hides an available banner.
    void HideAd() override;
    /// Removes the loaded banner.
    void DestroyAd() override;
    /// The loaded banner's rectangle; zero without one.
    Tarvik::Sdk::Configuration::RectInt GetAdRect() override;

    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdLoaded() override { return loadedEvent_; }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdLoadFailed() override { return loadFailedEvent_; }

private:
    bool IsAvailable();
    engine::Task<> Load();
    void Post(std::function<void(BannerAds&)> work);

    std::shared_ptr<Tarvik::Sdk::Ads::IBannerAdProvider> provider_;
    WaterfallSource waterfall_;
    Policy policy_;
    std::shared_ptr<engine::MainThreadQueue> queue_;
    Tarvik::Sdk::Ads::BannerStyle style_;
    std::string placementName_;
    std::optional<std::string> loadedUnit_;
    bool initialized_ = false;
    bool loading_ = false;
    bool showPending_ = false;
    // Asked for and not destroyed since: a failed load is retried only then.
    bool wanted_ = false;
    AdLoadBackOff backOff_;
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&> loadedEvent_, loadFailedEvent_;
};

} // namespace TarvikGames
