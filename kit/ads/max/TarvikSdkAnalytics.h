#pragma once

#include "kit/ads/max/IExternalAnalytics.h"

namespace Tarvik::Sdk::MediationMax {

/// The analytics bridge over the kit core: its tracker, its identifiers and the custom data of ads.
class TarvikSdkAnalytics : public IExternalAnalytics {
public:
    engine::Event<>& CustomBannerDataInvalidated() override { return customBannerDataInvalidated_; }
    std::string UserId() override;
    /// Once: waits for the core's first phase, then raises CustomBannerDataInvalidated on every change of
    /// the variant id or the segmentation. Later calls return at once.
    engine::Task<> Initialize() override;
    void TrackEvent(TarvikGames::AnalyticsEvent analyticsEvent) override;
    std::string GetCustomFullScreenAdDataFor(const std::string& adUnitId,
                                             const std::string& placementName) override;
    std::string GetCustomBannerDataFor(const std::string& adUnitId,
                                       const std::string& placementName) override;

private:
    engine::Event<> customBannerDataInvalidated_;
    bool _initialized = false;
};

} // namespace Tarvik::Sdk::MediationMax
