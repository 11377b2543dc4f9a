/*
 * Shows the unlock screen for a vehicle with two and then all four of its parts, and follows it
 * from the entrance through the filling bar to its closing by itself. The count comes from Prefs
 * under the vehicle's own name, and the display is instantiated from a template built in the
 * fixture. A last announcement checks that displays do not pile up.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UnlockVehicleCanvas.h"
#include "game/vehicle/ScriptableVehicle.h"
#include "game/vehicle/ScriptableVehiclePart.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace {

using engine::GameObject;
using game::UnlockVehicleCanvas;

/// The announcement screen in the registry, for a vehicle of four parts whose display has a fill image.
class VehicleAnnouncementTest : public vehicle_fixtures::VehicleTest {
protected:
    VehicleAnnouncementTest()
        : display("templates/TestDisplay", engine::Json::parse(R"({"name": "Display", "children": [
              {"name": "Fill", "components": [{"type": "Image"}]}]})")) {
        vehicle.VehicleString = "Digger";
        vehicle.AllParts = {&parts[0], &parts[1], &parts[2], &parts[3]};
        vehicle.DisplayObject = &display;
        GameObject* registryObject = GameObject::Create("Registry");
        // Inactive until the screen is in the list, so the registry wakes with it known.
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<game::UICanvasManager>();
        GameObject* screenObject = GameObject::Create("UnlockVehicle");
        screenObject->GetTransform().SetParent(&registryObject->GetTransform(), false);
        screen = screenObject->AddComponent<UnlockVehicleCanvas>();
        screen->anim = screenObject->AddComponent<engine::Animator>();
        screen->anim->SetController(engine::LoadAnimatorController("animators/UnlockVehicleScreen"));
        screen->displayNameText = screenObject->AddComponent<engine::Text>();
        screen->unlockNumberText = GameObject::Create("Number")->AddComponent<engine::Text>();
        screen->displayTransform = &GameObject::Create("DisplayPoint")->GetTransform();
        registry->allCanvases.emplace_back(screen);
        registryObject->SetActive(true);
    }

    // Child 0 is the Fill object of the template in the constructor. There must be a current
    // display, which the test asserts before its first call.
    engine::Image* Fill() const {
        return screen->CurrentVehicleObject()
            ->GetTransform()
            .GetChild(0)
            ->GetGameObject()
            .GetComponent<engine::Image>();
    }

    // Declared before the vehicle that points at it, as are the parts, so both outlive it.
    engine::Template display;
    game::ScriptableVehiclePart parts[4];
    game::ScriptableVehicle vehicle;
    game::UICanvasManager* registry = nullptr;
    UnlockVehicleCanvas* screen = nullptr;
};

TEST_F(VehicleAnnouncementTest, ACollectedPartIsAnnouncedAndFillsInThenTheScreenCloses) {
    struct Case {
        int collected;
        const char* number;
        const char* state;
    };
    // A partial count plays the plain entrance, a complete one the unlock entrance.
    const Case cases[] = {{2, "2/4", "Activate"}, {4, "4/4", "Activate Unlock"}};
    for (const Case& c : cases) {
        engine::Prefs::SetInt("Digger", c.collected);
        // Makes the vehicle read its count afresh. It comes after the write, so it must leave the
        // stored value alone, or the number would not read 2/4.
        vehicle.ClearCurrentLevel();
        registry->ShowVehicleUnlock(vehicle);
        ASSERT_TRUE(screen->GetGameObject().ActiveSelf());
        ASSERT_NE(screen->CurrentVehicleObject(), nullptr);
        EXPECT_EQ(screen->unlockNumberText->GetText(), c.number);
        EXPECT_EQ(screen->displayNameText->GetText(), "Digger");
        EXPECT_TRUE(screen->anim->GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.state;
        // The bar starts without the new part: from 0.25 to 0.5 for the second, from 0.75 to 1 for
        // the fourth.
        const float before = static_cast<float>(c.collected - 1) / 4.0f;
        const float after = static_cast<float>(c.collected) / 4.0f;
        EXPECT_FLOAT_EQ(Fill()->FillAmount(), before);
        // The entrance ends, then the new part fills in at most half the bar a second.
        ASSERT_TRUE(RunUntil([&] { return Fill()->FillAmount() > before; }, 120));
        // A quarter of the bar at half a bar a second takes about 30 frames, so 60 is ample. Exact
        // equality works because the fill ends on its target and quarters are exact in a float.
        ASSERT_TRUE(RunUntil([&] { return Fill()->FillAmount() == after; }, 60));
        // Nothing is pressed: the screen closes itself and leaves the registry's stack.
        EXPECT_TRUE(RunUntil([&] { return !screen->GetGameObject().ActiveSelf(); }, 300));
        EXPECT_TRUE(registry->CurrentCanvasStack().empty());
    }
    // A second announcement replaces the first display.
    engine::GameObject* first = screen->CurrentVehicleObject();
    registry->ShowVehicleUnlock(vehicle);
    // Gives the first display a frame to be removed before the children are counted.
    RunFrames(1);
    // Only the address is compared; the old display may already be gone.
    EXPECT_NE(screen->CurrentVehicleObject(), first);
    EXPECT_EQ(screen->displayTransform->ChildCount(), 1);
}

} // namespace
