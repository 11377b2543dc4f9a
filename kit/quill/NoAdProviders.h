/*
 * Providers that satisfy the ad interfaces without a back end. Loads finish with false, shows do
 * nothing, and the event accessors return real events that nothing here raises, so callers can
 * subscribe and await as with a working provider. Both classes take their event objects from one
 * shared base.
 */
#pragma once

#include "kit/quill/IAdProviders.h"

namespace Tarvik::Sdk::Ads {

/// The events of a provider that never raises any.
class NoFullScreenAdProviderEvents {
protected:
    // The accessors hand out references to these, so subscriptions last as long as the provider.
    engine::Event<const IAdInfo&> loaded_, loadFailed_, shown_, showFailed_, hidden_, clicked_;
    engine::Event<const TarvikGames::AdRevenueData&> revenuePaid_;
    engine::Event<const IAdInfo&, const IAdReward&> rewardEarned_;
};

/// A rewarded (and interstitial) provider for a format no back end serves: loads nothing.
class NoRewardedAdProvider : public IRewardedAdProvider, NoFullScreenAdProviderEvents {
public:
    // The co_return makes this a coroutine that ends without waiting, so an awaiting start-up
    // simply goes on.
    engine::Task<> InitializeAsync() override { co_return; }
    bool CanShowAd(const std::string&) override { return false; }
    // No AdShowFailed follows, so a caller that waits for an outcome must ask CanShowAd first.
    void ShowAd(const std::string&, const std::string&) override {}
    // Tells of the failure by its result alone; AdLoadFailed stays silent.
    engine::Task<bool> LoadAdAsync(const std::string&) override { co_return false; }
    engine::Event<const IAdInfo&>& AdLoaded() override { return loaded_; }
    engine::Event<const IAdInfo&>& AdLoadFailed() override { return loadFailed_; }
    engine::Event<const IAdInfo&>& AdShown() override { return shown_; }
    engine::Event<const IAdInfo&>& AdShowFailed() override { return showFailed_; }
    engine::Event<const IAdInfo&>& AdHidden() override { return hidden_; }
    engine::Event<const IAdInfo&>& AdClicked() override { return clicked_; }
    engine::Event<const TarvikGames::AdRevenueData&>& AdRevenuePaid() override { return revenuePaid_; }
    engine::Event<const IAdInfo&, const IAdReward&>& AdRewardEarned() override { return rewardEarned_; }
};

/// A banner provider for when no back end serves banners: loads nothing, covers nothing.
class NoBannerAdProvider : public IBannerAdProvider, NoFullScreenAdProviderEvents {
public:
    engine::Task<> InitializeAsync() override { co_return; }
    bool CanShowAd(const std::string&) override { return false; }
    void ShowAd(const std::string&) override {}
    void HideAd(const std::string&) override {}
    void DestroyAd(const std::string&) override {}
    // Stays null even after SetAdStyle, which drops the style it is given.
    const IReadOnlyBannerStyle* GetAdStyle(const std::string&) override { return nullptr; }
    void SetAdStyle(const std::string&, const IReadOnlyBannerStyle&) override {}
    engine::Task<bool> LoadAdAsync(const std::string&, const std::string&,
                                   const IReadOnlyBannerStyle&) override {
        // No banner is created, in line with CanShowAd staying false.
        co_return false;
    }
    // The empty rectangle is the interface's answer for a missing banner, so layout code needs no
    // special case.
    Configuration::RectInt GetAdRect(const std::string&) override { return {}; }
    engine::Event<const IAdInfo&>& AdLoaded() override { return loaded_; }
    engine::Event<const IAdInfo&>& AdLoadFailed() override { return loadFailed_; }
    engine::Event<const IAdInfo&>& AdClicked() override { return clicked_; }
    engine::Event<const TarvikGames::AdRevenueData&>& AdRevenuePaid() override { return revenuePaid_; }
};

} // namespace Tarvik::Sdk::Ads
