/*
 * Takes three purchase screens through a first visit and a repeat visit, with a table naming the
 * pref key, the analytics event and the lock state expected of each. A case builds its screen
 * inside a small registry, opens it, buys, then opens it again to see the video button. No frame
 * is run between the calls, so storing, reporting, closing and releasing the vehicle must all
 * happen inside the calls themselves. The vehicle comes from the base fixture as its movement,
 * which an open first offer has to stop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AnalyticsService.h"
#include "game/gameplay/DropoffTruckController.h"
#include "game/ui/BuyDropoffCanvas.h"
#include "game/ui/BuyTrailerCanvas.h"
#include "game/ui/BuyWreckingBallCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/vehicle/WorldFollowTrailerTrigger.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace {

using engine::GameObject;
using game::EquipmentBuyCanvas;

class EquipmentBuyScreensTest : public vehicle_fixtures::VehicleTest {
protected:
    /// A screen of the type in a registry, with its three buttons.
    template <typename T>
    T* MakeScreen() {
        // The registry stays inactive until the screen hangs below it, has its three buttons and
        // is listed in allCanvases. Waking it earlier would start components whose references are
        // still null.
        GameObject* registryObject = GameObject::Create("Registry");
        registryObject->SetActive(false);
        auto* registry = registryObject->AddComponent<game::UICanvasManager>();
        GameObject* screenObject = GameObject::Create("Screen");
        screenObject->GetTransform().SetParent(&registryObject->GetTransform(), false);
        T* screen = screenObject->AddComponent<T>();
        screen->exitObject = GameObject::Create("Exit");
        screen->buyButtonFree = GameObject::Create("Free");
        screen->buyButtonRV = GameObject::Create("Video");
        registry->allCanvases.emplace_back(screen);
        registryObject->SetActive(true);
        return screen;
    }
    // Counts exact name matches in the service's whole list, so a purchase reported twice shows up
    // as 2 rather than passing as present.
    static int DesignEvents(const std::string& name) {
        int count = 0;
        for (const engine::DesignEvent& event : engine::AnalyticsService::DesignEvents()) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }
};

TEST_F(EquipmentBuyScreensTest, EachScreenStoresItsFlagReportsItsEventAndLocksOnlyWhereItShould) {
    struct Case {
        const char* key;
        const char* event;
        bool locksFirst;
        std::function<EquipmentBuyCanvas*()> make;
    };
    // The rows differ in locksFirst: the drop-off screen opens unlocked, yet the loop still
    // expects it to stop the vehicle. The makers are lambdas so that a screen is built when its
    // turn comes, with the truck or pad it sells attached before it is activated.
    const Case cases[] = {
        {"HasBoughtDropoff", "BuyTruck:0", false,
         [this] {
             auto* screen = MakeScreen<game::BuyDropoffCanvas>();
             GameObject* truck = GameObject::Create("Truck");
             truck->SetActive(false);
             screen->AttachTruck(*truck->AddComponent<game::DropoffTruckController>());
             return screen;
         }},
        {"HasBoughtTrailer", "BuyTrailer:0", true,
         [this] {
             auto* screen = MakeScreen<game::BuyTrailerCanvas>();
             GameObject* pad = GameObject::Create("Pad");
             pad->SetActive(false);
             screen->AttachTrailer(*pad->AddComponent<game::WorldFollowTrailerTrigger>());
             return screen;
         }},
        {"HasBoughtWreckingBall", "BuyWreckingBall:0", true,
         [this] {
             return MakeScreen<game::BuyWreckingBallCanvas>();
         }},
    };
    for (const Case& c : cases) {
        EquipmentBuyCanvas* screen = c.make();
        screen->Activate();
        EXPECT_EQ(screen->IsLocked, c.locksFirst) << c.key;
        EXPECT_TRUE(movement->IsStopped()) << c.key;
        screen->OnBuyButtonPressed();
        // A tap that lands while the screen closes buys nothing more.
        screen->OnBuyButtonPressed();
        // Calls the purchase directly, past the button. With the two presses above that makes
        // three attempts, and the event count must still be 1.
        screen->DoBuyThis();
        EXPECT_EQ(engine::Prefs::GetInt(c.key), 1) << c.key;
        EXPECT_EQ(DesignEvents(c.event), 1) << c.key;
        EXPECT_FALSE(screen->GetGameObject().ActiveSelf()) << c.key;
        EXPECT_FALSE(screen->IsLocked) << c.key;
        EXPECT_FALSE(movement->IsStopped()) << c.key;
        // Bought before: the video form, neither locked nor holding the vehicle, dismissable.
        screen->Activate();
        EXPECT_FALSE(screen->IsLocked) << c.key;
        EXPECT_FALSE(movement->IsStopped()) << c.key;
        EXPECT_TRUE(screen->buyButtonRV->ActiveSelf() && !screen->buyButtonFree->ActiveSelf()) << c.key;
        screen->OnExitButtonPressed();
        EXPECT_FALSE(screen->GetGameObject().ActiveSelf()) << c.key;
    }
}

} // namespace
