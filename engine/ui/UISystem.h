#pragma once

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class EventSystem;
class LayoutGroup;

/// The engine's record of live canvases, event systems and layout groups. Layout groups place their children
/// after LateUpdate of every frame, so a frame's changes show in the same frame.
class UISystem final : public EngineService {
public:
    explicit UISystem(Engine& engine);
    ~UISystem() override;

    /// Enabled root and nested canvases, in enabling order.
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    /// Enabled screen (not world-space) root canvases from the topmost (highest sorting order; among
    /// equals the later enabled): the ones that take pointer input.
    std::vector<Canvas*> RootCanvasesTopFirst() const;

    /// Called by canvases as they are enabled and disabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    /// Enabled event systems, in enabling order.
    const std::vector<EventSystem*>& EventSystems() const { return eventSystems_; }
    /// Called by event systems as they are enabled and disabled.
    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);
    /// Interface drawn over every canvas (the document pages) that takes the pointer where it answers
    /// true for a screen point; the canvases below get nothing there. Null (the default) for none.
    const std::function<bool(Vector2)>& Overlay() const { return overlay_; }
    void SetOverlay(std::function<bool(Vector2)> overlay) { overlay_ = std::move(overlay); }
    /// True when the overlay takes the pointer at a screen point.
    bool OverlayTakes(Vector2 screenPoint) const { return overlay_ && overlay_(screenPoint); }
    /// Called by layout groups as they are enabled and disabled.
    void AddLayoutGroup(LayoutGroup* group);
    void RemoveLayoutGroup(LayoutGroup* group);
    /// Lays out every enabled layout group now, outer groups before the groups inside them.
    void RunLayout();

private:
    Engine& engine_;
    HookHandle hook_ = 0;
    std::vector<Canvas*> canvases_;
    std::function<bool(Vector2)> overlay_;
    std::vector<EventSystem*> eventSystems_;
    std::vector<LayoutGroup*> layoutGroups_;
};

} // namespace engine
