/*
 * Runs the enabled documents from one frame hook and tells the UI system where they cover the
 * screen. Documents add and remove themselves, and the list holds plain pointers, so one must be
 * removed before it is destroyed. Each update sorts a copy of the list, lays out the panels, hands
 * out pointer events from the highest order down, then updates the panels.
 */
#include "engine/document/DocumentSystem.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/document/Document.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UISystem.h"

namespace engine::document {

DocumentSystem::DocumentSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FramePhase::AfterLateUpdate, 100, [this] { Update(); });
    engine_.GetService<UISystem>().SetOverlay([this](Vector2 point) { return PicksAt(point); });
}

DocumentSystem::~DocumentSystem() {
    engine_.RemoveHook(hook_);
    // The UI system may be absent by now. If present, it must drop the overlay, whose function
    // captures this object.
    if (UISystem* ui = engine_.FindService<UISystem>()) {
        ui->SetOverlay(nullptr);
    }
}

bool DocumentSystem::PicksAt(Vector2 screenPoint) {
    for (Document* document : documents_) {
        Panel& panel = document->GetPanel();
        if (document->IsActiveAndEnabled() && panel.Pick(panel.ScreenToPanel(screenPoint)) != nullptr) {
            return true;
        }
    }
    return false;
}

void DocumentSystem::Add(Document* document) {
    documents_.push_back(document);
}

void DocumentSystem::Remove(Document* document) {
    std::erase(documents_, document);
}

void DocumentSystem::Update() {
    if (documents_.empty()) {
        return;
    }
    // Held by reference: a click or a scheduled function may destroy or disable a document.
    std::vector<Ref<Document>> documents(documents_.begin(), documents_.end());
    // Sorted before any click can run, as the comparison reads every document. Equal orders keep
    // their enabling order.
    std::stable_sort(documents.begin(), documents.end(), [](const Ref<Document>& a, const Ref<Document>& b) {
        return a->SortingOrder() > b->SortingOrder();
    });
    for (const Ref<Document>& document : documents) {
        document->GetPanel().Layout();
    }
    ForEachPointer([&](int id, TouchPhase phase, Vector2 position) {
        if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
            return;
        }
        // One flag per pointer event, passed from document to document so that those below can
        // learn that it was taken; a cancel reaches all of them regardless.
        bool taken = false;
        for (const Ref<Document>& document : documents) {
            if (document == nullptr || !document->IsActiveAndEnabled()) {
                continue;
            }
            if (phase == TouchPhase::Canceled) {
                document->GetPanel().CancelPointer(id);
            } else {
                document->GetPanel().HandlePointer(id, phase == TouchPhase::Began, position, taken);
            }
        }
    });
    // Tested again, because the clicks above, or an earlier panel's update, may have destroyed or
    // disabled a document.
    for (const Ref<Document>& document : documents) {
        if (document != nullptr && document->IsActiveAndEnabled()) {
            document->GetPanel().Update();
        }
    }
}

} // namespace engine::document
