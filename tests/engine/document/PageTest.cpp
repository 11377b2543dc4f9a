/*
 * Loads a page template from test data and drives it as a player would, through frames, touches
 * and mouse moves. The fixture puts the page on screen and lays it out; the tests then look up
 * elements by name, change their styles or picking modes, run frames and check bounds, clicks and
 * log lines. Two coordinate systems meet here: layout units counted from the top left, and screen
 * pixels counted from the bottom left. Changes to style or input take effect in a frame, so
 * RunFrames stands between a change and its check.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentTypes.h"
#include "engine/document/ElementReader.h"
#include "engine/document/TextElement.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace document_tests {
namespace {

using namespace engine;
using namespace engine::document;

// A 1000 x 2000 screen; the rewarded page at scale 2 is 500 x 1000 layout units.
class PageTest : public testing_support::EngineTest {
protected:
    // The folder is set and earlier assets are dropped before the load, so the template comes from
    // the test data. The closing frame gives the elements their bounds, which the tests read at
    // once.
    PageTest() {
        Screen::SetSize(1000, 2000);
        Application::SetPackagedFolder("tests/engine/document/data");
        Assets::UnloadAll();
        RegisterDocumentTypes();
        page = Instantiate(*Assets::Load<Template>("templates/RewardedPage"))->GetComponent<Document>();
        RunFrames(1);
    }

    VisualElement& Root() { return page->RootVisualElement(); }
    /// The screen point (pixels from the bottom left) at the middle of an element.
    Vector2 ScreenCenterOf(VisualElement& element) {
        // Scales up and flips y. The close button's bound (10, 288, 240, 80) has its centre at
        // (130, 328), which becomes pixel (260, 2000 - 656) = (260, 1344).
        const Rect bound = element.WorldBound();
        const float scale = page->GetPanel().Scale();
        return Vector2(bound.Center().x * scale,
                       static_cast<float>(Screen::Height()) - bound.Center().y * scale);
    }
    // Hides the base class's Tap, so the call inside must be qualified to reach the version that
    // takes two floats.
    void Tap(Vector2 point) { EngineTest::Tap(point.x, point.y); }

    // A plain pointer to a component of the scene; it must not be used once its game object has
    // been destroyed.
    Document* page = nullptr;
};

TEST_F(PageTest, PageFromItsFileWithBadPartsLogged) {
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Root().Q<Label>("title")->Text(), "Rewarded ad");
    EXPECT_EQ(Root().Q<TextField>("reward-name-field")->Value(), "Coins");
    EXPECT_EQ(Root().Q<IntegerField>("amount-field")->Value(), 5);
    EXPECT_EQ(Root().Q<document::Button>("title"), nullptr); // a name with the wrong type is not found
    EXPECT_EQ(Root().Q<document::Button>("close-button")->WorldBound(), Rect(10, 288, 240, 80));
    EXPECT_EQ(Root().Q("grant-reward-button")->WorldBound(), Rect(10, 190, 480, 98));
    // Each message gives the document and the path of element names down to the bad part. A count
    // of 1 also shows that nothing is reported twice, while the checks above show that the rest of
    // the page still loads.
    EXPECT_EQ(log.Count("pages/Rewarded: background/page/odd: unknown element type 'Sparkle'"), 1);
    EXPECT_EQ(
        log.Count(
            "pages/Rewarded: background/page/odd: height must be a number, \"N%\" or \"auto\", got \"lots\""),
        1);
    EXPECT_EQ(log.Count("pages/Rewarded: background/page/odd: unknown style property 'wobble'"), 1);
    // A missing document yields null and a log line, not an exception.
    EXPECT_EQ(LoadElementTree("pages/Missing"), nullptr);
    EXPECT_EQ(log.Count("Document 'pages/Missing' not found"), 1);
}

TEST_F(PageTest, TapsClickButtonsEvenAtTimeScaleZero) {
    std::vector<std::string> clicks;
    Root().Q<document::Button>("close-button")->Clicked().Add([&] { clicks.push_back("close"); });
    Root().Q<document::Button>("grant-reward-button")->Clicked().Add([&] { clicks.push_back("grant"); });
    Root().Q("page")->Clicked().Add([&] { clicks.push_back("page"); });
    // Taps must still work while the game is paused.
    Time::SetTimeScale(0.0f);
    // The click goes to the button first and then up to its ancestor, which fixes the order
    // "close", "page".
    Tap(ScreenCenterOf(*Root().Q("close-button")));
    EXPECT_EQ(clicks, (std::vector<std::string>{"close", "page"}));

    // Pressed on one button and released on the other: only what holds both is clicked.
    clicks.clear();
    Vector2 from = ScreenCenterOf(*Root().Q("close-button"));
    Vector2 to = ScreenCenterOf(*Root().Q("grant-reward-button"));
    // Press, move and release each get a frame of their own, so the page sees them as separate
    // steps.
    Input::PressTouch(0, from.x, from.y);
    RunFrames(1);
    Input::MoveTouch(0, to.x, to.y);
    RunFrames(1);
    Input::ReleaseTouch(0);
    RunFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"page"}));
}

TEST_F(PageTest, HiddenAndIgnoredElementsAreNotPicked) {
    Panel& panel = page->GetPanel();
    VisualElement* close = Root().Q("close-button");
    // Pick takes panel coordinates, so the centre of the bound is used as it is, without the
    // conversion to screen pixels.
    const Vector2 inside = close->WorldBound().Center();
    EXPECT_EQ(panel.Pick(inside), close);
    close->SetPickingMode(PickingMode::Ignore);
    // With the button ignored, the pick falls through to the element behind it, its ancestor.
    EXPECT_EQ(panel.Pick(inside), Root().Q("page"));
    close->SetPickingMode(PickingMode::Position);
    Root().Q("page")->SetPickingMode(PickingMode::Ignore);
    Root().Q("background")->SetPickingMode(PickingMode::Ignore);
    Root().SetPickingMode(PickingMode::Ignore);
    // Ignored parents still let their children be picked.
    EXPECT_EQ(panel.Pick(inside), close);
    // This point lies on the page but on no child that can be picked, and the three elements
    // covering it now ignore the pointer.
    EXPECT_EQ(panel.Pick(Vector2(400, 900)), nullptr);
    // Unlike ignoring, hiding reaches the children: the button's own visibility is unchanged, yet
    // it can no longer be picked.
    Root().Q("page")->GetStyle().visibility = Visibility::Hidden;
    EXPECT_EQ(panel.Pick(inside), nullptr);
    EXPECT_FALSE(close->IsVisibleInHierarchy());
}

TEST_F(PageTest, TopDocumentTakesThePointerUnlessNothingOfItIsPicked) {
    GameObject* lowerObject = GameObject::Create("Lower");
    auto* lower = lowerObject->AddComponent<Document>();
    auto* below = lower->RootVisualElement().Add(std::make_shared<document::Button>("below"));
    // Growing makes the button fill its document, so a tap that gets past the page hits it.
    below->GetStyle().flexGrow = 1;
    int belowClicks = 0;
    below->Clicked().Add([&] { ++belowClicks; });
    RunFrames(1);
    Tap(Vector2(500, 1000));
    EXPECT_EQ(belowClicks, 0);
    // A page that ignores the pointer everywhere lets taps through.
    for (VisualElement* e : {&Root(), Root().Q("background"), Root().Q("page")}) {
        e->SetPickingMode(PickingMode::Ignore);
    }
    // Pixel (900, 100) is (450, 950) in layout units, near the bottom right of the page, where
    // only the ignored elements lie.
    Tap(Vector2(900, 100));
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(PageTest, PageTakesThePointerFromTheScreensBelow) {
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* below = GameObject::Create("Shop");
    below->GetTransform().SetParent(&canvas->GetTransform(), false);
    // The shop covers the whole 1000 x 2000 screen, so a tap the page lets through would be
    // counted.
    below->AddComponent<RectTransform>()->SetSizeDelta(Vector2(1000, 2000));
    below->AddComponent<engine::Image>();
    int screenClicks = 0;
    below->AddComponent<engine::Button>()->OnClick().Add([&] { ++screenClicks; });
    int pageClicks = 0;
    Root().Q("close-button")->Clicked().Add([&] { ++pageClicks; });

    Tap(ScreenCenterOf(*Root().Q("close-button")));
    EXPECT_EQ(pageClicks, 1);
    EXPECT_EQ(screenClicks, 0);
    // The direct call is refused as well, so the page blocks the canvas even without a touch.
    EXPECT_FALSE(events->ClickAt(Vector2(500, 1000)));
    // The hover state is read after a frame, once the new mouse position has been handled.
    Input::MoveMouse(500, 1000);
    RunFrames(1);
    // The page counts as something under the pointer although it is not on the canvas.
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // Once the page is gone the screen below takes taps again.
    Object::Destroy(&page->GetGameObject());
    // Gives the destruction a frame to take effect before the next tap.
    RunFrames(1);
    Tap(Vector2(500, 1000));
    EXPECT_EQ(screenClicks, 1);
}

TEST_F(PageTest, SchedulerRunsEachPassUntilItsConditionHolds) {
    VisualElement* bar = Root().Q("title");
    int runs = 0;
    bool done = false;
    // The action runs once per frame, and real frames count even at time scale zero, as set below.
    bar->Execute([&] {
           ++runs;
           bar->GetStyle().width = Length::Percent(10.0f * static_cast<float>(runs));
       })
        .Until([&] { return done; });
    Time::SetTimeScale(0.0f);
    RunFrames(3);
    EXPECT_EQ(runs, 3);
    // The scheduler's change is laid out in the same frame.
    EXPECT_FLOAT_EQ(bar->ResolvedWidth(), 0.3f * 480.0f);
    done = true;
    // The condition is checked before the action, so no further run happens once it holds.
    RunFrames(2);
    EXPECT_EQ(runs, 3);
}

TEST_F(PageTest, GeometryChangedOnlyWhenTheBoundMoves) {
    // This local hides the fixture's member of the same name: here it is the element, not the
    // document.
    VisualElement* page = Root().Q("page");
    std::vector<std::pair<Rect, Rect>> changes;
    page->GeometryChanged().Add([&](Rect from, Rect to) { changes.emplace_back(from, to); });
    RunFrames(2);
    // Frames that leave the bound where it was raise no event.
    EXPECT_TRUE(changes.empty());
    page->GetStyle().marginTop = 50;
    RunFrames(2);
    // Two frames ran, but the bound moved in only one of them. The margin of 50 pushes the top
    // down and takes the height from 1000 to 950.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, Rect(0, 0, 500, 1000));
    EXPECT_EQ(changes[0].second, Rect(0, 50, 500, 950));
}

TEST_F(PageTest, SafeAreaMarginsInLayoutUnits) {
    // The page keeps clear of a notch of 80 pixels at the top and 40 at the bottom.
    Screen::SetSafeArea(ScreenRect{0, 40, 1000, 1880});
    const ScreenRect s = Screen::SafeArea();
    const float k = 1.0f / page->GetPanel().Scale();
    Style& style = Root().Q("page")->GetStyle();
    style.marginBottom = s.y * k;
    style.marginLeft = s.x * k;
    // The safe area is measured from the bottom, so the top gap is 2000 - (1880 + 40) = 80 pixels,
    // or 40 units at scale 2. The bottom gap of 40 pixels is 20 units, which leaves 1000 - 40 - 20
    // = 940.
    style.marginTop = k * (static_cast<float>(Screen::Height()) - (s.height + s.y));
    style.marginRight = k * (static_cast<float>(Screen::Width()) - (s.width + s.x));
    RunFrames(1);
    EXPECT_EQ(Root().Q("page")->WorldBound(), Rect(0, 40, 500, 940));
    // The top edge of the screen, y = 2000 in pixels, is y = 0 in the panel.
    EXPECT_EQ(page->GetPanel().ScreenToPanel(Vector2(100, 2000)), Vector2(50, 0));
}

} // namespace
} // namespace document_tests
