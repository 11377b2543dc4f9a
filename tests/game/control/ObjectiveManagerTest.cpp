/*
 * Checks how a level's value is divided among its structures, including the cases where dividing
 * by volume would divide by zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/control/ObjectiveManager.h"

namespace {

using game::ObjectiveManager;

TEST(ObjectiveManagerValueShare, SharesByVolumeAndEquallyWhenNoStructureHasOne) {
    struct Case {
        float volume;
        float total;
        int count;
        float share;
    };
    // By volume, 2 of 8 earns 1000 x 2 / 8 = 250. With no volume at all, four structures get 1000
    // / 4 = 250 each, and no structures give 0.
    const Case cases[] = {
        {2.0f, 8.0f, 3, 250.0f}, {0.0f, 8.0f, 3, 0.0f}, {0.0f, 0.0f, 4, 250.0f}, {0.0f, 0.0f, 0, 0.0f}};
    for (const Case& c : cases) {
        const float share = ObjectiveManager::LevelValueShare(1000.0f, c.volume, c.total, c.count);
        EXPECT_FALSE(std::isnan(share));
        EXPECT_FLOAT_EQ(share, c.share);
    }
}

} // namespace
