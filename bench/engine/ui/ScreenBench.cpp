// Screen costs on a shop-sized canvas: 20 rows of 10 buttons with a label each (about 650 elements)
// in a vertical list. A frame lays the list out; a hit test walks the canvas computing rectangles.

#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

// Builds one canvas of nested layout groups and measures it in two ways: whole engine frames, and
// hit tests at a fixed point. Each benchmark constructs its own Shop before its loop, so building
// the tree is not timed. Elements are parented before they are sized, and their sizes are chosen
// to fit the groups around them.
GameObject* Element(const std::string& name, GameObject& parent, Vector2 size) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetParent(&parent.GetTransform(), false);
    object->AddComponent<RectTransform>()->SetSizeDelta(size);
    return object;
}

struct Shop {
    // The engine is given the clock's address, so the clock is declared first: it is built before
    // the engine and destroyed after it.
    ManualClock clock;
    Engine engine{&clock};
    EventSystem* events = nullptr;

    Shop() {
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* list = Element("List", *canvas, Vector2(1000, 1900));
        list->AddComponent<VerticalLayoutGroup>()->SetSpacing(5);
        // Twenty rows with their gaps need 20 * 90 + 19 * 5 = 1895 of the list's 1900 units; ten
        // buttons need 10 * 96 + 9 * 4 = 996 of a row's 1000.
        for (int row = 0; row < 20; ++row) {
            GameObject* line = Element("Row", *list, Vector2(1000, 90));
            line->AddComponent<HorizontalLayoutGroup>()->SetSpacing(4);
            for (int column = 0; column < 10; ++column) {
                GameObject* button = Element("Button", *line, Vector2(96, 90));
                button->AddComponent<Image>();
                button->AddComponent<Button>();
                Element("Label", *button, Vector2(90, 40))
                    ->AddComponent<Text>()
                    ->SetText("<color=#FFD700>1500</color>");
            }
        }
        // One frame runs here so that the first pass over a new tree stays out of both
        // measurements.
        engine.Frame(1.0f / 60.0f);
    }
};

void BM_FrameWithLayout(benchmark::State& state) {
    Shop shop;
    for (auto _ : state) {
        shop.engine.Frame(1.0f / 60.0f);
    }
}

void BM_RaycastAll(benchmark::State& state) {
    Shop shop;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shop.events->RaycastAll(Vector2(540, 960)));
    }
}

BENCHMARK(BM_FrameWithLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

} // namespace
