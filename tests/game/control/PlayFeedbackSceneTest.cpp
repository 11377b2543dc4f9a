/*
 * Plays the first level, and once a later one, to check what the player sees, hears and feels. The
 * shared setup boots into the running game; each test then causes one event, such as an upgrade, a
 * collapse, a pickup or a payout, through the game's own objects. The result is read where the
 * player would meet it: materials on renderers, screens and their texts, recorded sounds and
 * haptics. Many checks note a count or state first and compare against it, because the level is
 * already alive when the test begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/control/AudioManager.h"
#include "game/control/AudioSourceWrapper.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/WorldGameSettingsHandler.h"
#include "game/control/resources/GameObjectReferenceManager.h"
#include "game/control/resources/ResourceManager.h"
#include "game/gameplay/CollectableBlueprint.h"
#include "game/gameplay/CollectableWrench.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/LargeNotificationCanvas.h"
#include "game/ui/ThankYouCanvasController.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UnlockBlueprintCanvas.h"
#include "game/ui/UnlockBuildingCanvas.h"
#include "game/ui/UnlockBuildingDisplay.h"
#include "game/vehicle/HotRodVehicle.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerInteractionController.h"
#include "game/vehicle/PlayerUpgradeController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "game/vehicle/VechicleGraphicsController.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::DestructableStructureController;
using game::ObjectiveManager;

/// The first level played from boot, for what the player sees and hears of a hit and a pickup.
class PlayFeedbackSceneTest : public game_fixtures::GameTest {
protected:
    // Runs before each test of the fixture. The game state is set after the world has loaded, as
    // the game manager it is set on has to exist by then.
    void SetUp() override {
        ArriveRemoteStore();
        Boot();
        ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
        game::GameManager::Instance()->SetGameState(game::GameManager::GameState::InGame);
        RunFrames(3); // the structures' start routines
    }
    static game::UICanvasManager& Screens() { return *game::UICanvasManager::Instance(); }
    // The material status is true for a structure that shows its own materials, hence unlocked, so
    // "not equal to locked" picks the wanted kind. Gives null when the level has none, which
    // callers must check.
    static DestructableStructureController* FirstStructure(bool locked, bool building) {
        for (const auto& structure : ObjectiveManager::Instance()->allStructures) {
            if (structure && structure->CurrentMaterialStatus() != locked &&
                structure->IsBuilding == building) {
                return structure.Get();
            }
        }
        return nullptr;
    }
    // Compares pointers, so an equal copy of the material does not count. A renderer without slots
    // gives false, because all_of is true for an empty range and would hide a missing look.
    static bool AllSlots(const engine::Renderer& renderer,
                         const std::shared_ptr<engine::Material>& material) {
        const auto& slots = renderer.SharedMaterials();
        return !slots.empty() &&
               std::all_of(slots.begin(), slots.end(), [&](const auto& slot) { return slot == material; });
    }
    static void Destroy(DestructableStructureController& structure) {
        structure.SetEnabledStatus(true, true, 0.0f); // as when the vehicle comes near
        structure.CollapseThis(false);
    }
    // Counts active entries only, as the list also holds dust objects that are switched off.
    static int ActiveDust() {
        int count = 0;
        for (const engine::GameObject* dust :
             game::ResourceManager::Instance()->GetObjectReferenceList("DustandDebris")) {
            count += dust->ActiveSelf() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(PlayFeedbackSceneTest, ALockedStructureLooksLockedUntilThePowerReachesItAndIsThenAnnounced) {
    DestructableStructureController* locked = FirstStructure(true, true);
    ASSERT_NE(locked, nullptr) << "the first level holds a structure above the starting power";
    ASSERT_FALSE(locked->allLODRenderers.empty());
    engine::Renderer& look = *locked->allLODRenderers.front();
    const std::shared_ptr<engine::Material> off = game::GameObjectReferenceManager::Instance()->OffMaterial;
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(AllSlots(look, off));
    auto* announcements = Screens().GetCanvasOfType<game::UnlockBuildingCanvas>();
    ASSERT_NE(announcements, nullptr);
    // Announcements may already be on the screen, so the new one is recognised by its place after
    // these.
    const int shownBefore = announcements->unlockBuildingTransform->ChildCount();

    game::ScriptableUpgrade* power =
        game::PlayerController::Instance()->GetPlayerUpgradeController()->PowerUpgrade.Get();
    // Buys power step by step until the structure unlocks. Its own level is the upper bound, so
    // the loop ends even when no upgrade unlocks it, and the assertion below then fails.
    for (int bought = 0; bought < locked->StructureLevel && !locked->CurrentMaterialStatus(); ++bought) {
        ASSERT_TRUE(power->TryIncrementUpgradeLevel(false));
    }
    ASSERT_TRUE(locked->CurrentMaterialStatus());
    EXPECT_FALSE(AllSlots(look, off)) << "its own materials are back";
    ASSERT_EQ(announcements->unlockBuildingTransform->ChildCount(), shownBefore + 1);
    // The new display is appended, so its index equals the earlier count.
    const engine::Transform* shown = announcements->unlockBuildingTransform->GetChild(shownBefore);
    const auto* display = shown->GetGameObject().GetComponent<game::UnlockBuildingDisplay>();
    ASSERT_NE(display, nullptr);
    ASSERT_NE(locked->DisplaySprite, nullptr);
    EXPECT_EQ(display->displayImage->GetSprite(), locked->DisplaySprite);
}

TEST_F(PlayFeedbackSceneTest, ABuildingBroughtDownRaisesDustAndTheClearedBannerAndDropsItsWrenchOnTheArrow) {
    DestructableStructureController* building = FirstStructure(false, true);
    ASSERT_NE(building, nullptr);
    game::CollectableWrench* wrench = ObjectiveManager::Instance()->allWrenches.front().Get();
    ASSERT_NE(wrench, nullptr);
    // Ties one of the level's wrenches to this building by hand, so the test does not depend on
    // which structure was given one.
    building->attachedDropWrench = wrench;
    wrench->IsCollectable = false; // as the structure's creation leaves its drop wrench
    wrench->GetGameObject().SetActive(false);
    const int dustBefore = ActiveDust();
    auto* notices = Screens().GetCanvasOfType<game::LargeNotificationCanvas>();
    ASSERT_NE(notices, nullptr);
    // Hidden first, so that finding it active after the collapse proves that the collapse opened
    // it.
    notices->GetGameObject().SetActive(false);
    RunFrames(60); // past the first second, in which a save's claims raise no banner

    Destroy(*building);
    ASSERT_TRUE(building->IsBuildingDestroyed);
    // No frame has run since the collapse, so the screen must open within the call itself. The
    // banner and the dust are checked two frames later.
    EXPECT_TRUE(notices->GetGameObject().ActiveSelf());
    RunFrames(2);
    EXPECT_TRUE(notices->GetTransform().Find("Cleared")->GetGameObject().ActiveSelf());
    EXPECT_GT(ActiveDust(), dustBefore) << "released chunks of a building raise dust";

    const game::PlayerTutorialController* tutorial =
        game::PlayerController::Instance()->GetPlayerTutorialController();
    // Looks for the wrench among the arrow's targets and also checks its type and priority, so an
    // entry with another rank counts as not queued.
    const auto queued = [&] {
        for (const auto& entry : tutorial->ArrowQueue().ArrowPriorities()) {
            if (entry.Receiver.Get() == wrench) {
                return entry.ArrowType == game::GameplayArrow::ArrowType::Wrench && entry.Priority == 15;
            }
        }
        return false;
    };
    EXPECT_FALSE(queued()) << "the wrench is still in the air";
    // The wrench becomes collectable some time after its release. The arrow must not point at it
    // before that, and must do so as soon as it is.
    ASSERT_TRUE(RunUntil([&] { return wrench->IsCollectable; }, 240));
    EXPECT_TRUE(queued());
}

TEST_F(PlayFeedbackSceneTest, APickedUpBlueprintIsAnnouncedThroughTheScreenRegistry) {
    // Placed as the level objectives place one once the city's blueprints are known.
    auto* blueprint = engine::Assets::Load<game::ScriptableBlueprint>("data/Blueprint_House");
    ASSERT_NE(blueprint, nullptr);
    engine::GameObject* object = engine::GameObject::Create("Blueprint");
    auto* trigger = object->AddComponent<engine::SphereCollider>();
    // A trigger reports contact without blocking, so the vehicle's collection sphere can reach the
    // pickup without being stopped by it.
    trigger->SetIsTrigger(true);
    auto* pickup = object->AddComponent<game::CollectableBlueprint>();
    // Gives the pickup its blueprint before it is moved near the player, so it cannot be collected
    // while still empty.
    pickup->Initialize(blueprint);
    object->GetTransform().SetPosition(game::PlayerController::Instance()->GetTransform().Position() +
                                       engine::Vector3(0, 0, 2));
    auto* announcement = Screens().GetCanvasOfType<game::UnlockBlueprintCanvas>();
    ASSERT_NE(announcement, nullptr);
    // The screen has to be closed beforehand, or the wait below would end at once without a
    // pickup.
    ASSERT_FALSE(announcement->GetGameObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return announcement->GetGameObject().ActiveSelf(); }, 300));
    EXPECT_EQ(announcement->displayNameText->GetText(), blueprint->BuildingName);
}

TEST_F(PlayFeedbackSceneTest, TheSoundSwitchSilencesEverySourceOutsideTheAudioManager) {
    game::WorldGameSettingsHandler::SetVolumeActivationStatus(false);
    const engine::GameObject* managerObject = &game::AudioManager::Instance()->GetGameObject();
    int checked = 0;
    for (engine::AudioSource* source :
         engine::Engine::Current()->FindObjectsOfType<engine::AudioSource>(true)) {
        const engine::Transform* owner = &source->GetTransform();
        // Climbs to the topmost parent, so sources anywhere below the audio manager are recognised
        // as its own.
        while (owner->Parent() != nullptr) {
            owner = owner->Parent();
        }
        if (&owner->GetGameObject() == managerObject) {
            continue; // the manager asks the switch itself
        }
        const auto* wrapper = source->GetGameObject().GetComponent<game::AudioSourceWrapper>();
        // Each source outside the manager needs a wrapper, as this is what applies the sound
        // setting to it. A source added without one fails here under its object's name.
        ASSERT_NE(wrapper, nullptr) << source->GetGameObject().Name() << " plays past the settings";
        // Music is left out because this switch is not expected to stop it, and inactive objects
        // because they make no sound. Both still need the wrapper checked above.
        if (!wrapper->isMusic && source->GetGameObject().ActiveInHierarchy()) {
            EXPECT_FALSE(source->Enabled()) << source->GetGameObject().Name();
            ++checked;
        }
    }
    // Guards against a scene in which no source met the conditions and the loop checked nothing.
    EXPECT_GT(checked, 0);
}

TEST_F(PlayFeedbackSceneTest, HapticsOfTheCurrencyBarAndOfAKnockUpFollowThePlayersSetting) {
    game::CurrencyCanvas* bar = Screens().GetCurrencyCanvas();
    ASSERT_NE(bar, nullptr);
    game::PlayerVehicleMovementController* movement =
        game::PlayerController::Instance()->GetPlayerVehicleMovementController();
    struct Case {
        const char* what;
        std::function<void()> play;
    };
    // The actions are kept as functions because each is run twice, once with haptics off and once
    // with them on.
    const Case cases[] = {
        {"a cash burst",
         [&] {
             bar->BurstCash(100.0f, game::CurrencyCanvas::ScreenCenter(), false, "Test");
         }},
        {"a knock-up",
         [&] {
             movement->ActualWorldMovementSpeed = movement->BaseMovementSpeed; // full speed into a wall
             // Passes exactly the smallest impulse that counts for a knock-up, so the test also
             // holds the limit itself to be enough.
             movement->OnHitPost(movement->minimumImpulseForKnockUp);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool on : {false, true}) {
            game::WorldGameSettingsHandler::SetHapticActivationStatus(on);
            RunFrames(1); // one haptic a frame
            // Empties the record just before the action, so that the count below belongs to this
            // action alone.
            engine::Haptics::Reset();
            c.play();
            EXPECT_EQ(engine::Haptics::Played().size(), on ? 1u : 0u);
        }
    }
}

TEST_F(PlayFeedbackSceneTest, ACoinBurstPlaysTheCoinSound) {
    game::CurrencyCanvas* bar = Screens().GetCurrencyCanvas();
    ASSERT_NE(bar, nullptr);
    RunFrames(10); // past the audio manager's overlap guard
    // Drops what the level has played so far; a coin sound from before the burst would otherwise
    // pass the test.
    engine::AudioService::Current()->Recording()->Clear();
    bar->BurstCash(100.0f, game::CurrencyCanvas::ScreenCenter(), false, "Test");
    RunFrames(2);
    bool heard = false;
    for (const engine::AudioPlay& play : engine::AudioService::Current()->Recording()->Plays()) {
        // Searches for part of the clip's name, so numbered or prefixed variants of the sound
        // count too.
        heard = heard || play.clip.find("SpawnCoins") != std::string::npos;
    }
    EXPECT_TRUE(heard);
}

TEST_F(PlayFeedbackSceneTest, TheDrivenModelShowsTheLooksOfItsUpgradesStarsAlsoAfterASwap) {
    game::PlayerController* player = game::PlayerController::Instance();
    game::ScriptableUpgrade* power = player->GetPlayerUpgradeController()->PowerUpgrade.Get();
    game::ScriptableUpgrade* speed = player->GetVechicleGraphicsController()->speedUpgradeUsed.Get();
    ASSERT_NE(power, nullptr);
    ASSERT_NE(speed, nullptr);
    // Asks the player for its graphics controller on each call, so after a swap it looks at the
    // new model. A part that is missing counts as not shown.
    const auto shown = [&](const std::string& part) {
        const engine::Transform* look =
            player->GetVechicleGraphicsController()->GetTransform().Find("Upgrade Looks/" + part);
        return look != nullptr && look->GetGameObject().ActiveSelf();
    };
    struct Case {
        game::ScriptableUpgrade* upgrade;
        int level;
        std::vector<std::pair<std::string, bool>> looks;
    };
    // Levels rise within each upgrade, since the loop below can only raise them. Power plates add
    // up: at level 30 all three are on. Exhausts replace each other: at level 16 the third is on
    // and the second is off again.
    const Case cases[] = {
        {power, 0, {{"Power Plate 2", false}, {"Power Plate 3", false}, {"Power Plate 4", false}}},
        {power, 10, {{"Power Plate 2", true}, {"Power Plate 3", false}}},
        {power, 30, {{"Power Plate 2", true}, {"Power Plate 3", true}, {"Power Plate 4", true}}},
        {speed, 0, {{"Exhaust 2", false}, {"Exhaust 3", false}}},
        {speed, 8, {{"Exhaust 2", true}, {"Exhaust 3", false}}},
        {speed, 16, {{"Exhaust 2", false}, {"Exhaust 3", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgrade->UpgradeString + " " + std::to_string(c.level));
        while (c.upgrade->GetUpgradeLevel() < c.level) {
            ASSERT_TRUE(c.upgrade->TryIncrementUpgradeLevel(false));
        }
        for (const auto& [part, on] : c.looks) {
            EXPECT_EQ(shown(part), on) << part;
        }
    }
    // A new copy of the model starts bare and takes the looks at once.
    player->SpawnSetVehicle(engine::Assets::Load<engine::Template>("templates/vehicles/Bulldozer"));
    // No frame runs between the swap and these checks, so the looks must be applied while the
    // model is spawned. The expected state is that of the highest levels reached above.
    EXPECT_TRUE(shown("Power Plate 4"));
    EXPECT_TRUE(shown("Exhaust 3"));
    EXPECT_FALSE(shown("Exhaust 2"));
}

TEST_F(PlayFeedbackSceneTest, AHotRodsMagnetUpgradeSizesTheCollectionSphere) {
    game::PlayerController* player = game::PlayerController::Instance();
    engine::Transform* sphere = player->GetPlayerInteractionController()->collectionSphereTransform.Get();
    ASSERT_NE(sphere, nullptr);
    const float base = sphere->LocalScale().x;
    game::ScriptableUpgrade magnet;
    magnet.UpgradeString = "TestMagnetUpgrade";
    // Eight prices for eight levels, so each step up to the maximum has its cost.
    magnet.UpgradeCost = std::vector<float>(8, 1.0f);
    magnet.MaxLevel = 8;
    for (int level = 0; level < 4; ++level) {
        ASSERT_TRUE(magnet.TryIncrementUpgradeLevel(false));
    }
    engine::GameObject* model = engine::GameObject::Create("HotRod");
    model->GetTransform().SetParent(&player->GetTransform(), false);
    auto* hotRod = model->AddComponent<game::HotRodVehicle>();
    // Set before the first frame, so that the vehicle finds its upgrade when it starts.
    hotRod->magnetUpgrade = &magnet;
    RunFrames(1);
    EXPECT_NEAR(sphere->LocalScale().x / base, 1.0f + 1.75f, 1e-4f) << "1 + 1.5 x 4 / 8";
    for (int level = 4; level < 8; ++level) {
        ASSERT_TRUE(magnet.TryIncrementUpgradeLevel(false));
    }
    // At level 8 of 8 the bonus is 1 + 1.5 = 2.5, so the sphere is 3.5 times its base size. Adding
    // it to the earlier 1.75 would give 5.25. No frame has run since the upgrades, so the vehicle
    // must react to the level change itself.
    EXPECT_NEAR(sphere->LocalScale().x / base, 1.0f + 2.5f, 1e-4f) << "replaced, not added";
    engine::Object::DestroyImmediate(model);
    // Removing the vehicle takes its bonus away again; otherwise the next model would inherit an
    // enlarged sphere.
    EXPECT_NEAR(sphere->LocalScale().x, base, 1e-4f);
}

/// A later level, where the thank-you screen may pay for play time of the construction scene.
class ThankYouSceneTest : public game_fixtures::GameTest {};

TEST_F(ThankYouSceneTest, TheThankYouScreenShowsItsGemsAndBurstsThemFromItsButton) {
    engine::Prefs::SetInt("LevelOnCurrent", 2);
    // Stored before the boot as play time already gathered, which is what the screen pays for.
    engine::Prefs::SetFloat("PlaytimeConstruction", 600.0f);
    ArriveRemoteStore();
    Boot();
    ASSERT_TRUE(RunUntilWorld("Quarry Day 1"));
    auto* thankYou = game::UICanvasManager::Instance()->GetCanvasOfType<game::ThankYouCanvasController>();
    ASSERT_NE(thankYou, nullptr);
    // The screen opens by itself some time after the world has loaded, so it is awaited rather
    // than opened by the test.
    ASSERT_TRUE(RunUntil([&] { return thankYou->GetGameObject().ActiveSelf(); }, 120));
    EXPECT_EQ(thankYou->displayText->GetText(), "25 <sprite=0>");
    game::CurrencyCanvas* bar = game::UICanvasManager::Instance()->GetCurrencyCanvas();
    game::ScriptableCurrency* gems = game::CurrencyManager::Instance()->Gems.Get();
    const float before = gems->Value();
    auto* collect =
        thankYou->GetTransform().Find("Window/Collect")->GetGameObject().GetComponent<engine::Button>();
    ASSERT_NE(collect, nullptr);
    collect->Press();
    // The gems are credited within the press, before the burst has finished, so leaving the screen
    // early cannot lose them.
    EXPECT_FLOAT_EQ(gems->Value(), before + 25.0f);
    EXPECT_GT(bar->GemPayoutParticle->ParticleCount(), 0) << "the gems burst from the screen";
    // The play time is removed once it is paid, so the same time cannot be paid again.
    EXPECT_FALSE(engine::Prefs::HasKey("PlaytimeConstruction"));
}

} // namespace
