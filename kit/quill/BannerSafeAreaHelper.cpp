/*
 * Trims the screen's safe area so that game screens do not lie under a shown banner. The first
 * method gathers the safe area and the banner's rectangle and falls back to the uncut area when
 * the rectangle cannot be had; CutBanner is arithmetic on its two arguments alone.
 */
#include "kit/quill/BannerSafeAreaHelper.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "kit/core/ExceptionText.h"
#include "kit/quill/TarvikQuill.h"

namespace TarvikGames {

engine::ScreenRect BannerSafeAreaHelper::GetBannerAdjustedSafeArea() {
    const engine::ScreenRect safeArea = engine::Screen::SafeArea();
    Tarvik::Sdk::Ads::IAdverts* ads = TarvikQuill::Ads();
    if (!TarvikQuill::Bridge().IsInitialized() || ads == nullptr) {
        return safeArea;
    }
    try {
        return CutBanner(safeArea, ads->Banner().GetAdRect());
    } catch (const std::exception& error) {
        engine::Log::Error("The banner's rectangle could not be read; the safe area is used as it is: " +
                           Tarvik::Sdk::Foundation::ExceptionText(error));
        return safeArea;
    }
}

engine::ScreenRect BannerSafeAreaHelper::CutBanner(const engine::ScreenRect& safeArea,
                                                   const Tarvik::Sdk::Configuration::RectInt& banner) {
    if (banner.width <= 0 || banner.height <= 0) {
        return safeArea;
    }
    const float bannerBottom = static_cast<float>(banner.y);
    const float bannerTop = static_cast<float>(banner.y + banner.height);
    const float bottom = safeArea.y;
    const float top = safeArea.y + safeArea.height;
    engine::ScreenRect area = safeArea;
    // Compares the two middles without halving either sum. With an area from 100 to 1900 (sum
    // 2000), a banner from 1750 to 1900 gives 3650, so the top comes down to 1750 and the height
    // becomes 1650. Equal middles take the other branch.
    if (bannerBottom + bannerTop > bottom + top) {
        // The clamp leaves the area whole when the banner lies beyond its top, and keeps the
        // height from going negative.
        const float newTop = std::clamp(bannerBottom, bottom, top);
        area.height = newTop - bottom;
    } else {
        const float newBottom = std::clamp(bannerTop, bottom, top);
        area.y = newBottom;
        area.height = top - newBottom;
    }
    return area;
}

} // namespace TarvikGames
