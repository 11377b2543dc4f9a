#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/control/CurrencyManager.h"
#include "game/gameplay/DynamiteBox.h"
#include "game/gameplay/ExplodableItem.h"
#include "game/gameplay/Explosion.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/gameplay/WreckingBallPurchaseAreaController.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using game::ExplodableItem;

/// The day scene's explosives in a level in play, with the real screens.
class ExplosivesInPlayTest : public ads_test::AdsTest {};

TEST_F(ExplosivesInPlayTest, TheScenesBarrelsGoOffTogetherAndPayTheirRewardOntoTheCash) {
    PlayLevel(2);
    std::vector<engine::Ref<ExplodableItem>> props;
    for (ExplodableItem* prop : engine->FindObjectsOfType<ExplodableItem>()) {
        props.emplace_back(prop);
    }
    ASSERT_EQ(props.size(), 3u);
    // Played with the starting vehicle: the dynamite box is off, the pad waits to show.
    ASSERT_NE(engine->FindObjectOfType<game::DynamiteBox>(true), nullptr);
    EXPECT_EQ(engine->FindObjectOfType<game::DynamiteBox>(), nullptr);
    EXPECT_NE(engine->FindObjectOfType<game::WreckingBallPurchaseAreaController>(), nullptr);

    game::ScriptableCurrency* cash = game::CurrencyManager::Instance()->Cash.Get();
    const float before = cash->Value();
    // The first of the barrels, side by side, sets the other off.
    ExplodableItem* barrel = props[0].Get();
    barrel->Explode();
    RunFrames(5);
    const auto gone = [&] {
        int count = 0;
        for (const engine::Ref<ExplodableItem>& prop : props) {
            count += prop ? 0 : 1;
        }
        return count;
    };
    EXPECT_EQ(gone(), 2);
    ASSERT_TRUE(
        RunUntil([&] { return cash->Value() >= before + 2 * ExplodableItem::kExplosionPayout; }, 1200));
    RunSeconds(3.0f);
    EXPECT_FLOAT_EQ(cash->Value(), before + 2 * ExplodableItem::kExplosionPayout);
    // The spent blasts are gone from the scene, not left switched off in it.
    EXPECT_EQ(engine->FindObjectsOfType<game::Explosion>(true).size(), 1u) << "the standing crate's own";
}

} // namespace
