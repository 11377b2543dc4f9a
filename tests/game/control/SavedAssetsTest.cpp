/*
 * Checks what powerups, offers, skins and the stored level keep when the process ends and starts
 * again. The fixture puts a SQLite store in a temporary folder behind the engine's preferences; a
 * typical test changes an asset, calls Restart and loads the asset again to see what came back.
 * Restart unloads the data assets, so an asset has to be fetched anew after it. OnDisk reads the
 * database through a store of its own, which separates a value that is set from one that is
 * flushed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/control/GameManager.h"
#include "game/control/SceneLoadManager.h"
#include "game/control/ScriptableIAP.h"
#include "game/control/ScriptableIAPGroup.h"
#include "game/control/ScriptablePowerup.h"
#include "game/control/ScriptableSkin.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::GameManager;
using game::ScriptableIAP;
using game::ScriptablePowerup;
using game::ScriptableSkin;

/// The game's data assets over a key-value store on disk, with restarts of the process in between.
class SavedAssetsTest : public game_fixtures::GameTest {
protected:
    SavedAssetsTest() { engine::Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(Database())); }
    // Preferences are process-wide, so a later test would otherwise go on using this database. The
    // body runs before the folder member is destroyed.
    ~SavedAssetsTest() override { engine::Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>()); }

    std::filesystem::path Database() const { return folder.Path() / "prefs.db"; }
    /// What is on disk now, whatever the store holds unsaved.
    bool OnDisk(const std::string& key) const {
        return engine::SqlitePrefsStore(Database()).Load().contains(key);
    }
    /// A new process: the store read again from disk, data assets and process-wide values fresh.
    void Restart() {
        // Tests that never call StartPlay have no manager here. Where there is one, it goes before
        // its store and assets are replaced.
        if (gameManager) {
            engine::Object::DestroyImmediate(&gameManager->GetGameObject());
        }
        // The skin test sets a key, sees that it is not on disk, and still expects it after
        // Restart, so pending values must be written out in the course of these steps.
        engine::Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(Database()));
        engine::Assets::UnloadAll();
        GameManager::ResetProcessState();
        game::SceneLoadManager::ResetProcessState();
    }
    /// A world's game manager, which runs the play-time counters (no loading scene in these tests).
    void StartPlay(float storedPlaytime) {
        // The counter is stored before the manager exists so that its start can pick it up. The
        // single frame has zero length and adds no play time.
        engine::Prefs::SetFloat("Playtime", storedPlaytime);
        gameManager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        RunFrames(1, 0.0f);
    }
    template <typename T>
    T& Asset(const std::string& path) {
        T* asset = engine::Assets::Load<T>(path);
        EXPECT_NE(asset, nullptr) << path;
        return *asset;
    }
    /// Every active state a powerup announced.
    void Follow(ScriptablePowerup& powerup) {
        powerup.OnActiveStatusChanged.Add(
            [this](bool active, ScriptablePowerup*) { heard.push_back(active); });
    }

    prefs_testing::TempFolder folder;
    engine::Ref<GameManager> gameManager;
    std::vector<bool> heard;
};

TEST_F(SavedAssetsTest, ATimedPowerupRunsOnPlayTimeAcrossARestart) {
    StartPlay(120.0f);
    ScriptablePowerup& mass = Asset<ScriptablePowerup>("data/Powerup_Mass");
    mass.ActivateThisUpgrade(60.0f);
    // 120 s already played plus 60 s of effect gives 180: the end is a reading of the play-time
    // counter, not of the clock.
    EXPECT_EQ(mass.EndTime, 180.0f);
    EXPECT_TRUE(mass.Active);

    // Closed after 30 s of play: the counter restarts at its whole minute, 120.
    Restart();
    StartPlay(150.0f);
    ScriptablePowerup& again = Asset<ScriptablePowerup>("data/Powerup_Mass");
    Follow(again);
    again.Initialize();
    EXPECT_TRUE(again.Active);
    EXPECT_EQ(again.EndTime, 180.0f);
    // Counting on from 120, 59 frames of one second reach 179, still short of 180. The next frame
    // reaches 180, and that is enough to end it.
    RunFrames(59, 1.0f);
    again.OnUpdate();
    EXPECT_TRUE(again.Active);
    RunFrames(1, 1.0f);
    again.OnUpdate();
    // The second update after the end must stay silent: heard holds one true, from Initialize, and
    // one false, from the expiry.
    again.OnUpdate();
    EXPECT_FALSE(again.Active);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine::Prefs::HasKey("EndTime_Mass"));
}

TEST_F(SavedAssetsTest, ADayPowerupStaysForTheDayAndIsGoneAfterTheNextStart) {
    StartPlay(0.0f);
    ScriptablePowerup& speed = Asset<ScriptablePowerup>("data/Powerup_DaySpeed");
    speed.ActivateThisUpgrade(-1.0f);
    EXPECT_FALSE(OnDisk("Day_DaySpeed")); // set, not flushed
    engine::Prefs::Save();
    EXPECT_TRUE(OnDisk("Day_DaySpeed"));
    // The day's end removes the stored key but leaves the powerup active in this process, so it is
    // the next start that finds nothing and announces false.
    speed.OnDayEnd();
    EXPECT_TRUE(speed.Active);
    EXPECT_FALSE(OnDisk("Day_DaySpeed")); // the day end flushes
    Restart();
    ScriptablePowerup& again = Asset<ScriptablePowerup>("data/Powerup_DaySpeed");
    Follow(again);
    again.Initialize();
    EXPECT_FALSE(again.Active);
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(SavedAssetsTest, APermanentPowerupLastsUntilItIsEnded) {
    StartPlay(0.0f);
    Asset<ScriptablePowerup>("data/Powerup_ForeverSpeed").ActivateThisUpgrade(-1.0f);
    Restart();
    ScriptablePowerup& speed = Asset<ScriptablePowerup>("data/Powerup_ForeverSpeed");
    speed.Initialize();
    EXPECT_TRUE(speed.Active);
    speed.EndThisPowerup();
    EXPECT_FALSE(speed.Active);
    // This second restart shows that the ending was stored too, since otherwise the powerup would
    // come back active.
    Restart();
    ScriptablePowerup& ended = Asset<ScriptablePowerup>("data/Powerup_ForeverSpeed");
    ended.Initialize();
    EXPECT_FALSE(ended.Active);
}

TEST_F(SavedAssetsTest, EndingATimedPowerupForgetsItsEnd) {
    StartPlay(0.0f);
    ScriptablePowerup& money = Asset<ScriptablePowerup>("data/Powerup_BonusMoney");
    Follow(money);
    money.ActivateThisUpgrade(300.0f);
    money.EndThisPowerup();
    EXPECT_EQ(money.EndTime, 0.0f);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    Restart();
    ScriptablePowerup& again = Asset<ScriptablePowerup>("data/Powerup_BonusMoney");
    again.Initialize();
    EXPECT_FALSE(again.Active);
    // Initialize leaves -1 when no end is stored, unlike the 0 set by EndThisPowerup.
    EXPECT_EQ(again.EndTime, -1.0f);
}

// One offer and whether its unlock is kept. The name becomes part of the test's name, so it must
// be unique and free of spaces.
struct OfferCase {
    const char* name;
    const char* path;
    bool kept;
};

class OfferGrantTest : public SavedAssetsTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferGrantTest, EveryGrantIsAnnouncedAndOnlyOneTimeProductsAreStoredAtOnce) {
    const OfferCase& c = GetParam();
    ScriptableIAP& offer = Asset<ScriptableIAP>(c.path);
    int granted = 0;
    offer.OnUnlockStatusChanged.Add([&](ScriptableIAP* which, bool unlocked) {
        EXPECT_EQ(which, &offer);
        granted += unlocked ? 1 : 0;
    });
    offer.UnlockThis();
    offer.UnlockThis();
    // A second grant is announced again, even for an offer that is already unlocked.
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(offer.GetUnlockStatus(), c.kept);
    // No Save comes before this, so UnlockThis itself must have flushed the kept offers.
    EXPECT_EQ(OnDisk(offer.IAPStatusString), c.kept);
    Restart();
    EXPECT_EQ(Asset<ScriptableIAP>(c.path).GetUnlockStatus(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferGrantTest,
                         ::testing::Values(OfferCase{"NoAds", "data/IAP_NoAds", true},
                                           OfferCase{"Trailer", "data/IAP_Trailer", true},
                                           OfferCase{"CashPack", "data/IAP_CashSmall", false},
                                           OfferCase{"GemPack", "data/IAP_GemsLarge", false}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SavedAssetsTest, AnOfferWhoseProductTheCatalogueLacksIsGrantedLoggedAndNotStored) {
    // Built by hand rather than loaded, so that its product can be one the catalogue does not
    // hold.
    ScriptableIAP offer;
    offer.SetName("IAP_Unknown");
    offer.IAPStatusString = "IAP_Unknown";
    offer.ProductID = "rubble.unknown";
    int granted = 0;
    offer.OnUnlockStatusChanged.Add([&](ScriptableIAP*, bool unlocked) { granted += unlocked ? 1 : 0; });
    offer.UnlockThis();
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(offer.GetUnlockStatus());
    EXPECT_EQ(log.CountContaining("the store catalogue has no product 'rubble.unknown'"), 1);
    game::StoreCatalog::Product product;
    EXPECT_FALSE(offer.TryGetProduct(product));
}

TEST_F(SavedAssetsTest, OffersFindTheirProductsAndAClearedOfferIsLockedAgain) {
    ScriptableIAP& noAds = Asset<ScriptableIAP>("data/IAP_NoAds");
    game::StoreCatalog::Product product;
    ASSERT_TRUE(noAds.TryGetProduct(product));
    EXPECT_EQ(product.Type, game::StoreCatalog::ProductType::NonConsumable);
    EXPECT_EQ(product.PriceText, "$3.99");
    // The group stands for the offers that remove ads.
    const auto& members = Asset<game::ScriptableIAPGroup>("data/IAPGroup_NoAds").AllIAPs;
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].Get(), &noAds);

    // Unlocked before the listener is added, so heard receives just the false from ClearLevel.
    noAds.UnlockThis();
    std::vector<bool> heard;
    noAds.OnUnlockStatusChanged.Add([&](ScriptableIAP*, bool unlocked) { heard.push_back(unlocked); });
    noAds.ClearLevel();
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_FALSE(OnDisk(noAds.IAPStatusString));
    Restart();
    EXPECT_FALSE(Asset<ScriptableIAP>("data/IAP_NoAds").GetUnlockStatus());
}

TEST_F(SavedAssetsTest, ASkinUnlockIsReadFromTheStoreEveryTimeAndKeptAcrossARestart) {
    ScriptableSkin& cone = Asset<ScriptableSkin>("data/Skin_Cone");
    EXPECT_FALSE(cone.IsUnlocked());
    int unlocks = 0;
    cone.OnUnlockStatusChanged.Add([&](ScriptableSkin*, bool unlocked) { unlocks += unlocked ? 1 : 0; });
    EXPECT_TRUE(cone.UnlockThis());
    EXPECT_TRUE(cone.UnlockThis());
    EXPECT_EQ(unlocks, 2);
    EXPECT_FALSE(OnDisk("Skin_Cone")); // not flushed
    // Another writer of the key is seen at once: nothing is cached.
    engine::Prefs::SetInt("Skin_Flag", 1);
    EXPECT_TRUE(Asset<ScriptableSkin>("data/Skin_Flag").IsUnlocked());

    Restart();
    ScriptableSkin& again = Asset<ScriptableSkin>("data/Skin_Cone");
    EXPECT_TRUE(again.IsUnlocked());
    again.ClearLevel();
    EXPECT_FALSE(again.IsUnlocked());
    // The unlock came back after the restart, so the key's absence now shows that ClearLevel
    // flushed its removal.
    EXPECT_FALSE(OnDisk("Skin_Cone"));
}

TEST_F(SavedAssetsTest, TheWorldOfTheStoredLevelIsPlayedAfterARestart) {
    GameManager::SetLevelOnCurrent(2);
    // Boot has to follow Restart, which clears the static state; the level then comes from the
    // store.
    Restart();
    ArriveRemoteStore();
    Boot();
    ASSERT_TRUE(RunUntilWorld("Quarry Day 1"));
    ASSERT_NE(game::SceneLoadManager::CurrentGameWorld(), nullptr);
    ASSERT_NE(game::SceneLoadManager::CurrentGameWorld()->DisplaySprite, nullptr);
    EXPECT_EQ(game::SceneLoadManager::CurrentGameWorld()->DisplaySprite->name, "World_Quarry");
    // The worlds go round, so Harbour follows Quarry as the next one.
    EXPECT_EQ(game::SceneLoadManager::NextGameWorld()->DisplaySprite->name, "World_Harbour");
}

} // namespace
