#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"

namespace engine::document {

class Document;

/// Runs the enabled documents once per frame, after LateUpdate: pointer clicks (topmost document
/// first), then each document's layout, scheduler and geometry events. Frames run at every time scale,
/// so pages work while the game is frozen.
class DocumentSystem final : public EngineService {
public:
    explicit DocumentSystem(Engine& engine);
    ~DocumentSystem() override;

    /// Called by documents as they are enabled and disabled.
    void Add(Document* document);
    void Remove(Document* document);
    /// One pass over every enabled document.
    void Update();

private:
    Engine& engine_;
    HookHandle hook_ = 0;
    std::vector<Document*> documents_;
};

} // namespace engine::document
