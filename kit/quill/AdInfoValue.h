#pragma once

#include <optional>
#include <string>

#include "kit/quill/IAdverts.h"

namespace Tarvik::Sdk::Ads {

/// A copy of an ad's information, so it can travel to the main thread after its event.
class AdInfoValue : public IAdInfo {
public:
    AdInfoValue(std::string adUnitId, std::optional<std::string> placementName)
        : adUnitId_(std::move(adUnitId)), placementName_(std::move(placementName)) {}
    explicit AdInfoValue(const IAdInfo& info) : AdInfoValue(info.AdUnitId(), info.PlacementName()) {}

    const std::string& AdUnitId() const override { return adUnitId_; }
    const std::optional<std::string>& PlacementName() const override { return placementName_; }

private:
    std::string adUnitId_;
    std::optional<std::string> placementName_;
};

/// A copy of a reward.
class AdRewardValue : public IAdReward {
public:
    explicit AdRewardValue(const IAdReward& reward)
        : name_(reward.Name()), amount_(reward.Amount()), adPlacementName_(reward.AdPlacementName()) {}

    const std::string& Name() const override { return name_; }
    int Amount() const override { return amount_; }
    const std::string& AdPlacementName() const override { return adPlacementName_; }

private:
    std::string name_;
    int amount_;
    std::string adPlacementName_;
};

} // namespace Tarvik::Sdk::Ads
