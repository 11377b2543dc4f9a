/*
 * Turns mouse and touch reports into clicks and drags on UI objects. Each update feeds a pointer's
 * phase to Press, Move or Release, which keep per-pointer state between frames. Targets come from
 * a raycast that lists hits topmost first, followed by a search up the parents for a component
 * that handles the event. A press fixes the click and drag targets; a release then ends the drag
 * or clicks, never both. ClickAt and Click reach the same click handlers without going through
 * that pointer state.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// The handler of type T on the object or its nearest parent that has an active and enabled one.
template <typename T>
T* FindHandler(GameObject* object, GameObject** owner = nullptr) {
    // A null object makes the loop end at once, so callers can pass an empty raycast result or an
    // absent target straight in.
    for (Transform* t = object != nullptr ? &object->GetTransform() : nullptr; t != nullptr;
         t = t->Parent()) {
        for (Component* component : t->GetGameObject().Components()) {
            // Handlers are interfaces rather than components, hence the cast. A disabled handler
            // is passed over and the search continues, so a parent may take the event instead.
            if (T* handler = dynamic_cast<T*>(component);
                handler != nullptr && component->IsActiveAndEnabled()) {
                if (owner != nullptr) {
                    *owner = &t->GetGameObject();
                }
                return handler;
            }
        }
    }
    return nullptr;
}

// Collects the hits of an object and below it in drawing order (parents under children, earlier
// siblings under later ones). `placement` is the object's own; children are placed inside it on the way
// down, so every rectangle is computed once.
void CollectHits(GameObject& object, const RectTransform::Placement& placement, Vector2 point, Canvas* canvas,
                 std::vector<RaycastResult>& hits) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // A group that does not block raycasts removes its whole subtree from the hits, not just its
    // own object.
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->Enabled() && !group->BlocksRaycasts()) {
        return;
    }
    // A failed test here only leaves out this object. Its children are still visited, so a child
    // reaching outside its parent's rectangle can be hit.
    if (Graphic* graphic = object.GetComponent<Graphic>(); graphic != nullptr && graphic->Enabled() &&
                                                           graphic->RaycastTarget() &&
                                                           placement.rect.Contains(point)) {
        hits.push_back({&object, graphic, canvas});
    }
    for (Transform* child : object.GetTransform().Children()) {
        GameObject& childObject = child->GetGameObject();
        const RectTransform* rect = childObject.GetComponent<RectTransform>();
        // A child without a RectTransform passes its parent's placement on, so rectangles further
        // down still have something to be placed in.
        CollectHits(childObject, rect != nullptr ? rect->PlaceIn(placement) : placement, point, canvas, hits);
    }
}

} // namespace

EventSystem* EventSystem::Current() {
    Engine* engine = Engine::Current();
    UISystem* ui = engine != nullptr ? engine->FindService<UISystem>() : nullptr;
    // The first event system in the list is the current one; without an engine, a UISystem or an
    // event system the result is null.
    return ui != nullptr && !ui->EventSystems().empty() ? ui->EventSystems().front() : nullptr;
}

void EventSystem::OnEnable() {
    Engine::Current()->GetService<UISystem>().AddEventSystem(this);
}

void EventSystem::OnDisable() {
    Engine::Current()->GetService<UISystem>().RemoveEventSystem(this);
    // Forgets presses in progress, so enabling again does not resume an old drag or click.
    pointers_.clear();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    UISystem* ui = Engine::Current()->FindService<UISystem>();
    if (ui == nullptr) {
        return hits;
    }
    for (Canvas* canvas : ui->RootCanvasesTopFirst()) {
        // A canvas group above the canvas object applies too.
        if (!CanvasGroup::AllowsRaycasts(canvas->GetGameObject())) {
            continue;
        }
        // A root canvas covers the screen.
        const std::size_t first = hits.size();
        CollectHits(canvas->GetGameObject(), RectTransform::ScreenPlacement(canvas->ScaleFactor()),
                    screenPoint, canvas, hits);
        // Drawing order puts the topmost last, so this canvas's part is turned round while earlier
        // canvases keep their place. If the first canvas gave A and this one adds panel then
        // label, the result is A, label, panel.
        std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
    }
    return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
    Vector2 point(Input::MouseX(), Input::MouseY());
    // With a finger down the first touch is used in place of the mouse position.
    if (Input::TouchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        point = Vector2(touch.x, touch.y);
    }
    return Engine::Current()->GetService<UISystem>().OverlayTakes(point) || !RaycastAll(point).empty();
}

GameObject* EventSystem::TopmostAt(Vector2 position) const {
    // An overlay that takes the point hides everything beneath it, so nothing counts as hit.
    if (Engine::Current()->GetService<UISystem>().OverlayTakes(position)) {
        return nullptr;
    }
    const std::vector<RaycastResult> hits = RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::ClickAt(Vector2 screenPoint) {
    GameObject* handlerObject = nullptr;
    IPointerClickHandler* handler = FindHandler<IPointerClickHandler>(TopmostAt(screenPoint), &handlerObject);
    if (handler == nullptr) {
        return false;
    }
    handler->OnPointerClick(PointerEventData{kMousePointerId, screenPoint, Vector2::Zero(), screenPoint});
    return true;
}

bool EventSystem::Click(GameObject& target) {
    // No raycast is made here, so a covered object can still be clicked, but an inactive one
    // cannot.
    if (!target.ActiveInHierarchy()) {
        return false;
    }
    IPointerClickHandler* handler = FindHandler<IPointerClickHandler>(&target);
    if (handler == nullptr) {
        return false;
    }
    Vector2 center = Vector2::Zero();
    // Without a RectTransform the handler is told the position (0, 0).
    if (const RectTransform* rect = target.GetComponent<RectTransform>()) {
        center = rect->ScreenRect().Center();
    }
    handler->OnPointerClick(PointerEventData{kMousePointerId, center, Vector2::Zero(), center});
    return true;
}

// Finds the state for a pointer id or adds it. Entries stay after a release and are reused when
// the same id returns.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& pointer : pointers_) {
        if (pointer.id == id) {
            return pointer;
        }
    }
    Pointer pointer;
    pointer.id = id;
    pointers_.push_back(pointer);
    return pointers_.back();
}

void EventSystem::Press(Pointer& pointer, Vector2 position) {
    pointer.down = true;
    pointer.dragging = false;
    pointer.pressPosition = position;
    pointer.lastPosition = position;
    GameObject* top = TopmostAt(position);
    GameObject* clickObject = nullptr;
    GameObject* dragObject = nullptr;
    // Click and drag owners are looked up separately and may differ: pressing a button inside a
    // draggable list can click the button or drag the list. Either stays null when no handler is
    // found.
    FindHandler<IPointerClickHandler>(top, &clickObject);
    FindHandler<IDragHandler>(top, &dragObject);
    pointer.clickTarget = clickObject;
    pointer.dragTarget = dragObject;
}

void EventSystem::Move(Pointer& pointer, Vector2 position) {
    if (!pointer.down) {
        return;
    }
    // The delta must be taken before lastPosition moves on. Because lastPosition also advances
    // below the drag threshold, the first OnDrag reports only the latest step: pressed at x = 100
    // and moved to 103, then 112, it gets 9 rather than 12 if the second step starts the drag.
    const PointerEventData data{pointer.id, position, position - pointer.lastPosition, pointer.pressPosition};
    pointer.lastPosition = position;
    GameObject* dragObject = pointer.dragTarget.Get();
    IDragHandler* handler = FindHandler<IDragHandler>(dragObject);
    if (handler == nullptr) {
        return;
    }
    if (!pointer.dragging) {
        // Small movements stay a potential click. Distance is measured from the press, so slow
        // movement adds up only as far as it leads away from there.
        if (Vector2::Distance(position, pointer.pressPosition) < kDragThreshold) {
            return;
        }
        pointer.dragging = true;
        handler->OnBeginDrag(data);
    }
    // The report that starts a drag delivers OnBeginDrag and then OnDrag with the same data.
    handler->OnDrag(data);
}

void EventSystem::Release(Pointer& pointer, Vector2 position, bool cancelled) {
    if (!pointer.down) {
        return;
    }
    // Runs while the pointer still counts as down, so a last jump is delivered and can itself
    // start a drag, which then rules out the click.
    Move(pointer, position);
    pointer.down = false;
    const PointerEventData data{pointer.id, position, Vector2::Zero(), pointer.pressPosition};
    // A cancelled drag still gets OnEndDrag, so a handler that saw the beginning also sees the
    // end.
    if (pointer.dragging) {
        pointer.dragging = false;
        if (IDragHandler* handler = FindHandler<IDragHandler>(pointer.dragTarget.Get())) {
            handler->OnEndDrag(data);
        }
        return;
    }
    if (cancelled || pointer.clickTarget == nullptr) {
        return;
    }
    GameObject* releaseObject = nullptr;
    IPointerClickHandler* handler = FindHandler<IPointerClickHandler>(TopmostAt(position), &releaseObject);
    // The click counts only if the release finds the same handler object as the press; sliding
    // from one button to another clicks neither.
    if (handler != nullptr && releaseObject == pointer.clickTarget.Get()) {
        handler->OnPointerClick(data);
    }
}

void EventSystem::Update() {
    ForEachPointer([this](int id, TouchPhase phase, Vector2 position) {
        Pointer& pointer = PointerFor(id);
        switch (phase) {
        case TouchPhase::Began:
            Press(pointer, position);
            break;
        case TouchPhase::Moved:
        // A stationary pointer goes through Move too, so a drag in progress gets OnDrag with a
        // zero delta.
        case TouchPhase::Stationary:
            Move(pointer, position);
            break;
        case TouchPhase::Ended:
            Release(pointer, position, false);
            break;
        case TouchPhase::Canceled:
            Release(pointer, position, true);
            break;
        }
    });
}

} // namespace engine
