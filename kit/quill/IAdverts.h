#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "kit/configuration/ValueTypes.h"
#include "kit/quill/BannerStyle.h"

namespace Tarvik::Sdk::Ads {

/// One ad as reported in events.
class IAdInfo {
public:
    virtual ~IAdInfo() = default;
    /// The ad unit id.
    virtual const std::string& AdUnitId() const = 0;
    /// The game's placement name of the show or banner; none for load results.
    virtual const std::optional<std::string>& PlacementName() const = 0;
};

/// The reward of a rewarded ad.
class IAdReward {
public:
    virtual ~IAdReward() = default;
    /// The reward's label.
    virtual const std::string& Name() const = 0;
    /// How much.
    virtual int Amount() const = 0;
    /// The placement of the show that earned it.
    virtual const std::string& AdPlacementName() const = 0;
};

/// Events of the interstitial facade; they may be raised on any thread.
class IInterstitialAdEvents {
public:
    virtual ~IInterstitialAdEvents() = default;
    /// An ad became ready (true) or stopped being ready (false).
    virtual engine::Event<const IAdInfo&, bool>& AdAvailabilityChanged() = 0;
    /// The ad is on screen.
    virtual engine::Event<const IAdInfo&>& AdShown() = 0;
    /// The show failed.
    virtual engine::Event<const IAdInfo&>& AdShowFailed() = 0;
    /// The ad closed.
    virtual engine::Event<const IAdInfo&>& AdHidden() = 0;
};

/// Events of the rewarded facade; they may be raised on any thread.
class IRewardedAdEvents : public IInterstitialAdEvents {
public:
    /// The viewer earned the reward.
    virtual engine::Event<const IAdInfo&, const IAdReward&>& AdRewardEarned() = 0;
};

/// Events of the banner facade; raised on the main thread.
class IBannerAdEvents {
public:
    virtual ~IBannerAdEvents() = default;
    /// A banner loaded.
    virtual engine::Event<const IAdInfo&>& AdLoaded() = 0;
    /// A banner failed to load.
    virtual engine::Event<const IAdInfo&>& AdLoadFailed() = 0;
};

/// Interstitials as the game sees them.
class IInterstitialAds {
public:
    virtual ~IInterstitialAds() = default;
    /// The events.
    virtual IInterstitialAdEvents& Events() = 0;
    /// True when an interstitial is loaded and may show now.
    virtual bool IsAdAvailable() = 0;
    /// True when a high-value interstitial is loaded and may show now.
    virtual bool IsHighValueAdAvailable() = 0;
    /// Shows the loaded ad; the outcome comes as events.
    virtual void ShowAd(const std::string& placementName) = 0;
};

/// Rewarded videos as the game sees them.
class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    /// The events.
    virtual IRewardedAdEvents& Events() = 0;
    /// True when a video is loaded and may show now.
    virtual bool IsAdAvailable() = 0;
    /// True when a high-value video is loaded and may show now.
    virtual bool IsHighValueAdAvailable() = 0;
    /// Shows the loaded video; the outcome comes as events.
    virtual void ShowAd(const std::string& placementName) = 0;
};

/// The banner as the game sees it.
class IBannerAds {
public:
    virtual ~IBannerAds() = default;
    /// The events.
    virtual IBannerAdEvents& Events() = 0;
    /// The style of the banner; a change restyles a loaded banner and shapes the next load.
    virtual IBannerStyle& AdStyle() = 0;
    /// Loads a banner for the placement.
    virtual void LoadAd(const std::string& placementName) = 0;
    /// Shows the loaded banner.
    virtual void ShowAd() = 0;
    /// Hides the banner.
    virtual void HideAd() = 0;
    /// Destroys the loaded banner.
    virtual void DestroyAd() = 0;
    /// The banner's screen rectangle in pixels.
    virtual Configuration::RectInt GetAdRect() = 0;
};

/// The advertising facade.
class IAdverts {
public:
    virtual ~IAdverts() = default;
    /// Rewarded videos.
    virtual IRewardedAds& Rewarded() = 0;
    /// Interstitials.
    virtual IInterstitialAds& Interstitial() = 0;
    /// The banner.
    virtual IBannerAds& Banner() = 0;
};

} // namespace Tarvik::Sdk::Ads
