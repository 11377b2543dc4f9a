/*
 * Takes one banner from request to display. LoadAd starts the waterfall, Load keeps the unit that
 * succeeded, and PoliciesChanged then makes a show that was waiting; a failed pass is repeated
 * after a delay. The object must be owned by a shared pointer, since its coroutines and callbacks
 * hold it weakly and give up once it is gone.
 */
#include "kit/quill/BannerAds.h"

#include "kit/quill/AdInfoValue.h"
#include "kit/quill/AdWaterfall.h"
#include "kit/quill/AdsGuard.h"
#include "kit/quill/NoAdProviders.h"

namespace TarvikGames {

using Tarvik::Sdk::Ads::AdInfoValue;
using Tarvik::Sdk::Ads::IAdInfo;

// The defaults spare the other methods null checks, and the refusing policy keeps IsAvailable
// false. The queue is the one current at construction; without one, Post drops the load events.
BannerAds::BannerAds()
    : provider_(std::make_shared<Tarvik::Sdk::Ads::NoBannerAdProvider>()),
      waterfall_([] { return BannerWaterfallConfig{}; }), policy_([] { return false; }),
      queue_(engine::MainThreadQueue::Current()) {
    // Before a load there is nothing to restyle; the style then reaches the provider as an
    // argument of LoadAdAsync.
    style_.PropertyChanged().Add([this](const std::string&) {
        if (loadedUnit_) {
            GuardAdsCall("Restyling the banner", [&] { provider_->SetAdStyle(*loadedUnit_, style_); });
        }
    });
}

void BannerAds::SetProvider(std::shared_ptr<Tarvik::Sdk::Ads::IBannerAdProvider> provider,
                            WaterfallSource waterfall, Policy policy) {
    provider_ = std::move(provider);
    waterfall_ = std::move(waterfall);
    policy_ = std::move(policy);
    const Tarvik::Sdk::Ads::BannerStyleConfig start = waterfall_().DefaultBannerStyle;
    style_.SetPosition(start.Position);
    style_.SetBackgroundColor(start.BackgroundColor);
}

engine::Task<> BannerAds::InitializeAsync() {
    std::weak_ptr<BannerAds> weak = weak_from_this();
    // The local copy keeps the provider alive across the wait, even if the facade is destroyed
    // meanwhile.
    std::shared_ptr<Tarvik::Sdk::Ads::IBannerAdProvider> provider = provider_;
    try {
        co_await provider->InitializeAsync();
    } catch (const std::exception& error) {
        engine::Log::Error("The banner provider did not start; banners stay off: " +
                           Tarvik::Sdk::Foundation::ExceptionText(error));
        // initialized_ stays false, so LoadAd records the request but starts nothing.
        co_return;
    }
    std::shared_ptr<BannerAds> self = weak.lock();
    if (self == nullptr) {
        co_return;
    }
    // The info is copied because the provider's reference may no longer be valid when the posted
    // work runs.
    provider->AdLoaded().Add([weak](const IAdInfo& info) {
        if (auto self = weak.lock()) {
            self->Post([copy = AdInfoValue(info)](BannerAds& ads) { ads.loadedEvent_.Invoke(copy); });
        }
    });
    provider->AdLoadFailed().Add([weak](const IAdInfo& info) {
        if (auto self = weak.lock()) {
            self->Post([copy = AdInfoValue(info)](BannerAds& ads) { ads.loadFailedEvent_.Invoke(copy); });
        }
    });
    initialized_ = true;
}

void BannerAds::LoadAd(const std::string& placementName) {
    // Placement and wish are recorded before the early return, so a retry uses the latest
    // placement.
    placementName_ = placementName;
    wanted_ = true;
    if (!initialized_ || loading_ || loadedUnit_) {
        return;
    }
    // Set before the coroutine starts, so another LoadAd during the wait does not begin a second
    // waterfall.
    loading_ = true;
    Load();
}

engine::Task<> BannerAds::Load() {
    std::weak_ptr<BannerAds> weak = weak_from_this();
    std::shared_ptr<Tarvik::Sdk::Ads::IBannerAdProvider> provider = provider_;
    // Named arguments of the exact parameter types: g++ 12 destroys converted temporaries passed to a
    // coroutine twice.
    AdWaterfallConfig waterfall = waterfall_();
    AdWaterfall::Loader loader = [provider, weak](const std::string& unit) -> engine::Task<bool> {
        std::shared_ptr<BannerAds> self = weak.lock();
        return provider->LoadAdAsync(unit, self->placementName_, self->style_);
    };
    std::weak_ptr<const void> alive = weak;
    const std::optional<AdPlacementConfig> loaded =
        co_await AdWaterfall::Load(std::move(waterfall), std::move(loader), std::move(alive));
    std::shared_ptr<BannerAds> self = weak.lock();
    if (self == nullptr) {
        co_return;
    }
    // Cleared before any retry, because LoadAd returns early while it is set.
    loading_ = false;
    if (!loaded) {
        engine::Log::Warning("Every banner ad unit failed to load; asking again in " +
                             std::to_string(static_cast<int>(backOff_.NextSeconds())) + " s");
        std::weak_ptr<const void> stillAlive = weak;
        // wanted_ is tested when the delay ends, so a DestroyAd in the meantime stops the retry.
        std::function<void()> again = [weak] {
            auto ads = weak.lock();
            if (ads != nullptr && ads->wanted_) {
                ads->LoadAd(ads->placementName_);
            }
        };
        backOff_.RetryLater(std::move(stillAlive), std::move(again));
        co_return;
    }
    backOff_.Reset();
    loadedUnit_ = loaded->AdUnitId;
    // A ShowAd made during the load could only set showPending_; this carries it out now if the
    // policy agrees.
    PoliciesChanged();
}

bool BannerAds::IsAvailable() {
    if (!loadedUnit_ || !policy_()) {
        return false;
    }
    // Stays false when the provider throws, so a failed query counts as no banner.
    bool exists = false;
    GuardAdsCall("Asking the banner provider for its banner",
                 [&] { exists = provider_->CanShowAd(*loadedUnit_); });
    return exists;
}

void BannerAds::PoliciesChanged() {
    // Availability is tested first so that a policy change that still forbids the banner does not
    // repeat ShowAd's warning.
    if (showPending_ && IsAvailable()) {
        ShowAd();
    }
}

void BannerAds::ShowAd() {
    if (IsAvailable()) {
        showPending_ = false;
        GuardAdsCall("Showing the banner", [&] { provider_->ShowAd(*loadedUnit_); });
        return;
    }
    showPending_ = true;
    // Warns only when the policy is what holds back a loaded banner; waiting for a load is
    // ordinary.
    if (loadedUnit_ && !policy_()) {
        engine::Log::Warning("The ad policies do not allow a banner now; it will be shown once they do");
    }
}

void BannerAds::HideAd() {
    // Cleared even with no banner available, so a show requested during a load does not appear
    // after it.
    showPending_ = false;
    if (IsAvailable()) {
        GuardAdsCall("Hiding the banner", [&] { provider_->HideAd(*loadedUnit_); });
    }
}

void BannerAds::DestroyAd() {
    wanted_ = false;
    if (!loadedUnit_) {
        return;
    }
    // The unit is forgotten before the provider is called, so the facade no longer refers to it
    // even if destroying throws.
    const std::string unit = *loadedUnit_;
    loadedUnit_.reset();
    GuardAdsCall("Destroying the banner", [&] { provider_->DestroyAd(unit); });
}

Tarvik::Sdk::Configuration::RectInt BannerAds::GetAdRect() {
    Tarvik::Sdk::Configuration::RectInt rect;
    if (loadedUnit_) {
        GuardAdsCall("Reading the banner's rectangle", [&] { rect = provider_->GetAdRect(*loadedUnit_); });
    }
    return rect;
}

void BannerAds::Post(std::function<void(BannerAds&)> work) {
    PostWhileAlive(queue_, weak_from_this(), std::move(work));
}

} // namespace TarvikGames
