/*
 * Canvases, event systems and layout groups enter and leave plain pointer lists through the Add
 * and Remove calls; the lists own nothing, so an object must be removed before it dies. A hook set
 * in the constructor runs the layout pass each frame, and the destructor takes it back because its
 * callback holds this.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

// Counts the ancestors: 0 for an object without a parent, 2 for its grandchild.
int Depth(const Component* component) {
    int depth = 0;
    for (const Transform* t = component->GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        ++depth;
    }
    return depth;
}

} // namespace

UISystem::UISystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FramePhase::AfterLateUpdate, 0, [this] { RunLayout(); });
}

UISystem::~UISystem() {
    engine_.RemoveHook(hook_);
}

std::vector<Canvas*> UISystem::RootCanvasesTopFirst() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : canvases_) {
        if (canvas->IsRootCanvas() && !canvas->IsWorldSpace()) {
            roots.push_back(canvas);
        }
    }
    // Reversing puts later enabled canvases first, and the stable sort keeps that among equals:
    // A(0), B(5), C(0) become C, B, A and then B, C, A.
    std::reverse(roots.begin(), roots.end());
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() > b->SortingOrder(); });
    return roots;
}

void UISystem::AddCanvas(Canvas* canvas) {
    canvases_.push_back(canvas);
}

void UISystem::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void UISystem::AddEventSystem(EventSystem* system) {
    eventSystems_.push_back(system);
}

void UISystem::RemoveEventSystem(EventSystem* system) {
    std::erase(eventSystems_, system);
}

void UISystem::AddLayoutGroup(LayoutGroup* group) {
    layoutGroups_.push_back(group);
}

void UISystem::RemoveLayoutGroup(LayoutGroup* group) {
    std::erase(layoutGroups_, group);
}

void UISystem::RunLayout() {
    // An outer group may resize an inner one, so shallower groups go first. Groups of one depth do not
    // touch each other, so their order does not matter.
    std::sort(layoutGroups_.begin(), layoutGroups_.end(),
              [](const LayoutGroup* a, const LayoutGroup* b) { return Depth(a) < Depth(b); });
    // Rebuild must not enable or disable a layout group, as that would change the list being
    // walked.
    for (LayoutGroup* group : layoutGroups_) {
        group->Rebuild();
    }
}

} // namespace engine
