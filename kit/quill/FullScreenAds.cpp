/*
 * Keeps one full-screen ad ready and replaces it after each show. SetProvider comes first, then
 * InitializeAsync, which subscribes to the provider and starts the first load. A load walks the
 * waterfall and fills loaded_; ShowAd uses it up, and the hidden or failed event starts the next
 * load. When no unit loads, a back-off timer tries again.
 */
#include "kit/quill/FullScreenAds.h"

#include "kit/quill/AdInfoValue.h"
#include "kit/quill/AdWaterfall.h"
#include "kit/quill/AdsGuard.h"
#include "kit/quill/NoAdProviders.h"

namespace TarvikGames {

using Tarvik::Sdk::Ads::AdInfoValue;
using Tarvik::Sdk::Ads::AdRewardValue;
using Tarvik::Sdk::Ads::IAdInfo;
using Tarvik::Sdk::Ads::IAdReward;

// Until SetProvider is called the policy answers false, so no ad is available. The queue is that
// of the constructing thread, and provider events are later handled there.
FullScreenAds::FullScreenAds(std::string formatName)
    : formatName_(std::move(formatName)),
      provider_(std::make_shared<Tarvik::Sdk::Ads::NoRewardedAdProvider>()),
      waterfall_([] { return AdWaterfallConfig{}; }), policy_([] { return false; }),
      queue_(engine::MainThreadQueue::Current()) {}

// Call it before InitializeAsync, which subscribes only to the providers it finds; one set later
// would be used for loading, but its events would not arrive.
void FullScreenAds::SetProvider(std::shared_ptr<Tarvik::Sdk::Ads::IFullScreenAdProvider> provider,
                                std::shared_ptr<Tarvik::Sdk::Ads::IRewardedAdProvider> rewardedProvider,
                                WaterfallSource waterfall, Policy policy) {
    provider_ = std::move(provider);
    rewardedProvider_ = std::move(rewardedProvider);
    waterfall_ = std::move(waterfall);
    policy_ = std::move(policy);
}

engine::Task<> FullScreenAds::InitializeAsync() {
    // The coroutine holds only a weak pointer, so a wait does not prolong this object's life. The
    // object must be owned by a shared_ptr, or the lock after the wait gives null and nothing
    // starts.
    std::weak_ptr<FullScreenAds> weak = weak_from_this();
    std::shared_ptr<Tarvik::Sdk::Ads::IFullScreenAdProvider> provider = provider_;
    try {
        co_await provider->InitializeAsync();
    } catch (const std::exception& error) {
        engine::Log::Error("The " + formatName_ + " provider did not start; its ads stay off: " +
                           Tarvik::Sdk::Foundation::ExceptionText(error));
        // With initialized_ still false, later StartLoading calls do nothing.
        co_return;
    }
    std::shared_ptr<FullScreenAds> self = weak.lock();
    if (self == nullptr) {
        co_return;
    }
    // Provider events may come on any thread: each is copied and handled on the main thread.
    provider->AdShown().Add([weak](const IAdInfo& info) {
        if (auto self = weak.lock()) {
            self->Post([copy = AdInfoValue(info)](FullScreenAds& ads) { ads.shown_.Invoke(copy); });
        }
    });
    provider->AdShowFailed().Add([weak](const IAdInfo& info) {
        if (auto self = weak.lock()) {
            self->Post(
                [copy = AdInfoValue(info)](FullScreenAds& ads) { ads.ShowEnded(copy, ads.showFailed_); });
        }
    });
    // Hidden and failed both end a show and so lead to the next load; the shown event is only
    // passed on.
    provider->AdHidden().Add([weak](const IAdInfo& info) {
        if (auto self = weak.lock()) {
            self->Post([copy = AdInfoValue(info)](FullScreenAds& ads) { ads.ShowEnded(copy, ads.hidden_); });
        }
    });
    if (rewardedProvider_ != nullptr) {
        rewardedProvider_->AdRewardEarned().Add([weak](const IAdInfo& info, const IAdReward& reward) {
            if (auto self = weak.lock()) {
                self->Post([copy = AdInfoValue(info), prize = AdRewardValue(reward)](FullScreenAds& ads) {
                    ads.rewardEarned_.Invoke(copy, prize);
                });
            }
        });
    }
    // StartLoading tests this flag, so it must be set first.
    initialized_ = true;
    StartLoading();
}

bool FullScreenAds::IsAdAvailable() {
    if (!loaded_ || !policy_()) {
        return false;
    }
    // Stays false when the guarded call does not get as far as an answer.
    bool canShow = false;
    GuardAdsCall("Asking the " + formatName_ + " provider whether it can show",
                 [&] { canShow = provider_->CanShowAd(loaded_->AdUnitId); });
    return canShow;
}

bool FullScreenAds::IsHighValueAdAvailable() {
    // The order matters: a true answer from IsAdAvailable implies that loaded_ holds a value.
    return IsAdAvailable() && loaded_->IsHighValue;
}

void FullScreenAds::ShowAd(const std::string& placementName) {
    if (!IsAdAvailable()) {
        engine::Log::Warning("No " + formatName_ + " ad is available for " + placementName);
        // An ad may be loaded yet barred by the policy or the provider. Its unit is then reported
        // and kept, and StartLoading returns at once; with none loaded, a load begins unless one
        // is running.
        showFailed_.Invoke(AdInfoValue(loaded_ ? loaded_->AdUnitId : "", placementName));
        StartLoading();
        return;
    }
    const std::string unit = loaded_->AdUnitId;
    // Emptied before the listeners and the provider are called, so a listener that calls ShowAd
    // again cannot show the same unit twice. The unit's name is copied first for that reason.
    loaded_.reset();
    availabilityChanged_.Invoke(AdInfoValue(unit, placementName), false);
    if (!GuardAdsCall("Showing a " + formatName_ + " ad", [&] { provider_->ShowAd(unit, placementName); })) {
        // A failed call is treated as the end of the show, so the listeners hear of it and loading
        // resumes without a provider event.
        ShowEnded(AdInfoValue(unit, placementName), showFailed_);
    }
}

void FullScreenAds::ShowEnded(const IAdInfo& info, engine::Event<const IAdInfo&>& event) {
    event.Invoke(info);
    StartLoading();
}

void FullScreenAds::StartLoading() {
    // These three flags allow one load at a time and none while an ad is waiting, so callers may
    // ask freely.
    if (!initialized_ || loading_ || loaded_) {
        return;
    }
    loading_ = true;
    Load();
}

engine::Task<> FullScreenAds::Load() {
    std::weak_ptr<FullScreenAds> weak = weak_from_this();
    std::shared_ptr<Tarvik::Sdk::Ads::IFullScreenAdProvider> provider = provider_;
    // Named arguments of the exact parameter types: g++ 12 destroys converted temporaries passed to a
    // coroutine twice.
    AdWaterfallConfig waterfall = waterfall_();
    // The loader captures the provider and not this object, so it stays usable if the object goes
    // away during the waterfall.
    AdWaterfall::Loader loader = [provider](const std::string& unit) {
        return provider->LoadAdAsync(unit);
    };
    std::weak_ptr<const void> alive = weak;
    const std::optional<AdPlacementConfig> loaded =
        co_await AdWaterfall::Load(std::move(waterfall), std::move(loader), std::move(alive));
    std::shared_ptr<FullScreenAds> self = weak.lock();
    if (self == nullptr) {
        co_return;
    }
    // Cleared before either outcome is handled; otherwise the retry would stop in StartLoading.
    loading_ = false;
    if (!loaded) {
        engine::Log::Warning("Every " + formatName_ + " ad unit failed to load; loading again in " +
                             std::to_string(static_cast<int>(backOff_.NextSeconds())) + " s");
        std::weak_ptr<const void> stillAlive = weak;
        // The retry goes through StartLoading, so it does nothing if another call has begun or
        // finished a load in the meantime.
        std::function<void()> again = [weak] {
            if (auto ads = weak.lock()) {
                ads->StartLoading();
            }
        };
        backOff_.RetryLater(std::move(stillAlive), std::move(again));
        co_return;
    }
    backOff_.Reset();
    // Stored before the event, so a listener can show the ad right away. The event's argument
    // comes from the local copy, which such a show does not empty.
    loaded_ = loaded;
    availabilityChanged_.Invoke(AdInfoValue(loaded->AdUnitId, std::nullopt), true);
}

// The work receives the object as an argument, so the callbacks need not capture a pointer to it.
void FullScreenAds::Post(std::function<void(FullScreenAds&)> work) {
    PostWhileAlive(queue_, weak_from_this(), std::move(work));
}

} // namespace TarvikGames
