#pragma once

#include <optional>
#include <string>

#include "kit/quill/IAdverts.h"

namespace Tarvik::Sdk::Ads {

/// An ad's information as events carry it; also a copy that travels to the main thread.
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

/// A reward as events carry it.
class AdRewardValue : public IAdReward {
public:
    AdRewardValue(std::string name, int amount, std::string adPlacementName)
        : name_(std::move(name)), amount_(amount), adPlacementName_(std::move(adPlacementName)) {}
    explicit AdRewardValue(const IAdReward& reward)
        : AdRewardValue(reward.Name(), reward.Amount(), reward.AdPlacementName()) {}

    const std::string& Name() const override { return name_; }
    int Amount() const override { return amount_; }
    const std::string& AdPlacementName() const override { return adPlacementName_; }
    /// Equal when the three fields are.
    bool operator==(const AdRewardValue& other) const {
        return name_ == other.name_ && amount_ == other.amount_ && adPlacementName_ == other.adPlacementName_;
    }
    /// "AdReward { Name = N, Amount = A, AdPlacementName = P }".
    std::string ToString() const {
        return "AdReward { Name = " + name_ + ", Amount = " + std::to_string(amount_) +
               ", AdPlacementName = " + adPlacementName_ + " }";
    }

private:
    std::string name_;
    int amount_;
    std::string adPlacementName_;
};

} // namespace Tarvik::Sdk::Ads
