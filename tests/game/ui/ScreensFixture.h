#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/WorldMetaController.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "tests/support/EngineTest.h"

namespace screens_test {

/// Seconds in a day of the wall clock.
constexpr double kDay = 86400.0;

/// A main-game scene on level 2 with the packaged currency bar, the four currencies, the timer
/// registry, the screen registry, a player vehicle and a level value table of 1000 x (level + 1) for
/// levels 0 to 9.
class ScreensTest : public testing_support::EngineTest {
protected:
    ScreensTest();

    /// A screen of the registry, closed, from a new object or a packaged template.
    template <typename T>
    T* AddScreen(const std::string& name) {
        return AddScreen<T>(NewObject(name, true));
    }
    template <typename T>
    T* AddScreen(engine::GameObject* object) {
        object->GetTransform().SetParent(&screens->GetTransform());
        object->SetActive(false);
        T* screen = object->GetComponent<T>();
        if (screen == nullptr) {
            screen = object->AddComponent<T>();
        }
        screens->allCanvases.emplace_back(screen);
        return screen;
    }
    /// A new object under the screens' root, on or off.
    engine::GameObject* NewObject(const std::string& name, bool active);
    /// An instance of a packaged template.
    static engine::GameObject* FromTemplate(const std::string& path);
    /// Starts the scene's game manager (its start offers the idle income).
    void StartGame();
    /// Runs frames until the bar has credited every coin in flight; the cash then.
    float SettledCash();
    /// Whether the owner holds the vehicle still.
    bool Frozen() const { return movement->IsStopped(); }

    game::ScriptableUpgrade vault;
    game::WorldMetaController* timers = nullptr;
    game::CurrencyManager* currencies = nullptr;
    game::UICanvasManager* screens = nullptr;
    game::CurrencyCanvas* bar = nullptr;
    game::PlayerVehicleMovementController* movement = nullptr;
};

} // namespace screens_test
