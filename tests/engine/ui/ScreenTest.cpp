/*
 * Drives a shop screen built from a template with touches, a mouse and direct event calls, and
 * checks what reaches the component bound to it. The fixture loads the template and runs one
 * frame; clicks then pass through the event system to buttons and toggles, whose bindings call a
 * Shopkeeper that records the calls for the tests to compare. The last test builds three toggles
 * in code and follows the notifications their group lets through.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/platform/Input.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UITest.h"

namespace ui_tests {
namespace {

using namespace engine;

class ShopScreenTest : public UITest {
protected:
    // The base constructor has already set the packaged folder and registered Shopkeeper, both of
    // which must come before the template is loaded.
    ShopScreenTest() {
        shop = Instantiate(*Assets::Load<Template>("templates/Shop"));
        keeper = shop->GetComponent<Shopkeeper>();
        RunFrames(1);
    }

    GameObject& Child(const char* path) { return shop->GetTransform().Find(path)->GetGameObject(); }
    Vector2 CenterOf(const char* path) {
        return Child(path).GetComponent<RectTransform>()->ScreenRect().Center();
    }

    GameObject* shop = nullptr;
    Shopkeeper* keeper = nullptr;
};

TEST_F(ShopScreenTest, TemplateBuildsTheScreenInCanvasUnits) {
    EXPECT_TRUE(log.Lines().empty());
    // Scale factor 2: 200 x 80 units at 200 units below the centre of a 1000 x 2000 screen.
    EXPECT_EQ(Child("Panel/Buy").GetComponent<RectTransform>()->ScreenRect(), Rect(300, 520, 400, 160));
    // The tabs' layout group put the toggles side by side from its padding.
    EXPECT_EQ(Child("Panel/Tabs/Residential").GetComponent<RectTransform>()->ScreenRect(),
              Rect(120, 1300, 360, 200));
    // The first toggle ends at 120 + 360 = 480, so the 40 pixels before this one are a gap of 20
    // units at scale 2.
    EXPECT_EQ(Child("Panel/Tabs/Commercial").GetComponent<RectTransform>()->ScreenRect(),
              Rect(520, 1300, 360, 200));
    EXPECT_EQ(Child("Panel/Buy/Label").GetComponent<Text>()->ParsedText(), "BUY");
}

TEST_F(ShopScreenTest, TapsClickThroughTheScreen) {
    Tap(CenterOf("Panel/Buy"));
    Tap(CenterOf("Panel/Tabs/Commercial"));
    // Tapping the toggle that is on in a group that keeps one on changes nothing.
    Tap(CenterOf("Panel/Tabs/Commercial"));
    Tap(CenterOf("Panel/Tabs/Residential"));
    // Both ShowPage entries come from the Commercial toggle: its first tap turns it on, its second
    // is ignored, and the tap on Residential makes the group turn it off.
    EXPECT_EQ(keeper->calls, (std::vector<std::string>{"Buy", "ShowPage on", "ShowPage off"}));
    // Invoked by code, the change event passes its value to the bindings and leaves the state alone.
    Child("Panel/Tabs/Commercial").GetComponent<Toggle>()->InvokeValueChanged(true);
    EXPECT_EQ(keeper->calls.back(), "ShowPage on");
    EXPECT_TRUE(Child("Panel/Tabs/Residential").GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(Child("Panel/Tabs/Commercial").GetComponent<Toggle>()->IsOn());
}

TEST_F(ShopScreenTest, MouseAndRuntimeListenersClickToo) {
    int listened = 0;
    Child("Panel/Buy").GetComponent<Button>()->OnClick().Add([&] {
        // The editor-set binding ran first.
        EXPECT_EQ(keeper->calls.size(), static_cast<std::size_t>(listened + 1));
        ++listened;
    });
    const Vector2 center = CenterOf("Panel/Buy");
    Input::MoveMouse(center.x, center.y);
    Input::PressMouseButton(0);
    RunFrames(1);
    Input::ReleaseMouseButton(0);
    RunFrames(1);
    EXPECT_TRUE(EventSystem::Current()->ClickAt(center));
    // The label is a child of the button, so this click has to climb to the parent to be heard.
    EXPECT_TRUE(EventSystem::Click(Child("Panel/Buy/Label")));
    EXPECT_EQ(listened, 3);
}

TEST_F(ShopScreenTest, NoClickWhenNotInteractableOrReleasedElsewhere) {
    // Each obstacle is lifted again before the next is tried, so a missing click can be put down
    // to one cause.
    Child("Panel").GetComponent<CanvasGroup>()->SetInteractable(false);
    Tap(CenterOf("Panel/Buy"));
    Child("Panel").GetComponent<CanvasGroup>()->SetInteractable(true);
    Child("Panel/Buy").GetComponent<Button>()->SetInteractable(false);
    Tap(CenterOf("Panel/Buy"));
    Child("Panel/Buy").GetComponent<Button>()->SetInteractable(true);
    // Pressed on the button, released beyond it: no click.
    Swipe(CenterOf("Panel/Buy"), Vector2(100, 100));
    EXPECT_TRUE(keeper->calls.empty());
    // A click on an inactive object is refused.
    Child("Panel/Buy").SetActive(false);
    EXPECT_FALSE(EventSystem::Click(Child("Panel/Buy")));
    EXPECT_TRUE(keeper->calls.empty());
}

TEST_F(UITest, ToggleGroupNotifications) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<std::string> heard;
    Toggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        toggles[i] = MakeImage("T" + std::to_string(i), *canvas, Vector2::Zero(), Vector2::One())
                         ->AddComponent<Toggle>();
        toggles[i]->SetGroup(group);
        // The index is captured by value because the loop variable changes and then ends, while
        // heard outlives the calls and is shared by reference.
        toggles[i]->OnValueChanged().Add(
            [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    toggles[1]->SetIsOn(false); // the last one on stays on
    toggles[2]->SetIsOnWithoutNotify(true);
    // Turning on 1 switches 0 off first, hence "0-" before "1+". The refused switch-off adds
    // nothing, and the silent switch to 2 also turns 1 off without a "1-".
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
    EXPECT_FALSE(toggles[1]->IsOn());

    heard.clear();
    // Toggle 0 is itself off here. The group just turns off the others, with notification, so none
    // is left on even though switching off by hand is still disallowed.
    group->NotifyToggleOn(*toggles[0]);
    EXPECT_EQ(heard, (std::vector<std::string>{"2-"}));
    EXPECT_FALSE(group->AnyTogglesOn());
    group->SetAllowSwitchOff(true);
    toggles[0]->SetIsOn(true);
    toggles[0]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

} // namespace
} // namespace ui_tests
