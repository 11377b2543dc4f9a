/*
 * Fills a list of fixed size with rows or cells and checks where the layout groups put them on the
 * screen. Each test adds a group to the list, creates children with AddRow, and runs a frame so
 * that the layout is applied before rectangles are read. After a change to sibling order, active
 * state or column count, another frame is run before the next check. Screen y grows upwards, so
 * the top edge of a row is its YMax.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UITest.h"

namespace ui_tests {
namespace {

using namespace engine;

class LayoutTest : public UITest {
protected:
    // A 400 x 1000 list at the screen's centre (300..700, 500..1500).
    LayoutTest() : list(*MakeImage("List", *MakeCanvas("Canvas"), Vector2::Zero(), Vector2(400, 1000))) {}

    GameObject* AddRow(const char* name, float height) {
        return MakeImage(name, list, Vector2::Zero(), Vector2(400, height));
    }
    /// The children's names from top to bottom on the screen.
    std::vector<std::string> TopToBottom() {
        // The top edge is stored negated so that an ascending sort lists the highest row first:
        // -1480 comes before -1370. Rows at equal height would be ordered by name.
        std::vector<std::pair<float, std::string>> rows;
        for (Transform* child : list.GetTransform().Children()) {
            // Inactive rows take no part in the layout, so their rectangles say nothing about the
            // order.
            if (child->GetGameObject().ActiveSelf()) {
                rows.emplace_back(-child->GetGameObject().GetComponent<RectTransform>()->ScreenRect().YMax(),
                                  child->GetGameObject().Name());
            }
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> names;
        for (auto& row : rows) {
            names.push_back(row.second);
        }
        return names;
    }
    float Top(GameObject* row) { return row->GetComponent<RectTransform>()->ScreenRect().YMax(); }

    GameObject& list;
};

TEST_F(LayoutTest, VerticalGroupStacksInSiblingOrder) {
    auto* group = list.AddComponent<VerticalLayoutGroup>();
    // The third value is the top padding: the first row starts at 1500 - 20 = 1480.
    group->SetPadding(RectOffset{0, 0, 20, 0});
    group->SetSpacing(10);
    GameObject* a = AddRow("A", 100);
    GameObject* b = AddRow("B", 200);
    GameObject* c = AddRow("C", 50);
    RunFrames(1);
    EXPECT_EQ(Top(a), 1480);
    // One row's height and one spacing further down: 1480 - 100 - 10 = 1370, and then 1370 - 200 -
    // 10 = 1160 for C.
    EXPECT_EQ(Top(b), 1370);
    EXPECT_EQ(Top(c), 1160);
    EXPECT_EQ(c->GetComponent<RectTransform>()->ScreenRect(), Rect(300, 1110, 400, 50));

    // Moving siblings re-orders the rows in the same frame's layout.
    c->GetTransform().SetAsFirstSibling();
    a->GetTransform().SetAsLastSibling();
    RunFrames(1);
    EXPECT_EQ(TopToBottom(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(Top(c), 1480);
    // C is now first and 50 high, so B starts at 1480 - 50 - 10 = 1420.
    EXPECT_EQ(Top(b), 1420);

    // An inactive row leaves no gap.
    c->SetActive(false);
    RunFrames(1);
    // B takes the first place and A follows at 1480 - 200 - 10 = 1270; neither C's height nor its
    // spacing is counted.
    EXPECT_EQ(Top(b), 1480);
    EXPECT_EQ(Top(a), 1270);
}

TEST_F(LayoutTest, SortedMovesToFirstPlaceGiveSortedOrder) {
    list.AddComponent<VerticalLayoutGroup>();
    std::vector<GameObject*> rows;
    for (const char* name : {"Locked", "Cheap", "Other", "Dear"}) {
        rows.push_back(AddRow(name, 100));
    }
    // From the last sorted to the first, each goes to the first place: the sorted ones end in front.
    const std::vector<GameObject*> sorted = {rows[1], rows[3], rows[0]};
    // Locked goes first, then Dear in front of it, then Cheap in front of both. Other is never
    // moved and ends last. Walking forwards would leave the sorted rows reversed.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        (*it)->GetTransform().SetAsFirstSibling();
    }
    RunFrames(1);
    EXPECT_EQ(TopToBottom(), (std::vector<std::string>{"Cheap", "Dear", "Locked", "Other"}));
}

TEST_F(LayoutTest, GridFillsRowsAndSizesCells) {
    auto* grid = list.AddComponent<GridLayoutGroup>();
    grid->SetCellSize(Vector2(120, 80));
    grid->SetSpacing(Vector2(20, 10));
    std::vector<GameObject*> cells;
    for (int i = 0; i < 4; ++i) {
        // The height of 999 is deliberately unlike the cell size: the grid must replace it with
        // 120 x 80.
        cells.push_back(AddRow("Cell", 999));
    }
    RunFrames(1);
    // (400 + 20) / (120 + 20) = 3 columns.
    EXPECT_EQ(cells[2]->GetComponent<RectTransform>()->ScreenRect(), Rect(580, 1420, 120, 80));
    // The fourth cell wraps to the second row: its top is 1500 - 80 - 10 = 1410, so its lower edge
    // is 1330. The third cell above starts at 300 + 2 * 140 = 580.
    EXPECT_EQ(cells[3]->GetComponent<RectTransform>()->ScreenRect(), Rect(300, 1330, 120, 80));
    // A set column count replaces the three that would fit, so the third cell moves to the start
    // of the second row.
    grid->SetColumnCount(2);
    RunFrames(1);
    EXPECT_EQ(cells[2]->GetComponent<RectTransform>()->ScreenRect(), Rect(300, 1330, 120, 80));
}

} // namespace
} // namespace ui_tests
