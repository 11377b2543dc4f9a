#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "kit/quill/AdRevenueData.h"
#include "kit/quill/IAdverts.h"

namespace Tarvik::Sdk::Ads {

// What an advertising back end hands the kit core, one provider per format. The core calls the
// operations on the main thread; providers may raise their events on any thread.

/// Events shared by the interstitial and rewarded providers.
class IFullScreenAdProviderEvents {
public:
    virtual ~IFullScreenAdProviderEvents() = default;
    /// An ad of the unit loaded (no placement).
    virtual engine::Event<const IAdInfo&>& AdLoaded() = 0;
    /// A load of the unit failed (no placement).
    virtual engine::Event<const IAdInfo&>& AdLoadFailed() = 0;
    /// The ad is on screen.
    virtual engine::Event<const IAdInfo&>& AdShown() = 0;
    /// The show failed; may come before ShowAd returns.
    virtual engine::Event<const IAdInfo&>& AdShowFailed() = 0;
    /// The ad closed.
    virtual engine::Event<const IAdInfo&>& AdHidden() = 0;
    /// The ad was clicked.
    virtual engine::Event<const IAdInfo&>& AdClicked() = 0;
    /// The ad earned revenue.
    virtual engine::Event<const TarvikGames::AdRevenueData&>& AdRevenuePaid() = 0;
};

/// The operations shared by the interstitial and rewarded providers.
class IFullScreenAdProvider : public IFullScreenAdProviderEvents {
public:
    /// Connects the back end; the core awaits it once before the first load.
    virtual engine::Task<> InitializeAsync() = 0;
    /// True when the loaded ad of the unit can show now; answers at once.
    virtual bool CanShowAd(const std::string& adId) = 0;
    /// Shows the loaded ad of the unit; the outcome comes as events.
    virtual void ShowAd(const std::string& adId, const std::string& placementName) = 0;
    /// One load attempt: true when an ad of the unit is loaded; a failure is false, never an exception.
    virtual engine::Task<bool> LoadAdAsync(const std::string& adUnitId) = 0;
};

/// The interstitial provider.
class IInterstitialAdProvider : public IFullScreenAdProvider {};

/// The rewarded-video provider.
class IRewardedAdProvider : public IFullScreenAdProvider {
public:
    /// The viewer earned the reward.
    virtual engine::Event<const IAdInfo&, const IAdReward&>& AdRewardEarned() = 0;
};

/// The banner provider's events.
class IBannerAdProviderEvents {
public:
    virtual ~IBannerAdProviderEvents() = default;
    /// A banner of the unit loaded (with the load's placement where the back end knows it).
    virtual engine::Event<const IAdInfo&>& AdLoaded() = 0;
    /// A banner load failed.
    virtual engine::Event<const IAdInfo&>& AdLoadFailed() = 0;
    /// The banner was clicked.
    virtual engine::Event<const IAdInfo&>& AdClicked() = 0;
    /// The banner earned revenue.
    virtual engine::Event<const TarvikGames::AdRevenueData&>& AdRevenuePaid() = 0;
};

/// The banner provider.
class IBannerAdProvider : public IBannerAdProviderEvents {
public:
    /// Connects the back end; the core awaits it once before the first load.
    virtual engine::Task<> InitializeAsync() = 0;
    /// True when a banner of the unit exists.
    virtual bool CanShowAd(const std::string& adId) = 0;
    /// Makes the unit's banner visible.
    virtual void ShowAd(const std::string& adId) = 0;
    /// Hides the unit's banner.
    virtual void HideAd(const std::string& adId) = 0;
    /// Removes the unit's banner.
    virtual void DestroyAd(const std::string& adId) = 0;
    /// The style last given for the unit, or null.
    virtual const IReadOnlyBannerStyle* GetAdStyle(const std::string& adId) = 0;
    /// Restyles the unit's banner.
    virtual void SetAdStyle(const std::string& adId, const IReadOnlyBannerStyle& style) = 0;
    /// One load attempt that creates the banner hidden: true when it loaded.
    virtual engine::Task<bool> LoadAdAsync(const std::string& adUnitId, const std::string& placementName,
                                           const IReadOnlyBannerStyle& style) = 0;
    /// The banner's screen rectangle in pixels, origin bottom left; zero when hidden or missing.
    virtual Configuration::RectInt GetAdRect(const std::string& adId) = 0;
};

} // namespace Tarvik::Sdk::Ads
