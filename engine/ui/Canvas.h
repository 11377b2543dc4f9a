#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace engine {

/// Where a root canvas is drawn: over the whole screen, or as a rectangle in the world.
enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

/// The root of a screen: a screen-space overlay drawn over the world. Its children are laid out in
/// canvas units; one unit is ScaleFactor pixels. Canvases with a higher sorting order lie on top.
/// A world-space canvas is instead its own rectangle (size and pivot) in the plane of its transform, one
/// unit a unit of that transform: it is drawn where the camera sees it, under every screen, and takes
/// no pointer input.
class Canvas final : public Behaviour {
public:
    /// Screen overlay (the default) or world space.
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    /// True for a root canvas placed in the world.
    bool IsWorldSpace() const { return renderMode_ == RenderMode::WorldSpace && IsRootCanvas(); }
    /// Pixels per canvas unit (1 by default).
    float ScaleFactor() const { return scaleFactor_; }
    /// Sets the scale factor; a value of 0 or less is logged and ignored.
    void SetScaleFactor(float factor);
    /// Draw and hit-test order among root canvases; higher lies on top.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// True when no canvas lies above this one.
    bool IsRootCanvas() const;
    /// The topmost canvas of this canvas's hierarchy (itself when it is a root).
    Canvas* RootCanvas();

    static void Declare(Declaration<Canvas>& d) {
        d.Field("scaleFactor", &Canvas::scaleFactor_);
        d.Field("sortingOrder", &Canvas::sortingOrder_);
        d.Field("renderMode", &Canvas::renderMode_);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.0f;
    int sortingOrder_ = 0;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
};

} // namespace engine
