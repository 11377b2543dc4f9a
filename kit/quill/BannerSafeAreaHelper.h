#pragma once

#include "engine/platform/Screen.h"
#include "kit/configuration/ValueTypes.h"

namespace TarvikGames {

/// The screen's safe area with the shown banner's side taken out, for laying out the game's screens.
/// Main thread.
class BannerSafeAreaHelper {
public:
    /// The safe area in pixels from the bottom left; once the kit has started and the banner covers
    /// pixels, the side it sits on is cut back to its edge. Never fails.
    static engine::ScreenRect GetBannerAdjustedSafeArea();
    /// The safe area cut back by the banner: a banner above the area's middle brings the top down to its
    /// lower edge, one below it brings the bottom up to its upper edge; an empty banner changes nothing.
    static engine::ScreenRect CutBanner(const engine::ScreenRect& safeArea,
                                        const Tarvik::Sdk::Configuration::RectInt& banner);
};

} // namespace TarvikGames
