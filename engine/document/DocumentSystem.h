#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/math/Vector2.h"

namespace engine::document {

class Document;

/// Runs the enabled documents once per frame, after LateUpdate: pointer clicks (topmost document
/// first), then each document's layout, scheduler and geometry events. Frames run at every time scale,
/// so pages work while the game is frozen. Pages lie over every screen canvas: where a page picks an
/// element, the canvases below do not get the pointer.
class DocumentSystem final : public EngineService {
public:
    explicit DocumentSystem(Engine& engine);
    ~DocumentSystem() override;

    /// The enabled documents, in enabling order.
    const std::vector<Document*>& Documents() const { return documents_; }
    /// Called by documents as they are enabled and disabled.
    void Add(Document* document);
    void Remove(Document* document);
    /// True when an enabled document picks an element at a screen point.
    bool PicksAt(Vector2 screenPoint);
    /// One pass over every enabled document.
    void Update();

private:
    Engine& engine_;
    HookHandle hook_ = 0;
    std::vector<Document*> documents_;
};

} // namespace engine::document
