#pragma once

#include "kit/quill/AdInfoValue.h"

namespace Tarvik::Sdk::MediationMax {

/// An ad as the mediation providers report it; made anew for every event.
using AdInfo = Ads::AdInfoValue;
/// The reward of a rewarded ad (name, amount, placement of the show).
using AdReward = Ads::AdRewardValue;

} // namespace Tarvik::Sdk::MediationMax
