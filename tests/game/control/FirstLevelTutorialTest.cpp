/*
 * Drives a real level scene through the player's tutorial and checks where the arrow points, which
 * text is shown and what waits in the arrow queue. Play loads the scene and sets player and
 * tutorial, which the helpers for cargo, arrow, text and queue rely on, so it comes first. One
 * test walks level 0 through its steps by acting on the scene: collapsing a building, moving the
 * player, raising an upgrade. The other starts at level 2, where no step runs, and checks how the
 * hints are ranked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/gameplay/CollectablePiece.h"
#include "game/gameplay/CollectableWrench.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/GameplayArrow.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/gameplay/StructureColliderCube.h"
#include "game/gameplay/StructureTutorialTarget.h"
#include "game/gameplay/TutorialTextDisplayer.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "game/vehicle/WorldUpgradeTrigger.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::DestructableStructureController;
using game::ITutorialReceiver;
using game::PlayerTutorialController;
using ArrowType = game::GameplayArrow::ArrowType;

/// A day scene in play with its player's tutorial initialised.
class FirstLevelTutorialTest : public game_fixtures::GameTest {
protected:
    // The level has to be stored before Boot, because the game picks the scene from it. The
    // tutorial initialises some frames after the player exists, hence the wait at the end.
    void Play(int level, const std::string& scene) {
        engine::Prefs::SetInt("LevelOnCurrent", level);
        ArriveRemoteStore();
        Boot();
        ASSERT_TRUE(RunUntilWorld(scene));
        Tap(500.0f, 400.0f);
        player = game::PlayerController::Instance();
        ASSERT_NE(player, nullptr);
        tutorial = player->GetPlayerTutorialController();
        ASSERT_TRUE(RunUntil([this] { return tutorial->DidInitialize(); }, 120));
    }
    game::PlayerResourceController& Cargo() { return *player->GetPlayerResourceController(); }
    // Puts pieces straight into the cargo, with no building broken and no driving.
    void Load(int pieces) {
        for (int i = 0; i < pieces; ++i) {
            auto* piece = engine::GameObject::Create("Piece")->AddComponent<game::CollectablePiece>();
            piece->SetValue(2.0f);
            Cargo().CollectPiece(piece, true, false);
        }
    }
    /// The arrow's target and the text over it, if any.
    ITutorialReceiver* Shown() const {
        // Null stands for no arrow at all as well as for an arrow without a target.
        return tutorial->Arrow() != nullptr ? tutorial->Arrow()->Target() : nullptr;
    }
    // Gives an empty string when the text object, its displayer or the text component is absent,
    // so tests can compare without checking first.
    std::string Text() const {
        engine::GameObject* text = tutorial->CurrentTutorialText();
        auto* displayer = text != nullptr ? text->GetComponent<game::TutorialTextDisplayer>() : nullptr;
        return displayer != nullptr && displayer->displayText ? displayer->displayText->GetText() : "";
    }
    /// The entry of a receiver in the queue, or null.
    const PlayerTutorialController::ArrowPriority* Entry(ITutorialReceiver* receiver) const {
        // The pointer leads into the queue's own entries, so look an entry up again after the
        // queue has changed instead of keeping it.
        for (const auto& entry : tutorial->ArrowQueue().ArrowPriorities()) {
            if (entry.Receiver.Get() == receiver) {
                return &entry;
            }
        }
        return nullptr;
    }
    // The arrow aims at a structure's tutorial target and not at the structure itself, so a
    // building has to pass through here before it is compared with Shown().
    static ITutorialReceiver* Of(DestructableStructureController* structure) {
        return game::StructureTutorialTarget::Of(*structure);
    }
    // The structure must still have a cube, since front() on an empty list is undefined.
    static void BreakOneCube(DestructableStructureController& structure) {
        structure.allColliderCubes.front()->KillThis();
    }

    game::PlayerController* player = nullptr;
    PlayerTutorialController* tutorial = nullptr;
};

TEST_F(FirstLevelTutorialTest, LevelZeroLeadsThroughItsStepsThenHandsOverToTheHints) {
    Play(0, "Harbour Day 1");
    DestructableStructureController* first = tutorial->firstStructure.Get();
    DestructableStructureController* final = tutorial->finalStructure.Get();
    game::WorldUpgradeTrigger* pad = tutorial->upgradeTrigger.Get();
    // All three are dereferenced later, so the test stops here if the scene lacks one.
    ASSERT_TRUE(first && final && pad);
    ASSERT_FALSE(tutorial->Grinders().empty());
    game::GrinderDropoff* grinder = tutorial->Grinders().front().Get();

    // Break: the first building, in green with its text.
    EXPECT_TRUE(tutorial->MainTutorialActive());
    EXPECT_EQ(tutorial->TutorialStepOn(), 0);
    EXPECT_EQ(Shown(), Of(first));
    EXPECT_EQ(Text(), "Destroy <color=#FF2828><br>Building");
    ASSERT_NE(Entry(Of(first)), nullptr);
    EXPECT_EQ(Entry(Of(first))->ArrowType, ArrowType::Green);

    // The building goes: the wrench is next.
    first->CollapseThis(false);
    RunFrames(2);
    EXPECT_EQ(tutorial->TutorialStepOn(), 1);
    game::CollectableWrench* wrench = tutorial->firstWrench.Get();
    ASSERT_NE(wrench, nullptr);
    EXPECT_EQ(Shown(), wrench);
    EXPECT_EQ(Text(), "Collect<color=#20A1FF><br>Wrench");
    EXPECT_EQ(Entry(Of(first)), nullptr);

    // Load, then drive to the wrench: the scrap step.
    Load(5);
    // The player is placed on the wrench rather than driven there; the pickup is noticed in the
    // frames that follow, so the step is awaited.
    player->GetTransform().SetPosition(wrench->GetTransform().Position());
    ASSERT_TRUE(RunUntil([this] { return tutorial->TutorialStepOn() == 2; }, 300));
    EXPECT_EQ(Shown(), grinder);
    EXPECT_EQ(Text(), "<color=#6FFF3B>Drop</color><br>Scrap");

    // Grind: drive onto the grinder.
    player->GetTransform().SetPosition(grinder->GetTransform().Position());
    ASSERT_TRUE(RunUntil([this] { return tutorial->TutorialStepOn() == 3; }, 300));
    EXPECT_EQ(Shown(), pad);
    EXPECT_EQ(Text(), "Upgrade<color=#FFFF39><br>Power");
    // Takes the player off the grinder, so that the cargo filled at the end of the test is not
    // dropped there.
    player->GetTransform().SetPosition({});
    RunFrames(5);

    // Upgrade: the final building is next, and its first broken cube ends the tutorial.
    ASSERT_TRUE(tutorial->powerUpgrade->TryIncrementUpgradeLevel(false));
    RunFrames(1);
    EXPECT_EQ(tutorial->TutorialStepOn(), 4);
    EXPECT_EQ(Shown(), Of(final));
    // This flag lets a single broken cube finish the tutorial; the building need not collapse.
    EXPECT_TRUE(final->TutorialCompleteOnFirstBreak);
    EXPECT_FALSE(PlayerTutorialController::TutorialCompleted());
    BreakOneCube(*final);
    RunFrames(1);
    EXPECT_EQ(tutorial->TutorialStepOn(), PlayerTutorialController::kEndStep);
    EXPECT_FALSE(tutorial->MainTutorialActive());
    EXPECT_TRUE(PlayerTutorialController::TutorialCompleted());
    // The stored step differs from the live one: the controller stands at kEndStep while
    // kWreckingBallStep is what has been saved.
    EXPECT_EQ(engine::Prefs::GetInt("TutorialStep", 0), PlayerTutorialController::kWreckingBallStep);

    // The hints: the next building in white; a full cargo points at the grinder in blue above it.
    ASSERT_NE(Shown(), nullptr);
    const auto* objective = Entry(Shown());
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(objective->ArrowType, ArrowType::TaskWhite);
    // Loads exactly what still fits. The arrow is checked with no frame in between, so the queue
    // has to react as soon as the cargo is full.
    Load(Cargo().GetRemainingPieces());
    ASSERT_TRUE(Cargo().IsFull());
    EXPECT_EQ(Shown(), grinder);
    EXPECT_EQ(Entry(grinder)->ArrowType, ArrowType::Blue);
}

TEST_F(FirstLevelTutorialTest, LaterLevelsRunNoStepAndTheObjectiveHintMovesOnWithEachBuilding) {
    Play(2, "Quarry Day 1");
    EXPECT_FALSE(tutorial->MainTutorialActive());
    EXPECT_FALSE(engine::Prefs::HasKey("TutorialCompleted"));
    EXPECT_EQ(tutorial->CurrentTutorialText(), nullptr);
    ITutorialReceiver* shown = Shown();
    ASSERT_NE(shown, nullptr);
    auto* target = dynamic_cast<game::StructureTutorialTarget*>(shown);
    ASSERT_NE(target, nullptr);
    DestructableStructureController* building = target->Structure();
    // Compares the chosen building with each one standing. Holding a wrench counts before level: a
    // level 3 building with a wrench is pointed at before a level 1 building without. Among equals
    // in that respect, the lowest level wins.
    for (const auto& standing : tutorial->AllStructures()) {
        if (standing->HasWrench() == building->HasWrench()) {
            EXPECT_GE(standing->StructureLevel, building->StructureLevel) << "the lowest level comes first";
        }
        EXPECT_TRUE(building->HasWrench() || !standing->HasWrench()) << "wrench holders come first";
    }
    // The power hint: only once a level is affordable, while some building needs more power.
    game::WorldUpgradeTrigger* pad = tutorial->upgradeTrigger.Get();
    ASSERT_NE(pad, nullptr);
    game::ScriptableCurrency* wrenches = game::CurrencyManager::Instance()->Wrenches.Get();
    // The pad's entry comes and goes with the balance at once; no frame runs between a change and
    // its check.
    wrenches->SetValue(0.0f);
    EXPECT_EQ(Entry(pad), nullptr);
    wrenches->SetValue(5.0f);
    ASSERT_NE(Entry(pad), nullptr);
    EXPECT_EQ(Entry(pad)->ArrowType, ArrowType::Yellow);
    EXPECT_EQ(Shown(), pad) << "above the building's hint";
    wrenches->SetValue(0.0f);
    EXPECT_EQ(Entry(pad), nullptr);

    // Taken before the collapse, because the list shrinks when the building leaves it.
    const std::size_t standing = tutorial->AllStructures().size();
    building->CollapseThis(false);
    RunFrames(2);
    EXPECT_EQ(tutorial->AllStructures().size(), standing - 1);
    // The old target serves purely as an address to compare from here on; its building has
    // collapsed, so it must not be dereferenced.
    EXPECT_EQ(Entry(shown), nullptr);
    EXPECT_NE(Shown(), nullptr);
    EXPECT_NE(Shown(), shown);
}

} // namespace
