/*
 * Checks that a scroll view, its scrollbar and its content stay in step whichever of them is
 * moved, and that a slider turns values into a fill. The fixture puts 1000 units of content in a
 * 400 unit view, which leaves 600 to scroll; position 1 is the top and 0 the bottom. Tests move
 * the content by code, by the bar or by swipes, then compare screen rectangles and recorded
 * events.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UITest.h"

namespace ui_tests {
namespace {

using namespace engine;

// A 400 x 400 view at the screen's centre (300..700, 800..1200) over 1000 units of content, and a
// scrollbar; the content starts top-aligned.
class ScrollViewTest : public UITest {
protected:
    ScrollViewTest() {
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* view = MakeImage("View", *canvas, Vector2::Zero(), Vector2(400, 400));
        GameObject* content = MakeImage("Content", *view, Vector2::Zero(), Vector2(400, 1000));
        RectTransform* contentRect = content->GetComponent<RectTransform>();
        // Both anchors sit on the view's top edge and span its width. The width delta must then be
        // 0, as the 400 given to MakeImage would be added to the view's own 400.
        contentRect->SetAnchorMin(Vector2(0, 1));
        contentRect->SetAnchorMax(Vector2(1, 1));
        contentRect->SetPivot(Vector2(0.5f, 1));
        contentRect->SetSizeDelta(Vector2(0, 1000));
        item = MakeImage("Item", *content, Vector2(0, 400), Vector2(400, 100))->AddComponent<Button>();
        item->OnClick().Add([this] { ++clicks; });
        bar = MakeImage("Bar", *canvas, Vector2(220, 0), Vector2(20, 400))->AddComponent<Scrollbar>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(contentRect);
        scroll->SetHorizontal(false);
        scroll->SetVerticalScrollbar(bar);
        RunFrames(1);
    }

    ScrollRect* scroll = nullptr;
    Scrollbar* bar = nullptr;
    Button* item = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, NormalisedPositionMovesTheContentAndTheBarFollows) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    // The handle's share is the visible part of the content: 400 / 1000.
    EXPECT_FLOAT_EQ(bar->Size(), 0.4f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(scroll->Content()->ScreenRect(), Rect(300, 800, 400, 1000));
    std::vector<float> heard;
    bar->OnValueChanged().Add([&](float value) { heard.push_back(value); });
    // The setter moves the content at once, but the bar catches up during the frame, so a listener
    // added after the setter still hears the change.
    RunFrames(1);
    EXPECT_EQ(heard, (std::vector<float>{0.0f}));
    // Moving the bar moves the content.
    bar->SetValue(0.5f);
    // No frame is run here: the bar moves the content directly. Half of the 600 hidden units lifts
    // the top edge from 1200 to 1500.
    EXPECT_FLOAT_EQ(scroll->Content()->ScreenRect().YMax(), 1500.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollViewTest, DragsScrollWithinBoundsAndDoNotClick) {
    Swipe(Vector2(500, 900), Vector2(500, 1200)); // drags from over the item
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(scroll->Content()->ScreenRect().YMax(), 1500.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    // The finger travels 900 up with 300 left to scroll, so the position stops at 0; the 800 down
    // that follows likewise stops at 1.
    Swipe(Vector2(500, 900), Vector2(500, 1800));
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    Swipe(Vector2(500, 900), Vector2(500, 100));
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    // A press that moves less than the threshold is still a click.
    Swipe(Vector2(500, 1100), Vector2(505, 1105));
    // With the content back at the top, the item covers y 1050 to 1150, so this press lands on it.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, SliderClampsRoundsAndShowsItsFill) {
    GameObject* bar = MakeImage("Bar", *MakeCanvas("Canvas"), Vector2::Zero(), Vector2(200, 20));
    GameObject* fill = MakeImage("Fill", *bar, Vector2::Zero(), Vector2::Zero());
    fill->GetComponent<RectTransform>()->SetAnchorMin(Vector2(0, 0));
    fill->GetComponent<RectTransform>()->SetAnchorMax(Vector2(1, 1));
    auto* slider = bar->AddComponent<Slider>();
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetMaxValue(8);
    std::vector<float> heard;
    slider->OnValueChanged().Add([&](float value) { heard.push_back(value); });
    slider->SetValue(2);
    slider->SetValue(12);
    slider->SetValueWithoutNotify(-3);
    slider->SetWholeNumbers(true);
    slider->SetValue(2.6f);
    // 12 is clamped to the maximum of 8, the silent -3 leaves no entry, and 2.6 becomes 3 once
    // whole numbers are on.
    EXPECT_EQ(heard, (std::vector<float>{2, 8, 3}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.375f);
    // The fill has no size of its own, so its anchors decide its width: 3 / 8 of the bar's 200 is
    // 75, from the bar's left edge at 400.
    EXPECT_EQ(fill->GetComponent<RectTransform>()->ScreenRect(), Rect(400, 990, 75, 20));
}

} // namespace
} // namespace ui_tests
