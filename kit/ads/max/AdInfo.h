#pragma once

#include <optional>
#include <string>

#include "kit/quill/IAdverts.h"

namespace Tarvik::Sdk::MediationMax {

/// An ad as the mediation providers report it; made anew for every event.
class AdInfo : public Ads::IAdInfo {
public:
    AdInfo(std::string adUnitId, std::optional<std::string> placementName)
        : adUnitId_(std::move(adUnitId)), placementName_(std::move(placementName)) {}

    const std::string& AdUnitId() const override { return adUnitId_; }
    const std::optional<std::string>& PlacementName() const override { return placementName_; }

private:
    std::string adUnitId_;
    std::optional<std::string> placementName_;
};

/// The reward of a rewarded ad.
class AdReward : public Ads::IAdReward {
public:
    AdReward(std::string name, int amount, std::string adPlacementName)
        : name_(std::move(name)), amount_(amount), adPlacementName_(std::move(adPlacementName)) {}

    const std::string& Name() const override { return name_; }
    int Amount() const override { return amount_; }
    const std::string& AdPlacementName() const override { return adPlacementName_; }

private:
    std::string name_;
    int amount_;
    std::string adPlacementName_;
};

} // namespace Tarvik::Sdk::MediationMax
