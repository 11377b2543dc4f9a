#pragma once

namespace TarvikGames {

/// The kinds of advertisement, by the numbers analytics reports.
enum class AdType {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6
};

} // namespace TarvikGames
