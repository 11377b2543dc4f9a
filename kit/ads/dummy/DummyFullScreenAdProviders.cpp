/*
 * Simulates interstitial and rewarded ads around one ready flag for each provider. A load waits or
 * runs a prompt, sets the flag and raises AdLoaded; a show spends the flag on a new page and
 * passes the page's events on as the outcome. The interstitial show returns once the page is
 * wired, while the rewarded one runs a coroutine that waits for the outcome and then destroys the
 * page.
 */
#include "kit/ads/dummy/DummyFullScreenAdProviders.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/async/Delay.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "kit/ads/dummy/DummyAdsConfig.h"
#include "kit/ads/dummy/LoadAdPromptContainer.h"
#include "kit/configuration/Config.h"

namespace Tarvik::Sdk::Ads::Dummy {

template <typename Interface>
DummyFullScreenAdProvider<Interface>::DummyFullScreenAdProvider(const std::string& templatePath,
                                                                std::string formatName)
    : template_(engine::Resources::Load<engine::Template>(templatePath)), formatName_(std::move(formatName)) {
}

template <typename Interface>
engine::Task<bool> DummyFullScreenAdProvider<Interface>::LoadAdAsync(const std::string& adUnitIdText) {
    // The parameter is a reference that may not outlast the wait, and the events after it still
    // need the text.
    std::string adUnitId = adUnitIdText;
    // An ad already held is answered without a wait and without a second AdLoaded.
    if (_isAdLoaded) {
        co_return true;
    }
    std::weak_ptr<bool> alive = alive_;
    const std::shared_ptr<const DummyAdsConfig> config =
        Configuration::Config::GetHandle<DummyAdsConfig>()->Config();
    // Any format name other than "Rewarded" takes the interstitial's time.
    const engine::TimeSpan duration =
        formatName_ == "Rewarded" ? config->RewardedLoadDuration() : config->InterstitialLoadDuration();
    bool loaded = true;
    if (config->ShowAdPrompts) {
        std::string name = formatName_;
        loaded = co_await LoadAdPromptContainer::Show(adUnitId, name, duration);
    } else {
        co_await engine::Delay(static_cast<float>(duration.TotalSeconds()));
    }
    // The provider may have been destroyed during the wait; everything below uses its members.
    if (alive.expired()) {
        co_return false;
    }
    if (!loaded) {
        adLoadFailed_.Invoke(AdInfoValue(adUnitId, std::nullopt));
        co_return false;
    }
    // Set before the event, because a handler may call ShowAd at once and that show needs the
    // flag.
    _isAdLoaded = true;
    adLoaded_.Invoke(AdInfoValue(adUnitId, std::nullopt));
    co_return _isAdLoaded; // a handler that shows at once has cleared it
}

template <typename Interface>
engine::GameObject* DummyFullScreenAdProvider<Interface>::MakePage() const {
    if (template_ == nullptr) {
        engine::Log::Error("The dummy " + formatName_ + " ad has no page template");
        return nullptr;
    }
    return engine::Instantiate(*template_);
}

// The template's members are defined in this source only, so these two instantiations are what
// other sources link against. A provider for a further interface needs its own line here.
template class DummyFullScreenAdProvider<IInterstitialAdProvider>;
template class DummyFullScreenAdProvider<IRewardedAdProvider>;

DummyInterstitialAdProvider::DummyInterstitialAdProvider()
    : DummyFullScreenAdProvider("TarvikDummyAds/InterstitialAd", "Interstitial") {}

void DummyInterstitialAdProvider::ShowAd(const std::string& adId, const std::string& placementName) {
    const AdInfoValue info(adId, placementName);
    engine::GameObject* object = _isAdLoaded ? MakePage() : nullptr;
    DummyInterstitialAd* page = object != nullptr ? object->GetComponent<DummyInterstitialAd>() : nullptr;
    if (page == nullptr) {
        adShowFailed_.Invoke(info);
        return;
    }
    // Comes before the subscriptions, whose handlers read the info back from the page. The removal
    // handler carries its own copy instead, since the page is going away by then.
    page->SetAdInfo(info);
    page->FailedToShow().Add(page, [this, page] { adShowFailed_.Invoke(*page->AdInfo()); });
    page->Closed().Add(page, [this, page] { adHidden_.Invoke(*page->AdInfo()); });
    // A page that its scene took away closes the ad, so the game is not left waiting.
    page->RemovedUnanswered().Add(page, [this, info] { adHidden_.Invoke(info); });
    // Cleared before AdShown, so a handler of that event finds no ad ready and can already load
    // the next one.
    _isAdLoaded = false;
    adShown_.Invoke(info);
}

DummyRewardedAdProvider::DummyRewardedAdProvider()
    : DummyFullScreenAdProvider("TarvikDummyAds/RewardedAd", "Rewarded") {}

void DummyRewardedAdProvider::ShowAd(const std::string& adId, const std::string& placementName) {
    // The task is not awaited: ShowAd does not wait for the viewer's answer.
    Show(AdInfoValue(adId, placementName));
}

// Takes the info by value, so the coroutine keeps its own copy through the wait.
engine::Task<> DummyRewardedAdProvider::Show(AdInfoValue info) {
    engine::GameObject* object = _isAdLoaded ? MakePage() : nullptr;
    DummyRewardedAd* page = object != nullptr ? object->GetComponent<DummyRewardedAd>() : nullptr;
    if (page == nullptr) {
        adShowFailed_.Invoke(info);
        co_return;
    }
    page->SetAdInfo(info);
    // The three handlers complete this one source, and the coroutine resumes on the first result.
    // TrySetResult ignores later ones, so more than one handler may fire. The value itself is not
    // read.
    engine::TaskCompletionSource<bool> shown;
    // The page can vanish with its scene during the wait; this reference then gives null and the
    // cleanup is skipped, where the raw pointer would dangle.
    engine::Ref<DummyRewardedAd> held = page;
    const engine::EventHandle failed = page->FailedToShow().Add([this, page, shown]() mutable {
        adShowFailed_.Invoke(*page->AdInfo());
        shown.TrySetResult(false);
    });
    const engine::EventHandle closed = page->Closed().Add([this, page, shown]() mutable {
        adHidden_.Invoke(*page->AdInfo());
        // AdHidden goes out before AdRewardEarned, and a page closed without a grant ends with
        // AdHidden alone.
        if (page->Reward()) {
            adRewardEarned_.Invoke(*page->AdInfo(), *page->Reward());
        }
        shown.TrySetResult(true);
    });
    // A page that its scene took away closes the ad, so the show never waits for ever.
    const engine::EventHandle removed = page->RemovedUnanswered().Add([this, info, shown]() mutable {
        adHidden_.Invoke(info);
        shown.TrySetResult(true);
    });
    _isAdLoaded = false;
    adShown_.Invoke(info);
    co_await shown.GetTask();
    if (DummyRewardedAd* live = held.Get()) {
        // The handlers go before the page, so destroying it cannot report another outcome.
        live->FailedToShow().Remove(failed);
        live->Closed().Remove(closed);
        live->RemovedUnanswered().Remove(removed);
        engine::Object::Destroy(&live->GetGameObject());
    }
}

} // namespace Tarvik::Sdk::Ads::Dummy
