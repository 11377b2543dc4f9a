/*
 * Carries out the debug panel's actions: changing currencies, jumping to a scene, winning the
 * level and switching ads off. Awake disables the whole object unless both the scene flag and the
 * build itself say development. The no-ads state lives in ADManager, so the static accessors work
 * without a panel instance.
 */
#include "game/ui/DebugMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ADManager.h"
#include "game/control/ControlKeys.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/ReviewUtility.h"
#include "game/control/SceneLoadManager.h"

namespace game {

namespace {

// The analytics id of every debug payment.
constexpr const char* kDebugItem = "DEBUG";

// Zeroing is a payment of the negated balance: a balance of 250 gets -250. Otherwise
// kInfiniteAmount is added to what is already there. A null currency, as Cash and Gems return
// without a manager, is ignored.
void Add(ScriptableCurrency* currency, bool setToZero) {
    if (currency != nullptr) {
        currency->IncrementValue(setToZero ? -currency->Value() : DebugMenu::kInfiniteAmount, kDebugItem,
                                 true);
    }
}

ScriptableCurrency* Cash() {
    CurrencyManager* currencies = CurrencyManager::Instance();
    return currencies != nullptr ? currencies->Cash.Get() : nullptr;
}

ScriptableCurrency* Gems() {
    CurrencyManager* currencies = CurrencyManager::Instance();
    return currencies != nullptr ? currencies->Gems.Get() : nullptr;
}

// The win comes before the reload; without a game manager neither happens.
void WinAndReload() {
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->WinGame();
        gameManager->ReloadGame();
    }
}

} // namespace

void DebugMenu::Declare(engine::Declaration<DebugMenu>& d) {
    d.Field("noAdsToggle", &DebugMenu::noAdsToggle);
    d.Field("isDevelopmentBuild", &DebugMenu::isDevelopmentBuild);
    d.Field("switchesPanel", &DebugMenu::switchesPanel);
    d.Operation("SetScene", &DebugMenu::SetScene);
    d.Operation("Skip", &DebugMenu::Skip);
    d.Operation("InfMoney", &DebugMenu::InfMoney);
    d.Operation("InfGems", &DebugMenu::InfGems);
    d.Operation("NoMoney", &DebugMenu::NoMoney);
    d.Operation("NoGems", &DebugMenu::NoGems);
    d.Operation("ClearLevel", &DebugMenu::ClearLevel);
    d.Operation("RateMe", &DebugMenu::RateMe);
    d.Operation("NoAds", &DebugMenu::NoAds);
    d.Operation("ShowSwitches", &DebugMenu::ShowSwitches);
}

bool DebugMenu::DebugNoADS() {
    return ADManager::DebugNoADS();
}

void DebugMenu::SetDebugNoADS(bool on) {
    ADManager::SetDebugNoADS(on);
}

void DebugMenu::Awake() {
    // The editor switch alone would let a release build show the panel.
    if (!isDevelopmentBuild || !engine::Application::IsDevelopmentBuild()) {
        GetGameObject().SetActive(false);
        // Returning here means that a disabled panel never listens to the toggle.
        return;
    }
    if (noAdsToggle) {
        noAdsToggle->OnValueChanged().Add(this, [this](bool on) { NoAds(on); });
    }
}

void DebugMenu::NoAds(bool on) {
    SetDebugNoADS(on);
}

void DebugMenu::ShowSwitches(bool open) {
    if (switchesPanel) {
        switchesPanel->SetActive(open);
    }
}

void DebugMenu::SetScene(std::string scene) {
    // The time scale is global, so it is set back to normal before the reload; a paused or slowed
    // game would otherwise hand its scale to the next scene.
    engine::Time::SetTimeScale(1.0f);
    // The override has to be set before ReloadGame for that reload to see it.
    SceneLoadManager::SetOverrideScene(std::move(scene));
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ReloadGame();
    }
}

void DebugMenu::Skip() {
    engine::Time::SetTimeScale(1.0f);
    WinAndReload();
}

void DebugMenu::ClearLevel() {
    // Marks the tutorial as completed, so the win and reload below run with that flag already set.
    engine::Prefs::SetInt(ControlKeys::TutorialCompleted, 1);
    if (engine::Scene* scene = GetGameObject().GetScene()) {
        // Naming the current scene as the override makes the reload return to this level instead
        // of moving on after the win.
        SceneLoadManager::SetOverrideScene(scene->Name());
    }
    WinAndReload();
}

void DebugMenu::InfMoney() {
    Add(Cash(), false);
}

void DebugMenu::InfGems() {
    Add(Gems(), false);
}

void DebugMenu::NoMoney() {
    Add(Cash(), true);
}

void DebugMenu::NoGems() {
    Add(Gems(), true);
}

void DebugMenu::RateMe() {
    // Adding the component is all that happens here; no reference is kept, and each press adds
    // another one to the panel's object.
    GetGameObject().AddComponent<ReviewUtility>();
}

} // namespace game
