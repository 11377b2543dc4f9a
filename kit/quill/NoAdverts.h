/*
 * An advertising facade that offers no ads. Availability queries answer false, load and show
 * requests are ignored, and each format still returns event objects, so game code can subscribe
 * the same way as with a live facade. No state changes after construction.
 */
#pragma once

#include "kit/quill/IAdverts.h"

namespace Tarvik::Sdk::Ads {

/// Interstitial and rewarded events that nothing raises.
class NoFullScreenAdEvents : public IRewardedAdEvents {
public:
    // Nothing here invokes it, so code that waits for a true before offering an ad keeps waiting.
    engine::Event<const IAdInfo&, bool>& AdAvailabilityChanged() override { return availabilityChanged_; }
    engine::Event<const IAdInfo&>& AdShown() override { return shown_; }
    engine::Event<const IAdInfo&>& AdShowFailed() override { return showFailed_; }
    engine::Event<const IAdInfo&>& AdHidden() override { return hidden_; }
    engine::Event<const IAdInfo&, const IAdReward&>& AdRewardEarned() override { return rewardEarned_; }

private:
    engine::Event<const IAdInfo&, bool> availabilityChanged_;
    engine::Event<const IAdInfo&> shown_, showFailed_, hidden_;
    engine::Event<const IAdInfo&, const IAdReward&> rewardEarned_;
};

/// Interstitials without a back end: never available.
class NoInterstitialAds : public IInterstitialAds {
public:
    IInterstitialAdEvents& Events() override { return events_; }
    bool IsAdAvailable() override { return false; }
    bool IsHighValueAdAvailable() override { return false; }
    // Raises no AdShowFailed, whereas FullScreenAds fails such a show at once; callers must check
    // IsAdAvailable and not wait for an outcome.
    void ShowAd(const std::string&) override {}

private:
    // A separate object per format, so interstitial subscribers never mix with rewarded ones.
    NoFullScreenAdEvents events_;
};

/// Rewarded videos without a back end: never available.
class NoRewardedAds : public IRewardedAds {
public:
    IRewardedAdEvents& Events() override { return events_; }
    bool IsAdAvailable() override { return false; }
    bool IsHighValueAdAvailable() override { return false; }
    void ShowAd(const std::string&) override {}

private:
    NoFullScreenAdEvents events_;
};

/// A banner without a back end: loads nothing, shows nothing, covers no pixels.
class NoBannerAds : public IBannerAds, IBannerAdEvents {
public:
    // The event interface is inherited privately, so outside code reaches it only through this
    // accessor.
    IBannerAdEvents& Events() override { return *this; }
    void LoadAd(const std::string&) override {}
    void ShowAd() override {}
    void HideAd() override {}
    void DestroyAd() override {}
    Configuration::RectInt GetAdRect() override { return {}; }
    engine::Event<const IAdInfo&>& AdLoaded() override { return loaded_; }
    engine::Event<const IAdInfo&>& AdLoadFailed() override { return loadFailed_; }

private:
    engine::Event<const IAdInfo&> loaded_, loadFailed_;
};

/// The facade while no advertising back end is plugged in.
class NoAdverts : public IAdverts {
public:
    // The three accessors return references to members, valid only while this facade lives.
    IRewardedAds& Rewarded() override { return rewarded_; }
    IInterstitialAds& Interstitial() override { return interstitial_; }
    IBannerAds& Banner() override { return banner_; }

private:
    NoRewardedAds rewarded_;
    NoInterstitialAds interstitial_;
    NoBannerAds banner_;
};

} // namespace Tarvik::Sdk::Ads
