#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

/// One element under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

/// Turns touches and the left mouse button into clicks and drags on screen elements. One per scene
/// that takes screen input; without one, screens take no pointer input. It runs in Update, so it works
/// while the time scale is 0.
class EventSystem final : public Behaviour {
public:
    /// Pixels a press must move before it is a drag rather than a click.
    static constexpr float kDragThreshold = 10.0f;

    /// The first enabled event system, or null.
    static EventSystem* Current();

    /// Every element under a screen point, topmost first: root canvases by sorting order, and inside a
    /// canvas later siblings and children over earlier ones. Only active, enabled graphics that are
    /// raycast targets count (one graphic per object), and none below a canvas group that does not
    /// block raycasts.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    /// Whether any element (or a document page's pickable element) lies under the pointer (the first
    /// touch, else the mouse).
    bool IsPointerOverGameObject() const;

    /// Presses and releases at a screen point at once, as a tap there would; true when a click handler
    /// took it. Where a document page takes the pointer, no screen element is pressed.
    bool ClickAt(Vector2 screenPoint);
    /// Delivers a click to the object's click handler (on it or its nearest parent with one), as a tap
    /// on it would; false when the object is inactive or nothing takes the click.
    static bool Click(GameObject& target);

    static void Declare(Declaration<EventSystem>&) {}

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        bool dragging = false;
        Vector2 pressPosition;
        Vector2 lastPosition;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
    };

    Pointer& PointerFor(int id);
    void Press(Pointer& pointer, Vector2 position);
    void Move(Pointer& pointer, Vector2 position);
    void Release(Pointer& pointer, Vector2 position, bool cancelled);
    GameObject* TopmostAt(Vector2 position) const;

    std::vector<Pointer> pointers_;
};

} // namespace engine
