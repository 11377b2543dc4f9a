/*
 * Forwards what the ad providers report to analytics as events of the "ads" category. Attach
 * subscribes to the three providers; from then on their revenue reports go through TrackRevenue
 * and earned rewards through TrackReward. No state is kept here: each event is built from the
 * arguments of its callback.
 */
#include "kit/quill/AdsAnalytics.h"

#include "kit/quill/AnalyticsEventTracker.h"

namespace TarvikGames {

using Tarvik::Sdk::Configuration::Json;

void AdsAnalytics::Attach(Tarvik::Sdk::Ads::IFullScreenAdProvider& interstitial,
                          Tarvik::Sdk::Ads::IRewardedAdProvider& rewarded,
                          Tarvik::Sdk::Ads::IBannerAdProvider& banner) {
    // The format is fixed per subscription because the revenue record has no field saying which
    // provider raised it. The handlers capture nothing, so they depend on no object's lifetime.
    interstitial.AdRevenuePaid().Add(
        [](const AdRevenueData& revenue) { TrackRevenue("interstitial", revenue); });
    rewarded.AdRevenuePaid().Add([](const AdRevenueData& revenue) { TrackRevenue("rewarded", revenue); });
    banner.AdRevenuePaid().Add([](const AdRevenueData& revenue) { TrackRevenue("banner", revenue); });
    // Only the rewarded provider is asked for rewards; its handler is a plain static function.
    rewarded.AdRewardEarned().Add(&AdsAnalytics::TrackReward);
}

// Format comes from Attach, while ad_type is whatever text the provider filled in, so the two can
// differ. Fields a provider leaves unset are still sent, as empty text, or 0 for revenue. The key
// "ad_placament_name" is spelled like its field; respelling it would change the name in the event
// data.
void AdsAnalytics::TrackRevenue(const std::string& format, const AdRevenueData& revenue) {
    AnalyticsEventTracker::TrackEvent(AnalyticsEvent("ads", "ad_revenue_paid",
                                                     {{"ad_format", format},
                                                      {"ad_platform", revenue.AdPlatform},
                                                      {"currency", revenue.Currency},
                                                      {"revenue", revenue.Revenue},
                                                      {"network_name", revenue.NetworkName},
                                                      {"ad_type", revenue.AdType},
                                                      {"ad_group_type", revenue.AdGroupType},
                                                      {"impression_id", revenue.ImpressionId},
                                                      {"ad_placament_name", revenue.AdPlacamentName},
                                                      {"ad_unit_id", revenue.AdUnitId},
                                                      {"ad_unit_name", revenue.AdUnitName},
                                                      {"ad_group_id", revenue.AdGroupId},
                                                      {"ad_group_name", revenue.AdGroupName},
                                                      {"ad_group_priority", revenue.AdGroupPriority},
                                                      {"precision", revenue.Precision},
                                                      {"placement_id", revenue.PlacementId}}));
}

void AdsAnalytics::TrackReward(const Tarvik::Sdk::Ads::IAdInfo& info,
                               const Tarvik::Sdk::Ads::IAdReward& reward) {
    // The two placement keys have different sources: placement_name comes from the ad's
    // information and is sent as null when there is none, while ad_placement_name comes from the
    // reward. A reward "coins" of 50 on an ad without a placement gives placement_name null,
    // reward_name "coins" and reward_amount 50. Both branches of the choice are Json so that a
    // missing placement stays a null and not a text.
    AnalyticsEventTracker::TrackEvent(AnalyticsEvent(
        "ads", "ad_reward_earned",
        {{"ad_unit_id", info.AdUnitId()},
         {"placement_name", info.PlacementName() ? Json(*info.PlacementName()) : Json(nullptr)},
         {"reward_name", reward.Name()},
         {"reward_amount", reward.Amount()},
         {"ad_placement_name", reward.AdPlacementName()}}));
}

} // namespace TarvikGames
