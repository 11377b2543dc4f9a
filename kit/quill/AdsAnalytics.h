#pragma once

#include <string>

#include "kit/quill/IAdProviders.h"

namespace TarvikGames {

/// The core's advertising analytics: tracks the revenue every provider reports and the rewards the
/// rewarded provider grants. Safe from any thread (the tracker posts to the main thread).
class AdsAnalytics {
public:
    /// Listens to the providers' revenue and reward events.
    static void Attach(Tarvik::Sdk::Ads::IFullScreenAdProvider& interstitial,
                       Tarvik::Sdk::Ads::IRewardedAdProvider& rewarded,
                       Tarvik::Sdk::Ads::IBannerAdProvider& banner);
    /// Tracks "ad_revenue_paid" with every field of the record and the format.
    static void TrackRevenue(const std::string& format, const AdRevenueData& revenue);
    /// Tracks "ad_reward_earned" with the unit, the placement and the reward.
    static void TrackReward(const Tarvik::Sdk::Ads::IAdInfo& info, const Tarvik::Sdk::Ads::IAdReward& reward);
};

} // namespace TarvikGames
