#pragma once

namespace game {

/// The game's remote-tuned variables with their defaults. Every read asks the store again.
class DVR {
public:
    /// "I_RV_COOLDOWN": interstitial timer value after a rewarded video (100).
    static int RV_COOLDOWN();
    /// "I_IS_INTERVAL": seconds between interstitials (90).
    static int IS_INTERVAL();
    /// "I_BREAK_SPEED_CONFIG": break tuning of the hit cubes (0).
    static int BREAK_SPEED_CONFIG();
    /// "I_LEVEL_ORDER": index of the level layout (0).
    static int LEVEL_ORDER();
    /// "F_RV_LOADING": seconds the rewarded-offer fill bars take (2.0).
    static double RV_LOADING();
    /// "I_BANNER_PRESENCE": banners show when 1 (1).
    static int BANNER_PRESENCE();
    /// "F_FIRST_IS_DELAY": seconds before the first interstitial ever (120.0).
    static double FIRST_IS_DELAY();
    /// "I_FIRST_IS": first level at which interstitials may show (1).
    static int FIRST_IS();
    /// "I_META_INTRODUCTION": first level at which the build-mode meta is introduced (2).
    static int META_INTRODUCTION();
};

} // namespace game
