/*
 * Plays the day's screens as a player would and checks what they show, store and place in the
 * world. Make builds a screen from its packaged template, and most tests then walk a table of
 * cases, setting the level, flags or timers a screen reads before it is opened. RunFrames moves
 * clips, queues and bars on, while AdvanceWallClock moves the clock the timers run on. Prefs, the
 * ad switch and objects placed in the scene outlive a row of a table, so rows reset them or
 * compare against a count taken beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/control/ADManager.h"
#include "game/control/ConfigurableTask.h"
#include "game/control/GameManager.h"
#include "game/control/IndividualTimer.h"
#include "game/control/WorldGameSettingsHandler.h"
#include "game/control/WorldMetaConstructionManager.h"
#include "game/control/WorldMetaController.h"
#include "game/ui/ConstantCanvas.h"
#include "game/ui/DebugMenu.h"
#include "game/ui/LeaveBehindCanvas.h"
#include "game/ui/PreGameCanvas.h"
#include "game/ui/SelectTaskCanvas.h"
#include "game/ui/SettingsToggle.h"
#include "game/ui/TaskDisplay.h"
#include "game/ui/UnlockBlueprintCanvas.h"
#include "game/ui/UnlockBuildingCanvas.h"
#include "game/ui/UnlockBuildingDisplay.h"
#include "game/ui/WorldTaskCanvas.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;

/// The packaged screen templates, each made on its own.
class DayScreensTest : public testing_support::EngineTest {
protected:
    // Runs ahead of each test body, so the game's component types are registered before Make
    // instantiates a template that holds them.
    DayScreensTest() { game::RegisterGameTypes(); }
    // T has to sit on the root object of the template, because the lookup is made on the new
    // instance itself. A parent matters when the instance must start under an inactive object, as
    // the debug panel does.
    template <typename T>
    T* Make(const std::string& name, engine::Transform* parent = nullptr) {
        GameObject* made =
            engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/screens/" + name), parent);
        return made->GetComponent<T>();
    }
    // Counts exact name matches over the service's whole list, so an expected 1 also proves that
    // nothing else in the test sent the same event.
    int DesignEvents(const std::string& name) const {
        int count = 0;
        for (const auto& event : engine::AnalyticsService::DesignEvents()) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }
};

TEST_F(DayScreensTest, AnimatedScreensCloseThroughTheirClipsAlsoWhenClosedAsTheyOpen) {
    struct Case {
        const char* screen;
        // Zero means Deactivate follows Activate with no frame between them, so the opening clip
        // has had no time to play.
        int framesOpen;
    };
    const Case cases[] = {
        {"PreGameCanvas", 30}, {"PreGameCanvas", 0}, {"LeaveBehindCanvas", 30}, {"LeaveBehindCanvas", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " open for " + std::to_string(c.framesOpen) + " frames");
        auto* screen = Make<game::UICanvasElement>(c.screen);
        // Switched off first, so that being active afterwards is the work of Activate and not the
        // state the template came in.
        screen->GetGameObject().SetActive(false);
        screen->Activate();
        RunFrames(c.framesOpen);
        EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
        screen->Deactivate();
        // Closing takes time, because the clip switches the object off at its end. The wait is
        // therefore bounded at 60 frames instead of being checked at once.
        EXPECT_TRUE(RunUntil([&] { return !screen->GetGameObject().ActiveSelf(); }, 60));
        // Opened again, it shows again.
        screen->Activate();
        // Half a second is enough for a close left over from the previous Deactivate to show
        // itself by switching the reopened screen off.
        RunFrames(30);
        EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
        engine::Object::DestroyImmediate(&screen->GetGameObject());
    }
}

TEST_F(DayScreensTest, ThePreGameScreenNamesTheCityAndMarksTheDay) {
    struct Case {
        int level;
        const char* city;
        bool dayOne;
        bool progression;
    };
    // City 1 has no day markers, and City 2 spans levels 2 and 3. Level 3 is thus its second day:
    // day 1 is marked as past and day 2 as active.
    const Case cases[] = {{0, "City 1", false, false},
                          {2, "City 2", true, true},
                          {3, "City 2", false, true},
                          {4, "City 3", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Set before Activate, since the city name and the day markers are checked right after it
        // without running a frame.
        game::GameManager::SetLevelOnCurrent(c.level);
        auto* screen = Make<game::PreGameCanvas>("PreGameCanvas");
        screen->Activate();
        EXPECT_EQ(screen->cityDisplayText->GetText(), c.city);
        EXPECT_EQ(screen->progressionDisplayParent->ActiveSelf(), c.progression);
        // Without the progression display there are no day markers to check, so this row destroys
        // its screen here, before continue skips the clean-up at the end of the loop.
        if (!c.progression) {
            engine::Object::DestroyImmediate(&screen->GetGameObject());
            continue;
        }
        EXPECT_EQ(screen->day1Animator->GetBool("Active"), c.dayOne);
        EXPECT_EQ(screen->day1Animator->GetBool("Past"), !c.dayOne);
        EXPECT_EQ(screen->day2Animator->GetBool("Active"), !c.dayOne);
        engine::Object::DestroyImmediate(&screen->GetGameObject());
    }
}

TEST_F(DayScreensTest, TaskRewardsHaveAFloorAndRoundUpToFiveHundreds) {
    struct Case {
        float levelValue;
        float multiplier;
        float reward;
    };
    // 700 would round up to 1000 but is lifted to the floor of 1500. 10250 goes up to 10500, while
    // 10000 is already a multiple of 500 and stays. A value of zero pays zero, not the floor.
    const Case cases[] = {
        {700, 1, 1500}, {10250, 1, 10500}, {10000, 1, 10000}, {4000, 0.5f, 2000}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(game::TaskDisplay::RewardFor(c.levelValue, c.multiplier), c.reward)
            << c.levelValue << " x " << c.multiplier;
    }
}

TEST_F(DayScreensTest, BuildingPicturesComeOneEveryTwoSecondsInArrivalOrder) {
    auto* queue = Make<game::UnlockBuildingCanvas>("UnlockBuildingCanvas");
    // A picture on show is a child of this transform, so the child count tells how many are up,
    // and zero means the last one has played out.
    const auto shown = [&] {
        return queue->unlockBuildingTransform->ChildCount();
    };
    // Three separate sprites, told apart by pointer, so the checks below prove the order and not
    // just the number.
    const std::vector<std::shared_ptr<engine::Sprite>> pictures = {std::make_shared<engine::Sprite>(),
                                                                   std::make_shared<engine::Sprite>(),
                                                                   std::make_shared<engine::Sprite>()};
    for (const auto& picture : pictures) {
        queue->AddItemToUnlockQueue(picture);
    }
    // The first picture goes up inside AddItemToUnlockQueue, before a frame has run, which leaves
    // the other two waiting.
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(queue->QueuedCount(), 2u);
    const auto picture = [&](int index) {
        return queue->unlockBuildingTransform->GetChild(index)
            ->GetGameObject()
            .GetComponent<game::UnlockBuildingDisplay>()
            ->displayImage->GetSprite();
    };
    EXPECT_EQ(picture(0), pictures[0]);
    RunFrames(110); // 1.83 s: the first has played out, the second is not due yet
    EXPECT_EQ(shown(), 0);
    // Now 122 frames, or 2.03 s, have passed since the first picture, so the two second mark is
    // just behind and the second picture is up.
    RunFrames(12);
    ASSERT_EQ(shown(), 1);
    EXPECT_EQ(picture(0), pictures[1]);
    // At 242 frames, or 4.03 s, the second picture has gone and the third has taken its place. The
    // count of 1 shows that they do not overlap.
    RunFrames(120);
    ASSERT_EQ(shown(), 1);
    EXPECT_EQ(picture(0), pictures[2]);
    EXPECT_EQ(queue->QueuedCount(), 0u);
}

TEST_F(DayScreensTest, TheDebugPanelShowsOnlyInADevelopmentBuildWhosePanelIsMarked) {
    struct Case {
        bool developmentBuild;
        bool panelSwitch;
        bool shown;
    };
    const Case cases[] = {
        {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.developmentBuild) + " " + std::to_string(c.panelSwitch));
        engine::Application::SetIsDevelopmentBuild(c.developmentBuild);
        // The panel is made under an inactive holder so that its switch can be set before it
        // wakes. Activating the holder then makes it decide with both flags in place; made active,
        // it would decide on the template's own value.
        GameObject* holder = GameObject::Create("Holder");
        holder->SetActive(false);
        auto* panel = Make<game::DebugMenu>("DebugMenu", &holder->GetTransform());
        panel->isDevelopmentBuild = c.panelSwitch;
        holder->SetActive(true);
        EXPECT_EQ(panel->GetGameObject().ActiveSelf(), c.shown);
        // The "D" button opens and closes the panel of switches.
        auto* open = panel->GetTransform().Find("Open")->GetGameObject().GetComponent<engine::Toggle>();
        ASSERT_NE(open, nullptr);
        ASSERT_TRUE(panel->switchesPanel);
        // Opening is checked in the hierarchy, because a hidden debug panel hides its switches
        // whatever their own flag says. Closing is checked on the flag itself, which must be off
        // in each case.
        open->SetIsOn(true);
        EXPECT_EQ(panel->switchesPanel->ActiveInHierarchy(), c.shown);
        open->SetIsOn(false);
        EXPECT_FALSE(panel->switchesPanel->ActiveSelf());
        // On a hidden panel this toggle must have no effect, so the ad switch follows it just in
        // the row where the panel is shown.
        panel->noAdsToggle->SetIsOn(true);
        EXPECT_EQ(game::ADManager::DebugNoADS(), c.shown);
        // The switch is static and outlives the panel, so it is put back before the next row
        // expects it to be off.
        game::ADManager::SetDebugNoADS(false);
        engine::Object::DestroyImmediate(holder);
    }
}

TEST_F(DayScreensTest, TheFreeBonusTaskIsTakenAtOnceThePremiumOneAfterAVideoAndOneChoiceEndsBoth) {
    // The worlds hold nothing but a name, so taking a task adds one root object with that name to
    // the scene, which is what placed counts.
    engine::Template freeWorld("templates/FindItems", engine::Json::parse(R"({"name": "FindItems"})"));
    engine::Template premiumWorld("templates/BonusZone", engine::Json::parse(R"({"name": "BonusZone"})"));
    game::ConfigurableTask free;
    free.SelectionID = "FindItems";
    free.WorldObject = &freeWorld;
    game::ConfigurableTask premium;
    premium.SelectionID = "BonusZone";
    premium.WorldObject = &premiumWorld;
    const auto placed = [&](const char* name) {
        int count = 0;
        for (const GameObject* root : engine->ActiveScene().GetRootGameObjects()) {
            count += root->Name() == name ? 1 : 0;
        }
        return count;
    };
    struct Case {
        const char* row;
        bool watched;
        // An empty string means that no choice was made. It equals the default read below once
        // CurrentTask has been deleted.
        const char* chosen;
    };
    // The premium row waits for its video's reward; no video, no choice.
    const Case cases[] = {
        {"Free", false, "FindItems"}, {"Premium", false, ""}, {"Premium", true, "BonusZone"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row + std::string(c.watched ? " with its video" : ""));
        // The stored choice would otherwise carry over, and the unwatched premium row would read
        // FindItems from the row before it.
        engine::Prefs::DeleteKey("CurrentTask");
        auto* choice = Make<game::SelectTaskCanvas>("SelectTaskCanvas");
        RunFrames(1);
        choice->Initialize(free, premium);
        game::SelectableTask* pressed =
            std::string(c.row) == "Free" ? choice->freeTask.Get() : choice->premiumTask.Get();
        game::SelectableTask* other =
            pressed == choice->freeTask.Get() ? choice->premiumTask.Get() : choice->freeTask.Get();
        // Worlds placed by earlier rows stay in the scene, so the rows compare with this count. In
        // the last row it is already 1, from the free task, and has to become 2.
        const int before = placed("FindItems") + placed("BonusZone");
        pressed->OnButtonPressed();
        if (c.watched) {
            // Fires the event that signals a finished video. Until then the press alone must leave
            // both tasks open and the world unchanged.
            pressed->adButton->OnADViewCompleted.Invoke();
        }
        EXPECT_EQ(engine::Prefs::GetString("CurrentTask", ""), c.chosen);
        const bool madeChoice = std::string(c.chosen) != "";
        EXPECT_EQ(placed("FindItems") + placed("BonusZone"), before + (madeChoice ? 1 : 0));
        EXPECT_EQ(pressed->IsSelectable(), !madeChoice);
        EXPECT_EQ(other->IsSelectable(), !madeChoice);
        if (madeChoice) {
            // Tries both ways into the other task: its button, and ActivateTask directly, which
            // does not depend on a video. Neither may place a second world.
            other->OnButtonPressed();
            other->ActivateTask();
            EXPECT_EQ(placed("FindItems") + placed("BonusZone"), before + 1) << "one choice per level";
        }
        engine::Object::DestroyImmediate(&choice->GetGameObject());
    }
}

TEST_F(DayScreensTest, TheGoldenEffectsTakeThePictureAtItsShapeWithTheLongerSideAt128) {
    auto* panel = Make<game::WorldTaskCanvas>("WorldTaskCanvas");
    ASSERT_EQ(panel->goldItemImages.size(), 2u);
    // A missing picture is reported once for the call, not once for each of the two effects.
    panel->SetGoldSprite(nullptr);
    EXPECT_EQ(log.CountContaining("the golden effects were given no picture"), 1);
    auto texture = std::make_shared<engine::Texture>();
    texture->width = 256;
    texture->height = 256;
    struct Case {
        engine::Rect cut;
        // Both sides are scaled by 128 over the longer side of the cut. 64 x 32 doubles to 128 x
        // 64, 20 x 200 shrinks by 0.64 to 12.8 x 128, and 256 x 256 halves.
        engine::Vector2 size;
    };
    // A picture cut from a shared texture keeps its own shape, not the texture's.
    const Case cases[] = {{engine::Rect(0, 0, 64, 32), {128, 64}},
                          {engine::Rect(64, 0, 20, 200), {12.8f, 128}},
                          {engine::Rect(0, 0, 256, 256), {128, 128}}};
    for (const Case& c : cases) {
        auto picture = std::make_shared<engine::Sprite>();
        picture->texture = texture;
        picture->rect = c.cut;
        panel->SetGoldSprite(picture);
        for (const engine::Ref<engine::UIParticleSystem>& effect : panel->goldItemImages) {
            EXPECT_EQ(effect->GetSprite(), picture);
            const engine::Vector2 size =
                effect->GetGameObject().GetComponent<engine::RectTransform>()->SizeDelta();
            EXPECT_NEAR(size.x, c.size.x, 1e-3f);
            EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        }
    }
}

// The number adds up finished constructions the player has not looked at and, once there is an
// empty tile, owned blueprints that are not cooling down. The steps build on each other, so their
// order is part of the test and a new step changes the counts after it.
TEST_F(DayScreensTest, TheBlueprintWarningCountsWhatWaitsInTheCity) {
    game::ScriptableUpgrade vault;
    vault.UpgradeString = "BankVault";
    GameObject* holder = GameObject::Create("Meta");
    // Kept inactive until the vault upgrade is set, so that the controller does not wake without
    // it.
    holder->SetActive(false);
    auto* timers = holder->AddComponent<game::WorldMetaController>();
    timers->bankVaultUpgrade = &vault;
    auto* meta = holder->AddComponent<game::WorldMetaConstructionManager>();
    holder->SetActive(true);
    auto* panel = Make<game::WorldTaskCanvas>("WorldTaskCanvas");
    game::ScriptableBlueprint house;
    house.BuildingID = "BP_House";
    game::ScriptableBlueprint shop;
    shop.BuildingID = "BP_Shop";
    // A length of 0 gives a timer that has run out at once. For a cooldown the tag must equal the
    // BuildingID, as that is how it is matched to its blueprint.
    const auto timer = [&](const char* tag, game::IndividualTimer::TimerType kind, int seconds) {
        auto made = std::make_shared<game::IndividualTimer>(tag, kind);
        made->StartTimer(seconds);
        timers->AddTimer(made);
        return made;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int count;
    };
    // Declared outside the steps, because one step starts this timer and a later one clears its
    // notification.
    std::shared_ptr<game::IndividualTimer> finished;
    const Step steps[] = {
        {"nothing waits", [] {}, 0},
        {"a building is being built",
         [&] { finished = timer("Site0", game::IndividualTimer::TimerType::Construction, 60); }, 0},
        {"it is finished", [&] { AdvanceWallClock(61); }, 1},
        {"another timer runs out", [&] { timer("Rent0", game::IndividualTimer::TimerType::Other, 0); }, 1},
        {"the player has looked at it", [&] { finished->ClearNotification(); }, 0},
        {"blueprints without empty tiles",
         [&] {
             meta->AllOwnedBlueprints = {&house, &shop};
         },
         0},
        {"an empty tile", [&] { engine::Prefs::SetInt("NumTilesPreBuild", 1); }, 2},
        {"one blueprint cools down",
         [&] { timer("BP_Shop", game::IndividualTimer::TimerType::ConstructionCooldown, 600); }, 1},
        {"its cooldown is over", [&] { AdvanceWallClock(601); }, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        panel->UpdateBlueprintWarning();
        EXPECT_EQ(panel->blueprintNumber->GetText(), std::to_string(step.count));
        EXPECT_EQ(panel->anim->GetBool("Blueprint Warning Active"), step.count > 0);
    }
    // The pre-game screen's hint needs the warning; the blueprint announcement's does not.
    meta->AllOwnedBlueprints.clear();
    // With no blueprints the count falls back to 0 although the tile is still empty. It has to be
    // worked out again here, because the hint below is refused on the strength of the warning.
    panel->UpdateBlueprintWarning();
    panel->ActivateNewBlueprint("Building<br>Available", true);
    EXPECT_FALSE(panel->newBlueprintParent->ActiveSelf());
    panel->ActivateNewBlueprint("New<br>Blueprint", false);
    EXPECT_TRUE(panel->newBlueprintParent->ActiveSelf());
    EXPECT_EQ(panel->blueprintDisplay->GetText(), "New<br>Blueprint");
}

TEST_F(DayScreensTest, TheCleanUpBarFollowsTheLatestZoneOnlyAlsoOnceAnEarlierOneIsGone) {
    auto* panel = Make<game::WorldTaskCanvas>("WorldTaskCanvas");
    ASSERT_TRUE(panel->progressSliderCleanUp);
    GameObject* first = GameObject::Create("Zone 1");
    GameObject* second = GameObject::Create("Zone 2");
    // Held by pointer so that it can be destroyed halfway through the test, while the panel is
    // still attached to it.
    auto firstProgress = std::make_unique<engine::Event<float>>();
    engine::Event<float> secondProgress;
    // The slider moves towards its value over time, so it gets two seconds to settle before it is
    // read, and the checks allow 0.01 for what remains.
    const auto bar = [&] {
        RunFrames(120);
        return panel->progressSliderCleanUp->Value();
    };

    panel->AttachToCleanUpTask(*first, *firstProgress);
    EXPECT_EQ(panel->BarStatus(), game::WorldTaskCanvas::TaskBarStatus::CleanUp);
    firstProgress->Invoke(0.5f);
    EXPECT_NEAR(bar(), 0.5f, 0.01f);
    panel->AttachToCleanUpTask(*second, secondProgress);
    // A full bar is far from the 0.5 on show, so a subscription left on the first zone would be
    // plain to see after the settling time.
    firstProgress->Invoke(1.0f);
    EXPECT_NEAR(bar(), 0.5f, 0.01f) << "the earlier zone is no longer followed";
    secondProgress.Invoke(0.25f);
    EXPECT_NEAR(bar(), 0.25f, 0.01f);

    // A zone and its event go together; following another afterwards must not reach into it.
    panel->AttachToCleanUpTask(*first, *firstProgress);
    engine::Object::DestroyImmediate(first);
    // Frees the event as well as the zone. If the next attach tried to unsubscribe from it, it
    // would touch freed memory.
    firstProgress.reset();
    panel->AttachToCleanUpTask(*second, secondProgress);
    secondProgress.Invoke(0.75f);
    EXPECT_NEAR(bar(), 0.75f, 0.01f);
}

TEST_F(DayScreensTest, ACollectedBlueprintIsAnnouncedWithItsIncomeAndStarsUntilItsClipEnds) {
    struct Case {
        const char* blueprint;
        const char* income;
        // -1 stands for the number stored in the blueprint itself. The special building shows all
        // five whatever its own number is.
        int stars;
    };
    const Case cases[] = {{"data/Blueprint_House", "<sprite=2>20.00K/hr", -1},
                          {"data/Blueprint_Bank", "SPECIAL BUILDING", 5}};
    // One screen serves both rows, so Initialize has to replace every text and star the previous
    // blueprint left behind.
    auto* screen = Make<game::UnlockBlueprintCanvas>("UnlockBlueprintCanvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blueprint);
        auto* blueprint = engine::Assets::Load<game::ScriptableBlueprint>(c.blueprint);
        screen->Activate();
        screen->Initialize(blueprint);
        EXPECT_EQ(screen->displayNameText->GetText(), blueprint->BuildingName);
        EXPECT_EQ(screen->valuePerHourText->GetText(), c.income);
        const int stars = c.stars >= 0 ? c.stars : blueprint->NumberStars;
        for (int i = 0; i < 5; ++i) {
            // Stars light up from the left: with 3 stars, indexes 0 to 2 are on and 3 and 4 are
            // off.
            EXPECT_EQ(screen->allStars[i]->ActiveSelf(), i < stars) << i;
        }
        // The clip's end is pinned between two bounds: still up after 170 frames, or 2.83 s, and
        // gone within 20 frames more.
        RunFrames(170);
        EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
        EXPECT_TRUE(RunUntil([&] { return !screen->GetGameObject().ActiveSelf(); }, 20));
    }
}

TEST_F(DayScreensTest, TheSettingsPanelPausesWhileOpenAndStoresItsToggles) {
    GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    auto* settings = Make<game::ConstantCanvas>("ConstantCanvas");
    auto* button = settings->GetComponent<game::SettingsToggle>();
    RunFrames(1);
    GameObject& panel = settings->GetTransform().Find("SettingsPanel")->GetGameObject();
    // The same call opens and closes, so it has to come in pairs. This one stops time, and the one
    // at the end of the test brings the scale back to 1.
    button->ToggleSettings();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    RunFrames(2);
    EXPECT_TRUE(panel.ActiveSelf()) << "the panel opens while the game is paused";

    struct Case {
        const char* setting;
        engine::Ref<engine::Toggle> toggle;
        engine::Ref<engine::Image> onImage;
        engine::Ref<engine::Image> offImage;
        const char* key;
        std::function<bool()> enabled;
    };
    const Case cases[] = {
        {"sound", settings->volumeToggle, settings->volumeOnImage, settings->volumeOffImage, "VolumeEnabled",
         &game::WorldGameSettingsHandler::IsSFXEnabled},
        {"music", settings->musicToggle, settings->musicOnImage, settings->musicOffImage, "MusicEnabled",
         &game::WorldGameSettingsHandler::IsMusicEnabled},
        {"haptics", settings->hapticToggle, settings->hapticOnImage, settings->hapticOffImage,
         "HapticEnabled", &game::WorldGameSettingsHandler::IsHapticEnabled},
        {"movement", settings->movementToggle, settings->movementOnImage, settings->movementOffImage,
         "MovementEnabled", &game::WorldGameSettingsHandler::IsMovementEnabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Going off and then on gives one change each way, which the event counts below rely on,
        // and leaves each setting enabled.
        for (bool on : {false, true}) {
            c.toggle->SetIsOn(on);
            // The default of -1 tells a key that was never written from a stored 0.
            EXPECT_EQ(engine::Prefs::GetInt(c.key, -1), on ? 1 : 0);
            EXPECT_EQ(c.enabled(), on);
            EXPECT_EQ(c.onImage->Enabled(), on);
            EXPECT_EQ(c.offImage->Enabled(), !on);
            EXPECT_EQ(c.toggle->IsOn(), on);
        }
    }
    // Counted after all four settings have been switched, so one event each way also shows that
    // the other toggles do not send this name.
    EXPECT_EQ(DesignEvents("Audio:False"), 1);
    EXPECT_EQ(DesignEvents("Audio:True"), 1);

    button->ToggleSettings();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    RunFrames(2);
    EXPECT_FALSE(panel.ActiveSelf());
}

} // namespace
