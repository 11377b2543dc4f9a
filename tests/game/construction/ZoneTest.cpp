/*
 * Follows a single zone, built by the fixture, through its states: loaded from the preferences,
 * unlocked and cleaned, or just previewed. What a load should find must be in the preferences
 * before Build, which creates the zone and lets its start and scatter run. After that the lock
 * condition or SetState drives the zone, and the effects are read from its height, its trash, the
 * stored value and whether its tile can be selected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/prefs/Prefs.h"
#include "game/construction/CleanableGroundPiece.h"
#include "tests/game/construction/ZoneFixture.h"

namespace zone_test {
namespace {

using engine::Prefs;
using game::CleanableGroundPiece;

std::vector<CleanableGroundPiece*> Trash(const game::ConstructionTileGroupManager& zone) {
    return zone.GetComponentsInChildren<CleanableGroundPiece>();
}

class ZoneTest : public ZoneFixture {};

TEST_F(ZoneTest, LoadsItsStoredStateAndAStoredUnlock) {
    struct Case {
        const char* name;
        int storedState; // -1: nothing stored
        int unlockFlag;  // -1: nothing stored
        bool isTrashTile;
        ZoneState expected;
        float height;
        std::size_t trash;
    };
    // Stored states are 0 for Locked, 1 for PurchasedCleanUp and 2 for CleanedConstruction. A
    // stored 1 or 2 stands as it is. With a stored 0, an unlock flag of exactly 1 moves the zone
    // on: to the clean-up if it has trash, straight to clean if not. A locked zone lies 5 below
    // the ground.
    const Case cases[] = {
        {"fresh save", -1, -1, true, ZoneState::Locked, -5.0f, 0},
        {"clean", 2, 1, true, ZoneState::CleanedConstruction, 0.0f, 0},
        {"being cleaned scatters anew", 1, 1, true, ZoneState::PurchasedCleanUp, 0.0f, 500},
        {"unlock flag without a state, trash", 0, 1, true, ZoneState::PurchasedCleanUp, 0.0f, 500},
        {"unlock flag without a state, no trash", 0, 1, false, ZoneState::CleanedConstruction, 0.0f, 0},
        {"a flag other than 1 is locked", 0, 2, true, ZoneState::Locked, -5.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the row before stored; a row with -1 depends on its key being absent.
        Prefs::DeleteAll();
        if (c.storedState >= 0) {
            Prefs::SetInt("ConstructionNew_1", c.storedState);
        }
        if (c.unlockFlag >= 0) {
            Prefs::SetInt("ConstUnlock_Zone1", c.unlockFlag);
        }
        Build(c.isTrashTile);
        EXPECT_EQ(zone->CurrentState(), c.expected);
        EXPECT_FLOAT_EQ(zone->GetTransform().Position().y, c.height);
        EXPECT_EQ(Trash(*zone).size(), c.trash);
        EXPECT_EQ(tile->CanBeSelected(), c.expected == ZoneState::CleanedConstruction);
        EXPECT_EQ(game::ConstructionTileGroupManager::CurrentCleanUpTile() == zone,
                  c.expected == ZoneState::PurchasedCleanUp);
        // The default of -1 tells a missing key from a stored 0. Loading a fresh save must itself
        // write the 0, and an unlock found through the flag must be stored as the new state.
        EXPECT_EQ(Prefs::GetInt("ConstructionNew_1", -1),
                  c.storedState < 0 ? 0 : static_cast<int>(c.expected));
        // Both go at once, so that the next row's Build does not meet this row's zone or player.
        engine::Object::DestroyImmediate(&zone->GetGameObject());
        engine::Object::DestroyImmediate(player.object);
    }
}

TEST_F(ZoneTest, UnlockingScattersTrashAndTheLastPieceOpensTheTiles) {
    Build();
    ASSERT_EQ(zone->CurrentState(), ZoneState::Locked);
    // The unlock goes through the condition, not the zone: the zone reacts to it within this call,
    // so state, height and stored value are right before any frame has run.
    ASSERT_TRUE(condition->TryUnlockThis());
    EXPECT_EQ(zone->CurrentState(), ZoneState::PurchasedCleanUp);
    EXPECT_FLOAT_EQ(zone->GetTransform().Position().y, 0.0f) << "at once";
    EXPECT_EQ(Prefs::GetInt("ConstructionNew_1"), 1);
    EXPECT_TRUE(Trash(*zone).empty()) << "the scatter is spread over frames";
    RunFrames(kScatterFrames);
    std::vector<CleanableGroundPiece*> pieces = Trash(*zone);
    ASSERT_EQ(pieces.size(), 500u);
    for (const CleanableGroundPiece* piece : pieces) {
        const engine::Vector3 at = piece->GetTransform().Position();
        ASSERT_TRUE(OnTrashGround(at.x, at.z)) << at.x << ", " << at.z;
        EXPECT_FLOAT_EQ(piece->GetTransform().LocalPosition().y, 0.3f) << "the template's own height";
    }
    ASSERT_EQ(player.tutorial->ArrowQueue().ArrowPriorities().size(), 500u);
    EXPECT_EQ(player.tutorial->ArrowQueue().ArrowPriorities().front().Priority, 505);
    EXPECT_FALSE(tile->CanBeSelected());

    std::vector<float> progress;
    zone->OnCleanUpProgressChanged.Add([&](float value) { progress.push_back(value); });
    // The truck takes a piece at the touch; it is sold after its flight and the grinder parks it.
    std::vector<engine::Ref<CleanableGroundPiece>> taken(pieces.begin(), pieces.end());
    for (CleanableGroundPiece* piece : pieces) {
        // Each call takes one piece and raises the progress event once. Index 249 is the 250th of
        // 500 pieces and gives 0.5; index 498 gives 499/500, still below 1, so the zone cannot
        // open a piece early.
        piece->CompleteTutorial();
    }
    ASSERT_EQ(progress.size(), 500u);
    EXPECT_FLOAT_EQ(progress[249], 0.5f);
    EXPECT_LT(progress[498], 1.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(zone->CurrentState(), ZoneState::CleanedConstruction);
    EXPECT_EQ(Prefs::GetInt("ConstructionNew_1"), 2);
    EXPECT_EQ(game::ConstructionTileGroupManager::CurrentCleanUpTile(), nullptr);
    EXPECT_TRUE(tile->CanBeSelected());
    EXPECT_TRUE(player.tutorial->ArrowQueue().ArrowPriorities().empty());

    RunFrames(2);
    EXPECT_TRUE(taken.front()) << "a piece still on its way to the grinder keeps its cash";
    // Switching a piece off stands for the grinder parking it. Just then may the piece be
    // destroyed, which the references show by turning false; the plain pointers in the list could
    // not tell.
    taken.front()->GetGameObject().SetActive(false);
    for (std::size_t i = 1; i < taken.size(); ++i) {
        taken[i]->GetGameObject().SetActive(false);
    }
    RunFrames(2);
    EXPECT_FALSE(taken.front()) << "parked pieces go";
    EXPECT_FALSE(taken.back());
}

TEST_F(ZoneTest, APreviewRaisesTheLockedZoneAndTheDeselectionLowersIt) {
    Build();
    // The 7 is a marker that matches none of the states stored in these tests: if the preview
    // wrote anything, it would be replaced. Going back to Locked does store, so it ends as 0.
    Prefs::SetInt("ConstructionNew_1", 7);
    zone->SetState(ZoneState::Selected, false);
    EXPECT_FLOAT_EQ(zone->GetTransform().Position().y, -5.0f);
    // Unlike an unlock, a preview moves the zone over several frames: it is still at -5 right
    // after the call and stops halfway up, at -2.5.
    RunFrames(40);
    EXPECT_FLOAT_EQ(zone->GetTransform().Position().y, -2.5f);
    EXPECT_EQ(Prefs::GetInt("ConstructionNew_1"), 7) << "a preview is never stored";
    zone->SetState(ZoneState::Locked, false);
    RunFrames(40);
    EXPECT_FLOAT_EQ(zone->GetTransform().Position().y, -5.0f);
    EXPECT_EQ(Prefs::GetInt("ConstructionNew_1"), 0);
    EXPECT_FALSE(tile->CanBeSelected());
}

} // namespace
} // namespace zone_test
