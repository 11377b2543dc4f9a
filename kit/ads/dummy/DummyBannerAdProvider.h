#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "kit/ads/dummy/DummyBannerAd.h"
#include "kit/quill/AdInfoValue.h"
#include "kit/quill/IAdProviders.h"

namespace engine {
class Template;
}

namespace Tarvik::Sdk::Ads::Dummy {

/// The dummy banner provider: at most one banner page, kept across scene loads; the ad ids select
/// nothing. Main thread.
class DummyBannerAdProvider : public IBannerAdProvider {
public:
    /// Loads the banner template.
    engine::Task<> InitializeAsync() override;
    /// True while a banner page exists, shown or hidden.
    bool CanShowAd(const std::string&) override { return page_.Get() != nullptr; }
    void ShowAd(const std::string&) override;
    void HideAd(const std::string&) override;
    /// Removes the page.
    void DestroyAd(const std::string&) override;
    const IReadOnlyBannerStyle* GetAdStyle(const std::string&) override {
        return style_ ? &*style_ : nullptr;
    }
    /// Keeps the style and applies it to the page.
    void SetAdStyle(const std::string&, const IReadOnlyBannerStyle& style) override;
    /// Waits the banner's load time (or runs a prompt), then makes a hidden page in the style; a style
    /// that cannot be placed destroys that page and fails the load with the error.
    engine::Task<bool> LoadAdAsync(const std::string& adUnitId, const std::string& placementName,
                                   const IReadOnlyBannerStyle& style) override;
    /// The shown page's strip in whole pixels (halves to even); zero when hidden or missing.
    Configuration::RectInt GetAdRect(const std::string&) override;

    engine::Event<const IAdInfo&>& AdLoaded() override { return adLoaded_; }
    engine::Event<const IAdInfo&>& AdLoadFailed() override { return adLoadFailed_; }
    engine::Event<const IAdInfo&>& AdClicked() override { return adClicked_; }
    /// Never raised.
    engine::Event<const TarvikGames::AdRevenueData&>& AdRevenuePaid() override { return ignoredRevenue_; }

private:
    const engine::Template* template_ = nullptr;
    engine::Ref<DummyBannerAd> page_;
    std::optional<BannerStyle> style_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::Event<const IAdInfo&> adLoaded_, adLoadFailed_, adClicked_;
    engine::Event<const TarvikGames::AdRevenueData&> ignoredRevenue_;
};

} // namespace Tarvik::Sdk::Ads::Dummy
