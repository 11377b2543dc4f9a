/*
 * Builds two overlapping canvases and checks which elements a screen point hits and in what order.
 * The HitTest constructor lays out elements that should be hit beside ones that should be passed
 * over, and the tests query them through EventSystem::RaycastAll. A further test moves the mouse
 * and a touch and asks the event system whether the pointer is over the interface, running frames
 * after each input change.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITest.h"

namespace ui_tests {
namespace {

using namespace engine;

// Screen 1000 x 2000. Canvas "Back" (order 0): Window 600 x 600 at the centre (200..800, 700..1300)
// holding Inner (100 x 100 at its centre), Hidden (inactive, over the window's left part), Unlit (a
// disabled image), Caption (a text that is no raycast target) and Ghosts (a group that lets rays through,
// with a child). Canvas "Front" (order 5, created first): Badge 100 x 100 at (750, 1250).
class HitTest : public UITest {
protected:
    HitTest() {
        GameObject* front = MakeCanvas("Front", 5);
        // Positions are offsets from the parent's centre: (500 + 250, 1000 + 250) gives (750,
        // 1250), which also lies over Window's corner, so the two canvases compete there.
        MakeImage("Badge", *front, Vector2(250, 250), Vector2(100, 100));
        GameObject* back = MakeCanvas("Back", 0);
        GameObject* window = MakeImage("Window", *back, Vector2::Zero(), Vector2(600, 600));
        MakeImage("Inner", *window, Vector2::Zero(), Vector2(100, 100));
        // Its centre is (300, 1000), so it would cover 200..400 x 700..1300, including the probe
        // at (250, 1000).
        MakeImage("Hidden", *window, Vector2(-200, 0), Vector2(200, 600))->SetActive(false);
        // Centred at (700, 1200), it covers 600..800 x 1100..1300. The object stays active and
        // only the component is disabled, unlike Hidden.
        MakeImage("Unlit", *window, Vector2(200, 200), Vector2(200, 200))
            ->GetComponent<Image>()
            ->SetEnabled(false);
        GameObject* caption = MakeImage("Caption", *window, Vector2(0, -250), Vector2(600, 100));
        // The image has to go at once: left in place it would take the hit at (500, 750), and the
        // case would say nothing about the text.
        Object::DestroyImmediate(caption->GetComponent<Image>());
        caption->AddComponent<Text>()->SetRaycastTarget(false);
        GameObject* ghosts = MakeImage("Ghosts", *window, Vector2(-250, 250), Vector2(100, 100));
        // The group sits on the parent only; GhostChild has none of its own, so the probe at their
        // common centre (250, 1250) also checks that the setting reaches children.
        ghosts->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
        MakeImage("GhostChild", *ghosts, Vector2::Zero(), Vector2(50, 50));
    }

    std::string TopmostAt(Vector2 point) {
        // Relies on RaycastAll putting the topmost hit first. The empty check comes before
        // front(), which is undefined on an empty vector.
        const auto hits = EventSystem::Current()->RaycastAll(point);
        return hits.empty() ? "" : hits.front().gameObject->Name();
    }
};

TEST_F(HitTest, TopmostElementAtPoints) {
    struct Case {
        const char* where;
        Vector2 point;
        const char* expected;
    };
    // Where an element must not be hit, the expected name is Window, which lies behind it: the ray
    // has to pass on instead of stopping there.
    const Case cases[] = {
        {"outside everything", {50, 50}, ""},
        {"window only", {300, 1100}, "Window"},
        {"nested child over its parent", {500, 1000}, "Inner"},
        {"inactive child does not hit", {250, 1000}, "Window"},
        {"disabled image does not hit", {650, 1150}, "Window"},
        {"text that is no raycast target", {500, 750}, "Window"},
        {"group that lets rays through, and its child", {250, 1250}, "Window"},
        {"higher sorting order wins though made first", {750, 1250}, "Badge"},
        {"minimum edge is inside", {200, 700}, "Window"},
        {"maximum edge is outside", {800, 1300}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TopmostAt(c.point), c.expected) << c.where;
    }
}

TEST_F(HitTest, EveryHitTopmostFirst) {
    const auto hits = EventSystem::Current()->RaycastAll(Vector2(500, 1000));
    std::vector<std::string> names;
    for (const RaycastResult& hit : hits) {
        names.push_back(hit.gameObject->Name());
    }
    // Inner lies wholly inside Window, so both are hit at the centre; the child comes before its
    // parent.
    EXPECT_EQ(names, (std::vector<std::string>{"Inner", "Window"}));
}

TEST_F(HitTest, PointerOverInterfaceFollowsTouchThenMouse) {
    EventSystem* events = EventSystem::Current();
    Input::MoveMouse(500, 1000);
    RunFrames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // The touch is at (50, 50), outside everything, while the mouse stays over Window. The answer
    // turns false only if the touch takes precedence.
    Input::PressTouch(3, 50, 50);
    RunFrames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject());
    Input::ReleaseTouch(3);
    RunFrames(2);
    // The mouse has not moved since, so with the touch gone its position over Window decides
    // again.
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(UITest, NoEventSystemMeansNoPointerInput) {
    // Uses the plain UITest fixture, so none of the canvases above exist. Once the event system is
    // destroyed Current gives null, which callers have to expect.
    Object::DestroyImmediate(EventSystem::Current());
    EXPECT_EQ(EventSystem::Current(), nullptr);
}

} // namespace
} // namespace ui_tests
