/*
 * Checks how a banner shrinks the screen's safe area. The cutting is tested on plain rectangles
 * with no kit running; the adjusted area is then read before and after the kit starts, with no
 * banner on screen.
 */
#include <gtest/gtest.h>

#include "kit/quill/BannerSafeAreaHelper.h"
#include "tests/kit/quill/QuillTestSupport.h"

namespace quill_test {
namespace {

using Tarvik::Sdk::Configuration::RectInt;
using TarvikGames::BannerSafeAreaHelper;

void ExpectRect(const engine::ScreenRect& actual, const engine::ScreenRect& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

TEST(BannerSafeAreaHelperTest, TheBannersSideIsCutBackToItsEdge) {
    const engine::ScreenRect safe{0, 60, 1080, 1800}; // from 60 up to 1860
    struct Case {
        const char* name;
        RectInt banner;
        engine::ScreenRect expected;
    };
    // The safe area spans 60 to 1860. A bottom banner up to 160 moves the lower edge there,
    // leaving 1860 - 160 = 1700; a top banner from 1760 leaves 1760 - 60 = 1700. One ending at 40
    // or starting at 1880 lies outside the area and changes nothing.
    for (const Case& c : {
             Case{"no banner", RectInt{}, safe},
             Case{"zero height", RectInt{0, 0, 1080, 0}, safe},
             Case{"bottom", RectInt{0, 0, 1080, 160}, engine::ScreenRect{0, 160, 1080, 1700}},
             Case{"bottom inside the inset", RectInt{0, 0, 1080, 40}, safe},
             Case{"top", RectInt{0, 1760, 1080, 160}, engine::ScreenRect{0, 60, 1080, 1700}},
             Case{"top inside the inset", RectInt{0, 1880, 1080, 40}, safe},
         }) {
        SCOPED_TRACE(c.name);
        ExpectRect(BannerSafeAreaHelper::CutBanner(safe, c.banner), c.expected);
    }
}

using BannerSafeAreaKitTest = QuillTest;

TEST_F(BannerSafeAreaKitTest, WithoutABannerTheSafeAreaIsReturned) {
    const engine::ScreenRect safe{10, 60, 1060, 1800};
    engine::Screen::SetSafeArea(safe);
    // The helper must work before the kit has started, too.
    ExpectRect(BannerSafeAreaHelper::GetBannerAdjustedSafeArea(), safe);
    server.Answer(200, variantry_test::GoodAnswer());
    StartKit();
    ExpectRect(BannerSafeAreaHelper::GetBannerAdjustedSafeArea(), safe);
}

} // namespace
} // namespace quill_test
