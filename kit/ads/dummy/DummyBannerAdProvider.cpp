/*
 * Simulates a banner network with a single page. A load waits or runs a prompt, replaces the page
 * of an earlier load, styles and hides the new one, and then announces it; showing and hiding only
 * switch that page's object on and off. InitializeAsync has to come before a load, which throws
 * without the template. Taps on the page go out as AdClicked.
 */
#include "kit/ads/dummy/DummyBannerAdProvider.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/async/Delay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "kit/ads/dummy/DummyAdsConfig.h"
#include "kit/ads/dummy/LoadAdPromptContainer.h"
#include "kit/configuration/Config.h"

namespace Tarvik::Sdk::Ads::Dummy {

namespace {

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundHalfEven(float value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

} // namespace

engine::Task<> DummyBannerAdProvider::InitializeAsync() {
    template_ = engine::Resources::Load<engine::Template>("TarvikDummyAds/BannerAd");
    co_return;
}

void DummyBannerAdProvider::ShowAd(const std::string&) {
    if (DummyBannerAd* page = page_.Get()) {
        page->GetGameObject().SetActive(true);
    }
}

void DummyBannerAdProvider::HideAd(const std::string&) {
    if (DummyBannerAd* page = page_.Get()) {
        page->GetGameObject().SetActive(false);
    }
}

void DummyBannerAdProvider::DestroyAd(const std::string&) {
    if (DummyBannerAd* page = page_.Get()) {
        engine::Object::Destroy(&page->GetGameObject());
    }
    // Cleared at once, so CanShowAd is false as soon as this returns.
    page_ = nullptr;
}

void DummyBannerAdProvider::SetAdStyle(const std::string&, const IReadOnlyBannerStyle& style) {
    // Without a page the style is only kept for GetAdStyle; the next load puts its own in its
    // place.
    style_.emplace(style);
    if (DummyBannerAd* page = page_.Get()) {
        page->SetBannerStyle(style);
    }
}

engine::Task<bool> DummyBannerAdProvider::LoadAdAsync(const std::string& adUnitId,
                                                      const std::string& placementName,
                                                      const IReadOnlyBannerStyle& style) {
    const AdInfoValue info(adUnitId, placementName);
    // Copied before the first wait, as the caller's style may be gone when the coroutine resumes.
    const BannerStyle requested(style);
    std::weak_ptr<bool> alive = alive_;
    const std::shared_ptr<const DummyAdsConfig> config =
        Configuration::Config::GetHandle<DummyAdsConfig>()->Config();
    bool loaded = true;
    if (config->ShowAdPrompts) {
        std::string unit = adUnitId;
        std::string name = "Banner";
        engine::TimeSpan duration = config->BannerLoadDuration();
        loaded = co_await LoadAdPromptContainer::Show(std::move(unit), std::move(name), duration);
    } else {
        co_await engine::Delay(static_cast<float>(config->BannerLoadDuration().TotalSeconds()));
    }
    // The token expires with the provider. After the wait it is checked before any member is
    // touched, and a load that outlived its provider ends without an event.
    if (alive.expired()) {
        co_return false;
    }
    if (!loaded) {
        adLoadFailed_.Invoke(info);
        co_return false;
    }
    if (template_ == nullptr) {
        throw std::runtime_error("The dummy banner has no page template");
    }
    // The banner that an earlier load made goes with it.
    DestroyAd(adUnitId);
    engine::GameObject* object = engine::Instantiate(*template_);
    engine::Engine::Current()->DontDestroyOnLoad(object);
    page_ = object->GetComponent<DummyBannerAd>();
    if (page_.Get() == nullptr) {
        engine::Object::Destroy(object);
        throw std::runtime_error("The dummy banner template has no banner page");
    }
    // The info is captured by value: a tap reports the unit and placement of the load that made
    // the page, whatever id ShowAd was given.
    page_->BannerClicked().Add(page_.Get(), [this, info] { adClicked_.Invoke(info); });
    try {
        SetAdStyle(adUnitId, requested);
    } catch (...) {
        DestroyAd(adUnitId); // a page that cannot be placed is not left behind
        throw;
    }
    // Hidden before the event goes out, so a handler that calls ShowAd leaves the banner visible;
    // the other way round, this line would hide it again.
    HideAd(adUnitId);
    adLoaded_.Invoke(info);
    co_return true;
}

Configuration::RectInt DummyBannerAdProvider::GetAdRect(const std::string&) {
    DummyBannerAd* page = page_.Get();
    if (page == nullptr || !page->GetGameObject().ActiveInHierarchy()) {
        return {};
    }
    const engine::Rect rect = page->GetBannerRect();
    return {RoundHalfEven(rect.x), RoundHalfEven(rect.y), RoundHalfEven(rect.width),
            RoundHalfEven(rect.height)};
}

} // namespace Tarvik::Sdk::Ads::Dummy
