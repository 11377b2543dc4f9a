/*
 * Loads data assets, templates and text from a folder of test data and checks identity, references
 * between assets and the messages for bad input. Loaded assets are kept outside the engine, so
 * they and their changes outlive it until UnloadAll. The fixture therefore empties that store
 * before each test and registers Purse, the type the data files name.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/platform/Application.h"
#include "engine/serialization/Types.h"
#include "tests/support/EngineTest.h"

namespace {

// Declare lists the fields that are read from a file. lastPayer is left out, so it is set only by
// code.
class Purse : public engine::ScriptableObject {
public:
    std::string key;
    float amount = 0.0f;
    engine::Ref<Purse> partner;
    engine::Ref<engine::Template> chest;
    /// Runtime state only: who paid last.
    engine::Ref<engine::GameObject> lastPayer;

    static void Declare(engine::Declaration<Purse>& d) {
        d.Field("key", &Purse::key);
        d.Field("amount", &Purse::amount);
        d.Field("partner", &Purse::partner);
        d.Field("chest", &Purse::chest);
    }
};

class AssetsTest : public testing_support::EngineTest {
protected:
    AssetsTest() {
        engine::Application::SetPackagedFolder("tests/engine/assets/data");
        // Without this, an amount changed by an earlier test in the same process would still be
        // there.
        engine::Assets::UnloadAll();
        engine::Types::Register<Purse>("Purse");
    }
};

TEST_F(AssetsTest, ADataAssetIsLoadedOnceAndKeepsItsStateAcrossEngines) {
    Purse* gems = engine::Assets::Load<Purse>("data/Gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->Name(), "Gems");
    EXPECT_EQ(gems->Path(), "data/Gems");
    EXPECT_EQ(gems->key, "Gems");
    EXPECT_FLOAT_EQ(gems->amount, 2.5f);
    ASSERT_NE(gems->chest.Get(), nullptr);
    EXPECT_EQ(gems->chest->Path(), "resources/Chest");

    gems->amount += 10.0f;
    gems->lastPayer = engine::GameObject::Create("Payer");
    // A fresh engine, as after a reload or in the next test of a process.
    engine.reset();
    // The old engine is reset first, because assigning directly would build the new one while the
    // old one still exists.
    engine = std::make_unique<engine::Engine>(&clock);

    // The same pointer and 2.5 + 10 = 12.5 show that the file was not read again.
    EXPECT_EQ(engine::Assets::Load<Purse>("data/Gems"), gems);
    EXPECT_FLOAT_EQ(gems->amount, 12.5f);
    // What it held of the old engine reads null instead of dangling.
    EXPECT_EQ(gems->lastPayer.Get(), nullptr);
}

TEST_F(AssetsTest, AssetsNamingEachOtherResolve) {
    Purse* a = engine::Assets::Load<Purse>("data/A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->partner.Get(), nullptr);
    EXPECT_EQ(a->partner->key, "B");
    // The circle closes on the very object that was loaded first, not on a second copy of A.
    EXPECT_EQ(a->partner->partner.Get(), a);
}

TEST_F(AssetsTest, BadAssetsAreLogged) {
    EXPECT_EQ(engine::Assets::Load("data/Unknown"), nullptr);
    EXPECT_EQ(log.Count(R"(data/Unknown.json: '"Nope"' is not a registered data-asset type)"), 1);
    EXPECT_EQ(engine::Assets::Load("data/Missing"), nullptr);
    EXPECT_EQ(log.Count("data/Missing.json: file not found"), 1);
    // The file exists and loads, but as a Template, so the typed load gives null.
    EXPECT_EQ(engine::Assets::Load<Purse>("resources/Chest"), nullptr);
    EXPECT_EQ(log.Count("Asset 'resources/Chest' is not of the requested type"), 1);

    // Bad fields are skipped; the asset still loads.
    Purse* bad = engine::Assets::Load<Purse>("data/Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(log.Count(R"(data/Bad.json: Purse.amount: expected a number, got "lots")"), 1);
    EXPECT_EQ(log.Count("data/Bad.json: Purse.partner: no object or component with id 1 in this file"), 1);
}

TEST_F(AssetsTest, UnloadingAllLeavesReferencesNull) {
    engine::Ref<Purse> held = engine::Assets::Load<Purse>("data/Gems");
    held->amount = 99.0f;
    engine::Assets::UnloadAll();
    EXPECT_EQ(held.Get(), nullptr);
    // The value comes from the file again; the 99 went with the unloaded object.
    EXPECT_FLOAT_EQ(engine::Assets::Load<Purse>("data/Gems")->amount, 2.5f);
}

TEST_F(AssetsTest, ResourcesLoadTextAndObjectsByPath) {
    std::optional<std::string> text = engine::Resources::LoadText("Tarvik/liveops_active_environment");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "{\"name\": \"prod\"}\n");
    // A missing text is an ordinary answer here: it gives an empty optional and no message, unlike
    // a missing asset.
    EXPECT_FALSE(engine::Resources::LoadText("Tarvik/absent").has_value());
    EXPECT_TRUE(log.Lines().empty());

    Purse* coins = engine::Resources::Load<Purse>("Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->key, "Coins");
    // Paths are relative to the resources folder: this is the asset that Assets knows as
    // resources/Chest.
    EXPECT_NE(engine::Resources::Load<engine::Template>("Chest"), nullptr);
}

} // namespace
