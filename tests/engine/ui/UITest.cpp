/*
 * Prepares the common ground for the UI tests: a fixed screen size, the data folder, the
 * registered types and an event system, followed by helpers that build canvases and images and
 * play a swipe. Tests rely on the 1000 x 2000 size, which puts the centre of a root canvas at
 * (500, 1000).
 */
#include "tests/engine/ui/UITest.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/serialization/Types.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

namespace ui_tests {

using namespace engine;

UITest::UITest() {
    Screen::SetSize(1000, 2000);
    Application::SetPackagedFolder("tests/engine/ui/data");
    RegisterUITypes();
    Types::Register<Shopkeeper>("Shopkeeper");
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

GameObject* UITest::MakeCanvas(const std::string& name, int sortingOrder, float scaleFactor) {
    GameObject* object = GameObject::Create(name);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvas->SetScaleFactor(scaleFactor);
    return object;
}

GameObject* UITest::MakeImage(const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetParent(&parent.GetTransform(), false);
    RectTransform* rect = object->AddComponent<RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    object->AddComponent<Image>();
    return object;
}

// A frame follows each input change so that press, move and release are seen as separate steps.
// The release takes no position and happens where the move ended.
void UITest::Swipe(Vector2 from, Vector2 to) {
    Input::PressTouch(0, from.x, from.y);
    RunFrames(1);
    Input::MoveTouch(0, to.x, to.y);
    RunFrames(1);
    Input::ReleaseTouch(0);
    RunFrames(1);
}

} // namespace ui_tests
