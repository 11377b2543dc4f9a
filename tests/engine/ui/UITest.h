#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/serialization/Declaration.h"
#include "tests/support/EngineTest.h"

namespace ui_tests {

/// A component whose operations screens bind to; it records each call.
class Shopkeeper final : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void Buy() { calls.push_back("Buy"); }
    void ShowPage(bool on) { calls.push_back(on ? "ShowPage on" : "ShowPage off"); }

    static void Declare(engine::Declaration<Shopkeeper>& d) {
        d.Operation("Buy", &Shopkeeper::Buy);
        d.Operation("ShowPage", &Shopkeeper::ShowPage);
    }
};

/// A fresh engine on a 1000 x 2000 screen with the screen types registered and an event system.
class UITest : public testing_support::EngineTest {
protected:
    UITest();

    /// A root canvas.
    engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, float scaleFactor = 1.0f);
    /// An element with an image under a parent, anchored at the parent's centre.
    engine::GameObject* MakeImage(const std::string& name, engine::GameObject& parent,
                                  engine::Vector2 position, engine::Vector2 size);
    /// A finger down and up at a point over two frames.
    void Tap(engine::Vector2 point) { EngineTest::Tap(point.x, point.y); }
    /// A finger pressed at one point, moved to another, released there, one step per frame.
    void Swipe(engine::Vector2 from, engine::Vector2 to);
};

} // namespace ui_tests
