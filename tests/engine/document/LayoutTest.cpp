/*
 * Builds small element trees, lays them out in a panel and compares the resulting world bounds
 * with rectangles worked out by hand. Each table row holds a builder and the expected bounds, and
 * one parameterized test body runs them all. The builder has to finish before Layout is called,
 * because the bounds are read straight afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/document/Panel.h"
#include "engine/document/TextElement.h"
#include "engine/platform/Screen.h"
#include "tests/support/EngineTest.h"

namespace document_tests {
namespace {

using namespace engine;
using namespace engine::document;

// A negative height leaves the style's height as it was, so the box sizes itself. Zero is a real
// height of 0 pixels, as the "three" box uses.
VisualElement* AddBox(VisualElement& parent, const char* name, float height = -1.0f) {
    auto* box = parent.Add(std::make_shared<VisualElement>(name));
    if (height >= 0.0f) {
        box->GetStyle().height = Length::Pixels(height);
    }
    return box;
}

struct LayoutCase {
    const char* name;
    /// Builds the tree under the root of a 400 x 800 panel.
    std::function<void(VisualElement& root)> build;
    /// Expected world bounds by element name.
    std::map<std::string, Rect> expected;
};

class DocumentLayout : public testing_support::EngineTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(DocumentLayout, PlacesElements) {
    // The 800 x 1600 screen divided by the scale of 2 gives the 400 x 800 layout units that the
    // expected rectangles use.
    Screen::SetSize(800, 1600);
    Panel panel;
    panel.SetScale(2.0f);
    GetParam().build(panel.Root());
    panel.Layout();
    // Only the names listed in a row are checked, so helper containers can stay out of the map.
    for (const auto& [name, rect] : GetParam().expected) {
        VisualElement* element = panel.Root().Q(name);
        ASSERT_NE(element, nullptr) << name;
        EXPECT_EQ(element->WorldBound(), rect) << name;
    }
}

// In the first row, "a" spans 10 to 110, and the margins of 5 and 15 add up instead of collapsing,
// so "b" starts at 130. Its width is 400 - 20 - 30 = 350.
const LayoutCase kLayoutCases[] = {
    {"ColumnStacksWithMarginsAndPadding",
     [](VisualElement& root) {
         root.GetStyle().paddingTop = 10;
         root.GetStyle().paddingLeft = 20;
         VisualElement* a = AddBox(root, "a", 100);
         a->GetStyle().marginBottom = 5;
         VisualElement* b = AddBox(root, "b", 50);
         b->GetStyle().marginTop = 15;
         b->GetStyle().marginRight = 30;
     },
     {{"a", Rect(20, 10, 380, 100)}, {"b", Rect(20, 130, 350, 50)}}},
    {"ColumnReverseStacksFromTheBottom",
     [](VisualElement& root) {
         // Stacking starts at the bottom edge: 800 - 10 - 100 puts "first" at 690, and "second"
         // ends there, at 640.
         root.GetStyle().flexDirection = FlexDirection::ColumnReverse;
         AddBox(root, "first", 100)->GetStyle().marginBottom = 10;
         AddBox(root, "second", 50);
     },
     {{"first", Rect(0, 690, 400, 100)}, {"second", Rect(0, 640, 400, 50)}}},
    {"FlexGrowSharesTheFreeHeight",
     [](VisualElement& root) {
         // The free height is 800 - 200 = 600, shared 1 to 3, which gives 150 and 450.
         AddBox(root, "fixed", 200);
         AddBox(root, "one")->GetStyle().flexGrow = 1;
         AddBox(root, "three", 0)->GetStyle().flexGrow = 3;
     },
     {{"fixed", Rect(0, 0, 400, 200)}, {"one", Rect(0, 200, 400, 150)}, {"three", Rect(0, 350, 400, 450)}}},
    {"WidthAndHeightInPercent",
     [](VisualElement& root) {
         // Percentages are taken of the parent: 25% of 400 and 10% of 800.
         VisualElement* bar = AddBox(root, "bar");
         bar->GetStyle().width = Length::Percent(25);
         bar->GetStyle().height = Length::Percent(10);
     },
     {{"bar", Rect(0, 0, 100, 80)}}},
    {"HiddenKeepsItsPlace",
     [](VisualElement& root) {
         AddBox(root, "gone", 100)->GetStyle().visibility = Visibility::Hidden;
         AddBox(root, "after", 100);
     },
     {{"gone", Rect(0, 0, 400, 100)}, {"after", Rect(0, 100, 400, 100)}}},
    {"AutomaticHeightFitsChildrenAndText",
     [](VisualElement& root) {
         // The card's height is 4 padding + two text lines of 20 + 2 margin + 30 + 6 padding = 82.
         // The line box starts at 4 + 40 + 2 = 46.
         VisualElement* card = AddBox(root, "card");
         card->GetStyle().paddingTop = 4;
         card->GetStyle().paddingBottom = 6;
         auto* title = card->Add(std::make_shared<Label>("title", "two\nlines"));
         title->GetStyle().fontSize = 20;
         AddBox(*card, "line", 30)->GetStyle().marginTop = 2;
     },
     {{"card", Rect(0, 0, 400, 82)}, {"title", Rect(0, 4, 400, 40)}, {"line", Rect(0, 46, 400, 30)}}},
    {"BannerStripAtTheTopOrBottom",
     [](VisualElement& root) {
         VisualElement* top = AddBox(root, "top-container");
         top->GetStyle().flexGrow = 1;
         VisualElement* strip = AddBox(*top, "top-strip");
         strip->GetStyle().paddingTop = 20;
         AddBox(*strip, "top-banner", 50);
         // The reversed container ends at 800, so its strip of 50 + 10 starts at 740. The padding
         // lies below the banner, which therefore shares the strip's top.
         VisualElement* bottom = AddBox(root, "bottom-container");
         bottom->GetStyle().flexGrow = 1;
         bottom->GetStyle().flexDirection = FlexDirection::ColumnReverse;
         VisualElement* strip2 = AddBox(*bottom, "bottom-strip");
         strip2->GetStyle().paddingBottom = 10;
         AddBox(*strip2, "bottom-banner", 50);
     },
     {{"top-strip", Rect(0, 0, 400, 70)},
      {"top-banner", Rect(0, 20, 400, 50)},
      {"bottom-strip", Rect(0, 740, 400, 60)},
      {"bottom-banner", Rect(0, 740, 400, 50)}}},
};

// GoogleTest needs case names that are unique and free of spaces and punctuation, so each row's
// name must be too.
INSTANTIATE_TEST_SUITE_P(Cases, DocumentLayout, testing::ValuesIn(kLayoutCases),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

} // namespace
} // namespace document_tests
