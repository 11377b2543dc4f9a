/*
 * Checks how anchors, pivot, position, size, scale and the canvas's scale factor combine into a
 * pixel rectangle, and how a screen position is turned back into an anchored one. The first test
 * runs a table of children under one parent. The second sets a screen position and reads the
 * result in both units. Layout values are in canvas units, and with scale factor 2 each unit
 * covers two pixels.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UITest.h"

namespace ui_tests {
namespace {

using namespace engine;

TEST_F(UITest, RectanglesFromAnchorsPivotScaleAndScaleFactor) {
    struct Case {
        const char* what;
        // The size is added to the span between the anchors. With margins, 400 - 20 by 400 - 40
        // units gives 760 x 720 pixels; with equal anchors the span is zero and the size counts
        // alone.
        Vector2 anchorMin, anchorMax, pivot, position, size;
        float scale;
        Rect expected;
    };
    // The parent: 400 x 400 units at the centre of a 1000 x 2000 screen with scale factor 2, so it covers
    // the pixels 100..900 x 600..1400.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 1, Rect(400, 950, 200, 100)},
        {"offset",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         1,
         Rect(420, 910, 200, 100)},
        {"pivot at the lower left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50},
         1,
         Rect(500, 1000, 200, 100)},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         1,
         Rect(120, 640, 760, 720)},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, 1, Rect(100, 1200, 800, 200)},
        {"scaled around its pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         0.5f,
         Rect(450, 975, 100, 50)},
    };
    GameObject* canvas = MakeCanvas("Canvas", 0, 2.0f);
    GameObject* parent = MakeImage("Parent", *canvas, Vector2::Zero(), Vector2(400, 400));
    for (const Case& c : cases) {
        // Children of earlier cases stay under the parent, and the expected rectangles do not
        // depend on them.
        GameObject* child = MakeImage(c.what, *parent, c.position, c.size);
        RectTransform* rect = child->GetComponent<RectTransform>();
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetPivot(c.pivot);
        // Scaling happens around the pivot: at 0.5 the 200 x 100 pixels shrink to 100 x 50 about
        // (500, 1000), so the corner moves to (450, 975).
        child->GetTransform().SetLocalScale(Vector3(c.scale, c.scale, 1));
        EXPECT_EQ(rect->ScreenRect(), c.expected) << c.what;
    }
}

TEST_F(UITest, ScreenPositionPlacesThePivot) {
    GameObject* canvas = MakeCanvas("Canvas", 0, 2.0f);
    GameObject* label = MakeImage("Label", *canvas, Vector2::Zero(), Vector2(50, 20));
    RectTransform* rect = label->GetComponent<RectTransform>();
    // The pivot is set before the position, because the position is where the pivot lands: here
    // the middle of the lower edge.
    rect->SetPivot(Vector2(0.5f, 0));
    rect->SetScreenPosition(Vector2(300, 400));
    EXPECT_EQ(rect->ScreenPosition(), Vector2(300, 400));
    // Measured from the canvas centre (500, 1000) and divided by the scale factor: (300 - 500) / 2
    // = -100 and (400 - 1000) / 2 = -300.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-100, -300));
    // The local rectangle is relative to the pivot and in units, not pixels: x starts at -0.5 * 50
    // = -25, and y at 0.
    EXPECT_EQ(rect->GetRect(), Rect(-25, 0, 50, 20));
    EXPECT_EQ(rect->GetCanvas(), canvas->GetComponent<Canvas>());
}

} // namespace
} // namespace ui_tests
