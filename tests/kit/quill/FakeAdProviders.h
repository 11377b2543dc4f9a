/*
 * Stands in for real ad back ends in the kit's tests. FakeAds hands out one provider per format;
 * the kit loads and shows through them, and each provider writes down the calls while a test
 * steers the outcome through public flags. The providers raise load events themselves, but shown,
 * hidden, reward and revenue events come only when a test invokes them.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/quill/AdInfoValue.h"
#include "kit/quill/BannerStyle.h"
#include "kit/quill/IAdProviders.h"
#include "kit/quill/IServiceProvider.h"

namespace quill_test {

using FakeAdInfo = Tarvik::Sdk::Ads::AdInfoValue;

/// An interstitial or rewarded provider whose loads answer per unit as the test says (false by default) and
/// that records what the kit asks of it.
class FakeFullScreenProvider : public Tarvik::Sdk::Ads::IRewardedAdProvider,
                               public Tarvik::Sdk::Ads::IInterstitialAdProvider {
public:
    engine::Task<> InitializeAsync() override {
        ++initializations;
        co_return;
    }
    // Only the unit that filled last can be shown. Showing does not clear it, so it is the kit
    // that must remember that an ad has been used up.
    bool CanShowAd(const std::string& adId) override { return canShow && adId == lastLoaded; }
    void ShowAd(const std::string& adId, const std::string& placementName) override {
        // Written down before either failure below, so failed shows are in the list too.
        shows.push_back(adId + "@" + placementName);
        if (throwOnShow) {
            throw std::runtime_error("show broke");
        }
        if (failShowInside) {
            // Reports the failure from inside the call, before ShowAd has returned to the kit.
            showFailed_.Invoke(FakeAdInfo(adId, placementName));
        }
    }
    engine::Task<bool> LoadAdAsync(const std::string& adUnitId) override {
        loads.push_back(adUnitId);
        // A unit the test did not name is added to the map as false, so it does not fill.
        const bool loaded = fill[adUnitId];
        if (loaded) {
            lastLoaded = adUnitId;
            // The event goes out before the task gives its result, so handlers hear of the load
            // before the awaiting code does. A load carries no placement yet, unlike a show.
            loaded_.Invoke(FakeAdInfo(adUnitId, std::nullopt));
        } else {
            loadFailed_.Invoke(FakeAdInfo(adUnitId, std::nullopt));
        }
        co_return loaded;
    }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdLoaded() override { return loaded_; }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdLoadFailed() override { return loadFailed_; }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdShown() override { return shown_; }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdShowFailed() override { return showFailed_; }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdHidden() override { return hidden_; }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdClicked() override { return clicked_; }
    engine::Event<const TarvikGames::AdRevenueData&>& AdRevenuePaid() override { return revenuePaid_; }
    // Part of the rewarded interface only; the other events serve both interfaces with one
    // override each.
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&, const Tarvik::Sdk::Ads::IAdReward&>&
    AdRewardEarned() override {
        return rewardEarned_;
    }

    // Read at every load, so a test can change it between two loads to take the network away or
    // bring it back.
    std::map<std::string, bool> fill;
    std::vector<std::string> loads;
    std::vector<std::string> shows;
    std::string lastLoaded;
    int initializations = 0;
    bool canShow = true;
    bool failShowInside = false;
    bool throwOnShow = false;

private:
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&> loaded_, loadFailed_, shown_, showFailed_, hidden_,
        clicked_;
    engine::Event<const TarvikGames::AdRevenueData&> revenuePaid_;
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&, const Tarvik::Sdk::Ads::IAdReward&> rewardEarned_;
};

/// A banner provider that keeps one banner per unit.
class FakeBannerProvider : public Tarvik::Sdk::Ads::IBannerAdProvider {
public:
    engine::Task<> InitializeAsync() override { co_return; }
    // A banner counts as showable once loaded, whether or not it is visible.
    bool CanShowAd(const std::string& adId) override { return banners.count(adId) != 0; }
    // Showing or hiding a unit that is not loaded throws std::out_of_range, which makes a wrong
    // order of calls visible; destroying one does nothing.
    void ShowAd(const std::string& adId) override { banners.at(adId).visible = true; }
    void HideAd(const std::string& adId) override { banners.at(adId).visible = false; }
    void DestroyAd(const std::string& adId) override { banners.erase(adId); }
    // The pointer goes into the stored banner and is valid only until that banner is restyled or
    // destroyed.
    const Tarvik::Sdk::Ads::IReadOnlyBannerStyle* GetAdStyle(const std::string& adId) override {
        return banners.count(adId) != 0 ? &banners.at(adId).style : nullptr;
    }
    void SetAdStyle(const std::string& adId, const Tarvik::Sdk::Ads::IReadOnlyBannerStyle& style) override {
        ++restyles;
        // emplace would leave an existing entry as it is, so the old banner goes first. The new
        // one starts hidden, whatever the old one was.
        banners.erase(adId);
        banners.emplace(adId, Banner{Tarvik::Sdk::Ads::BannerStyle(style)});
    }
    engine::Task<bool> LoadAdAsync(const std::string& adUnitId, const std::string& placementName,
                                   const Tarvik::Sdk::Ads::IReadOnlyBannerStyle& style) override {
        loads.push_back(adUnitId + "@" + placementName);
        // A refused load only returns false; no AdLoadFailed event is raised here, unlike in the
        // full-screen fake.
        if (!fill) {
            co_return false;
        }
        // The banner keeps its own copy of the style, so later changes reach it only through
        // SetAdStyle.
        banners.emplace(adUnitId, Banner{Tarvik::Sdk::Ads::BannerStyle(style)});
        loaded_.Invoke(FakeAdInfo(adUnitId, placementName));
        co_return true;
    }
    // A hidden or unknown banner takes up no room: the rectangle is empty unless the unit is
    // loaded and visible.
    Tarvik::Sdk::Configuration::RectInt GetAdRect(const std::string& adId) override {
        const auto found = banners.find(adId);
        return found != banners.end() && found->second.visible
                   ? Tarvik::Sdk::Configuration::RectInt{0, 0, 320, 50}
                   : Tarvik::Sdk::Configuration::RectInt{};
    }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdLoaded() override { return loaded_; }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdLoadFailed() override { return loadFailed_; }
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&>& AdClicked() override { return clicked_; }
    engine::Event<const TarvikGames::AdRevenueData&>& AdRevenuePaid() override { return revenuePaid_; }

    struct Banner {
        Tarvik::Sdk::Ads::BannerStyle style;
        bool visible = false;
    };
    std::map<std::string, Banner> banners;
    std::vector<std::string> loads;
    int restyles = 0;
    /// Loads succeed (the network is there).
    bool fill = true;

private:
    engine::Event<const Tarvik::Sdk::Ads::IAdInfo&> loaded_, loadFailed_, clicked_;
    engine::Event<const TarvikGames::AdRevenueData&> revenuePaid_;
};

/// A back end serving all three formats with the fakes; counts what the kit asks of it.
class FakeAds : public Tarvik::Sdk::IServiceProvider<Tarvik::Sdk::Ads::IRewardedAdProvider>,
                public Tarvik::Sdk::IServiceProvider<Tarvik::Sdk::Ads::IInterstitialAdProvider>,
                public Tarvik::Sdk::IServiceProvider<Tarvik::Sdk::Ads::IBannerAdProvider> {
public:
    // The otherwise unused ServiceKind argument picks the overload, since functions cannot differ
    // by return type alone.
    std::shared_ptr<Tarvik::Sdk::Ads::IRewardedAdProvider>
    GetService(Tarvik::Sdk::ServiceKind<Tarvik::Sdk::Ads::IRewardedAdProvider>) override {
        ++services;
        return rewarded;
    }
    std::shared_ptr<Tarvik::Sdk::Ads::IInterstitialAdProvider>
    GetService(Tarvik::Sdk::ServiceKind<Tarvik::Sdk::Ads::IInterstitialAdProvider>) override {
        ++services;
        return interstitial;
    }
    std::shared_ptr<Tarvik::Sdk::Ads::IBannerAdProvider>
    GetService(Tarvik::Sdk::ServiceKind<Tarvik::Sdk::Ads::IBannerAdProvider>) override {
        ++services;
        return banner;
    }

    // Held as the concrete fakes so that tests reach their flags and lists. Rewarded and
    // interstitial are separate objects, so their fills and counts do not mix.
    std::shared_ptr<FakeFullScreenProvider> rewarded = std::make_shared<FakeFullScreenProvider>();
    std::shared_ptr<FakeFullScreenProvider> interstitial = std::make_shared<FakeFullScreenProvider>();
    std::shared_ptr<FakeBannerProvider> banner = std::make_shared<FakeBannerProvider>();
    // Counts requests for all formats together, so a kit that asks once for each leaves 3 here.
    int services = 0;
};

} // namespace quill_test
