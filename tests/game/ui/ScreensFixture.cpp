/*
 * Builds the small scene that the screen tests share. The constructor registers the game's types,
 * sets level and screen size, then creates managers, player and canvas root in turn, and leaves
 * pointers to their components in the fixture's fields. Later calls lean on those fields: new
 * objects hang under the screen registry, and cash is read only after the bar has paid out. The
 * game manager is left to StartGame, so a test decides when the game starts.
 */
#include "tests/game/ui/ScreensFixture.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/RegisterGameTypes.h"
#include "game/vehicle/PlayerController.h"

namespace screens_test {

namespace {

constexpr int kLevel = 2;
constexpr int kLevels = 10;
constexpr float kValuePerLevel = 1000.0f;

} // namespace

ScreensTest::ScreensTest() {
    game::RegisterGameTypes();
    // The level is stored before any manager exists, so whatever reads it while starting up
    // already finds level 2.
    engine::Prefs::SetInt("LevelOnCurrent", kLevel);
    engine::Screen::SetSize(1080, 1920);

    engine::GameObject* managers = engine::GameObject::Create("Managers");
    // The object stays off while its components are added and wired, so none of them is enabled
    // with references still unset. The player, the canvas root and the game manager are built the
    // same way.
    managers->SetActive(false);
    timers = managers->AddComponent<game::WorldMetaController>();
    timers->bankVaultUpgrade = &vault;
    currencies = managers->AddComponent<game::CurrencyManager>();
    for (auto [currency, name] :
         {std::pair{&currencies->Cash, "Cash"}, std::pair{&currencies->Wrenches, "Wrenches"},
          std::pair{&currencies->Gems, "Gems"}, std::pair{&currencies->Tickets, "Tickets"}}) {
        *currency = engine::Assets::Load<game::ScriptableCurrency>(std::string("data/Currency_") + name);
    }
    managers->SetActive(true);

    engine::GameObject* player = engine::GameObject::Create("Player");
    player->SetActive(false);
    movement = player->AddComponent<game::PlayerVehicleMovementController>();
    player->AddComponent<game::PlayerController>();
    player->SetActive(true);

    engine::GameObject* root = engine::GameObject::Create("Canvases");
    root->SetActive(false);
    screens = root->AddComponent<game::UICanvasManager>();
    bar = FromTemplate("templates/CurrencyCanvas")->GetComponent<game::CurrencyCanvas>();
    screens->currencyCanvas = bar;
    root->SetActive(true);
    RunFrames(1);
}

engine::GameObject* ScreensTest::NewObject(const std::string& name, bool active) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform().SetParent(&screens->GetTransform());
    object->SetActive(active);
    return object;
}

engine::GameObject* ScreensTest::FromTemplate(const std::string& path) {
    return engine::Instantiate(*engine::Assets::Load<engine::Template>(path));
}

void ScreensTest::StartGame() {
    engine::GameObject* object = engine::GameObject::Create("GameManager");
    object->SetActive(false);
    game::GameManager* game = object->AddComponent<game::GameManager>();
    for (int level = 0; level < kLevels; ++level) {
        // Level 0 is worth 1000, level 2 is worth 3000 and level 9, the last, 10000.
        game->TotalLevelValue.push_back(kValuePerLevel * static_cast<float>(level + 1));
    }
    object->SetActive(true);
    RunFrames(1);
}

float ScreensTest::SettledCash() {
    // The cap of 600 frames ends the wait even if the bar keeps a remainder; the cash reached so
    // far is then returned and the caller's comparison fails instead of hanging.
    for (int i = 0; i < 600 && bar->RemainingPaydown() > 0.0f; ++i) {
        RunFrames(1);
    }
    return currencies->Cash->Value();
}

} // namespace screens_test
